/*
 * Converts float channels to bytes by scaling, clamping and dropping the fraction: 0.5 becomes
 * 127.5 and is stored as 127.
 */
#include "framework/color.h"

namespace framework {

namespace {
std::uint8_t Channel(float v) {
    float s = v * 255.0f;
    if (!(s > 0.0f)) return 0;  // negative and NaN
    if (s > 255.0f) return 255;
    return static_cast<std::uint8_t>(s);
}
}  // namespace

Color::Color(float r, float g, float b, float a) : R(Channel(r)), G(Channel(g)), B(Channel(b)), A(Channel(a)) {}

}  // namespace framework
