// The figure guessing game played as a player plays it: the figure meant is read from the drawn
// `pick` (what the buddy's clue says), then it or another one is touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "components/sprite_component.h"
#include "components/transformation_component.h"
#include "entities/entity.h"
#include "scenes/scene.h"
#include "support/scene_harness.h"

namespace {

using iPelmar::Entities::Components::SpriteComponent;
using iPelmar::Entities::Components::TransformationComponent;
using iPelmar::Testing::SceneHarness;

constexpr char Key[] = "picture03";

std::string FigureNamed(int k) { return "figure" + std::to_string(k); }

// A saved value as its file holds it, or "(no file)".
std::string Saved(const SceneHarness& h, const std::string& variable) {
    return h.SavedValue(variable).value_or("(no file)");
}

int Count(const std::vector<std::string>& items, const std::string& item) {
    return static_cast<int>(std::count(items.begin(), items.end(), item));
}

// A silent overlay that never acknowledges a completion (the tests do, when they mean to), empty
// documents to leave for, and an empty hub.
void Prepare(SceneHarness& h) {
    h.QuietGameDocuments();
    h.WriteSceneDocument("bonusScene", SceneHarness::EmptySceneDocument("bonusScene"));
    h.StandInEmpty("picture02");
}

// The figure the current question asks for, once it has been drawn.
int Drawn(const SceneHarness& h) {
    const int pick = h.Variable("pick").value_or(-1);
    return pick >= 1 && h.Flag("wanted" + std::to_string(pick)) == true ? pick : -1;
}

class Scene03Test : public ::testing::Test {
protected:
    void SetUp() override { Prepare(h); }

    void Start() { ASSERT_NE(h.AddBuiltIn(Key), nullptr); }

    // Waits until the figures blink and a touch is taken; the figure asked for.
    int AwaitAnswer() {
        EXPECT_TRUE(h.RunUntil([&] { return h.Flag("answerOpen") == true; }, 30)) << "no question was opened";
        return h.Variable("pick").value_or(-1);
    }

    int Stage() { return h.Variable("stageNumber").value_or(-1); }

    void AnswerRightNineTimes() {
        for (int answer = 1; answer <= 9; ++answer) {
            const int meant = AwaitAnswer();
            ASSERT_GE(meant, 1);
            h.TapEntity(FigureNamed(meant));
            ASSERT_TRUE(h.RunUntil([&] { return Stage() == answer + 1; }, 10)) << "answer " << answer;
        }
    }

    void WriteSavedValue(const std::string& variable, const std::string& text) {
        const auto file = h.SavedValuePath(variable);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text << "\n";
    }

    framework::Vector2 PositionOf(const std::string& entity) {
        auto found = h.Current()->FindEntity(entity);
        if (!found) return {};
        return found->GetComponent<TransformationComponent>(TransformationComponent::Key)->Position();
    }

    std::string SlateImage() {
        auto slate = h.Current()->FindEntity("slate");
        return slate ? slate->GetComponent<SpriteComponent>(SpriteComponent::Key)->CurrentImage() : std::string();
    }

    SceneHarness h;
};

TEST_F(Scene03Test, AWrongAnswerAsksAgainAndOnlyTheRightOneAdvancesTheSlate) {
    Start();
    // During the call and the clue the answers are still closed: a touch on the right figure then
    // counts for nothing.
    ASSERT_TRUE(h.RunUntil([&] { return Drawn(h) > 0; }, 20));
    const int early = Drawn(h);
    h.TapEntity(FigureNamed(early));
    EXPECT_EQ(h.Flag("answerOpen"), false);
    EXPECT_EQ(h.Variable("lastTouched"), -1);

    const int meant = AwaitAnswer();
    EXPECT_EQ(meant, early);
    EXPECT_EQ(Stage(), 1);
    h.ClearRecords();
    const int other = meant % 6 + 1;
    h.TapEntity(FigureNamed(other));
    EXPECT_EQ(h.Flag("answerOpen"), false);
    EXPECT_EQ(h.Variable("lastTouched"), other);
    ASSERT_TRUE(h.RunUntil([&] { return h.Flag("askQuestion") == true; }, 10)) << "no new question after a wrong answer";
    EXPECT_EQ(Count(h.PlayedSounds(), "buddyNo"), 1);
    EXPECT_EQ(Count(h.PlayedSounds(), "buddyYes"), 0);
    EXPECT_EQ(Stage(), 1);

    const int next = AwaitAnswer();
    EXPECT_NE(next, meant) << "the same figure was drawn twice in a row";
    h.ClearRecords();
    h.TapEntity(FigureNamed(next));
    ASSERT_TRUE(h.RunUntil([&] { return Stage() == 2; }, 10));
    EXPECT_EQ(Count(h.PlayedSounds(), "buddyYes"), 1);
    EXPECT_EQ(Count(h.PlayedSounds(), "buddyNo"), 0);
    EXPECT_EQ(SlateImage(), "slate1");
    // The buddy cheers where the figure stands.
    const auto buddy = PositionOf("buddy"), figure = PositionOf(FigureNamed(next));
    EXPECT_FLOAT_EQ(buddy.X, figure.X);
    EXPECT_FLOAT_EQ(buddy.Y, figure.Y);
    EXPECT_TRUE(h.RequestedScenes().empty());
}

TEST_F(Scene03Test, NineRightAnswersSaveTheCountAndTheMarkerAndAwaitTheOverlay) {
    WriteSavedValue("solvedCount", "4");
    Start();
    AnswerRightNineTimes();
    ASSERT_TRUE(h.RunUntil([&] { return h.GlobalFlag("rewardShown") == true; }, 20));
    EXPECT_EQ(Saved(h, "solvedCount"), "5");
    EXPECT_EQ(Saved(h, "done03"), "1");
    EXPECT_EQ(Saved(h, "chapterId"), "10");
    EXPECT_EQ(Saved(h, "pictureId"), "12");

    // No acknowledgement, no way back.
    h.RunSeconds(3);
    EXPECT_TRUE(h.RequestedScenes().empty());
    h.SetGlobalFlag("rewardDone", true);
    ASSERT_TRUE(h.RunUntilASceneIsRequested(3));
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{"picture02"});
    EXPECT_EQ(h.GlobalFlag("rewardDone"), false) << "the acknowledgement is consumed";
    EXPECT_EQ(Saved(h, "solvedCount"), "5") << "counted once";
    EXPECT_TRUE(h.Faults().empty());
}

TEST_F(Scene03Test, ReachingTheGoalLeadsToTheBonusSceneWithTheMarkerSaved) {
    h.RegisterGlobalVariable("solvedGoal", 5);
    WriteSavedValue("solvedCount", "4");
    Start();
    AnswerRightNineTimes();
    ASSERT_TRUE(h.RunUntilASceneIsRequested(20));
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{"bonusScene"});
    EXPECT_EQ(Saved(h, "solvedCount"), "5");
    EXPECT_EQ(Saved(h, "done03"), "1");
}

TEST(Scene03, OverlayRequestsLeaveMidQuestionWithoutACompletion) {
    struct Case {
        const char* flag;
        const char* destination;
    };
    for (const Case& c : {Case{"hubRequested", "picture02"}, Case{"menuRequested", "mainMenu"}}) {
        SCOPED_TRACE(c.flag);
        SceneHarness fresh;
        Prepare(fresh);
        ASSERT_NE(fresh.AddBuiltIn(Key), nullptr);
        ASSERT_TRUE(fresh.RunUntil([&] { return Drawn(fresh) > 0; }, 20));
        fresh.SetGlobalFlag(c.flag, true);
        ASSERT_TRUE(fresh.RunUntilASceneIsRequested(2));
        EXPECT_EQ(fresh.RequestedScenes(), std::vector<std::string>{c.destination});
        EXPECT_EQ(fresh.SavedFiles(), (std::vector<std::string>{"chapterId", "pictureId"}));
    }
}

}  // namespace
