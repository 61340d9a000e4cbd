// The colour a sprite is drawn with through the premultiplied scene batch.
#pragma once
#include "framework/color.h"

namespace iPelmar::Graphics {

// A colour with a channel above its alpha cannot be premultiplied: scripts fade tints by alpha
// alone, so such a tint is premultiplied here and a faded picture fades instead of glowing.
// Valid premultiplied colours (white, opaque colours, faded-premultiplied ones) pass unchanged.
constexpr framework::Color DrawTint(framework::Color tint) {
    if (tint.R <= tint.A && tint.G <= tint.A && tint.B <= tint.A) return tint;
    return framework::Color(tint.R * tint.A / 255, tint.G * tint.A / 255, tint.B * tint.A / 255, tint.A);
}

}  // namespace iPelmar::Graphics
