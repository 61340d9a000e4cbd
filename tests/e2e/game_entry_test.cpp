// The program as a player first meets it: the menu, the demo and back, and the first group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"
#include "scenes/builtin/builtin_scene_registry.h"

namespace e2e {
namespace {

// Plays one run of 400 frames from a touch script and judges it by screenshots. The shots at 60,
// 160 and 270 are taken before the taps at 70, 170 and 280, so each shows the screen that the next
// tap acts on, and the last shows where the third tap led. Screens are told apart by the colours
// of a few pixels.
const framework::Color BasketBrown(150, 90, 40);

// Compares exact colours at the given points and stops at the first difference; the rest of the
// picture may differ unnoticed.
bool SamePixels(const Picture& a, const Picture& b, const std::vector<std::pair<int, int>>& points) {
    for (auto [x, y] : points)
        if (!(a.At(x, y) == b.At(x, y))) return false;
    return true;
}

TEST(GameEntry, TheMenuComesFirstLeadsToTheDemoAndBackAndStartsTheFirstGroup) {
    SampleApp app;
    TouchScript script;
    // The finger stays down for three frames: the tap at 70 is released at 73.
    auto tap = [&](int frame, int id, int x, int y) {
        script.Touch(frame, id, "pressed", x, y).Touch(frame + 3, id, "released", x, y);
    };
    tap(70, 1, 834, 384);   // the menu's demo button
    tap(170, 2, 976, 48);   // the demo's menu button
    tap(280, 3, 190, 384);  // the menu's first group
    std::vector<std::string> shots;
    // Frames count from 0, so 399 is the last one of the run.
    for (int frame : {60, 160, 270, 399})
        for (const std::string& arg : {std::string("--screenshot"),
                                       std::to_string(frame) + ":" + app.Screenshot(std::to_string(frame)).string()})
            shots.push_back(arg);
    const RunResult run = app.Run(400, script.Text(), shots);
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Err, "");

    const Picture menu = ReadPicture(app.Screenshot("60"));
    const Picture demo = ReadPicture(app.Screenshot("160"));
    const Picture menuAgain = ReadPicture(app.Screenshot("270"));
    const Picture last = ReadPicture(app.Screenshot("399"));
    // The three buttons and the background between them.
    const std::vector<std::pair<int, int>> menuPoints{{190, 384}, {512, 384}, {834, 384}, {512, 120}, {372, 600}};
    const framework::Color firstGroup = menu.At(190, 420);
    EXPECT_GT(firstGroup.B, firstGroup.R + 60) << "the menu's blue first-group button comes first";
    EXPECT_FALSE(menu.At(470, 660) == BasketBrown) << "not the demo";
    EXPECT_TRUE(demo.At(470, 660) == BasketBrown) << "the demo";
    EXPECT_TRUE(SamePixels(menu, menuAgain, menuPoints)) << "back at the menu";

    // What the third tap does depends on whether picture01 is registered in this build: either the
    // scene replaces the menu, or one message names it and the menu stays.
    if (iPelmar::Scenes::BuiltInSceneRegistry::IsRegistered("picture01")) {
        EXPECT_EQ(run.Out.find("built-in scene"), std::string::npos) << run.Out;
        EXPECT_FALSE(SamePixels(menu, last, menuPoints)) << "picture01 replaced the menu";
    } else {
        EXPECT_NE(run.Out.find("'picture01' has no built-in scene class"), std::string::npos) << run.Out;
        EXPECT_TRUE(SamePixels(menu, last, menuPoints)) << "the menu stays";
    }
}

}  // namespace
}  // namespace e2e
