// Readers of the enumeration settings the picture and animation actions share.
#pragma once
#include <string>

#include "graphics/animation_info.h"
#include "graphics/flip_mode.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

inline Entities::FlipMode ParseFlipMode(const std::string& text) {
    return static_cast<Entities::FlipMode>(Text::ParseEnum(text, {"None", "Horizontal", "Vertical", "Both"}));
}

inline Entities::Components::AnimationPlayKind ParsePlayKind(const std::string& text) {
    return static_cast<Entities::Components::AnimationPlayKind>(Text::ParseEnum(text, {"Forward", "Backward"}));
}

}  // namespace iPelmar::Triggers::Actions
