// The game walked from the menu by the headless program, with the overlay's buttons and the
// scenes' own touch targets at their places: both groups' hubs in both directions, every leaf and
// back, the menu from every scene, the guide's greeting once a run and one task played through.
// What is checked is what a player sees and what stays in the documents folder: the scenes
// arrived in, by what each one saves when it starts, and the saved files after the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game_walk.h"
#include "scenes/builtin/builtin_scene_registry.h"

namespace e2e {
namespace {

using iPelmar::Scenes::BuiltInSceneRegistry;

struct Phase {
    int From, To;
    std::vector<Place> Places;
};

struct Route {
    const char* Name;
    std::vector<Phase> Phases;
    std::vector<std::string> Scenes;  // the scenes arrived in, in order
    int Frames;                       // the run's length
};
void PrintTo(const Route& route, std::ostream* os) { *os << route.Name; }

std::string ScriptOf(const std::vector<Phase>& phases) {
    GameWalk walk;
    for (const Phase& p : phases) walk.Repeat(p.From, p.To, p.Places);
    return walk.Script();
}

// Skips a route through a scene whose class has not landed.
bool AllLanded(const std::vector<std::string>& scenes) {
    for (const auto& s : scenes)
        if (s.rfind("picture", 0) == 0 && !BuiltInSceneRegistry::IsRegistered(s)) return false;
    return true;
}

// A tap on one of the menu's group buttons, once the menu shows (from about frame 40).
const Phase FirstGroup{70, 80, {At::FirstGroup}};
const Phase SecondGroup{70, 80, {At::SecondGroup}};
// Each hub drops the requests and touches that come while its guide greets; these phases end
// while the scene they lead to still greets, so the next phase starts in it.
const Phase NextTo02{120, 560, {At::Next}};  // 01 takes next at about 290, 02 opens at about 710
const Phase NextTo04{120, 900, {At::Next}};  // 02 takes it at about 720, 04 opens at about 1070
const Phase BackTo06{120, 560, {At::Back}};  // 01 takes back at about 290, 06 opens at about 630
const Phase NextTo10{120, 560, {At::Next}};  // 09 at about 290, 10 opens at about 700
const Phase NextTo12{120, 900, {At::Next}};  // 10 at about 710, 12 opens at about 1060
const Phase BackTo14{120, 560, {At::Back}};  // 09 at about 290, 14 opens at about 670

// ---------------------------------------------------------------------------------------------
// Hubs in both directions, by the overlay's next and back buttons.

const Route Rings[] = {
    {"FirstGroupForward", {FirstGroup, {120, 1700, {At::Next}}},
     {"picture01", "picture02", "picture04", "picture06", "picture01"}, 1750},
    {"FirstGroupBackward", {FirstGroup, {120, 1700, {At::Back}}},
     {"picture01", "picture06", "picture04", "picture02", "picture01"}, 1750},
    {"SecondGroupForward", {SecondGroup, {120, 1650, {At::Next}}},
     {"picture09", "picture10", "picture12", "picture14", "picture09"}, 1700},
    {"SecondGroupBackward", {SecondGroup, {120, 1650, {At::Back}}},
     {"picture09", "picture14", "picture12", "picture10", "picture09"}, 1700},
};

// ---------------------------------------------------------------------------------------------
// Into every leaf and back to its hub: the hub's target is touched from the hub's arrival on, the
// way back for a while once the leaf has come (a hub would take a back request while its target
// still answers, and again once it listens after the return). The frame given is the leaf's
// arrival in the sample content; the way back is touched until `until` frames after it, well
// before the hub listens again (02 greets only briefly on a second visit, the others longer).

Phase BackAfter(int arrival, int until = 150, Place back = At::Back) { return {arrival + 10, arrival + until, {back}}; }

const Route Leaves[] = {
    {"Buddy01", {FirstGroup, {120, 640, {At::BuddyIn01}}, BackAfter(433, 150, At::DocumentBack)},
     {"picture01", "s01XmlScene01", "picture01"}, 650},
    {"Buddy02", {FirstGroup, NextTo02, {560, 1050, {At::BuddyIn02}}, BackAfter(934, 60)},
     {"picture01", "picture02", "picture03", "picture02"}, 1060},
    {"GateThrough04", {FirstGroup, NextTo04, {900, 1380, {At::KeeperIn04, At::GateThrough}}, BackAfter(1242)},
     {"picture01", "picture02", "picture04", "gateScene", "picture05", "picture04"}, 1400},
    {"GateReturn04", {FirstGroup, NextTo04, {900, 1340, {At::KeeperIn04, At::GateReturn}}},
     {"picture01", "picture02", "picture04", "gateScene", "picture04"}, 1350},
    {"Doorway06", {FirstGroup, BackTo06, {560, 930, {At::DoorwayIn06}}, BackAfter(763)},
     {"picture01", "picture06", "picture07", "picture06"}, 940},
    {"Keeper06", {FirstGroup, BackTo06, {560, 970, {At::KeeperIn06}}, BackAfter(805)},
     {"picture01", "picture06", "picture08", "picture06"}, 980},
    {"Picture09", {SecondGroup, {120, 630, {At::PictureIn09}}, BackAfter(466)},
     {"picture09", "picture17", "picture09"}, 640},
    {"TouchArea10", {SecondGroup, NextTo10, {560, 1060, {At::TouchAreaIn10}}, BackAfter(895)},
     {"picture09", "picture10", "picture11", "picture10"}, 1070},
    {"Figure12", {SecondGroup, NextTo12, {900, 1340, {At::FigureIn12}}, BackAfter(1180)},
     {"picture09", "picture10", "picture12", "picture13", "picture12"}, 1350},
    {"Link15", {SecondGroup, BackTo14, {560, 910, {At::LinkTo15}}, BackAfter(750)},
     {"picture09", "picture14", "picture15", "picture14"}, 920},
    {"Link16", {SecondGroup, BackTo14, {560, 910, {At::LinkTo16}}, BackAfter(750)},
     {"picture09", "picture14", "picture16", "picture14"}, 920},
};

class Walk : public ::testing::TestWithParam<Route> {};

TEST_P(Walk, ArrivesInEachSceneInTurnAndSavesWhereThePlayerIs) {
    const Route& route = GetParam();
    if (!AllLanded(route.Scenes)) GTEST_SKIP() << "a scene of the route has not landed";
    SampleApp app;
    const RunResult run = app.Run(route.Frames, ScriptOf(route.Phases), {"--seed", "17"});
    EXPECT_TRUE(WalkedThrough(run, app, route.Scenes));
}

INSTANTIATE_TEST_SUITE_P(Hubs, Walk, ::testing::ValuesIn(Rings),
                         [](const ::testing::TestParamInfo<Route>& info) { return info.param.Name; });
INSTANTIATE_TEST_SUITE_P(Leaves, Walk, ::testing::ValuesIn(Leaves),
                         [](const ::testing::TestParamInfo<Route>& info) { return info.param.Name; });

// ---------------------------------------------------------------------------------------------
// The overlay's menu button from every built-in scene: the route to the scene, then taps on the
// menu button from a second or two after the arrival (a scene takes the menu request at once,
// greeting or not); the last frame shows the menu again.

Phase MenuFrom(int from) { return {from, from + 100, {At::Menu}}; }

const Route MenuRoutes[] = {
    {"picture01", {FirstGroup, MenuFrom(200)}, {"picture01"}, 340},
    {"picture02", {FirstGroup, NextTo02, MenuFrom(600)}, {"picture01", "picture02"}, 740},
    {"picture03", {FirstGroup, NextTo02, {560, 1040, {At::BuddyIn02}}, MenuFrom(1040)},
     {"picture01", "picture02", "picture03"}, 1180},
    {"picture04", {FirstGroup, NextTo04, MenuFrom(900)}, {"picture01", "picture02", "picture04"}, 1040},
    {"picture05", {FirstGroup, NextTo04, {900, 1340, {At::KeeperIn04, At::GateThrough}}, MenuFrom(1340)},
     {"picture01", "picture02", "picture04", "picture05"}, 1480},
    {"picture06", {FirstGroup, BackTo06, MenuFrom(560)}, {"picture01", "picture06"}, 700},
    {"picture07", {FirstGroup, BackTo06, {560, 870, {At::DoorwayIn06}}, MenuFrom(870)},
     {"picture01", "picture06", "picture07"}, 1010},
    {"picture08", {FirstGroup, BackTo06, {560, 910, {At::KeeperIn06}}, MenuFrom(910)},
     {"picture01", "picture06", "picture08"}, 1050},
    {"picture09", {SecondGroup, MenuFrom(200)}, {"picture09"}, 340},
    {"picture10", {SecondGroup, NextTo10, MenuFrom(560)}, {"picture09", "picture10"}, 700},
    {"picture11", {SecondGroup, NextTo10, {560, 1000, {At::TouchAreaIn10}}, MenuFrom(1000)},
     {"picture09", "picture10", "picture11"}, 1140},
    {"picture12", {SecondGroup, NextTo12, MenuFrom(900)}, {"picture09", "picture10", "picture12"}, 1040},
    {"picture13", {SecondGroup, NextTo12, {900, 1280, {At::FigureIn12}}, MenuFrom(1280)},
     {"picture09", "picture10", "picture12", "picture13"}, 1420},
    {"picture14", {SecondGroup, BackTo14, MenuFrom(560)}, {"picture09", "picture14"}, 700},
    {"picture15", {SecondGroup, BackTo14, {560, 850, {At::LinkTo15}}, MenuFrom(850)},
     {"picture09", "picture14", "picture15"}, 990},
    {"picture16", {SecondGroup, BackTo14, {560, 850, {At::LinkTo16}}, MenuFrom(850)},
     {"picture09", "picture14", "picture16"}, 990},
    {"picture17", {SecondGroup, {120, 570, {At::PictureIn09}}, MenuFrom(570)}, {"picture09", "picture17"}, 710},
};

bool SamePixels(const Picture& a, const Picture& b) {
    // The three menu buttons and the backdrop between and around them.
    for (auto [x, y] : {std::pair{190, 384}, {512, 384}, {834, 384}, {512, 120}, {372, 600}, {100, 700}})
        if (!(a.At(x, y) == b.At(x, y))) return false;
    return true;
}

class MenuButton : public ::testing::TestWithParam<Route> {};

TEST_P(MenuButton, LeadsBackToTheMenu) {
    const Route& route = GetParam();
    if (!AllLanded(route.Scenes)) GTEST_SKIP() << "a scene of the route has not landed";
    SampleApp app;
    const RunResult run = app.Run(route.Frames, ScriptOf(route.Phases),
                                  {"--seed", "17", "--screenshot", "60:" + app.Screenshot("menu").string(),
                                   "--screenshot",
                                   std::to_string(route.Frames - 1) + ":" + app.Screenshot("last").string()});
    ASSERT_TRUE(WalkedThrough(run, app, route.Scenes));
    EXPECT_EQ(ArrivalsIn(SavedReports(run, app)).size(), ArrivalsAt(route.Scenes).size())
        << "the menu came from the last scene of the route";
    EXPECT_TRUE(SamePixels(ReadPicture(app.Screenshot("menu")), ReadPicture(app.Screenshot("last"))))
        << "the last frame shows the menu";
}

INSTANTIATE_TEST_SUITE_P(FromEveryScene, MenuButton, ::testing::ValuesIn(MenuRoutes),
                         [](const ::testing::TestParamInfo<Route>& info) { return info.param.Name; });

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// ---------------------------------------------------------------------------------------------
// The guide's long greeting in 02 plays on the first visit of a run only. Next is touched while
// the first visit would be listening already without the greeting, and while the second visit
// listens only without it: the run goes on to 04 from the second visit and not from the first.

TEST(GameIntroduction, PlaysOnTheFirstVisitOfARunOnly) {
    SampleApp app;
    GameWalk walk;
    walk.Repeat(FirstGroup.From, FirstGroup.To, FirstGroup.Places)
        .Repeat(120, 600, {At::Next})        // 02 arrives at about 470 and listens at about 720
        .Repeat(640, 940, {At::BuddyIn02})   // to 03, at about 934
        .Repeat(944, 994, {At::Back})        // back to 02, at about 985
        .Repeat(1040, 1180, {At::Next});     // 02 listens at about 1045, with the greeting at 1235
    const RunResult run = app.Run(1300, walk.Script(), {"--seed", "17"});
    EXPECT_TRUE(WalkedThrough(run, app, {"picture01", "picture02", "picture03", "picture02", "picture04"}));
}

// ---------------------------------------------------------------------------------------------
// One task played through: 13's ten spots touched in turn until each has had its turn (a spot
// is taken only while the scene listens, and once); the task counts itself, the overlay shows
// the reward, and the task returns to its hub.

constexpr int kTaskReturn = 10520;  // 12's arrival after the task, in the sample content
const std::vector<Place> Spots13{{514, 274}, {237, 554}, {840, 432}, {527, 698}, {363, 293},
                                 {822, 566}, {218, 394}, {753, 702}, {727, 312}, {391, 687}};

// The reward's star, drawn over the middle of the task.
bool ShowsTheReward(const Picture& shot) {
    const framework::Color c = shot.At(512, 300);
    return c.R > 230 && c.G > 190 && c.G < 230 && c.B < 100;
}

TEST(GameTask, SpotsOf13PlayedThroughCountTheTaskShowTheRewardAndReturnToTheHub) {
    if (!AllLanded({"picture09", "picture10", "picture12", "picture13"})) GTEST_SKIP() << "not landed";
    SampleApp app;
    GameWalk walk;
    walk.Repeat(SecondGroup.From, SecondGroup.To, SecondGroup.Places)
        .Repeat(NextTo12.From, NextTo12.To, NextTo12.Places)
        .Repeat(900, 1240, {At::FigureIn12})
        .Repeat(1240, kTaskReturn + 40, Spots13);
    std::vector<std::string> args{"--seed", "17"};
    std::vector<std::string> shots;
    for (int frame = kTaskReturn - 420; frame < kTaskReturn; frame += 15) {
        shots.push_back(app.Screenshot(std::to_string(frame)).string());
        args.push_back("--screenshot");
        args.push_back(std::to_string(frame) + ":" + shots.back());
    }
    const RunResult run = app.Run(kTaskReturn + 120, walk.Script(), args);  // 12 listens after 300 frames
    ASSERT_TRUE(WalkedThrough(run, app, {"picture09", "picture10", "picture12"}));
    const auto arrivals = ArrivalsIn(SavedReports(run, app));
    ASSERT_GE(arrivals.size(), 5u) << "no return from the task";
    EXPECT_EQ(arrivals[3], "chapterId=20 pictureId=22 solvedCount=1 s13Finished=1") << "the task and its count";
    EXPECT_EQ(arrivals[4], ArrivalsAt({"picture12"}).front()) << "back in the hub";
    EXPECT_EQ(app.SavedValue("solvedCount"), "1\n");
    EXPECT_EQ(app.SavedValue("s13Finished"), "1\n");
    EXPECT_TRUE(std::any_of(shots.begin(), shots.end(),
                            [](const std::string& f) { return ShowsTheReward(ReadPicture(f)); }))
        << "no frame before the return shows the reward";
}

}  // namespace
}  // namespace e2e
