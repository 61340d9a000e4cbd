/*
 * Tests sprites for contact by the alpha of their pixels, where any non-zero alpha counts as
 * opaque. PixelsOverlap walks the area the two rectangles share and looks up both arrays at each
 * point, while IsOpaqueAt does the lookup for a single point. Pixels are expected row by row, with
 * the rectangle's width as the row length.
 */
#include "util/pixel_collision.h"

#include <algorithm>
#include <cstdint>

#include "framework/math_helper.h"

namespace iPelmar {

namespace {

// Offsets are computed in 64 bits, so huge rectangles cannot overflow; a pixel outside the
// array counts as transparent.
bool Opaque(std::span<const framework::Color> pixels, std::int64_t index) {
    if (index < 0 || index >= static_cast<std::int64_t>(pixels.size())) return false;
    return pixels[static_cast<std::size_t>(index)].A != 0;
}

std::int64_t IndexOf(const framework::Rectangle& r, std::int64_t x, std::int64_t y) {
    return (x - r.X) + (y - r.Y) * static_cast<std::int64_t>(r.Width);
}

}  // namespace

bool PixelCollision::PixelsOverlap(framework::Rectangle a, std::span<const framework::Color> pixelsA,
                                   framework::Rectangle b, std::span<const framework::Color> pixelsB, int threshold) {
    // Right and bottom edges are exclusive. Rectangles that do not meet give bottom <= top or
    // right <= left, so the loops do not run and the result is false.
    std::int64_t top = std::max<std::int64_t>(a.Y, b.Y);
    std::int64_t bottom = std::min<std::int64_t>(std::int64_t{a.Y} + a.Height, std::int64_t{b.Y} + b.Height);
    std::int64_t left = std::max<std::int64_t>(a.X, b.X);
    std::int64_t right = std::min<std::int64_t>(std::int64_t{a.X} + a.Width, std::int64_t{b.X} + b.Width);
    int count = 0;
    for (std::int64_t y = top; y < bottom; ++y) {
        for (std::int64_t x = left; x < right; ++x) {
            if (Opaque(pixelsA, IndexOf(a, x, y)) && Opaque(pixelsB, IndexOf(b, x, y))) {
                ++count;
                // Stops as soon as the threshold is reached. The test follows the increment, so a
                // threshold of zero or less still needs one shared opaque pixel.
                if (count >= threshold) return true;
            }
        }
    }
    return false;
}

bool PixelCollision::IsOpaqueAt(framework::Rectangle rect, std::span<const framework::Color> pixels, float x, float y) {
    int px = framework::TruncateToInt(x);
    int py = framework::TruncateToInt(y);
    // NaN and out-of-range points become INT_MIN and fall outside every sane rectangle.
    if (!rect.Contains(px, py)) return false;
    // The offset is taken before truncating, so it counts from the rectangle's edge: with X = -5
    // and x = -3.5 the column is 1, where px - X would give 2.
    std::int64_t column = framework::TruncateToInt(x - static_cast<float>(rect.X));
    std::int64_t row = framework::TruncateToInt(y - static_cast<float>(rect.Y));
    return Opaque(pixels, column + row * static_cast<std::int64_t>(rect.Width));
}

framework::Rectangle PixelCollision::Intersect(framework::Rectangle a, framework::Rectangle b) {
    return framework::Rectangle::Intersect(a, b);
}

}  // namespace iPelmar
