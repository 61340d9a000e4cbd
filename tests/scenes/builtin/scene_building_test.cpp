// The building helpers where they decide an outcome, on a small scene built with them: requests
// are consumed by the trigger that takes them, also while input is closed; the completion waits
// for the overlay's acknowledgement, saves its record before the milestone test; and global flags
// outlive the scene that set them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/color.h"
#include "framework/png_image.h"
#include "scenes/builtin/scene_building.h"
#include "scenes/builtin/shared_names.h"
#include "scenes/scene.h"
#include "screens/screen_manager.h"
#include "support/scene_harness.h"
#include "triggers/trigger_flag.h"

namespace iPelmar::Scenes {
namespace {

using namespace Building;
namespace N = Names;
using Testing::SceneHarness;

constexpr char kDone[] = "doneHelper";     // the fixture's done marker
constexpr char kComplete[] = "completeNow";  // raised by the test: the task is done
constexpr char kHub[] = "picture02";        // where the fixture returns

struct HelperOptions {
    bool hub = false;        // hub mode flags at the start, else leaf ones
    bool openInput = false;  // inputEnabled on at the start
    bool countsTowardsGoal = false;
};

// A built-in scene in miniature: the guide with its hop and talk animations, the global flags,
// a start trigger, both overlay requests, a next-hub navigation and a leaf completion.
class HelperScene : public Scene {
public:
    HelperScene(Screens::ScreenManager* manager, const std::string& name, HelperOptions options) : Scene(manager) {
        SetName(name);
        SetDesignWidth(1024);
        SetDesignHeight(768);
        EntityBuilder::Drawable(*this, N::EntityMascot, 2, 0)
            .At(400, 300)
            .AnimSprite({"HelperTest/hop", "HelperTest/talk"})
            .Interactive()
            .Add();

        RegisterGlobalFlags(*this, {N::FlagHudReset, N::FlagHubModeA, N::FlagHubModeB, N::FlagHudOptionA,
                                    N::FlagHudOptionB, N::FlagHubMarker, N::FlagNextRequested, N::FlagBackRequested,
                                    N::FlagHubRequested, N::FlagTalkRequested, N::FlagMenuRequested,
                                    N::FlagRewardShown, N::FlagRewardDone});
        RegisterFlag(*this, N::FlagInputEnabled, false, Scope::Scene);
        RegisterFlag(*this, N::FlagLeaveNow, false, Scope::Scene);
        RegisterFlag(*this, kComplete, false, Scope::Scene);
        RegisterVariable(*this, N::VarLeaveDirection, -1, Scope::Scene);
        RegisterVariable(*this, N::SavedSolvedCount, 0, Scope::Scene);
        RegisterVariable(*this, kDone, 0, Scope::Scene);

        TriggerBuilder start(*this, N::TriggerSceneStart, "", Runs::Once);
        start.Do(options.hub ? HubModeFlags() : LeafModeFlags()).Do(On(N::FlagHudReset)).Do(Ready());
        if (options.openInput) start.Do(On(N::FlagInputEnabled));
        start.Add();
        AddMenuRequestTrigger(*this);
        AddHubRequestTrigger(*this, kHub);
        AddNavigationTrigger(*this, {N::TriggerOnNextHub, N::FlagNextRequested, 1, ""});
        TriggerBuilder(*this, "onComplete", N::SlotA, Runs::Once)
            .If(N::SlotA, FlagConsumed(kComplete))
            .Do(LeafCompletion({kDone, kHub, options.countsTowardsGoal, true}))
            .Add();
    }
};

class SceneBuildingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two-frame sheets for the guide, and the documents the requests lead to.
        const std::vector<framework::Color> white(32 * 16, framework::Color::White());
        const auto page = h.WriteSceneFile("Graphics/HelperTest/page.png", "");
        framework::Png::WriteFile(page.string(), 32, 16, white.data());
        for (const char* sheet : {"hop", "talk"}) {
            const std::string name = std::string(sheet) == "hop" ? N::AnimMascotHop : N::AnimMascotTalk;
            h.WriteSceneFile("Graphics/HelperTest/" + std::string(sheet) + ".xml",
                             "<spriteAtlas name=\"" + name +
                                 "\"><textures><texture source=\"page.png\" id=\"1\"/></textures><sprites>"
                                 "<sprite id=\"1\" x=\"0\" y=\"0\" width=\"16\" height=\"16\" pageIndex=\"1\"/>"
                                 "<sprite id=\"2\" x=\"16\" y=\"0\" width=\"16\" height=\"16\" pageIndex=\"1\"/>"
                                 "</sprites></spriteAtlas>");
        }
        for (const char* document : {N::DocMainMenu, N::DocBonusScene})
            h.WriteSceneDocument(document, SceneHarness::EmptySceneDocument(document));
        h.StandInEmpty(kHub);
    }

    std::shared_ptr<HelperScene> AddHelper(HelperOptions options = {}, const std::string& name = "helper") {
        auto scene = std::make_shared<HelperScene>(&h.Manager(), name, options);
        h.Add(scene);
        h.Step(4);  // started, actions taken, run: the start trigger is through
        return scene;
    }
    bool RunUntilRequest(double seconds) {
        return h.RunUntilASceneIsRequested(seconds);
    }

    SceneHarness h;
};

TEST_F(SceneBuildingTest, ARequestFlagIsConsumedByTheTriggerThatTakesIt) {
    struct Case {
        const char* request;
        const char* leadsTo;
    };
    for (const Case c : {Case{N::FlagMenuRequested, N::DocMainMenu}, Case{N::FlagHubRequested, kHub}}) {
        SCOPED_TRACE(c.request);
        h.ClearRecords();
        auto scene = AddHelper({}, std::string("helper-") + c.request);
        h.SetGlobalFlag(c.request, true);
        ASSERT_TRUE(RunUntilRequest(1.0));
        EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{c.leadsTo});
        EXPECT_EQ(h.GlobalFlag(c.request), false);  // taken, so the next scene does not see it
        EXPECT_TRUE(h.Faults().empty()) << h.Faults().front();
        h.RunSeconds(2.0);  // let the loading screen finish before the next case
    }
}

TEST_F(SceneBuildingTest, ANavigationRequestWhileInputIsClosedIsConsumedAndHasNoEffect) {
    auto scene = AddHelper();
    h.SetGlobalFlag(N::FlagNextRequested, true);
    h.Step(3);
    EXPECT_EQ(h.GlobalFlag(N::FlagNextRequested), false);
    EXPECT_EQ(h.Flag(N::FlagLeaveNow), false);
    EXPECT_EQ(h.Variable(N::VarLeaveDirection), -1);

    // The trigger stays armed: with input open the next request is taken and acted on.
    scene->FindFlag(N::FlagInputEnabled)->SetValue(true);
    h.SetGlobalFlag(N::FlagNextRequested, true);
    ASSERT_TRUE(h.RunUntilFlag(N::FlagLeaveNow, 2.0));
    EXPECT_EQ(h.Variable(N::VarLeaveDirection), 1);
    EXPECT_EQ(h.Flag(N::FlagInputEnabled), false);
    EXPECT_EQ(h.GlobalFlag(N::FlagNextRequested), false);
}

TEST_F(SceneBuildingTest, TheCompletionWaitsForTheOverlayThenClearsItsAnswerAndLeaves) {
    auto scene = AddHelper();
    scene->FindFlag(kComplete)->SetValue(true);
    ASSERT_TRUE(h.RunUntil([&] { return h.GlobalFlag(N::FlagRewardShown) == true; }, 3.0));
    EXPECT_EQ(h.SavedValue(kDone), "1");

    h.RunSeconds(5.0);  // no answer from the overlay: the scene stays
    EXPECT_TRUE(h.RequestedScenes().empty());
    EXPECT_EQ(h.Current(), scene);

    h.SetGlobalFlag(N::FlagRewardDone, true);
    ASSERT_TRUE(RunUntilRequest(2.0));
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{kHub});
    EXPECT_EQ(h.GlobalFlag(N::FlagRewardDone), false);  // a stale answer cannot pass the next completion
    EXPECT_TRUE(h.Faults().empty()) << h.Faults().front();
}

// With the goal registered, the completion that reaches it goes to the milestone document; the
// done marker and the count are on disk by then, so that way loses no record.
TEST_F(SceneBuildingTest, TheMilestoneComesAfterTheRecordIsSaved) {
    struct Case {
        const char* countBefore;
        bool reachesGoal;
    };
    for (const Case c : {Case{"1", true}, Case{"0", false}}) {
        SCOPED_TRACE(c.countBefore);
        h.ClearRecords();
        h.RegisterGlobalVariable(N::GlobalVarSolvedGoal, 2);
        h.WriteSavedValue(N::SavedSolvedCount, std::string(c.countBefore) + "\n");
        std::filesystem::remove(h.SavedValuePath(kDone));
        auto scene = AddHelper({false, false, true}, std::string("milestone-") + c.countBefore);
        scene->FindFlag(kComplete)->SetValue(true);
        ASSERT_TRUE(h.RunUntil(
            [&] { return !h.RequestedScenes().empty() || h.GlobalFlag(N::FlagRewardShown) == true; }, 3.0));
        const std::string expectedCount = c.reachesGoal ? "2" : "1";
        EXPECT_EQ(h.SavedValue(N::SavedSolvedCount), expectedCount);
        EXPECT_EQ(h.SavedValue(kDone), "1");
        if (c.reachesGoal) {
            EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{N::DocBonusScene});
            EXPECT_EQ(h.GlobalFlag(N::FlagRewardShown), false);
        } else {
            EXPECT_TRUE(h.RequestedScenes().empty());
            h.SetGlobalFlag(N::FlagRewardShown, false);
            h.SetGlobalFlag(N::FlagRewardDone, true);
        }
        h.RunSeconds(2.0);  // off to the next scene before the next case
    }
}

TEST_F(SceneBuildingTest, GlobalFlagsKeepTheirValuesFromOneBuiltInSceneToTheNext) {
    std::shared_ptr<HelperScene> next;
    h.StandIn(kHub, [&](Screens::ScreenManager* manager) -> std::shared_ptr<Scene> {
        next = std::make_shared<HelperScene>(manager, kHub, HelperOptions{false, false, false});
        return next;
    });
    auto first = AddHelper({true, true, false});
    ASSERT_EQ(h.GlobalFlag(N::FlagHubMarker), true);
    const std::size_t flagsBefore = h.Manager().GlobalFlags().size();
    h.SetGlobalFlag(N::FlagHubRequested, true);
    ASSERT_TRUE(h.RunUntil([&] { return h.Current() && h.Current()->Name() == kHub; }, 3.0));
    ASSERT_NE(next, nullptr);
    h.Step(4);  // the second scene's start trigger is through

    // The second scene's registrations were refused: it binds the flags the first one set.
    EXPECT_EQ(h.GlobalFlag(N::FlagHubMarker), true);     // the leaf's start never touches it
    EXPECT_EQ(h.GlobalFlag(N::FlagHubModeA), false);     // the leaf's start switched it off
    EXPECT_EQ(next->FindFlag(N::FlagHubMarker), first->FindFlag(N::FlagHubMarker));
    EXPECT_EQ(h.Manager().GlobalFlags().size(), flagsBefore);
    // Scene flags begin anew.
    EXPECT_EQ(next->FindFlag(N::FlagInputEnabled)->Value(), false);
}

}  // namespace
}  // namespace iPelmar::Scenes
