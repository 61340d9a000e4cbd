// Colour construction and packing, smooth step, and the matrix conventions the scale matrix,
// the hooks and the renderer rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/color.h"
#include "framework/math_helper.h"
#include "framework/matrix.h"
#include "framework/vector2.h"

namespace {

using framework::Color;
using framework::Matrix;
using framework::Vector2;

TEST(ColorTest, IntegerChannelsKeepTheirLowEightBits) {
    // Integer channels wrap instead of clamping: 300 - 256 = 44, -1 gives 255, -129 + 256 = 127,
    // and 0x1234 keeps 0x34.
    struct Case {
        int r, g, b, a;
        std::uint8_t R, G, B, A;
    } cases[] = {
        {0, 128, 255, 1, 0, 128, 255, 1},
        {256, -1, 300, 511, 0, 255, 44, 255},
        {-256, 1024 + 7, -129, 0x1234, 0, 7, 127, 0x34},
    };
    for (const auto& c : cases) {
        Color color(c.r, c.g, c.b, c.a);
        EXPECT_EQ(color.R, c.R);
        EXPECT_EQ(color.G, c.G);
        EXPECT_EQ(color.B, c.B);
        EXPECT_EQ(color.A, c.A);
    }
    EXPECT_EQ(Color(1, 2, 3).A, 255) << "three channels are opaque";
}

TEST(ColorTest, FloatChannelsAreScaledClampedAndTruncated) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each value is multiplied by 255 and cut, not rounded: 0.999 gives 254.745 and so 254, and
    // 0.003 gives 0.765 and so 0. Clamping must come before the conversion, since converting an
    // out-of-range or infinite float to an integer is undefined in C++. NaN has to end up as 0.
    struct Case {
        float v;
        std::uint8_t expected;
    } cases[] = {
        {0.0f, 0}, {1.0f, 255}, {0.5f, 127},  // 127.5 truncates
        {0.999f, 254}, {1.0f / 255.0f, 1}, {0.003f, 0},
        {-0.5f, 0}, {1.5f, 255}, {inf, 255}, {-inf, 0}, {nan, 0},
    };
    for (const auto& c : cases) {
        Color color(c.v, c.v, c.v, c.v);
        EXPECT_EQ(color.R, c.expected) << c.v;
        EXPECT_EQ(color.A, c.expected) << c.v;
    }
    // 63.75 and 191.25 are cut to 63 and 191, while 2 and -1 are clamped. Alpha follows the same
    // rule as the colours.
    Color mixed(0.25f, 0.75f, 2.0f, -1.0f);
    EXPECT_EQ(mixed, Color(63, 191, 255, 0));
}

TEST(ColorTest, PackedValueHoldsAlphaRedGreenBlueFromTheHighestByte) {
    Color c(0x12, 0x34, 0x56, 0x78);
    // The constructor takes red, green, blue, alpha, but the packed form puts alpha on top: 0x78,
    // then 0x12, 0x34, 0x56.
    EXPECT_EQ(c.PackedValue(), 0x78123456u);
    EXPECT_EQ(Color::FromPacked(0x78123456u), c);
    EXPECT_EQ(Color::White().PackedValue(), 0xFFFFFFFFu);
    EXPECT_EQ(Color::Black().PackedValue(), 0xFF000000u);
    EXPECT_EQ(Color::Transparent().PackedValue(), 0u);
    EXPECT_EQ(Color{}, Color::Transparent());
}

TEST(MathHelperTest, SmoothStepClampsAndEasesInDouble) {
    // The weight is t² × (3 - 2t), with t first clamped to 0..1. At 0.25 it is 0.0625 × 2.5 =
    // 0.15625, so 2 to 4 gives 2.3125, and the falling 10 to 0 gives 8.4375.
    struct Case {
        float a, b, t, expected;
    } cases[] = {
        {0, 10, -1, 0}, {0, 10, 0, 0}, {0, 10, 0.5f, 5}, {0, 10, 1, 10}, {0, 10, 7, 10},
        {2, 4, 0.25f, 2.3125f}, {10, 0, 0.25f, 8.4375f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(framework::MathHelper::SmoothStep(c.a, c.b, c.t), c.expected) << c.t;
    // Exactly the double result rounded once to float.
    for (float t : {0.1f, 0.3f, 0.7f, 0.9f}) {
        const double td = t;
        const float a = 1.0f, b = 3.7f;
        // The cast makes the subtraction a double one. Doing it in float would round early and
        // could change the last bit, which the exact comparison below would catch.
        const double exact = a + (static_cast<double>(b) - a) * (3 * td * td - 2 * td * td * td);
        EXPECT_EQ(framework::MathHelper::SmoothStep(a, b, t), static_cast<float>(exact)) << t;
    }
}

TEST(MatrixTest, RowVectorConventions) {
    // Translation sits in M41/M42, so a point maps as p · M.
    Matrix t = Matrix::CreateTranslation(10, 20, 0);
    EXPECT_EQ(t.M41, 10);
    EXPECT_EQ(t.M42, 20);
    EXPECT_EQ(Vector2::Transform({1, 2}, t), Vector2(11, 22));

    // A * B applies A first.
    Matrix scaleThenMove = Matrix::CreateScale(2) * Matrix::CreateTranslation(10, 0, 0);
    Matrix moveThenScale = Matrix::CreateTranslation(10, 0, 0) * Matrix::CreateScale(2);
    // Scaling first gives 1 × 2 + 10 = 12; moving first gives (1 + 10) × 2 = 22.
    EXPECT_EQ(Vector2::Transform({1, 0}, scaleThenMove), Vector2(12, 0));
    EXPECT_EQ(Vector2::Transform({1, 0}, moveThenScale), Vector2(22, 0));
    EXPECT_EQ(scaleThenMove.M11, 2);
    // The offset stays 10 because the scale was applied before it. In the other order it would be
    // doubled.
    EXPECT_EQ(scaleThenMove.M41, 10);

    // Positive angles turn +X towards +Y: clockwise on a screen whose y runs down.
    Vector2 turned = Vector2::Transform({1, 0}, Matrix::CreateRotationZ(framework::MathHelper::Pi / 2));
    // Pi / 2 is not exact in a float, so its cosine is only close to 0 and a tolerance is needed.
    EXPECT_NEAR(turned.X, 0, 1e-6);
    EXPECT_NEAR(turned.Y, 1, 1e-6);

    EXPECT_EQ(Matrix::Identity() * t, t);
    EXPECT_EQ(t * Matrix::Identity(), t);
}

TEST(MatrixTest, InvertUndoesAnAffineMatrixAndASingularOneGivesNonFiniteValues) {
    // Uneven scales, a turn and a move together, so an inverse that handled only some of these
    // parts would miss the starting point.
    Matrix m = Matrix::CreateScale(2, 4, 1) * Matrix::CreateRotationZ(0.5f) * Matrix::CreateTranslation(3, -7, 0);
    Vector2 p = Vector2::Transform(Vector2::Transform({5, 9}, m), Matrix::Invert(m));
    EXPECT_NEAR(p.X, 5, 1e-4);
    EXPECT_NEAR(p.Y, 9, 1e-4);

    // The scene's scale matrix has a z scale of 0: inverting it is no error.
    Matrix singular = Matrix::Invert(Matrix::CreateScale(2, 2, 0));
    // The determinant is 2 × 2 × 0 = 0, so the inverse cannot be finite. No exception comes, and a
    // caller that needs a usable inverse has to check for this itself.
    EXPECT_FALSE(std::isfinite(singular.M11));
}

}  // namespace
