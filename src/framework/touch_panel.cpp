#include "framework/touch_panel.h"

#include <algorithm>
#include <limits>

#include "framework/math_helper.h"

namespace framework {
namespace {

struct Finger {
    std::int64_t HostFinger = 0;
    int Id = 0;
    Vector2 Position;
    bool Reported = false;  // has been shown as Pressed in a snapshot
    bool Lifted = false;    // went up; shown as Released once, then gone
};

struct PanelState {
    std::vector<Finger> fingers;  // in order of first contact
    TouchCollection snapshot;
    int nextId = 1;  // 0 is the id of the default, invalid location
    GestureType gestures = NoGestures;
    Vector2 pointer;
};

PanelState& Panel() {
    static PanelState panel;
    return panel;
}

Finger* ActiveFinger(std::int64_t finger) {
    for (auto& f : Panel().fingers) {
        if (f.HostFinger == finger && !f.Lifted) return &f;
    }
    return nullptr;
}

}  // namespace

TouchCollection TouchPanel::GetState() { return Panel().snapshot; }

GestureType TouchPanel::EnabledGestures() { return Panel().gestures; }

void TouchPanel::SetEnabledGestures(GestureType gestures) { Panel().gestures = gestures; }

void TouchPanel::HostFingerDown(std::int64_t finger, Vector2 pixels) {
    if (Finger* existing = ActiveFinger(finger)) {
        existing->Position = pixels;  // a repeated down is a move
        return;
    }
    auto& panel = Panel();
    const int id = panel.nextId;
    // Ids are never reused; after the last one the counter stays put rather than wrap.
    if (panel.nextId < std::numeric_limits<int>::max()) ++panel.nextId;
    panel.fingers.push_back(Finger{finger, id, pixels, false, false});
}

void TouchPanel::HostFingerMove(std::int64_t finger, Vector2 pixels) {
    if (Finger* existing = ActiveFinger(finger)) existing->Position = pixels;
}

void TouchPanel::HostFingerUp(std::int64_t finger, Vector2 pixels) {
    if (Finger* existing = ActiveFinger(finger)) {
        existing->Position = pixels;
        existing->Lifted = true;
    }
}

void TouchPanel::HostBeginFrame() {
    auto& panel = Panel();
    std::vector<TouchLocation> touches;
    std::vector<Finger> kept;
    for (auto& f : panel.fingers) {
        if (!f.Reported) {
            // A finger lifted before its first frame is still seen pressed once.
            touches.emplace_back(f.Id, TouchLocationState::Pressed, f.Position);
            f.Reported = true;
            kept.push_back(f);
        } else if (f.Lifted) {
            touches.emplace_back(f.Id, TouchLocationState::Released, f.Position);
        } else {
            touches.emplace_back(f.Id, TouchLocationState::Moved, f.Position);
            kept.push_back(f);
        }
    }
    panel.fingers = std::move(kept);
    if (!touches.empty()) panel.pointer = touches.front().Position;
    panel.snapshot = TouchCollection(std::move(touches));
}

void TouchPanel::Reset() { Panel() = PanelState(); }

namespace Mouse {
MouseState GetState() {
    const Vector2 p = Panel().pointer;
    return MouseState{TruncateToInt(p.X), TruncateToInt(p.Y)};
}
}  // namespace Mouse

}  // namespace framework
