// The frame's game time: total time since the game started and this step's length.
#pragma once
#include "framework/time_span.h"

namespace framework {

struct GameTime {
    TimeSpan TotalGameTime;    // sum of all update steps since the game started
    TimeSpan ElapsedGameTime;  // this step
    constexpr GameTime() = default;
    constexpr GameTime(TimeSpan total, TimeSpan elapsed) : TotalGameTime(total), ElapsedGameTime(elapsed) {}
};

}  // namespace framework
