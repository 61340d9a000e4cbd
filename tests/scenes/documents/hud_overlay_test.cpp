// The overlay document on top of a stand-in scene: which request each button raises in a hub
// and in a task, and the reward handshake with a finished task.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/drawable_entity.h"
#include "scenes/builtin/shared_names.h"
#include "scenes/documents/stand_in_scene.h"

namespace iPelmar::Scenes::Testing {
namespace {

using framework::Vector2;
using iPelmar::Testing::SceneHarness;

// The centres of the overlay's buttons, where the issue places them.
const Vector2 MenuButton(215, 30), TalkButton(345, 30), BackButton(32, 735), NextButton(959, 30);

const char* const kRequests[] = {Names::FlagMenuRequested, Names::FlagTalkRequested, Names::FlagBackRequested,
                                 Names::FlagHubRequested, Names::FlagNextRequested};

std::vector<std::string> RaisedRequests(const SceneHarness& h) {
    std::vector<std::string> raised;
    for (const char* flag : kRequests)
        if (h.GlobalFlag(flag).value_or(false)) raised.emplace_back(flag);
    return raised;
}

bool NextButtonShown(const SceneHarness& h) {
    auto overlay = h.SceneNamed(Names::DocHudOverlay);
    auto next = overlay ? std::dynamic_pointer_cast<Entities::DrawableEntity>(overlay->FindEntity("nextButton")) : nullptr;
    return next && next->Visible();
}

TEST(HudOverlay, EachButtonRaisesItsRequestAsAHubOrATaskWants) {
    struct Case {
        const char* name;
        Mode mode;
        Vector2 at;
        std::vector<std::string> raised;
    };
    const Case cases[] = {
        {"menu in a hub", Mode::Hub, MenuButton, {Names::FlagMenuRequested}},
        {"menu in a task", Mode::Task, MenuButton, {Names::FlagMenuRequested}},
        {"talk in a hub", Mode::Hub, TalkButton, {Names::FlagTalkRequested}},
        {"talk in a task", Mode::Task, TalkButton, {Names::FlagTalkRequested}},
        // Nothing in a hub takes hubRequested: raised there it would send the next task home.
        {"back in a hub", Mode::Hub, BackButton, {Names::FlagBackRequested}},
        {"back in a task", Mode::Task, BackButton, {Names::FlagHubRequested}},
        {"next in a hub", Mode::Hub, NextButton, {Names::FlagNextRequested}},
        {"next in a task", Mode::Task, NextButton, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneHarness h;
        h.Add(MakeStandIn(h, "standIn", c.mode));
        h.RunSeconds(0.5);
        ASSERT_NE(h.SceneNamed(Names::DocHudOverlay), nullptr) << "the overlay is on top";
        EXPECT_EQ(NextButtonShown(h), c.mode == Mode::Hub);
        h.Tap(c.at);
        h.RunSeconds(0.1);
        EXPECT_EQ(RaisedRequests(h), c.raised);
        EXPECT_EQ(h.Faults(), std::vector<std::string>{});
    }
}

// The overlay arrives before the scene sets its mode: a task entered from a hub still finds
// hubModeA on for its first frames. What counts is the mode at the press.
TEST(HudOverlay, TheModeIsReadAtThePressNotWhenTheOverlayStarts) {
    SceneHarness h;
    auto task = MakeStandIn(h, "standIn", Mode::Task);
    h.SetGlobalFlag(Names::FlagHubModeA, true);  // left on by the hub before
    h.SetGlobalFlag(Names::FlagHubModeB, true);
    h.Add(task);
    EXPECT_TRUE(h.RunUntil([&] { return NextButtonShown(h); }, 0.2)) << "still a hub as far as the flags say";
    h.RunSeconds(0.5);
    EXPECT_FALSE(NextButtonShown(h)) << "the task's mode flags hide it";

    h.Tap(NextButton);
    h.Tap(BackButton);
    h.RunSeconds(0.1);
    EXPECT_EQ(RaisedRequests(h), std::vector<std::string>{Names::FlagHubRequested});
}

TEST(HudOverlay, EveryFinishedTaskGetsOneRewardAndOneAnswer) {
    SceneHarness h;
    auto task = MakeStandIn(h, "standIn", Mode::Task);
    // Left over from an earlier task: it must not let the next finished task pass unrewarded.
    h.SetGlobalFlag(Names::FlagRewardDone, true);
    h.Add(task);
    h.RunSeconds(0.5);
    EXPECT_EQ(h.GlobalFlag(Names::FlagRewardDone), false);

    auto reward = std::dynamic_pointer_cast<Entities::DrawableEntity>(
        h.SceneNamed(Names::DocHudOverlay)->FindEntity("reward"));
    ASSERT_NE(reward, nullptr);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("task finished " + std::to_string(round) + " time(s)");
        h.ClearRecords();
        h.SetGlobalFlag(Names::FlagRewardShown, true);
        const int from = h.FrameCount();
        EXPECT_TRUE(h.RunUntil([&] { return reward->Visible(); }, 0.2));
        EXPECT_EQ(h.GlobalFlag(Names::FlagRewardShown), false) << "taken by the overlay";
        ASSERT_TRUE(h.RunUntilFlag(Names::FlagRewardDone, 3));
        const double seconds = double(h.FrameCount() - from) / SceneHarness::kFramesPerSecond;
        EXPECT_GE(seconds, 1.0);
        EXPECT_LE(seconds, 2.0);
        EXPECT_FALSE(reward->Visible()) << "gone when the task goes on";
        EXPECT_EQ(h.PlayedSounds(), std::vector<std::string>{"rewardSound"});

        // The task takes the answer; no second one comes for the same finish.
        h.SetGlobalFlag(Names::FlagRewardDone, false);
        h.RunSeconds(3);
        EXPECT_EQ(h.GlobalFlag(Names::FlagRewardDone), false);
        EXPECT_EQ(h.PlayedSounds().size(), 1u);
    }
    EXPECT_EQ(h.Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace iPelmar::Scenes::Testing
