// The menu document: what it registers and clears at its start, and where its buttons lead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/builtin/shared_names.h"
#include "scenes/documents/stand_in_scene.h"
#include "scenes/scene.h"

namespace iPelmar::Scenes::Testing {
namespace {

using iPelmar::Testing::SceneHarness;

// A request left raised by the scene before (a menu request nobody took, a hub request raised in
// a hub) would send the next scene straight away again.
TEST(MainMenu, StaleRequestsAreClearedSoTheNextSceneStays) {
    SceneHarness h;
    h.StandIn(Names::KeyPicture01, [&h](Screens::ScreenManager*) {
        return MakeStandIn(h, Names::KeyPicture01, Mode::Task, /*withRequestTriggers=*/true);
    });
    auto menu = Scene::Load(Names::DocMainMenu, &h.Manager());
    for (const char* flag : {Names::FlagMenuRequested, Names::FlagHubRequested, Names::FlagRewardShown,
                             Names::FlagRewardDone})
        h.SetGlobalFlag(flag, true);
    h.Add(menu);
    h.RunSeconds(0.1);
    for (const char* flag : {Names::FlagMenuRequested, Names::FlagHubRequested, Names::FlagRewardShown,
                             Names::FlagRewardDone})
        EXPECT_EQ(h.GlobalFlag(flag), false) << flag;
    EXPECT_EQ(h.Variable(Names::GlobalVarSolvedGoal), 2) << "registered before any task can read it";

    h.TapEntity("firstGroupButton");
    ASSERT_TRUE(h.RunUntil([&] { return h.Current() && h.Current()->Name() == Names::KeyPicture01; }, 3));
    h.RunSeconds(2);
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{Names::KeyPicture01});
    EXPECT_EQ(h.StackNames(), (std::vector<std::string>{Names::KeyPicture01, Names::DocHudOverlay}));
    EXPECT_EQ(h.Faults(), std::vector<std::string>{});
}

TEST(MainMenu, EachButtonLeadsToItsGroupOrTheDemo) {
    struct Case {
        const char* button;
        const char* leadsTo;
    };
    for (const Case& c : {Case{"firstGroupButton", Names::KeyPicture01}, Case{"secondGroupButton", Names::KeyPicture09},
                          Case{"demoButton", "demo"}}) {
        SCOPED_TRACE(c.button);
        SceneHarness h;
        h.StandInEmpty(Names::KeyPicture01);
        h.StandInEmpty(Names::KeyPicture09);
        h.Add(Scene::Load(Names::DocMainMenu, &h.Manager()));
        h.RunSeconds(0.1);
        h.TapEntity(c.button);
        ASSERT_TRUE(h.RunUntil([&] { return h.Current() && h.Current()->Name() == c.leadsTo; }, 3));
        EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{c.leadsTo});
        EXPECT_EQ(h.Faults(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace iPelmar::Scenes::Testing
