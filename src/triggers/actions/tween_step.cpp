/*
 * Stateless helpers for tweens: the caller keeps the elapsed time, moves it on with Advance and
 * turns it into a value with Interpolate.
 */
#include "triggers/actions/tween_step.h"

#include <algorithm>

#include "util/text.h"

namespace iPelmar::Triggers::Actions::Tween {

// NaN fails the comparison and so becomes 0 as well.
float EffectiveDuration(float duration) { return duration > 0 ? duration : 0.0f; }

float Advance(float elapsed, float duration, const framework::GameTime& gameTime) {
    const float dt = static_cast<float>(gameTime.ElapsedGameTime.TotalSeconds());
    const float d = EffectiveDuration(duration);
    const float next = elapsed + dt;
    // NaN from a huge frame time stays clamped too.
    if (!(next > 0)) return 0.0f;
    return std::min(next, d);
}

float Linear(float s, float e, float elapsed, float duration) {
    // The duration must be above 0 here; callers handle 0 themselves. The fraction is not clamped,
    // unlike in SmoothStep.
    const float t = elapsed / EffectiveDuration(duration);
    return static_cast<float>(s + (static_cast<double>(e) - s) * t);
}

float Interpolate(TweenEasing easing, float s, float e, float elapsed, float duration) {
    switch (easing) {
        case TweenEasing::Linear: return Linear(s, e, elapsed, duration);
        case TweenEasing::SmoothStep: {
            const double u = std::clamp(static_cast<double>(elapsed / EffectiveDuration(duration)), 0.0, 1.0);
            if (u == 0) return s;
            if (u == 1) return e;
            // At a quarter of the time the weight is 0.1875 - 0.03125 = 0.15625, so 0 to 100 gives
            // 15.625.
            return static_cast<float>(s + (static_cast<double>(e) - s) * (3 * u * u - 2 * u * u * u));
        }
    }
    return 0.0f;
}

TweenEasing ParseEasing(const std::string& text) {
    return static_cast<TweenEasing>(Text::ParseEnum(text, TweenEasingNames()));
}

}  // namespace iPelmar::Triggers::Actions::Tween
