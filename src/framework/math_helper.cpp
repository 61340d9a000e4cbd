/*
 * Scalar interpolation, clamping, angle conversion and rounding, with fixed answers for awkward
 * input such as NaN.
 */
#include "framework/math_helper.h"

#include <climits>
#include <cmath>

namespace framework {

float MathHelper::SmoothStep(float a, float b, float t) {
    double u = t;
    if (!(u > 0.0)) u = 0.0;  // also catches NaN
    if (u > 1.0) u = 1.0;
    // With a = 0, b = 10 and t = 0.25, s is 0.1875 - 0.03125 = 0.15625 and the result 1.5625.
    double s = 3.0 * u * u - 2.0 * u * u * u;
    return static_cast<float>(static_cast<double>(a) + (static_cast<double>(b) - a) * s);
}

float MathHelper::Clamp(float value, float min, float max) {
    // With min above max the result is min, as that test comes last; NaN fails both tests and is
    // returned.
    if (value > max) value = max;
    if (value < min) value = min;
    return value;
}

float MathHelper::ToRadians(float degrees) {
    return static_cast<float>(static_cast<double>(degrees) * 0.017453292519943295);
}

float MathHelper::Lerp(float a, float b, float t) { return a + (b - a) * t; }

int TruncateToInt(double v) noexcept {
    if (std::isnan(v)) return INT_MIN;
    double t = std::trunc(v);
    // Compared after truncation, so 2147483647.9 still converts, to 2147483647.
    if (t < static_cast<double>(INT_MIN) || t > static_cast<double>(INT_MAX)) return INT_MIN;
    return static_cast<int>(t);
}

double RoundHalfEven(double v, int decimals) {
    double p = std::pow(10.0, decimals);
    double scaled = v * p;
    // With 0 decimals, 2.5 gives 2 and 3.5 gives 4.
    double r = std::nearbyint(scaled);  // default rounding mode: to nearest, ties to even
    return r / p;
}

}  // namespace framework
