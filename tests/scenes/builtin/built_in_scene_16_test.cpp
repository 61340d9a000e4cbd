// The picture-pair question game played through: the right picture of the shown pair counts, the
// wrong one does not, touches before the first question do nothing, and seven right answers
// complete the game with the reward handshake and the saved marker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scene_harness.h"

namespace {

using iPelmar::Testing::SceneHarness;

// The choice that answers question q (1 to 6), and the other one of its pair.
std::string RightChoice(int q) {
    static constexpr int right[] = {1, 2, 4, 3, 6, 5};
    return "s16Choice0" + std::to_string(right[q - 1]);
}
std::string WrongChoice(int q) {
    static constexpr int wrong[] = {2, 1, 3, 4, 5, 6};
    return "s16Choice0" + std::to_string(wrong[q - 1]);
}

class Scene16Test : public ::testing::Test {
protected:
    void SetUp() override {
        h.QuietGameDocuments();
        h.StandInEmpty("picture14");
        ASSERT_NE(h.AddBuiltIn("picture16"), nullptr);
    }
    // The question is drawn and asked: the guide is no longer busy.
    int WaitForQuestion() {
        EXPECT_TRUE(h.RunUntil([&] { return h.Variable("s16Question") > 0 && h.Flag("sharedFlag07") == false; }, 30))
            << "no question was asked";
        return *h.Variable("s16Question");
    }
    void Answer(const std::string& choice) {
        h.TapEntity(choice);
        ASSERT_TRUE(h.RunUntil([&] { return h.Variable("s16Question") == -1; }, 3)) << choice << " did not answer";
    }

    SceneHarness h;
};

TEST_F(Scene16Test, TheWrongPictureOfThePairKeepsTheScoreAndTheRightOneRaisesIt) {
    Answer(WrongChoice(WaitForQuestion()));
    EXPECT_EQ(h.Variable("sharedVar01"), 1);
    Answer(RightChoice(WaitForQuestion()));
    ASSERT_TRUE(h.RunUntil([&] { return h.Variable("sharedVar01") == 2; }, 30)) << "the right answer was not scored";
}

// Every question's right picture raises the score: the first time a question comes it is answered
// rightly, a question seen before is answered wrongly (which keeps the score) to draw another.
TEST_F(Scene16Test, EachOfTheSixQuestionsIsAnsweredByItsOwnPicture) {
    bool seen[7] = {};
    int score = 1, asked = 0;
    while (score < 7 && asked++ < 60) {
        const int q = WaitForQuestion();
        SCOPED_TRACE("question " + std::to_string(q));
        if (seen[q]) {
            Answer(WrongChoice(q));
            ASSERT_TRUE(h.RunUntil([&] { return h.Flag("s16NewQuestionDue") == true || h.Variable("s16Question") > 0; }, 10));
            EXPECT_EQ(h.Variable("sharedVar01"), score);
            continue;
        }
        seen[q] = true;
        Answer(RightChoice(q));
        ASSERT_TRUE(h.RunUntil([&] { return h.Variable("sharedVar01") == score + 1; }, 30)) << "not scored";
        ++score;
        bool all = true;
        for (int k = 1; k <= 6; ++k) all = all && seen[k];
        if (all) return;
    }
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(seen[k] || score == 7) << "question " << k << " was never asked";
}

TEST_F(Scene16Test, TouchesBeforeTheFirstQuestionDoNothing) {
    h.RunSeconds(1.0);
    for (int n = 1; n <= 6; ++n) h.TapEntity("s16Choice0" + std::to_string(n));
    EXPECT_EQ(h.Variable("sharedVar01"), 1);
    EXPECT_EQ(h.Flag("s16RightAnswer"), false);
    WaitForQuestion();
    EXPECT_EQ(h.Variable("sharedVar01"), 1);
}

TEST_F(Scene16Test, SevenRightAnswersCompleteTheGameAndItReturnsToItsHub) {
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE("question " + std::to_string(n));
        Answer(RightChoice(WaitForQuestion()));
    }
    ASSERT_TRUE(h.RunUntilFlag("rewardShown", 40));
    EXPECT_EQ(h.SavedValue("s16Completed"), "1");
    h.SetGlobalFlag("rewardDone", true);
    ASSERT_TRUE(h.RunUntilASceneIsRequested(5));
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{"picture14"});
    for (const auto& line : h.Faults()) ADD_FAILURE() << line;
}

}  // namespace
