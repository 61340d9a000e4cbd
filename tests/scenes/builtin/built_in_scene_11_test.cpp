// The counting game with number tiles played through: the harness reads the number counted out and
// touches its tile, a wrong tile in between keeps the score, tiles are ignored while the input is
// closed, and ten right answers complete the game with its saved values and the reward handshake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scene_harness.h"

namespace {

using iPelmar::Testing::SceneHarness;

std::string Tile(int n) { return "s11Tile" + std::string(n < 10 ? "0" : "") + std::to_string(n); }

class Scene11Test : public ::testing::Test {
protected:
    void SetUp() override {
        h.QuietGameDocuments();
        h.WriteSceneDocument("bonusScene", SceneHarness::EmptySceneDocument("bonusScene"));
        h.StandInEmpty("picture10");
    }
    void Start() { ASSERT_NE(h.AddBuiltIn("picture11"), nullptr); }
    int WaitForQuestion() {
        EXPECT_TRUE(h.RunUntilFlag("inputEnabled", 40)) << "the tiles never opened";
        return *h.Variable("sharedVar07");
    }
    void Answer(int n) {
        h.TapEntity(Tile(n));
        ASSERT_EQ(h.Flag("inputEnabled"), false) << "tile " << n << " did not take the touch";
    }

    SceneHarness h;
};

TEST_F(Scene11Test, TenRightAnswersWithAWrongOneBetweenCompleteTheGame) {
    Start();
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("question " + std::to_string(n));
        const int number = WaitForQuestion();
        if (n == 4) {
            Answer(number == 10 ? 1 : number + 1);
            ASSERT_TRUE(h.RunUntilFlag("inputEnabled", 40));
            EXPECT_EQ(h.Variable("sharedVar01"), 3) << "a wrong answer keeps the score";
            Answer(*h.Variable("sharedVar07"));
        } else {
            Answer(number);
        }
    }
    ASSERT_TRUE(h.RunUntilFlag("rewardShown", 40));
    EXPECT_EQ(h.SavedValue("s11Completed"), "1");
    EXPECT_EQ(h.SavedValue("solvedCount"), "1");
    EXPECT_EQ(h.SavedValue("chapterId"), "10");
    EXPECT_EQ(h.SavedValue("pictureId"), "11");
    h.SetGlobalFlag("rewardDone", true);
    ASSERT_TRUE(h.RunUntilASceneIsRequested(5));
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{"picture10"});
    for (const auto& line : h.Faults()) ADD_FAILURE() << line;
}

TEST_F(Scene11Test, TilesAreIgnoredWhileTheInputIsClosed) {
    Start();
    ASSERT_TRUE(h.RunUntil([&] { return h.Variable("sharedVar07") > 0; }, 20)) << "no number was drawn";
    ASSERT_EQ(h.Flag("inputEnabled"), false) << "the count should still run";
    h.TapEntity(Tile(*h.Variable("sharedVar07")));
    EXPECT_EQ(h.Flag("s11Right"), false);
    WaitForQuestion();
    h.RunSeconds(1.0);
    EXPECT_EQ(h.Variable("sharedVar01"), 0) << "a touch before the question was remembered";
}

// At the goal the game goes to the bonus scene, with its done marker and the count saved first.
TEST_F(Scene11Test, AtTheGoalItGoesToTheBonusSceneWithItsRecordsSaved) {
    h.RegisterGlobalVariable("solvedGoal", 1);
    Start();
    for (int n = 1; n <= 10; ++n) Answer(WaitForQuestion());
    ASSERT_TRUE(h.RunUntilASceneIsRequested(40));
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{"bonusScene"});
    EXPECT_EQ(h.SavedValue("s11Completed"), "1");
    EXPECT_EQ(h.SavedValue("solvedCount"), "1");
}

}  // namespace
