// Scalar helpers of the framework, and the checked float-to-int conversions the system uses.
#pragma once

namespace framework {

namespace MathHelper {
inline constexpr float Pi = 3.14159265358979323846f;
// t clamped to [0, 1]; a + (b - a)(3t² - 2t³) computed in double, stored as float.
float SmoothStep(float a, float b, float t);
float Clamp(float value, float min, float max);
// degrees × π/180, multiplied in double, stored as float.
float ToRadians(float degrees);
float Lerp(float a, float b, float t);
}  // namespace MathHelper

// Truncates toward zero; NaN, infinities and values outside int give INT_MIN, never UB.
int TruncateToInt(double v) noexcept;
// Rounds to the given number of decimals, a midpoint to the even neighbour.
double RoundHalfEven(double v, int decimals);

}  // namespace framework
