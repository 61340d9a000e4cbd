// Touch input: the frame's snapshot of touch locations, fed by the host between frames.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/vector2.h"

namespace framework {

enum class TouchLocationState { Invalid = 0, Released = 1, Pressed = 2, Moved = 3 };

struct TouchLocation {
    int Id = 0;
    Vector2 Position;  // back-buffer pixels of the landscape picture, x to the right
    TouchLocationState State = TouchLocationState::Invalid;
    constexpr TouchLocation() = default;
    constexpr TouchLocation(int id, TouchLocationState state, Vector2 position)
        : Id(id), Position(position), State(state) {}
    friend constexpr bool operator==(const TouchLocation&, const TouchLocation&) = default;
};

// A value type: copying it keeps that frame's touches.
class TouchCollection {
public:
    TouchCollection() = default;
    explicit TouchCollection(std::vector<TouchLocation> touches) : touches_(std::move(touches)) {}
    std::size_t Count() const { return touches_.size(); }
    bool Empty() const { return touches_.empty(); }
    const TouchLocation& operator[](std::size_t i) const { return touches_.at(i); }
    auto begin() const { return touches_.begin(); }
    auto end() const { return touches_.end(); }

private:
    std::vector<TouchLocation> touches_;
};

enum GestureType : unsigned { NoGestures = 0 };

// Every GetState call within one frame returns the same collection. Identifiers are never
// reused within a run; a touch pressed and released between two frames is still reported
// pressed in one frame and released in the next.
class TouchPanel {
public:
    static TouchCollection GetState();
    static GestureType EnabledGestures();
    static void SetEnabledGestures(GestureType gestures);

    // Host side. `finger` is the host's own identifier of a finger (the mouse is one finger).
    static void HostFingerDown(std::int64_t finger, Vector2 pixels);
    static void HostFingerMove(std::int64_t finger, Vector2 pixels);
    static void HostFingerUp(std::int64_t finger, Vector2 pixels);
    // Builds the next frame's snapshot from the finger events since the last call. A host
    // calls it exactly once before each Game::Tick (the game does not call it itself).
    static void HostBeginFrame();
    static void Reset();  // tests: no fingers, ids start again
};

// The pointer follows the first touch.
struct MouseState {
    int X = 0, Y = 0;
};
namespace Mouse {
MouseState GetState();
}

}  // namespace framework
