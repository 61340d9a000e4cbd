// The first hub of the ring as a player meets it: its ways out, requests that come too early, the
// welcome heard once a run, and the values its start leaves in the documents folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "scenes/builtin/builtin_scene_registry.h"
#include "scenes/scene.h"
#include "screens/loading_screen.h"
#include "support/scene_harness.h"

namespace {

using iPelmar::Scenes::BuiltInSceneRegistry;
using iPelmar::Testing::SceneHarness;

constexpr char Key[] = "picture02";

bool Contains(const std::vector<std::string>& items, const std::string& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

class Scene02Test : public ::testing::Test {
protected:
    // A silent overlay and menu, and empty scenes in the rows this hub leads to.
    void SetUp() override {
        h.QuietGameDocuments();
        for (const char* key : {"picture01", "picture03", "picture04"}) h.StandInEmpty(key);
    }

    void Start() { ASSERT_NE(h.AddBuiltIn(Key), nullptr); }

    // Runs until the introduction has opened the input.
    void RunIntroduction() {
        ASSERT_TRUE(h.RunUntilFlag("inputEnabled", 15)) << "the introduction never opened the input";
    }

    SceneHarness h;
};

struct WayOut {
    const char* name;
    const char* request;  // a global request flag, or nullptr for a touch on buddy
    const char* key;
};

class Scene02WayOut : public Scene02Test, public ::testing::WithParamInterface<WayOut> {};

TEST_P(Scene02WayOut, LeadsToItsScene) {
    Start();
    RunIntroduction();
    h.ClearRecords();
    if (GetParam().request)
        h.SetGlobalFlag(GetParam().request, true);
    else
        h.TapEntity("buddy");
    ASSERT_TRUE(h.RunUntilASceneIsRequested(15)) << "the scene never left";
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{GetParam().key});
    if (GetParam().request) {
        EXPECT_EQ(h.GlobalFlag(GetParam().request), false) << "the request was not consumed";
    }
    if (!GetParam().request) {
        const auto sounds = h.PlayedSounds();
        EXPECT_TRUE(Contains(sounds, "buddyLine02") && Contains(sounds, "lineGo")) << "both should speak first";
    }
    for (const auto& line : h.Faults()) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(Ways, Scene02WayOut,
                         ::testing::Values(WayOut{"next", "nextRequested", "picture04"},
                                           WayOut{"back", "backRequested", "picture01"},
                                           WayOut{"buddy", nullptr, "picture03"},
                                           WayOut{"menu", "menuRequested", "mainMenu"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Requests and touches during the introduction are taken and dropped: the scene stays, and
// stays after the introduction has ended.
TEST_F(Scene02Test, RequestsAndTouchesBeforeTheIntroductionHasEndedAreDropped) {
    Start();
    h.RunSeconds(1.0);
    ASSERT_EQ(h.Flag("inputEnabled"), false) << "the introduction should still run";
    h.SetGlobalFlag("nextRequested", true);
    h.SetGlobalFlag("backRequested", true);
    h.TapEntity("buddy");
    EXPECT_EQ(h.GlobalFlag("nextRequested"), false);
    EXPECT_EQ(h.GlobalFlag("backRequested"), false);
    RunIntroduction();
    h.RunSeconds(3.0);
    EXPECT_TRUE(h.RequestedScenes().empty()) << h.RequestedScenes().front();
    EXPECT_NE(h.SceneNamed(Key), nullptr);
}

// The long welcome belongs to the first visit of a run; the second visit opens right after the
// entrance. The run-wide variable is the one scene 10 reads too.
TEST_F(Scene02Test, SecondVisitOfARunSkipsTheWelcome) {
    Start();
    RunIntroduction();
    EXPECT_TRUE(Contains(h.PlayedSounds(), "lineWelcome"));
    EXPECT_EQ(h.Variable("introPlayed"), 1);

    h.ClearRecords();
    iPelmar::Screens::LoadingScreen::Load(h.Manager(), true, std::nullopt,
                                          {BuiltInSceneRegistry::Create(Key, &h.Manager())});
    ASSERT_TRUE(h.RunUntil([&] { return h.Current() && h.Flag("inputEnabled") == false; }, 2));
    // Entrance (four frames of 100 ms) and the half-second before it: well under two seconds.
    ASSERT_TRUE(h.RunUntilFlag("inputEnabled", 2)) << "the second visit should not wait for the welcome";
    EXPECT_FALSE(Contains(h.PlayedSounds(), "lineWelcome"));
    for (const auto& line : h.Faults()) ADD_FAILURE() << line;
}

TEST_F(Scene02Test, StartWritesItsSavedValues) {
    Start();
    h.RunSeconds(0.2);
    EXPECT_EQ(h.SavedValue("chapterId"), "10");
    EXPECT_EQ(h.SavedValue("pictureId"), "10");
    EXPECT_EQ(h.SavedValue("menuPage"), "5");
}

}  // namespace
