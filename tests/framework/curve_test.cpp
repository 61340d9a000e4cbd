#include <gtest/gtest.h>

#include <limits>

#include "framework/curve.h"

using framework::Curve;
using framework::CurveContinuity;
using framework::CurveKey;

namespace {

Curve Make(std::initializer_list<CurveKey> keys) {
    Curve c;
    for (const CurveKey& k : keys) c.Keys().Add(k);
    return c;
}

TEST(CurveTest, HoldsOutsideTheKeysAndFollowsTheHermiteSegmentsBetween) {
    // The path of a tween through (0.5, 100), (1.0, 200) and (1.5, 300): held at the first
    // key, then two segments.
    const Curve c = Make({{0.5f, 100}, {1.0f, 200}, {1.5f, 300}});
    struct Case {
        float time;
        float value;
    };
    const Case cases[] = {
        {-1.0f, 100}, {0.0f, 100}, {0.25f, 100}, {0.5f, 100},
        // u = 0.5 gives the midpoint, u = 0.25 gives 100 + 100 × (3/16 − 2/64) = 115.625.
        {0.625f, 115.625f}, {0.75f, 150}, {1.0f, 200}, {1.25f, 250}, {1.375f, 284.375f},
        {1.5f, 300}, {2.0f, 300}, {1000.0f, 300},
    };
    for (const Case& k : cases) EXPECT_FLOAT_EQ(c.Evaluate(k.time), k.value) << "at " << k.time;
}

TEST(CurveTest, KeysStaySortedWhateverTheOrderTheyAreAddedIn) {
    const Curve c = Make({{1.0f, 200}, {0.0f, 0}, {0.5f, 50}});
    ASSERT_EQ(c.Keys().Count(), 3u);
    EXPECT_EQ(c.Keys()[0].Position, 0.0f);
    EXPECT_EQ(c.Keys()[1].Position, 0.5f);
    EXPECT_EQ(c.Keys()[2].Position, 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 25);
}

TEST(CurveTest, EdgeShapes) {
    // No keys: nothing to give but 0.
    EXPECT_EQ(Make({}).Evaluate(3.0f), 0.0f);
    // One key: its value everywhere.
    const Curve one = Make({{2.0f, 7}});
    EXPECT_EQ(one.Evaluate(0.0f), 7.0f);
    EXPECT_EQ(one.Evaluate(5.0f), 7.0f);
    // Two keys at one time: the later key counts from that time on, never a division by zero.
    const Curve same = Make({{0.0f, 0}, {1.0f, 10}, {1.0f, 20}, {2.0f, 30}});
    EXPECT_FLOAT_EQ(same.Evaluate(0.5f), 5);
    EXPECT_EQ(same.Evaluate(1.0f), 20.0f);
    EXPECT_FLOAT_EQ(same.Evaluate(1.5f), 25);
    const Curve end = Make({{0.0f, 0}, {1.0f, 10}, {1.0f, 20}});
    EXPECT_EQ(end.Evaluate(1.0f), 20.0f);
    EXPECT_EQ(end.Evaluate(3.0f), 20.0f);
    // A position that is not a number gives the first key's value, not a segment past the end.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(one.Evaluate(nan), 7.0f);
    EXPECT_EQ(end.Evaluate(nan), 0.0f);
}

TEST(CurveTest, TangentsAndStepContinuityShapeASegment) {
    CurveKey a(0.0f, 0), b(1.0f, 0);
    a.TangentOut = 1;
    b.TangentIn = 1;
    // h10 + h11 at u = 0.5: 0.125 − 0.125 = 0; at u = 0.25: 0.140625 − 0.046875.
    const Curve c = Make({a, b});
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.09375f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.0f);

    CurveKey s(0.0f, 4);
    s.Continuity = CurveContinuity::Step;
    const Curve step = Make({s, {1.0f, 8}});
    EXPECT_EQ(step.Evaluate(0.9f), 4.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 8.0f);
}

}  // namespace
