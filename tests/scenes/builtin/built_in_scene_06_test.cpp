// The square hub as a player meets it: its ways out (the hub ways after one of its four farewell
// lines, the keeper and the doorway to their games after the guide's line), touches and requests
// that come too early, the wall frame's picture, and the loops that go on while the player waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "components/sprite_component.h"
#include "entities/entity.h"
#include "scenes/scene.h"
#include "support/scene_harness.h"

namespace {

using iPelmar::Entities::Components::SpriteComponent;
using iPelmar::Testing::SceneHarness;

constexpr char Key[] = "picture06";

std::vector<std::string> Farewells(const std::vector<std::string>& sounds) {
    std::vector<std::string> found;
    for (const auto& s : sounds)
        if (s == "lineBye1" || s == "lineBye2" || s == "lineBye3" || s == "lineBye5" || s == "lineBye4") found.push_back(s);
    return found;
}

class Scene06Test : public ::testing::Test {
protected:
    // A silent overlay and menu, and empty scenes in the rows this hub leads to.
    void SetUp() override {
        h.QuietGameDocuments();
        for (const char* key : {"picture01", "picture04", "picture07", "picture08"}) h.StandInEmpty(key);
    }

    void Start() { ASSERT_NE(h.AddBuiltIn(Key), nullptr); }

    void RunIntroduction() {
        ASSERT_TRUE(h.RunUntilFlag("inputEnabled", 20)) << "the introduction never opened the input";
    }

    std::string ImageOf(const std::string& entity) const {
        auto found = h.Current()->FindEntity(entity);
        auto sprite = found ? found->GetComponent<SpriteComponent>("Sprite") : nullptr;
        return sprite ? sprite->CurrentImage() : "(no sprite)";
    }

    SceneHarness h;
};

struct WayOut {
    const char* name;
    const char* request;  // a global request flag, or nullptr for a touch
    const char* touched;
    const char* line;  // the guide's line before it leaves, or nullptr for a farewell
    const char* leadsTo;
};

class Scene06WayOut : public Scene06Test, public ::testing::WithParamInterface<WayOut> {};

TEST_P(Scene06WayOut, LeadsToItsScene) {
    Start();
    RunIntroduction();
    h.ClearRecords();
    if (GetParam().request)
        h.SetGlobalFlag(GetParam().request, true);
    else
        h.TapEntity(GetParam().touched);
    ASSERT_TRUE(h.RunUntilASceneIsRequested(15)) << "the scene never left";
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{GetParam().leadsTo});
    const auto sounds = h.PlayedSounds();
    const auto farewells = Farewells(sounds);
    const bool hubWay = GetParam().request && std::string(GetParam().request) != "menuRequested";
    EXPECT_EQ(farewells.size(), hubWay ? 1u : 0u);
    if (!farewells.empty()) {
        EXPECT_NE(farewells.front(), "lineBye4") << "not one of this hub's four lines";
    }
    if (GetParam().line) {
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), GetParam().line), sounds.end()) << "the guide's line first";
    }
    for (const auto& line : h.Faults()) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(Ways, Scene06WayOut,
                         ::testing::Values(WayOut{"next", "nextRequested", nullptr, nullptr, "picture01"},
                                           WayOut{"back", "backRequested", nullptr, nullptr, "picture04"},
                                           WayOut{"gateKeeper", nullptr, "gateKeeper", "lineGoKeeper", "picture08"},
                                           WayOut{"doorway", nullptr, "doorway", "lineGoDoorway", "picture07"},
                                           WayOut{"menu", "menuRequested", nullptr, nullptr, "mainMenu"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scene06Test, TouchesAndRequestsBeforeTheIntroductionHasEndedStartNothing) {
    Start();
    h.RunSeconds(1.0);
    ASSERT_EQ(h.Flag("inputEnabled"), false) << "the introduction should still run";
    h.TapEntity("gateKeeper");
    h.TapEntity("doorway");
    h.SetGlobalFlag("backRequested", true);
    h.Step();
    EXPECT_EQ(h.GlobalFlag("backRequested"), false) << "an early request is consumed";
    RunIntroduction();
    h.RunSeconds(3.0);
    EXPECT_TRUE(h.RequestedScenes().empty()) << h.RequestedScenes().front();
}

// The frame shows the picture of the number drawn; the keeper, the critter and the doorway go
// on playing, and the keeper gets its still picture back after each pass.
TEST_F(Scene06Test, WallPictureIsTheDrawnOneAndTheLoopsKeepRunning) {
    Start();
    h.RunSeconds(0.2);
    const int choice = h.Variable("frameChoice").value_or(-1);
    ASSERT_GE(choice, 0);
    ASSERT_LE(choice, 7);
    EXPECT_EQ(ImageOf("pictureFrame"), std::to_string(choice));

    RunIntroduction();
    std::vector<int> doorPicks;
    int keeperReturns = 0;
    std::string keeperBefore = ImageOf("gateKeeper");
    for (int frame = 0; frame < 45 * SceneHarness::kFramesPerSecond; ++frame) {
        h.Step();
        const int pick = h.Variable("doorPick").value_or(-1);
        if (doorPicks.empty() || doorPicks.back() != pick) doorPicks.push_back(pick);
        const std::string keeper = ImageOf("gateKeeper");
        if (keeper == "11" && keeperBefore.empty()) ++keeperReturns;
        keeperBefore = keeper;
    }
    EXPECT_GE(doorPicks.size(), 3u) << "the doorway's loop should draw again and again";
    EXPECT_GE(keeperReturns, 3) << "the keeper's loop should go on";
    EXPECT_EQ(h.Variable("frameChoice"), choice) << "the picture stays for the visit";
    EXPECT_TRUE(h.RequestedScenes().empty());
    for (const auto& line : h.Faults()) ADD_FAILURE() << line;
}

TEST_F(Scene06Test, StartWritesOnlyTheChapter) {
    Start();
    h.RunSeconds(0.2);
    EXPECT_EQ(h.SavedValue("chapterId"), "30");
    EXPECT_EQ(h.SavedFiles(), std::vector<std::string>{"chapterId"});
}

}  // namespace
