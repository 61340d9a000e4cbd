// The letter quiz played as a player plays it: the right cell is read from `rightCell` once the
// question is laid out, then it or another cell is touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "components/sprite_component.h"
#include "entities/entity.h"
#include "scenes/scene.h"
#include "support/scene_harness.h"

namespace {

using iPelmar::Entities::Components::SpriteComponent;
using iPelmar::Testing::SceneHarness;

constexpr char Key[] = "picture07";

std::string Cell(int k) { return "cell" + std::to_string(k); }

int Count(const std::vector<std::string>& items, const std::string& item) {
    return static_cast<int>(std::count(items.begin(), items.end(), item));
}

// A silent overlay that never acknowledges a completion (the tests do, when they mean to), an
// empty menu and an empty hub to leave for.
void Prepare(SceneHarness& h) {
    h.QuietGameDocuments();
    h.StandInEmpty("picture06");
}

class Scene07Test : public ::testing::Test {
protected:
    void SetUp() override {
        Prepare(h);
        ASSERT_NE(h.AddBuiltIn(Key), nullptr);
    }

    // Waits until the cells are open; the cell of the right card.
    int AwaitQuestion() {
        EXPECT_TRUE(h.RunUntil([&] { return h.Flag("cellsOpen") == true; }, 30)) << "no question was opened";
        return h.Variable("rightCell").value_or(-1);
    }

    // Waits until the next question is being asked (or the scene completes).
    bool AwaitMoveOn() {
        return h.RunUntil([&] { return h.Flag("askNext") == true || h.GlobalFlag("rewardShown") == true; }, 20);
    }

    int Score() { return h.Variable("score").value_or(-1); }

    std::string ImageOf(const std::string& entity) {
        auto found = h.Current()->FindEntity(entity);
        return found ? found->GetComponent<SpriteComponent>(SpriteComponent::Key)->CurrentImage() : std::string("(none)");
    }

    // The card lying on a cell: the card entity whose picture is placed there and shown.
    std::string CardImageOnCell(int cell) {
        const auto at = h.CentreOf(Cell(cell));
        for (int k = 1; k <= 33; ++k) {
            const std::string card = (k < 10 ? "wordCard0" : "wordCard") + std::to_string(k);
            const std::string image = ImageOf(card);
            if (image.empty()) continue;
            const auto centre = h.CentreOf(card);
            if (std::abs(centre.X - at.X) < 10 && std::abs(centre.Y - at.Y) < 10) return image;
        }
        return "(no card)";
    }

    SceneHarness h;
};

TEST_F(Scene07Test, AWrongAnswerOnlyMovesOnAndARightOneRaisesTheScoreAndShowsTheAnswer) {
    const int right = AwaitQuestion();
    ASSERT_GE(right, 1);
    ASSERT_LE(right, 4);
    // The right card carries the first plain picture of its card until it is touched.
    const std::string plain = CardImageOnCell(right);
    EXPECT_TRUE(plain.ends_with("p1")) << plain;
    h.ClearRecords();
    h.TapEntity(Cell(right % 4 + 1));
    ASSERT_TRUE(AwaitMoveOn());
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(Count(h.PlayedSounds(), "doorwayWrong"), 1);
    EXPECT_EQ(Count(h.PlayedSounds(), "doorwayRight"), 0);
    EXPECT_EQ(ImageOf("scoreBoard"), "score00");

    const int pickBefore = h.Variable("letterPick").value_or(-1);
    const int next = AwaitQuestion();
    EXPECT_NE(h.Variable("letterPick"), pickBefore) << "the same letter was asked twice in a row";
    h.ClearRecords();
    h.TapEntity(Cell(next));
    ASSERT_TRUE(h.RunUntil([&] { return Score() == 1; }, 10));
    EXPECT_EQ(ImageOf("scoreBoard"), "score01");
    // The answer picture of the right card is shown while the comments run.
    EXPECT_TRUE(h.RunUntil([&] { return CardImageOnCell(next).ends_with("s1"); }, 2)) << CardImageOnCell(next);
    ASSERT_TRUE(AwaitMoveOn());
    EXPECT_EQ(Count(h.PlayedSounds(), "doorwayRight"), 1);
    EXPECT_EQ(Count(h.PlayedSounds(), "doorwayWrong"), 0);
    EXPECT_EQ(Score(), 1);
    EXPECT_TRUE(h.RequestedScenes().empty());
    EXPECT_TRUE(h.Faults().empty());
}

TEST_F(Scene07Test, TouchesBeforeTheCellsOpenAndAfterTheFirstAnswerAreIgnored) {
    // The question is laid out (its right cell known) before the doorway's prompt ends.
    ASSERT_TRUE(h.RunUntil([&] { return h.Variable("rightCell") > 0; }, 30));
    const int early = h.Variable("rightCell").value_or(-1);
    ASSERT_EQ(h.Flag("cellsOpen"), false);
    h.TapEntity(Cell(early));
    EXPECT_EQ(h.Flag("answered"), false);
    EXPECT_EQ(h.Flag("answerRight"), false);

    // A wrong cell and then the right one while the doorway names the first: the first decides.
    const int right = AwaitQuestion();
    EXPECT_EQ(right, early);
    h.TapEntity(Cell(right % 4 + 1));
    h.TapEntity(Cell(right));
    ASSERT_TRUE(AwaitMoveOn());
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(Count(h.PlayedSounds(), "doorwayRight"), 0);
    // And no second answer is counted in the next question either.
    AwaitQuestion();
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(h.Flag("answered"), false);
}

TEST_F(Scene07Test, TenRightAnswersSaveTheMarkerAndLeaveOnlyAfterTheOverlay) {
    for (int answer = 1; answer <= 10; ++answer) {
        const int right = AwaitQuestion();
        ASSERT_GE(right, 1) << "answer " << answer;
        h.TapEntity(Cell(right));
        ASSERT_TRUE(h.RunUntil([&] { return Score() == answer; }, 10)) << "answer " << answer;
        ASSERT_TRUE(AwaitMoveOn()) << "answer " << answer;
    }
    ASSERT_TRUE(h.RunUntil([&] { return h.GlobalFlag("rewardShown") == true; }, 10));
    EXPECT_EQ(h.SavedValue("done07"), "1");
    EXPECT_EQ(h.SavedValue("chapterId"), "30");
    EXPECT_EQ(h.Flag("askNext"), false) << "no eleventh question";
    EXPECT_EQ(ImageOf("scoreBoard"), "score10");

    h.RunSeconds(3);
    EXPECT_TRUE(h.RequestedScenes().empty()) << "left before the overlay acknowledged";
    h.SetGlobalFlag("rewardDone", true);
    ASSERT_TRUE(h.RunUntilASceneIsRequested(3));
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{"picture06"});
    EXPECT_EQ(h.GlobalFlag("rewardDone"), false) << "the acknowledgement is consumed";
    EXPECT_TRUE(h.Faults().empty());
}

TEST(Scene07, OverlayRequestsLeaveMidQuestionWithoutACompletion) {
    struct Case {
        const char* flag;
        const char* destination;
    };
    for (const Case& c : {Case{"hubRequested", "picture06"}, Case{"menuRequested", "mainMenu"}}) {
        SCOPED_TRACE(c.flag);
        SceneHarness fresh;
        Prepare(fresh);
        ASSERT_NE(fresh.AddBuiltIn(Key), nullptr);
        ASSERT_TRUE(fresh.RunUntil([&] { return fresh.Flag("cellsOpen") == true; }, 30));
        fresh.SetGlobalFlag(c.flag, true);
        ASSERT_TRUE(fresh.RunUntilASceneIsRequested(2));
        EXPECT_EQ(fresh.RequestedScenes(), std::vector<std::string>{c.destination});
        EXPECT_EQ(fresh.SavedFiles(), std::vector<std::string>{"chapterId"});
    }
}

}  // namespace
