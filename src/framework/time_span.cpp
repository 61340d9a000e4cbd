/*
 * Converts floating-point seconds and milliseconds to whole ticks, rounding to the nearest, with
 * halves away from zero.
 */
#include "framework/time_span.h"

#include <cmath>

namespace framework {

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(static_cast<std::int64_t>(std::llround(seconds * TicksPerSecond)));
}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return TimeSpan(static_cast<std::int64_t>(std::llround(milliseconds * TicksPerMillisecond)));
}

}  // namespace framework
