// How a picture is mirrored when it is drawn, and the sprite effects that draw it so.
#pragma once
#include "framework/sprite_batch.h"

namespace iPelmar::Entities {

// Scripts pass plain numbers; any value other than 1, 2 or 3 draws unmirrored.
enum class FlipMode : int { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

inline framework::SpriteEffects ToSpriteEffects(FlipMode flip) {
    switch (flip) {
        case FlipMode::Horizontal: return framework::SpriteEffects::FlipHorizontally;
        case FlipMode::Vertical: return framework::SpriteEffects::FlipVertically;
        case FlipMode::Both:
            return framework::SpriteEffects::FlipHorizontally | framework::SpriteEffects::FlipVertically;
        default: return framework::SpriteEffects::None;
    }
}

}  // namespace iPelmar::Entities
