// The listening game played through: the right figure for the shown picture and the spoken words
// advances the progress, a wrong one does not, a touch while the answers are closed does nothing,
// and nine right answers complete the game with the reward handshake and the saved marker.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "scenes/scene.h"
#include "support/scene_harness.h"
#include "triggers/trigger.h"
#include "triggers/trigger_flag.h"
#include "triggers/trigger_variable.h"

namespace {

using iPelmar::Testing::SceneHarness;

constexpr std::array<const char*, 3> Figures{"sharedEntity24", "sharedEntity03", "sharedEntity12"};

// The right figure for picture p and word set v (1 to 4 each); -1 where none is right.
int RightFigure(int p, int v) {
    static constexpr int table[4][4] = {{0, 1, -1, 2}, {1, 2, 0, -1}, {2, -1, 1, 0}, {-1, 0, 2, 1}};
    return table[p - 1][v - 1];
}

class Scene15Test : public ::testing::Test {
protected:
    void SetUp() override {
        h.QuietGameDocuments();
        h.StandInEmpty("picture14");
        ASSERT_NE(h.AddBuiltIn("picture15"), nullptr);
    }
    void WaitForQuestion() { ASSERT_TRUE(h.RunUntilFlag("s15AnswerOpen", 30)) << "no question was asked"; }
    int Right() const { return RightFigure(*h.Variable("s15PictureIndex"), *h.Variable("s15SoundIndex")); }
    // Answers the open question, rightly or with the first wrong figure; waits until it is judged.
    void Answer(bool right) {
        const int r = Right();
        ASSERT_GE(r, 0) << "a question without a right figure was drawn";
        const int figure = right ? r : (r + 1) % 3;
        h.TapEntity(Figures[static_cast<std::size_t>(figure)]);
        // The finish leaves the answers open (nothing reacts to them any more).
        ASSERT_TRUE(h.RunUntil([&] { return h.Flag("s15AnswerOpen") == false || h.Flag("s15Finished") == true; }, 5))
            << "the answer was not taken";
    }

    SceneHarness h;
};

TEST_F(Scene15Test, AWrongAnswerKeepsTheCountAndTheNextQuestionShowsAnotherPicture) {
    WaitForQuestion();
    const int picture = *h.Variable("s15PictureIndex");
    Answer(false);
    WaitForQuestion();
    EXPECT_EQ(h.Variable("sharedVar01"), 1);
    EXPECT_NE(h.Variable("s15PictureIndex"), picture);
    Answer(true);
    WaitForQuestion();
    EXPECT_EQ(h.Variable("sharedVar01"), 2);
}

TEST_F(Scene15Test, ATouchWhileTheQuestionIsPresentedDoesNothing) {
    ASSERT_TRUE(h.RunUntilFlag("s15AskRequest", 30));
    for (const char* figure : Figures) h.TapEntity(figure);
    EXPECT_EQ(h.Flag("s15RightAnswer"), false);
    EXPECT_EQ(h.Flag("s15WrongAnswer"), false);
    WaitForQuestion();
    EXPECT_EQ(h.Variable("sharedVar01"), 1);
}

TEST_F(Scene15Test, NineRightAnswersCompleteTheGameAndItReturnsToItsHub) {
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE("question " + std::to_string(n));
        WaitForQuestion();
        Answer(true);
    }
    ASSERT_TRUE(h.RunUntilFlag("rewardShown", 20));
    EXPECT_EQ(h.SavedValue("s15Completed"), "1");
    h.RunSeconds(2.0);
    EXPECT_TRUE(h.RequestedScenes().empty()) << "the scene waits for the overlay's acknowledgement";
    h.SetGlobalFlag("rewardDone", true);
    ASSERT_TRUE(h.RunUntilASceneIsRequested(5));
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{"picture14"});
    EXPECT_EQ(h.GlobalFlag("rewardDone"), false);
    for (const auto& line : h.Faults()) ADD_FAILURE() << line;
}

TEST_F(Scene15Test, TheHubRequestLeadsBack) {
    WaitForQuestion();
    h.SetGlobalFlag("hubRequested", true);
    ASSERT_TRUE(h.RunUntilASceneIsRequested(3));
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{"picture14"});
    EXPECT_EQ(h.SavedValue("chapterId"), "40");
}

// Every pair the questions can draw (picture p with the words of set v) has exactly one right
// figure: with the reactions held, a touch on each figure raises the right or the wrong answer as
// the table says.
TEST_F(Scene15Test, EveryReachablePairHasItsOneRightFigure) {
    WaitForQuestion();
    auto& scene = *h.Current();
    for (const char* reaction : {"gameFinished", "s15RightMark", "s15WrongMark", "s15AskQuestion"})
        scene.FindTrigger(reaction)->SetEnabled(false);
    const struct {
        int picture, from, to;  // the words each picture draws from
    } ranges[] = {{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 2, 4}};
    for (const auto& range : ranges) {
        for (int v = range.from; v <= range.to; ++v) {
            int rights = 0;
            for (int figure = 0; figure < 3; ++figure) {
                SCOPED_TRACE("picture " + std::to_string(range.picture) + ", words " + std::to_string(v) + ", " +
                             Figures[static_cast<std::size_t>(figure)]);
                scene.FindVariable("s15PictureIndex")->SetValue(range.picture);
                scene.FindVariable("s15SoundIndex")->SetValue(v);
                h.TapEntity(Figures[static_cast<std::size_t>(figure)]);
                const bool right = *h.Flag("s15RightAnswer"), wrong = *h.Flag("s15WrongAnswer");
                EXPECT_NE(right, wrong) << "one answer trigger fires for each touch";
                EXPECT_EQ(right, RightFigure(range.picture, v) == figure);
                rights += right ? 1 : 0;
                scene.FindFlag("s15RightAnswer")->SetValue(false);
                scene.FindFlag("s15WrongAnswer")->SetValue(false);
            }
            EXPECT_EQ(rights, 1) << "picture " << range.picture << ", words " << v;
        }
    }
}

}  // namespace
