/*
 * Checks collision between two rectangles that each carry a row-by-row array of colours. Intersect
 * finds the shared area, PixelsOverlap compares the number of pixels opaque in both arrays there
 * with a threshold, and IsOpaqueAt looks up a single point. A pixel is found by its offset from
 * its own rectangle's corner, so the same world point has a different index in each array.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "util/pixel_collision.h"

namespace iPelmar {
namespace {

using framework::Color;
using framework::Rectangle;

const Color O(255, 0, 0, 255);  // opaque
const Color F(0, 0, 0, 1);      // faint, still not transparent
const Color T(255, 255, 255, 0);  // transparent whatever its channels

TEST(PixelCollision, OverlapCountsPairsOpaqueInBothUntilTheThreshold) {
    // a covers (0,0)-(3,2), b covers (1,0)-(4,2); the overlap is columns 1 and 2.
    const Rectangle a(0, 0, 3, 2), b(1, 0, 3, 2);
    const std::vector<Color> pa{O, O, O,
                                T, F, O};
    // The point (2,1) is index 5 in pa, but index 4 here, because b starts one column further
    // right.
    const std::vector<Color> pb{O, T, T,
                                O, O, T};
    // Opaque in both: (1,0), (1,1) with a faint pixel of a, and (2,1).
    struct Case {
        int threshold;
        bool expected;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, true}, Case{3, true}, Case{4, false}}) {
        SCOPED_TRACE(c.threshold);
        EXPECT_EQ(PixelCollision::PixelsOverlap(a, pa, b, pb, c.threshold), c.expected);
    }
    const std::vector<Color> clear(6, T);
    // A threshold of 0 still needs one shared opaque pixel, so it acts like 1.
    EXPECT_FALSE(PixelCollision::PixelsOverlap(a, clear, b, clear, 0));
    EXPECT_FALSE(PixelCollision::PixelsOverlap(a, pa, b, clear, 1));
}

TEST(PixelCollision, RectanglesSharingOnlyAnEdgeDoNotOverlap) {
    const std::vector<Color> full(4, O);
    const Rectangle a(0, 0, 2, 2);
    for (const Rectangle b : {Rectangle(2, 0, 2, 2), Rectangle(0, 2, 2, 2), Rectangle(2, 2, 2, 2)}) {
        EXPECT_FALSE(PixelCollision::PixelsOverlap(a, full, b, full, 1));
        // Touching rectangles give the default rectangle, not a zero-width one placed at the
        // shared edge.
        EXPECT_EQ(PixelCollision::Intersect(a, b), Rectangle());
    }
    EXPECT_EQ(PixelCollision::Intersect(Rectangle(0, 0, 4, 4), Rectangle(2, 1, 5, 2)), Rectangle(2, 1, 2, 2));
}

TEST(PixelCollision, PixelsBeyondAShortArrayCountAsTransparent) {
    const std::vector<Color> shortA{O, O};  // a 2 x 2 rectangle with only its first row
    const std::vector<Color> full(4, O);
    // The shared row is the second row of a, indices 2 and 3, which shortA does not hold.
    EXPECT_FALSE(PixelCollision::PixelsOverlap(Rectangle(0, 0, 2, 2), shortA, Rectangle(0, 1, 2, 1), full, 1));
    EXPECT_TRUE(PixelCollision::PixelsOverlap(Rectangle(0, 0, 2, 2), shortA, Rectangle(0, 0, 2, 1), full, 2));
    EXPECT_FALSE(PixelCollision::IsOpaqueAt(Rectangle(0, 0, 2, 2), shortA, 1.0f, 1.0f));
    EXPECT_FALSE(PixelCollision::IsOpaqueAt(Rectangle(0, 0, 2, 2), {}, 0.0f, 0.0f));
}

TEST(PixelCollision, IsOpaqueAtTruncatesThePointAndExcludesRightAndBottomEdges) {
    const Rectangle r(10, 20, 2, 2);
    const std::vector<Color> px{O, T,
                                T, F};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float x, y;
        bool expected;
    };
    // (11.5, 21.5) truncates to (11, 21), index 1 + 1 * 2 = 3, the faint pixel. NaN and 1e30 have
    // no int value, and converting them is undefined in C++, so they must be ruled out before
    // truncation.
    const Case cases[] = {
        {10.0f, 20.0f, true},  {10.9f, 20.0f, true},  {11.0f, 20.0f, false}, {11.5f, 21.5f, true},
        {12.0f, 21.0f, false}, {11.0f, 22.0f, false}, {9.99f, 20.0f, false}, {nan, 20.0f, false},
        {1e30f, 20.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(PixelCollision::IsOpaqueAt(r, px, c.x, c.y), c.expected);
    }
}

}  // namespace
}  // namespace iPelmar
