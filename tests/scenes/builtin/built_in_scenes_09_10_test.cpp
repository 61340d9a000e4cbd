// The first two hubs of the second group as a player meets them: where each way out leads, the
// long welcome heard once a run whichever of the twin hubs comes first, and the invisible touch
// area of 10 that lies on the figure it covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/scene_harness.h"

namespace {

using iPelmar::Testing::SceneHarness;

int Count(const std::vector<std::string>& items, const std::string& item) {
    return static_cast<int>(std::count(items.begin(), items.end(), item));
}

class SecondGroupHubTest : public ::testing::Test {
protected:
    // A silent overlay and menu, and empty scenes in every row these hubs lead to.
    void SetUp() override {
        h.QuietGameDocuments();
        for (const char* key : {"picture11", "picture12", "picture14", "picture17"}) h.StandInEmpty(key);
    }
    void Start(const char* key) { ASSERT_NE(h.AddBuiltIn(key), nullptr); }
    void RunIntroduction() { ASSERT_TRUE(h.RunUntilFlag("inputEnabled", 20)) << "the input never opened"; }

    SceneHarness h;
};

struct WayOut {
    const char* name;
    const char* scene;
    const char* request;  // a global request flag, or nullptr for a touch on `touched`
    const char* touched;
    const char* key;
    bool farewell;  // one of the guide's farewell lines before the scene goes
};

class SecondGroupHubWayOut : public SecondGroupHubTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(SecondGroupHubWayOut, LeadsWhereTheChainSays) {
    const WayOut& way = GetParam();
    // Each hub leads to the other; the one not under test is an empty stand-in.
    h.StandInEmpty(std::string(way.scene) == "picture09" ? "picture10" : "picture09");
    Start(way.scene);
    RunIntroduction();
    h.ClearRecords();
    if (way.request)
        h.SetGlobalFlag(way.request, true);
    else
        h.TapEntity(way.touched);
    ASSERT_TRUE(h.RunUntilASceneIsRequested(15)) << "the scene never left";
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{way.key});
    const auto sounds = h.PlayedSounds();
    int farewells = 0;
    for (const char* line : {"lineBye1", "lineBye2", "lineBye3", "lineBye4", "lineBye5"}) farewells += Count(sounds, line);
    EXPECT_EQ(farewells, way.farewell ? 1 : 0);
    for (const auto& line : h.Faults()) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SecondGroupHubWayOut,
    ::testing::Values(WayOut{"Hub09Next", "picture09", "nextRequested", nullptr, "picture10", true},
                      WayOut{"Hub09Back", "picture09", "backRequested", nullptr, "picture14", true},
                      WayOut{"Hub09Picture", "picture09", nullptr, "sharedEntity32", "picture17", false},
                      WayOut{"Hub09Menu", "picture09", "menuRequested", nullptr, "mainMenu", false},
                      WayOut{"Hub10Next", "picture10", "nextRequested", nullptr, "picture12", false},
                      WayOut{"Hub10Back", "picture10", "backRequested", nullptr, "picture09", false},
                      WayOut{"Hub10TouchArea", "picture10", nullptr, "s10TouchArea", "picture11", false},
                      WayOut{"Hub10Menu", "picture10", "menuRequested", nullptr, "mainMenu", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The figure and the invisible area over it share a place and an update order; the area, added
// after the figure, takes the touch.
TEST_F(SecondGroupHubTest, ATouchOnTheFiguresPlaceReachesTheTouchAreaOverIt) {
    h.StandInEmpty("picture09");
    Start("picture10");
    RunIntroduction();
    h.ClearRecords();
    h.TapEntity("sharedEntity03");
    ASSERT_TRUE(h.RunUntilASceneIsRequested(15));
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{"picture11"});
}

TEST_F(SecondGroupHubTest, RequestsBeforeTheGreetingHasEndedAreConsumedAndDropped) {
    h.StandInEmpty("picture10");
    Start("picture09");
    h.RunSeconds(1.0);
    ASSERT_EQ(h.Flag("inputEnabled"), false);
    h.SetGlobalFlag("nextRequested", true);
    h.TapEntity("sharedEntity32");
    EXPECT_EQ(h.GlobalFlag("nextRequested"), false);
    RunIntroduction();
    h.RunSeconds(3.0);
    EXPECT_TRUE(h.RequestedScenes().empty()) << h.RequestedScenes().front();
}

// 02 and 10 share the global variable that says the long welcome was heard, so it plays in the
// first of them only.
TEST(SecondGroupHubWelcome, TheLongWelcomeIsHeardOnceARunInWhicheverTwinComesFirst) {
    for (const auto& [first, second] : {std::pair{"picture02", "picture10"}, std::pair{"picture10", "picture02"}}) {
        SCOPED_TRACE(std::string(first) + " then " + second);
        SceneHarness h;
        h.WriteSceneDocument("hudOverlay", SceneHarness::EmptySceneDocument("hudOverlay", true));
        for (const char* key : {"picture01", "picture03", "picture04", "picture09", "picture11", "picture12"})
            h.StandInEmpty(key);
        ASSERT_NE(h.AddBuiltIn(first), nullptr);
        ASSERT_TRUE(h.RunUntilFlag("inputEnabled", 20));
        EXPECT_EQ(Count(h.PlayedSounds(), "lineWelcome"), 1);
        EXPECT_EQ(h.Variable("introPlayed"), 1);
        // The next hub replaces the first through the overlay's next request.
        h.SetGlobalFlag("nextRequested", true);
        ASSERT_TRUE(h.RunUntilASceneIsRequested(15));
        h.ClearRecords();
        ASSERT_NE(h.AddBuiltIn(second), nullptr);
        ASSERT_TRUE(h.RunUntilFlag("inputEnabled", 20));
        EXPECT_EQ(Count(h.PlayedSounds(), "lineWelcome"), 0) << second << " played the welcome again";
    }
}

TEST_F(SecondGroupHubTest, StartsSaveTheirChapterAndPlace) {
    h.StandInEmpty("picture09");
    Start("picture10");
    h.RunSeconds(0.3);
    EXPECT_EQ(h.SavedValue("chapterId"), "10");
    EXPECT_EQ(h.SavedValue("pictureId"), "10");
    EXPECT_EQ(h.SavedValue("menuPage"), "5");
}

}  // namespace
