// A whole-pixel position of a picture, or an offset between two pixels.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "framework/vector2.h"

namespace iPelmar::Entities::Components {

struct PixelCoords {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    constexpr PixelCoords() = default;
    constexpr PixelCoords(std::int32_t x, std::int32_t y) : X(x), Y(y) {}

    // Exact up to 16,777,216 in size; beyond that a float skips some whole numbers.
    constexpr framework::Vector2 ToVector2() const { return {static_cast<float>(X), static_cast<float>(Y)}; }
    friend constexpr bool operator==(PixelCoords, PixelCoords) = default;
};

}  // namespace iPelmar::Entities::Components

template <>
struct std::hash<iPelmar::Entities::Components::PixelCoords> {
    std::size_t operator()(iPelmar::Entities::Components::PixelCoords p) const noexcept {
        // Y goes through an unsigned 32-bit value first, as a negative one would otherwise fill
        // the upper half with ones and wipe out X: (1, -1) packs to 0x00000001FFFFFFFF. Distinct
        // positions give distinct packed values.
        const std::uint64_t packed = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.X)) << 32) |
                                     static_cast<std::uint32_t>(p.Y);
        return std::hash<std::uint64_t>{}(packed);
    }
};
