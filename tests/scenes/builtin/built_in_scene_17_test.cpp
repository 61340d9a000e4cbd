// The counting game played through: the tile of the shown count is a right answer, a larger or a
// smaller one is not and starts a new turn, the tiles stay closed while a turn is presented, and
// nine right answers complete the game with the reward handshake and the saved marker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/anim_sprite_component.h"
#include "entities/entity.h"
#include "graphics/animation_info.h"
#include "scenes/scene.h"
#include "support/scene_harness.h"

namespace {

using iPelmar::Testing::SceneHarness;

std::string Tile(int k) { return "s17Tile0" + std::to_string(k); }

class Scene17Test : public ::testing::Test {
protected:
    void SetUp() override {
        h.QuietGameDocuments();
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

std::string Item(int k) { return k == 1 ? std::string("sharedEntity26") : "s17Item0" + std::to_string(k); }

struct Judgement {
    const char* name;
    int offset;  // the tile touched: the count plus this
};

class Scene17Judgement : public Scene17Test, public ::testing::WithParamInterface<Judgement> {
protected:
    std::string Animation(int k) const {
        auto anim = h.Current()->FindEntity(Item(k))->GetComponent<iPelmar::Entities::Components::AnimSpriteComponent>(
            "AnimSprite");
        return anim && anim->Current() ? anim->Current()->Name() : std::string();
    }
};

// A smaller number shows the counted items and the missed ones, an equal one the counted items and
// a right answer, a larger one every shown item as too many; only the equal one scores.
TEST_P(Scene17Judgement, TheItemsShowWhatWasCountedAndWhatWasMissed) {
    const int offset = GetParam().offset;
    int count = WaitForTurn();
    // Turns whose count leaves no tile for the case are answered rightly until one fits.
    for (int turns = 0; count + offset < 1 || count + offset > 9; ++turns) {
        ASSERT_LT(turns, 10);
        Answer(count);
        ASSERT_TRUE(h.RunUntil([&] { return h.Flag("inputEnabled") == false && h.Flag("s17PresentRequest") == true; }, 40));
        count = WaitForTurn();
    }
    const int progress = *h.Variable("sharedVar15");
    const int chosen = count + offset;
    Answer(chosen);
    ASSERT_TRUE(h.RunUntil([&] { return h.Variable("s17Chosen") == chosen && h.Flag("s17AnswerGiven") == false; }, 10));
    // The items take their animations one after another; all have theirs before the turn ends.
    h.RunSeconds(4.0);
    for (int k = 1; k <= count; ++k) {
        const std::string expected = offset > 0 ? "s17Anim04" : (k <= chosen ? "s17Anim03" : "s17Anim04");
        EXPECT_EQ(Animation(k), expected) << "item " << k << " of " << count << ", touched " << chosen;
    }
    ASSERT_TRUE(h.RunUntilFlag("s17PresentRequest", 30)) << "no new turn";
    EXPECT_EQ(h.Variable("sharedVar15"), progress + (offset == 0 ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Answers, Scene17Judgement,
                         ::testing::Values(Judgement{"TooFew", -1}, Judgement{"Right", 0}, Judgement{"TooMany", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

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
    ASSERT_TRUE(h.RunUntilASceneIsRequested(5));
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{"picture09"});
    for (const auto& line : h.Faults()) ADD_FAILURE() << line;
}

}  // namespace
