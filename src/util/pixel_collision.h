// Per-pixel tests of images laid over rectangles of the design area. An image is a rectangle
// and its colours row by row: pixel (x, y) is element (x - R.X) + (y - R.Y) * R.Width. A pixel
// is transparent exactly when its alpha is 0. Callers may index an array by a rectangle larger
// than the one it was read for; a pixel beyond the end of its array counts as transparent.
#pragma once
#include <span>

#include "framework/color.h"
#include "framework/rectangle.h"

namespace iPelmar {

class PixelCollision {
public:
    // True once at least `threshold` pixels of the overlap are non-transparent in both
    // images (a threshold of 0 or 1: the first such pixel).
    static bool PixelsOverlap(framework::Rectangle a, std::span<const framework::Color> pixelsA,
                              framework::Rectangle b, std::span<const framework::Color> pixelsB,
                              int threshold);
    // Whether the pixel under the point (truncated toward zero) is non-transparent; false
    // outside the rectangle (right and bottom edges are outside).
    static bool IsOpaqueAt(framework::Rectangle rect, std::span<const framework::Color> pixels,
                           float x, float y);
    // The overlap, or (0, 0, 0, 0) when the rectangles do not overlap or only touch.
    static framework::Rectangle Intersect(framework::Rectangle a, framework::Rectangle b);
};

}  // namespace iPelmar
