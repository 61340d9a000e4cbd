// The arithmetic every tween action shares: the clamped time step, the fraction and the
// interpolation of one scalar by easing.
#pragma once
#include <string>
#include <vector>

#include "framework/game_time.h"
#include "triggers/tween_easing.h"

namespace iPelmar::Triggers::Actions::Tween {

// A negative or NaN duration counts as 0.
float EffectiveDuration(float duration);
// elapsed + the frame's seconds, clamped to [0, duration].
float Advance(float elapsed, float duration, const framework::GameTime& gameTime);
// s to e at fraction elapsed / duration: Linear and SmoothStep in double precision, any other
// easing 0.
float Interpolate(TweenEasing easing, float s, float e, float elapsed, float duration);
// The linear form whatever the easing (the alpha channel of a tint fade).
float Linear(float s, float e, float elapsed, float duration);
// "Linear" or "SmoothStep" as a member name, or a decimal number.
TweenEasing ParseEasing(const std::string& text);

}  // namespace iPelmar::Triggers::Actions::Tween
