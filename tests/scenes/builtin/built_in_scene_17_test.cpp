// The counting game played through: the tile of the shown count is a right answer, a larger or a
// smaller one is not and starts a new turn, the tiles stay closed while a turn is presented, and
// nine right answers complete the game with the reward handshake and the saved marker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scene_harness.h"

namespace {

using iPelmar::Testing::SceneHarness;

std::string Tile(int k) { return "s17Tile0" + std::to_string(k); }

class Scene17Test : public ::testing::Test {
protected:
    void SetUp() override {
        h.WriteSceneDocument("hudOverlay", SceneHarness::EmptySceneDocument("hudOverlay", true));
        h.WriteSceneDocument("mainMenu", SceneHarness::EmptySceneDocument("mainMenu"));
        h.StandInEmpty("picture09");
        ASSERT_NE(h.AddBuiltIn("picture17"), nullptr);
    }
    int WaitForTurn() {
        EXPECT_TRUE(h.RunUntilFlag("inputEnabled", 40)) << "the tiles never opened";
        return *h.Variable("sharedVar07");
    }
    void Answer(int number) {
        h.TapEntity(Tile(number));
        ASSERT_EQ(h.Flag("inputEnabled"), false) << "tile " << number << " did not take the touch";
    }

    SceneHarness h;
};

TEST_F(Scene17Test, AWrongCountStartsANewTurnAndKeepsTheProgress) {
    const int count = WaitForTurn();
    Answer(count == 9 ? 1 : count + 1);
    ASSERT_TRUE(h.RunUntilFlag("s17PresentRequest", 30)) << "no new turn after a wrong answer";
    EXPECT_EQ(h.Variable("sharedVar15"), 1);
    EXPECT_NE(h.Variable("sharedVar07"), count) << "two turns in a row never have the same count";
}

TEST_F(Scene17Test, TilesAreClosedWhileATurnIsPresented) {
    ASSERT_TRUE(h.RunUntilFlag("s17PresentRequest", 20));
    h.TapEntity(Tile(*h.Variable("sharedVar07") > 0 ? *h.Variable("sharedVar07") : 1));
    EXPECT_EQ(h.Flag("s17AnswerGiven"), false);
    WaitForTurn();
    h.RunSeconds(1.0);
    EXPECT_EQ(h.Flag("s17AnswerGiven"), false) << "a touch while the tiles were closed was remembered";
}

TEST_F(Scene17Test, NineRightCountsCompleteTheGameAndItReturnsToItsHub) {
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE("turn " + std::to_string(n));
        Answer(WaitForTurn());
    }
    ASSERT_TRUE(h.RunUntilFlag("rewardShown", 40));
    EXPECT_EQ(h.SavedValue("s17Completed"), "1");
    EXPECT_EQ(h.SavedValue("chapterId"), "50");
    h.SetGlobalFlag("rewardDone", true);
    ASSERT_TRUE(h.RunUntil([&] { return !h.RequestedScenes().empty(); }, 5));
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{"picture09"});
    for (const auto& line : h.Faults()) ADD_FAILURE() << line;
}

}  // namespace
