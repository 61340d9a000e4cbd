// The input object the screen manager hands to its screens: this and the previous frame's
// touches and pointer position.
#pragma once
#include <optional>

#include "framework/touch_panel.h"
#include "framework/vector2.h"

namespace iPelmar::Screens {

class InputState {
public:
    const framework::TouchCollection& Touches() const { return touches_; }
    // Absent until the first update.
    const std::optional<framework::TouchCollection>& PreviousTouches() const { return previousTouches_; }
    framework::Vector2 PointerPosition() const { return pointer_; }
    framework::Vector2 PreviousPointerPosition() const { return previousPointer_; }

    // Once per frame: the current values become the previous ones.
    void Update() {
        previousTouches_ = touches_;
        previousPointer_ = pointer_;
    }

private:
    framework::TouchCollection touches_;
    std::optional<framework::TouchCollection> previousTouches_;
    framework::Vector2 pointer_;
    framework::Vector2 previousPointer_;
};

}  // namespace iPelmar::Screens
