// 32-bit colour with red, green, blue and alpha bytes; packed as alpha, red, green, blue
// from the highest byte down.
#pragma once
#include <cstdint>

namespace framework {

struct Color {
    std::uint8_t R = 0, G = 0, B = 0, A = 0;  // default: transparent black

    constexpr Color() = default;
    // Each channel takes the low 8 bits of its value.
    constexpr Color(int r, int g, int b, int a)
        : R(static_cast<std::uint8_t>(r & 0xFF)), G(static_cast<std::uint8_t>(g & 0xFF)),
          B(static_cast<std::uint8_t>(b & 0xFF)), A(static_cast<std::uint8_t>(a & 0xFF)) {}
    constexpr Color(int r, int g, int b) : Color(r, g, b, 255) {}
    // Each channel is the value × 255, clamped to [0, 255] and truncated.
    Color(float r, float g, float b, float a);

    static constexpr Color FromPacked(std::uint32_t argb) {
        return Color(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                     static_cast<int>(argb & 0xFF), static_cast<int>(argb >> 24));
    }
    constexpr std::uint32_t PackedValue() const {
        return (std::uint32_t{A} << 24) | (std::uint32_t{R} << 16) | (std::uint32_t{G} << 8) | B;
    }
    static constexpr Color White() { return {255, 255, 255, 255}; }
    static constexpr Color Black() { return {0, 0, 0, 255}; }
    static constexpr Color Transparent() { return {0, 0, 0, 0}; }

    friend constexpr bool operator==(Color, Color) = default;
};

}  // namespace framework
