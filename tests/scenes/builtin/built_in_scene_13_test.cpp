// Counting on ten spots played through: a touched spot brings its figure, as many items fall as its
// number and the spot is done; touches during a turn and on a played spot do nothing; all ten spots
// complete the game, with the done marker and the count saved before the milestone test; and the
// menu and hub requests are consumed, so they cannot bounce the next scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/drawable_entity.h"
#include "scenes/scene.h"
#include "support/scene_harness.h"

namespace {

using iPelmar::Testing::SceneHarness;

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

class Scene13Test : public ::testing::Test {
protected:
    void SetUp() override {
        h.QuietGameDocuments();
        h.WriteSceneDocument("bonusScene", SceneHarness::EmptySceneDocument("bonusScene"));
        h.StandInEmpty("picture12");
    }
    void Start() { ASSERT_NE(h.AddBuiltIn("picture13"), nullptr); }
    void WaitForInput() { ASSERT_TRUE(h.RunUntilFlag("inputEnabled", 30)) << "the spots never opened"; }
    // Touches spot k and waits until its turn has ended.
    void PlaySpot(int k) {
        WaitForInput();
        h.TapEntity("s13Spot" + Two(k));
        ASSERT_EQ(h.Flag("inputEnabled"), false) << "spot " << k << " did not take the touch";
        ASSERT_TRUE(h.RunUntilFlag("s13SpotDone" + Two(k), 40)) << "spot " << k << " was never done";
    }

    SceneHarness h;
};

TEST_F(Scene13Test, ATurnLetsAsManyItemsFallAsTheSpotsNumberAndTouchesWaitForItsEnd) {
    Start();
    WaitForInput();
    h.TapEntity("s13Spot03");
    h.RunSeconds(2.0);
    h.TapEntity("s13Spot05");  // during the turn: nothing
    ASSERT_TRUE(h.RunUntilFlag("s13SpotDone03", 40));
    EXPECT_EQ(h.Variable("sharedVar01"), 3);
    EXPECT_EQ(h.Flag("s13SpotDone05"), false);
    EXPECT_EQ(h.Variable("s13FigureASpot"), 3) << "the spot's figure moved onto it";
    WaitForInput();
    h.TapEntity("s13Spot03");  // a played spot: nothing
    h.RunSeconds(1.0);
    EXPECT_EQ(h.Flag("inputEnabled"), true);
}

// The turns of the smallest and the largest number: one fall for spot 1, ten for spot 10, the
// spot done, and every count item hidden again when the turn ends.
TEST_F(Scene13Test, TurnsOfSpotOneAndSpotTen) {
    Start();
    for (const int k : {1, 10}) {
        SCOPED_TRACE("spot " + std::to_string(k));
        WaitForInput();
        h.ClearRecords();
        h.TapEntity("s13Spot" + Two(k));
        ASSERT_TRUE(h.RunUntilFlag("s13SpotDone" + Two(k), 40));
        ASSERT_TRUE(h.RunUntilFlag("inputEnabled", 30)) << "the turn never ended";
        int falls = 0;
        for (const auto& sound : h.PlayedSounds())
            for (int j = 1; j <= 10; ++j) falls += sound == "s13Sound" + Two(17 + j) ? 1 : 0;
        EXPECT_EQ(falls, k);
        for (int j = 1; j <= 10; ++j) {
            auto item = std::dynamic_pointer_cast<iPelmar::Entities::DrawableEntity>(
                h.Current()->FindEntity("s13CountItem" + Two(j)));
            ASSERT_NE(item, nullptr);
            EXPECT_FALSE(item->Visible()) << "item " << j << " stays in view after the turn";
        }
    }
}

TEST_F(Scene13Test, AllTenSpotsCompleteTheGameAndItReturnsToItsHub) {
    Start();
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE("spot " + std::to_string(k));
        PlaySpot(k);
    }
    ASSERT_TRUE(h.RunUntilFlag("rewardShown", 30));
    EXPECT_EQ(h.SavedValue("s13Finished"), "1");
    EXPECT_EQ(h.SavedValue("solvedCount"), "1");
    EXPECT_EQ(h.SavedValue("pictureId"), "22");
    h.SetGlobalFlag("rewardDone", true);
    ASSERT_TRUE(h.RunUntilASceneIsRequested(5));
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{"picture12"});
    for (const auto& line : h.Faults()) ADD_FAILURE() << line;
}

// With the goal reached the game goes to the bonus scene, having saved its records first.
TEST_F(Scene13Test, AtTheGoalItGoesToTheBonusSceneWithItsRecordsSaved) {
    h.RegisterGlobalVariable("solvedGoal", 1);
    Start();
    for (int k = 1; k <= 10; ++k) PlaySpot(k);
    ASSERT_TRUE(h.RunUntilASceneIsRequested(30));
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{"bonusScene"});
    EXPECT_EQ(h.SavedValue("s13Finished"), "1");
    EXPECT_EQ(h.SavedValue("solvedCount"), "1");
}

TEST_F(Scene13Test, MenuAndHubRequestsAreConsumed) {
    for (const auto& [request, destination] : {std::pair{"menuRequested", "mainMenu"}, {"hubRequested", "picture12"}}) {
        SCOPED_TRACE(request);
        SceneHarness fresh;
        fresh.QuietGameDocuments();
        fresh.StandInEmpty("picture12");
        ASSERT_NE(fresh.AddBuiltIn("picture13"), nullptr);
        fresh.RunSeconds(1.0);
        fresh.SetGlobalFlag(request, true);
        ASSERT_TRUE(fresh.RunUntilASceneIsRequested(3));
        EXPECT_EQ(fresh.RequestedScenes(), std::vector<std::string>{destination});
        EXPECT_EQ(fresh.GlobalFlag(request), false);
    }
}

}  // namespace
