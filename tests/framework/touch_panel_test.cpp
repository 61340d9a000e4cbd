/*
 * Replays scripted finger events against the static touch panel and checks the snapshot a game
 * would read after each frame boundary. Host calls queue what the fingers do, HostBeginFrame turns
 * that into a new snapshot, and GetState and Mouse::GetState read from it. The panel is shared by
 * the whole process, so every test resets it at its start and end. A reset also restarts the touch
 * ids at 1, which the expected ids in the table rely on.
 */
#include "framework/touch_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace framework {

// GoogleTest finds this printer through the namespace of TouchLocation, so it has to stay outside
// the unnamed namespace below; otherwise a failed comparison would show raw bytes.
void PrintTo(const TouchLocation& t, std::ostream* os) {
    *os << "{id " << t.Id << ", state " << static_cast<int>(t.State) << ", " << t.Position.X << "," << t.Position.Y << "}";
}

namespace {

using S = TouchLocationState;

// The finger number is the host's own and differs from the id the panel hands out: below, finger 9
// touches first and becomes id 1.
struct FingerEvent {
    enum Kind { Down, Move, Up } kind;
    std::int64_t finger;
    float x, y;
};

// One frame of a script: the host's events before it, then the snapshot the game sees.
struct Frame {
    std::vector<FingerEvent> events;
    std::vector<TouchLocation> expected;
};

void Feed(const FingerEvent& e) {
    const Vector2 p(e.x, e.y);
    switch (e.kind) {
        case FingerEvent::Down: TouchPanel::HostFingerDown(e.finger, p); break;
        case FingerEvent::Move: TouchPanel::HostFingerMove(e.finger, p); break;
        case FingerEvent::Up: TouchPanel::HostFingerUp(e.finger, p); break;
    }
}

constexpr auto D = FingerEvent::Down;
constexpr auto M = FingerEvent::Move;
constexpr auto U = FingerEvent::Up;

TEST(TouchPanel, FramesFollowTheFingers) {
    const struct {
        const char* name;
        std::vector<Frame> frames;
    } cases[] = {
        {"press, hold, move, release",
         {{{{D, 0, 10, 20}}, {{1, S::Pressed, {10, 20}}}},
          {{}, {{1, S::Moved, {10, 20}}}},
          {{{M, 0, 11, 21}, {M, 0, 12, 22}}, {{1, S::Moved, {12, 22}}}},
          {{{U, 0, 13, 23}}, {{1, S::Released, {13, 23}}}},
          {{}, {}}}},
        {"a tap inside one frame is pressed, then released",
         {{{{D, 0, 5, 5}, {M, 0, 6, 6}, {U, 0, 7, 7}}, {{1, S::Pressed, {7, 7}}}},
          {{}, {{1, S::Released, {7, 7}}}},
          {{}, {}}}},
        {"a finger put down again gets a fresh id",
         {{{{D, 3, 1, 1}}, {{1, S::Pressed, {1, 1}}}},
          {{{U, 3, 1, 1}, {D, 3, 2, 2}}, {{1, S::Released, {1, 1}}, {2, S::Pressed, {2, 2}}}},
          {{{U, 3, 2, 2}}, {{2, S::Released, {2, 2}}}},
          {{{D, 3, 4, 4}, {U, 3, 4, 4}, {D, 3, 5, 5}}, {{3, S::Pressed, {4, 4}}, {4, S::Pressed, {5, 5}}}},
          {{}, {{3, S::Released, {4, 4}}, {4, S::Moved, {5, 5}}}}}},
        {"two fingers keep the order of first contact",
         {{{{D, 9, 1, 1}, {D, 4, 2, 2}}, {{1, S::Pressed, {1, 1}}, {2, S::Pressed, {2, 2}}}},
          {{{U, 9, 1, 1}, {M, 4, 3, 3}}, {{1, S::Released, {1, 1}}, {2, S::Moved, {3, 3}}}},
          {{}, {{2, S::Moved, {3, 3}}}}}},
        {"unknown fingers and repeated downs are harmless",
         {{{{M, 7, 1, 1}, {U, 7, 1, 1}}, {}},
          {{{D, 7, 1, 1}, {D, 7, 2, 2}}, {{1, S::Pressed, {2, 2}}}},
          {{}, {{1, S::Moved, {2, 2}}}}}},
    };
    // Each case starts again from a reset panel, so its ids do not depend on the cases before it.
    // All events of a frame must be fed before HostBeginFrame, or they would show up one snapshot
    // late.
    for (const auto& c : cases) {
        TouchPanel::Reset();
        int index = 0;
        for (const auto& frame : c.frames) {
            for (const auto& e : frame.events) Feed(e);
            TouchPanel::HostBeginFrame();
            const TouchCollection state = TouchPanel::GetState();
            EXPECT_EQ(std::vector<TouchLocation>(state.begin(), state.end()), frame.expected)
                << c.name << ", frame " << index;
            ++index;
        }
    }
    TouchPanel::Reset();
}

TEST(TouchPanel, SnapshotChangesOnlyBetweenFrames) {
    TouchPanel::Reset();
    TouchPanel::HostFingerDown(0, {10, 10});
    TouchPanel::HostBeginFrame();
    const TouchCollection first = TouchPanel::GetState();
    TouchPanel::HostFingerMove(0, {50, 50});  // arrives during the frame
    TouchPanel::HostFingerUp(0, {50, 50});
    const TouchCollection second = TouchPanel::GetState();
    // Stops the test here if the touch is gone, because indexing past the end throws.
    ASSERT_EQ(second.Count(), 1u);
    EXPECT_EQ(second[0], first[0]);
    EXPECT_EQ(second[0].State, S::Pressed);
    EXPECT_THROW(second[1], std::out_of_range);
    TouchPanel::Reset();
}

TEST(TouchPanel, PointerFollowsTheFirstTouchAndStaysWhereItLifted) {
    TouchPanel::Reset();
    EXPECT_EQ(Mouse::GetState().X, 0);
    TouchPanel::HostFingerDown(1, {30.7f, 40.2f});
    TouchPanel::HostFingerDown(2, {500, 600});
    TouchPanel::HostBeginFrame();
    // The fraction is dropped, not rounded: 30.7 gives 30.
    EXPECT_EQ(Mouse::GetState().X, 30);
    EXPECT_EQ(Mouse::GetState().Y, 40);
    TouchPanel::HostFingerUp(1, {35, 45});
    TouchPanel::HostBeginFrame();
    EXPECT_EQ(Mouse::GetState().X, 35);
    // The previous snapshot still listed finger 1 as released, so it kept the pointer for that
    // frame.
    TouchPanel::HostBeginFrame();  // finger 2 is now the first touch
    EXPECT_EQ(Mouse::GetState().X, 500);
    TouchPanel::HostFingerUp(2, {510, 610});
    // Two frames are needed: one reports the release, the next is empty.
    TouchPanel::HostBeginFrame();
    TouchPanel::HostBeginFrame();
    EXPECT_TRUE(TouchPanel::GetState().Empty());
    EXPECT_EQ(Mouse::GetState().Y, 610);
    TouchPanel::Reset();
}

}  // namespace
}  // namespace framework
