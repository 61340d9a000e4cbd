// The gate hub as a player meets it: its ways out (the hub ways after one of its four farewell
// lines, each of the three characters to the gate), touches and requests that come too early, and
// the values its start leaves in the documents folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/scene_harness.h"

namespace {

using iPelmar::Testing::SceneHarness;

constexpr char Key[] = "picture04";

std::vector<std::string> Farewells(const std::vector<std::string>& sounds) {
    std::vector<std::string> found;
    for (const auto& s : sounds)
        if (s == "lineBye1" || s == "lineBye2" || s == "lineBye3" || s == "lineBye5" || s == "lineBye4") found.push_back(s);
    return found;
}

class Scene04Test : public ::testing::Test {
protected:
    // A silent overlay, menu and gate document, and empty scenes in the rows this hub leads to.
    void SetUp() override {
        h.QuietGameDocuments();
        h.WriteSceneDocument("gateScene", SceneHarness::EmptySceneDocument("gateScene"));
        for (const char* key : {"picture02", "picture06"}) h.StandInEmpty(key);
    }

    void Start() { ASSERT_NE(h.AddBuiltIn(Key), nullptr); }

    void RunIntroduction() {
        ASSERT_TRUE(h.RunUntilFlag("inputEnabled", 20)) << "the introduction never opened the input";
    }

    SceneHarness h;
};

struct WayOut {
    const char* name;
    const char* request;  // a global request flag, or nullptr for a touch
    const char* touched;
    const char* leadsTo;
    bool farewell;  // one farewell line first
};

class Scene04WayOut : public Scene04Test, public ::testing::WithParamInterface<WayOut> {};

TEST_P(Scene04WayOut, LeadsToItsScene) {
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
    EXPECT_EQ(farewells.size(), GetParam().farewell ? 1u : 0u);
    if (!farewells.empty()) {
        EXPECT_NE(farewells.front(), "lineBye4") << "not one of this hub's four lines";
    }
    if (GetParam().touched) {
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), "lineHint04"), sounds.end()) << "the guide's hint first";
    }
    for (const auto& line : h.Faults()) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(Ways, Scene04WayOut,
                         ::testing::Values(WayOut{"next", "nextRequested", nullptr, "picture06", true},
                                           WayOut{"back", "backRequested", nullptr, "picture02", true},
                                           WayOut{"gateKeeper", nullptr, "gateKeeper", "gateScene", false},
                                           WayOut{"critterA", nullptr, "critterA", "gateScene", false},
                                           WayOut{"critterB", nullptr, "critterB", "gateScene", false},
                                           WayOut{"menu", "menuRequested", nullptr, "mainMenu", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scene04Test, TouchesAndRequestsBeforeTheIntroductionHasEndedStartNothing) {
    Start();
    h.RunSeconds(1.0);
    ASSERT_EQ(h.Flag("inputEnabled"), false) << "the introduction should still run";
    for (const char* character : {"gateKeeper", "critterA", "critterB"}) h.TapEntity(character);
    h.SetGlobalFlag("nextRequested", true);
    h.Step();
    EXPECT_EQ(h.GlobalFlag("nextRequested"), false) << "an early request is consumed";
    RunIntroduction();
    h.RunSeconds(3.0);
    EXPECT_TRUE(h.RequestedScenes().empty()) << h.RequestedScenes().front();
}

TEST_F(Scene04Test, StartWritesItsSavedValues) {
    Start();
    h.RunSeconds(0.2);
    EXPECT_EQ(h.SavedValue("chapterId"), "20");
    EXPECT_EQ(h.SavedValue("pictureId"), "20");
    EXPECT_EQ(h.SavedFiles(), (std::vector<std::string>{"chapterId", "pictureId"}));
}

}  // namespace
