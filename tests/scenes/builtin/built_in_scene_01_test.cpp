// The hub that opens the ring as a player meets it: its ways out (each hub way after a farewell
// line), requests and touches that come too early, buddy's one-time animation, and the value its
// start leaves in the documents folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "entities/drawable_entity.h"
#include "scenes/scene.h"
#include "support/scene_harness.h"

namespace {

using iPelmar::Testing::SceneHarness;

constexpr char Key[] = "picture01";

bool Contains(const std::vector<std::string>& items, const std::string& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

class Scene01Test : public ::testing::Test {
protected:
    // A silent overlay, menu and figure document, and empty scenes in the rows this hub leads to.
    void SetUp() override {
        h.QuietGameDocuments();
        h.WriteSceneDocument("s01XmlScene01", SceneHarness::EmptySceneDocument("s01XmlScene01"));
        for (const char* key : {"picture02", "picture06"}) h.StandInEmpty(key);
    }

    void Start() { ASSERT_NE(h.AddBuiltIn(Key), nullptr); }

    void RunIntroduction() {
        ASSERT_TRUE(h.RunUntilFlag("inputEnabled", 15)) << "the introduction never opened the input";
    }

    bool BuddyVisible() const {
        auto buddy = std::dynamic_pointer_cast<iPelmar::Entities::DrawableEntity>(h.Current()->FindEntity("buddy"));
        return buddy && buddy->Visible();
    }


    SceneHarness h;
};

struct WayOut {
    const char* name;
    const char* request;  // a global request flag, or nullptr for a touch on buddy
    const char* key;
    bool farewell;  // a farewell line first
};

class Scene01WayOut : public Scene01Test, public ::testing::WithParamInterface<WayOut> {};

TEST_P(Scene01WayOut, LeadsToItsScene) {
    Start();
    RunIntroduction();
    h.ClearRecords();
    if (GetParam().request)
        h.SetGlobalFlag(GetParam().request, true);
    else
        h.TapEntity("buddy");
    ASSERT_TRUE(h.RunUntilASceneIsRequested(15)) << "the scene never left";
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{GetParam().key});
    const auto sounds = h.PlayedSounds();
    const int farewells = static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [](const std::string& s) {
        return s == "lineBye1" || s == "lineBye2" || s == "lineBye3" || s == "lineBye5";
    }));
    EXPECT_EQ(farewells, GetParam().farewell ? 1 : 0);
    if (!GetParam().request) {
        EXPECT_TRUE(Contains(sounds, "sharedSound33")) << "the guide answers the touch";
    }
    for (const auto& line : h.Faults()) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(Ways, Scene01WayOut,
                         ::testing::Values(WayOut{"next", "nextRequested", "picture02", true},
                                           WayOut{"back", "backRequested", "picture06", true},
                                           WayOut{"buddy", nullptr, "s01XmlScene01", false},
                                           WayOut{"menu", "menuRequested", "mainMenu", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scene01Test, RequestsAndTouchesBeforeTheIntroductionHasEndedAreDropped) {
    Start();
    h.RunSeconds(1.0);
    ASSERT_EQ(h.Flag("inputEnabled"), false) << "the introduction should still run";
    h.SetGlobalFlag("nextRequested", true);
    h.SetGlobalFlag("backRequested", true);
    h.TapEntity("buddy");
    EXPECT_EQ(h.GlobalFlag("nextRequested"), false);
    EXPECT_EQ(h.GlobalFlag("backRequested"), false);
    RunIntroduction();
    h.RunSeconds(3.0);
    EXPECT_TRUE(h.RequestedScenes().empty()) << h.RequestedScenes().front();
}

// buddy plays its animation once, then hides behind its end picture; the hidden buddy keeps its
// touch area, so a touch at its place still leads to the figure's document.
TEST_F(Scene01Test, TouchAtTheHiddenBuddysPlaceStillLeadsAway) {
    Start();
    RunIntroduction();
    ASSERT_TRUE(BuddyVisible());
    ASSERT_TRUE(h.RunUntil([&] { return !BuddyVisible(); }, 20)) << "buddy's one-time animation never ended";
    EXPECT_EQ(h.Flag("s01FigurePending"), false);
    h.RunSeconds(2.0);
    EXPECT_FALSE(BuddyVisible()) << "the animation plays once a visit";
    h.TapEntity("buddy");
    ASSERT_TRUE(h.RunUntilASceneIsRequested(10));
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{"s01XmlScene01"});
}

TEST_F(Scene01Test, StartWritesOnlyTheChapter) {
    Start();
    h.RunSeconds(0.2);
    EXPECT_EQ(h.SavedValue("chapterId"), "50");
    EXPECT_EQ(h.SavedFiles(), std::vector<std::string>{"chapterId"});
}

}  // namespace
