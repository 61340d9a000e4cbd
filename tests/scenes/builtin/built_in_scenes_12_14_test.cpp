// The other two hubs of the second group: where each way out leads (12 after a farewell, 14 after
// its guide's answer or a recorded next or back request), and the links that stay closed while
// the guide's introduction runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/scene_harness.h"

namespace {

using iPelmar::Testing::SceneHarness;

// Every test gets a newly built fixture, so no flags, saved values or records carry over from one
// case to the next.
class LateHubTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.QuietGameDocuments();
        // Hubs 12 and 14 are left out here because one of them is under test; each test stands in
        // the other itself.
        for (const char* key : {"picture09", "picture10", "picture13", "picture15", "picture16"}) h.StandInEmpty(key);
    }
    void Start(const char* key) { ASSERT_NE(h.AddBuiltIn(key), nullptr); }
    void RunIntroduction() { ASSERT_TRUE(h.RunUntilFlag("inputEnabled", 20)) << "the input never opened"; }

    SceneHarness h;
};

// Exactly one of `request` and `touched` is set in a row, and the other is nullptr.
struct WayOut {
    const char* name;
    const char* scene;
    const char* request;  // a global request flag, or nullptr for a touch on `touched`
    const char* touched;
    const char* key;
};

class LateHubWayOut : public LateHubTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(LateHubWayOut, LeadsWhereTheChainSays) {
    const WayOut& way = GetParam();
    h.StandInEmpty(std::string(way.scene) == "picture12" ? "picture14" : "picture12");
    Start(way.scene);
    RunIntroduction();
    // Drops what the start and the introduction recorded, so the checks below see only what this
    // way out causes.
    h.ClearRecords();
    if (way.request)
        h.SetGlobalFlag(way.request, true);
    else
        h.TapEntity(way.touched);
    ASSERT_TRUE(h.RunUntilASceneIsRequested(15)) << "the scene never left";
    // Comparing the whole list also fails if a second scene was requested along with the right
    // one.
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{way.key});
    for (const auto& line : h.Faults()) ADD_FAILURE() << line;
}

// The lambda turns each row's name into the test's suffix, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, LateHubWayOut,
    ::testing::Values(WayOut{"Hub12Next", "picture12", "nextRequested", nullptr, "picture14"},
                      WayOut{"Hub12Back", "picture12", "backRequested", nullptr, "picture10"},
                      WayOut{"Hub12LeftFigure", "picture12", nullptr, "s12FigureLeft", "picture13"},
                      WayOut{"Hub12RightFigure", "picture12", nullptr, "s12FigureRight", "picture13"},
                      WayOut{"Hub12Menu", "picture12", "menuRequested", nullptr, "mainMenu"},
                      WayOut{"Hub14Next", "picture14", "nextRequested", nullptr, "picture09"},
                      WayOut{"Hub14Back", "picture14", "backRequested", nullptr, "picture12"},
                      WayOut{"Hub14ListeningLink", "picture14", nullptr, "s14Scene15Link", "picture15"},
                      WayOut{"Hub14FirstPictureLink", "picture14", nullptr, "s14Scene16Link1", "picture16"},
                      WayOut{"Hub14LastPictureLink", "picture14", nullptr, "s14Scene16Link6", "picture16"},
                      WayOut{"Hub14Menu", "picture14", "menuRequested", nullptr, "mainMenu"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LateHubTest, Hub12SaysAFarewellBeforeItLeaves) {
    h.StandInEmpty("picture14");
    Start("picture12");
    RunIntroduction();
    h.ClearRecords();
    h.SetGlobalFlag("backRequested", true);
    ASSERT_TRUE(h.RunUntilASceneIsRequested(15));
    const auto sounds = h.PlayedSounds();
    // Counts plays, not distinct lines: the same line heard twice gives 2 and fails. lineBye4 is
    // not in the set, so hearing only that one gives 0.
    const int farewells = static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [](const std::string& s) {
        return s == "lineBye1" || s == "lineBye2" || s == "lineBye3" || s == "lineBye5";
    }));
    EXPECT_EQ(farewells, 1);
}

TEST_F(LateHubTest, Hub14LinksAndRequestsBeforeTheIntroductionHasEndedDoNothing) {
    h.StandInEmpty("picture12");
    Start("picture14");
    h.RunSeconds(1.0);
    // Guards the premise: if the introduction were already over, the request and touch below would
    // rightly work.
    ASSERT_EQ(h.Flag("inputEnabled"), false);
    h.SetGlobalFlag("nextRequested", true);
    h.TapEntity("s14Scene15Link");
    EXPECT_EQ(h.GlobalFlag("nextRequested"), false) << "the request is consumed all the same";
    RunIntroduction();
    // Gives a request or touch that was remembered, rather than dropped, time to act once the
    // input is open.
    h.RunSeconds(3.0);
    // The message is evaluated only on failure, when the list has an entry, so front() is never
    // called on an empty one.
    EXPECT_TRUE(h.RequestedScenes().empty()) << h.RequestedScenes().front();
}

TEST_F(LateHubTest, StartsSaveTheirChapter) {
    h.StandInEmpty("picture14");
    Start("picture12");
    // The introduction is not awaited: both values must be saved within this short time of the
    // start.
    h.RunSeconds(0.3);
    EXPECT_EQ(h.SavedValue("chapterId"), "20");
    EXPECT_EQ(h.SavedValue("pictureId"), "20");
}

}  // namespace
