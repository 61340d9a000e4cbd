// Pixel-exact tests of the software sprite batch on tiny textures and targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics_device.h"
#include "framework/matrix.h"
#include "framework/render_target2d.h"
#include "framework/sprite_batch.h"
#include "framework/texture2d.h"

using framework::Color;
using framework::Matrix;
using framework::Rectangle;
using framework::SpriteBatch;
using framework::SpriteEffects;
using framework::Vector2;

namespace {

// Draws small textures through a software sprite batch and compares the resulting pixels with
// values worked out by hand or by a plain formula in the test. The fixture supplies a device with
// an 8 x 6 back buffer, cleared to transparent black, and a batch on that device. A typical test
// clears the target, calls Begin, queues draws and calls End, and reads pixels only after End,
// since that is when draws reach the current target. Some tests bind a local render target instead
// and unbind it before they leave. Texel colours are premultiplied by alpha.
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kGreen{0, 255, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kWhite{255, 255, 255, 255};
// Doubles as the fixture's clear colour and as the mark of an untouched pixel in Covered, so a
// draw that leaves exactly this value counts as not drawn.
constexpr Color kNone{0, 0, 0, 0};
// In radians. With y pointing down, a positive angle turns the x axis towards the bottom of the
// picture, as the "downwards" bar case relies on.
constexpr float kQuarterTurn = 1.57079632679489661923f;

// A device whose back buffer is a small landscape picture, a batch, and texture helpers.
class SpriteBatchTest : public ::testing::Test {
protected:
    // The device takes a portrait width and height while its back buffer lies on its side, so (6,
    // 8) gives a buffer 8 wide and 6 high. The bounds 8 and 6 used in the tests come from here.
    SpriteBatchTest() : device_(6, 8), batch_(&device_) { device_.Clear(kNone); }

    // Texels run row by row from the top, w * h of them.
    std::unique_ptr<framework::Texture2D> Texture(int w, int h, std::vector<Color> texels) {
        auto texture = std::make_unique<framework::Texture2D>(&device_, w, h);
        texture->SetData(texels);
        return texture;
    }
    // Rows follow one another without gaps, so pixel (2, 1) of the 8-wide buffer is element 1 * 8
    // + 2 = 10. The range is not checked here: callers must stay inside the buffer.
    Color At(int x, int y) const {
        const framework::Texture2D& target = device_.BackBuffer();
        return target.Pixels()[y * target.Width() + x];
    }
    // The set of pixels of the back buffer that are not transparent black, as "x,y" texts.
    std::vector<std::string> Covered() const {
        std::vector<std::string> covered;
        // Goes row by row, left to right. Block lists its cells in the same order, which matters
        // because the two vectors are compared element by element.
        for (int y = 0; y < device_.BackBuffer().Height(); ++y)
            for (int x = 0; x < device_.BackBuffer().Width(); ++x)
                if (!(At(x, y) == kNone)) covered.push_back(std::to_string(x) + "," + std::to_string(y));
        return covered;
    }
    // Block(3, 2, 4, 3) gives "3,2", "4,2", "3,3", "4,3". Covered equals it only when exactly that
    // rectangle was painted, with no hole and no stray pixel.
    static std::vector<std::string> Block(int x0, int y0, int x1, int y1) {  // inclusive corners
        std::vector<std::string> cells;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) cells.push_back(std::to_string(x) + "," + std::to_string(y));
        return cells;
    }

    // Must stay declared before batch_, which is constructed with its address. Members are
    // destroyed in reverse order, so the device also outlives the batch.
    framework::GraphicsDevice device_;
    SpriteBatch batch_;
};

TEST_F(SpriteBatchTest, UnscaledWholePixelDrawsReproduceTexelsThroughEveryOverload) {
    // No texel equals kNone, so Covered counts each drawn one. Over a transparent target with a
    // white tint, source-over adds nothing, so even a faint texel such as (3, 2, 1, 4) must come
    // back exactly.
    const std::vector<Color> texels = {{255, 0, 0, 255}, {0, 128, 0, 128}, {3, 2, 1, 4},
                                       {10, 20, 30, 40}, {0, 0, 0, 255},   {250, 250, 250, 250}};
    auto texture = Texture(3, 2, texels);
    using DrawFn = void (*)(SpriteBatch&, const framework::Texture2D&, int, int);
    // Lambdas without captures convert to plain function pointers. The overload is chosen inside
    // each one, so the loop below can run them all alike.
    const DrawFn draws[] = {
        [](SpriteBatch& b, const framework::Texture2D& t, int x, int y) {
            b.Draw(t, Vector2(float(x), float(y)), kWhite);
        },
        [](SpriteBatch& b, const framework::Texture2D& t, int x, int y) { b.Draw(t, Rectangle{x, y, 3, 2}, kWhite); },
        [](SpriteBatch& b, const framework::Texture2D& t, int x, int y) {
            b.Draw(t, Rectangle{x, y, 3, 2}, Rectangle{0, 0, 3, 2}, kWhite, 0, Vector2{}, SpriteEffects::None, 1);
        },
        [](SpriteBatch& b, const framework::Texture2D& t, int x, int y) {
            // Position and origin are both moved by (1, 1), which cancels out: the top-left texel
            // still lands on (x, y), as in the other entries.
            b.Draw(t, Vector2(float(x + 1), float(y + 1)), std::nullopt, kWhite, 0, Vector2(1, 1), 1.0f,
                   SpriteEffects::None, 1);
        },
        [](SpriteBatch& b, const framework::Texture2D& t, int x, int y) {
            b.Draw(t, Vector2(float(x), float(y)), std::nullopt, kWhite, 0, Vector2{}, Vector2(1, 1),
                   SpriteEffects::None, 0.5f);
        },
    };
    for (std::size_t d = 0; d < std::size(draws); ++d) {
        // At (-1, -1) only the texels (1, 1) and (2, 1) remain, on pixels (0, 0) and (1, 0). At
        // (6, 5) only the top row's first two texels fit, on (6, 5) and (7, 5).
        for (auto [x, y] : {std::pair{2, 1}, std::pair{-1, -1}, std::pair{6, 5}}) {  // inside and clipped
            device_.Clear(kNone);
            batch_.Begin();
            draws[d](batch_, *texture, x, y);
            batch_.End();
            for (int ty = 0; ty < 2; ++ty)
                for (int tx = 0; tx < 3; ++tx) {
                    int px = x + tx, py = y + ty;
                    // Clipped pixels have no place in the buffer, and At would read outside it.
                    if (px < 0 || py < 0 || px >= 8 || py >= 6) continue;
                    EXPECT_EQ(At(px, py), texels[ty * 3 + tx]) << "overload " << d << " at " << px << "," << py;
                }
            // The loop above looks only where texels belong; the count catches paint anywhere
            // else. It is the clipped width times the clipped height: 3 * 2 = 6 at (2, 1), and 2 *
            // 1 = 2 at both clipped positions.
            EXPECT_EQ(Covered().size(), std::size_t((std::min(x + 3, 8) - std::max(x, 0)) * (std::min(y + 2, 6) - std::max(y, 0))))
                << "overload " << d;
        }
    }
}

TEST_F(SpriteBatchTest, BlendingIsPremultipliedSourceOverWithTheTintInEveryChannel) {
    struct Case {
        const char* what;
        Color destination, texel, tint, expected;
    };
    // The source is texel * tint / 255, and the result is source + destination * (255 - source
    // alpha) / 255, rounded and capped at 255. Half over blue: alpha 128 leaves 255 * 127 / 255 =
    // 127 of the blue. A tint with alpha 0 makes the source alpha 0, so the destination is kept
    // whole and the colour is added to it: 10 + 100 = 110.
    const Case cases[] = {
        {"opaque replaces", {10, 20, 30, 255}, {1, 2, 3, 255}, kWhite, {1, 2, 3, 255}},
        {"transparent leaves", {10, 20, 30, 255}, kNone, kWhite, {10, 20, 30, 255}},
        {"half over blue", {0, 0, 255, 255}, {128, 0, 0, 128}, kWhite, {128, 0, 127, 255}},
        {"half over transparent", kNone, {100, 50, 0, 128}, kWhite, {100, 50, 0, 128}},
        {"tint halves all four", {0, 0, 0, 255}, kWhite, {128, 128, 128, 128}, {128, 128, 128, 255}},
        {"tint on half over white", kWhite, {128, 128, 128, 128}, {255, 0, 0, 255}, {255, 127, 127, 255}},
        {"alpha-0 tint adds light", {10, 20, 30, 255}, {100, 50, 0, 255}, {255, 255, 255, 0}, {110, 70, 30, 255}},
        {"added light saturates", {200, 200, 200, 255}, {100, 50, 0, 255}, {255, 255, 255, 0}, {255, 250, 200, 255}},
        {"colour tint", {0, 0, 0, 0}, {200, 100, 50, 255}, {128, 255, 0, 255}, {100, 100, 0, 255}},
    };
    // Thirteen pixels wide so every width of the row kernels (8, 4 and 1 pixels) sees each case.
    framework::RenderTarget2D row(&device_, 16, 1, false, framework::SurfaceFormat::Color,
                                  framework::DepthFormat::None, 0, framework::RenderTargetUsage::PreserveContents);
    // Clear and End work on the bound target, so until the reset below all paint goes to this row.
    device_.SetRenderTarget(&row);
    for (const Case& c : cases) {
        auto texture = Texture(13, 1, std::vector<Color>(13, c.texel));
        device_.Clear(c.destination);
        batch_.Begin();
        // Starting at x 1, the 13 texels cover pixels 1 to 13. Pixels 0 and 14 stay as guards that
        // show a row kernel writing past either end of its span.
        batch_.Draw(*texture, Vector2(1, 0), c.tint);
        batch_.End();
        for (int x = 1; x < 14; ++x) EXPECT_EQ(row.Pixels()[x], c.expected) << c.what << " at x " << x;
        EXPECT_EQ(row.Pixels()[0], c.destination) << c.what;
        EXPECT_EQ(row.Pixels()[14], c.destination) << c.what;
    }
    // The row is destroyed at the end of the test, before the fixture's device, so the device must
    // not be left with it as its current target.
    device_.SetRenderTarget(nullptr);
}

TEST_F(SpriteBatchTest, OpaqueRunsReplaceAndTranslucentNeighboursStillBlend) {
    // A row of 24 texels is read in blocks: all opaque, opaque with one translucent and one
    // transparent pixel, and all translucent. Drawn whole it must match the same texels drawn one
    // by one, where no block of opaque pixels ever forms.
    const Color dest{10, 20, 30, 255};
    const Color opaque{1, 2, 3, 255};
    const Color half{64, 0, 0, 128};
    std::vector<Color> texels(24, opaque);
    // These two sit inside the middle block, texels 8 to 15, whose other six are opaque. Deciding
    // the whole block from a few of its pixels would fail here.
    texels[11] = half;
    texels[13] = kNone;
    for (int i = 16; i < 24; ++i) texels[i] = half;
    const struct {
        const char* what;
        // The opaque tint keeps alpha 255 but halves green, so a replaced pixel still needs
        // tinting. The translucent tint turns opaque texels into alpha 128, so they have to be
        // blended and may not simply replace the destination.
        Color tint;
    } cases[] = {{"untinted", kWhite}, {"opaque tint", {255, 128, 255, 255}}, {"translucent tint", {255, 255, 255, 128}}};
    framework::RenderTarget2D row(&device_, 24, 1, false, framework::SurfaceFormat::Color,
                                  framework::DepthFormat::None, 0, framework::RenderTargetUsage::PreserveContents);
    device_.SetRenderTarget(&row);
    auto texture = Texture(24, 1, texels);
    for (const auto& c : cases) {
        device_.Clear(dest);
        batch_.Begin();
        // The source rectangle picks texel x alone, giving 24 draws one pixel wide.
        for (int x = 0; x < 24; ++x) batch_.Draw(*texture, Vector2(float(x), 0), Rectangle(x, 0, 1, 1), c.tint, 0, Vector2(), 1,
                                                 SpriteEffects::None, 0);
        batch_.End();
        // A copy is needed, because the next Clear and draw overwrite the same pixels.
        const std::vector<Color> oneByOne(row.Pixels(), row.Pixels() + 24);
        device_.Clear(dest);
        batch_.Begin();
        batch_.Draw(*texture, Vector2(0, 0), c.tint);
        batch_.End();
        for (int x = 0; x < 24; ++x) EXPECT_EQ(row.Pixels()[x], oneByOne[x]) << c.what << " at x " << x;
        // A transparent texel is zero in all four channels, so it stays zero under any tint and
        // leaves the destination as it was.
        EXPECT_EQ(row.Pixels()[13], dest) << c.what;
    }
    // The row still holds the translucent tint case: source alpha 128 plus 255 * 127 / 255 = 127
    // of the destination makes 255, so an opaque target stays opaque.
    EXPECT_EQ(row.Pixels()[0].A, 255);
    device_.SetRenderTarget(nullptr);
}

TEST_F(SpriteBatchTest, FlipsMirrorTheTextureButNotTheOrigin) {
    // 2 x 2 texture: red green / blue white, drawn with origin (2, 2) at (5, 4): the quad is
    // [3, 5) x [2, 4) whatever the flip (a mirrored origin would move it).
    auto texture = Texture(2, 2, {kRed, kGreen, kBlue, kWhite});
    struct Case {
        SpriteEffects effects;
        Color topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {SpriteEffects::None, kRed, kGreen, kBlue, kWhite},
        {SpriteEffects::FlipHorizontally, kGreen, kRed, kWhite, kBlue},
        {SpriteEffects::FlipVertically, kBlue, kWhite, kRed, kGreen},
        {SpriteEffects::FlipHorizontally | SpriteEffects::FlipVertically, kWhite, kBlue, kGreen, kRed},
    };
    for (const Case& c : cases) {
        // The 2 x 2 destination rectangle has the size of the source, so its scale is 1 and the
        // origin must count the same in both overloads.
        for (bool rectangleOverload : {false, true}) {
            device_.Clear(kNone);
            batch_.Begin();
            if (rectangleOverload)
                batch_.Draw(*texture, Rectangle{5, 4, 2, 2}, std::nullopt, kWhite, 0, Vector2(2, 2), c.effects, 0);
            else
                batch_.Draw(*texture, Vector2(5, 4), std::nullopt, kWhite, 0, Vector2(2, 2), 1.0f, c.effects, 0);
            batch_.End();
            SCOPED_TRACE("effects " + std::to_string(c.effects) + (rectangleOverload ? " rectangle" : " position"));
            EXPECT_EQ(Covered(), Block(3, 2, 4, 3));
            EXPECT_EQ(At(3, 2), c.topLeft);
            EXPECT_EQ(At(4, 2), c.topRight);
            EXPECT_EQ(At(3, 3), c.bottomLeft);
            EXPECT_EQ(At(4, 3), c.bottomRight);
        }
    }
}

TEST_F(SpriteBatchTest, OnePixelBarWithCentredOriginRunsFromItsStartToItsEnd) {
    // The bar frame sits between other colours in its sheet; none of them may bleed in.
    auto sheet = Texture(3, 1, {kRed, kWhite, kBlue});
    struct Case {
        const char* what;
        Vector2 start;
        float rotation;
        Vector2 scale;
        std::vector<std::string> covered;
    };
    // The origin (0, 0.5) is the middle of the bar's start edge: the bar reaches scale.X away from
    // the start and half of scale.Y to either side. Downwards from (5, 1) with scale (4, 2) it
    // fills x in [4, 6) and y in [1, 5). The thin bar starts at x 2.5 so that its width of 1 fills
    // pixel column 2 exactly.
    const Case cases[] = {
        {"to the right", {1, 2}, 0.0f, {4, 2}, Block(1, 1, 4, 2)},
        {"to the left", {5, 2}, 2 * kQuarterTurn, {4, 2}, Block(1, 1, 4, 2)},
        {"downwards", {5, 1}, kQuarterTurn, {4, 2}, Block(4, 1, 5, 4)},
        {"upwards, thin", {2.5f, 5}, -kQuarterTurn, {3, 1}, Block(2, 2, 2, 4)},
    };
    for (const Case& c : cases) {
        device_.Clear(kNone);
        batch_.Begin(framework::SpriteSortMode::Deferred, framework::BlendState::AlphaBlend,
                     framework::SamplerState::AnisotropicClamp, framework::DepthStencilState::None,
                     framework::RasterizerState::CullNone, nullptr, Matrix::Identity());
        // Mirroring a frame one texel wide gives the same texel, so the flip must change nothing.
        // Sampling has to clamp to the frame, not to the sheet, or the stretched texel would take
        // in red and blue near its ends.
        batch_.Draw(*sheet, c.start, Rectangle{1, 0, 1, 1}, kWhite, c.rotation, Vector2(0, 0.5f), c.scale,
                    SpriteEffects::FlipHorizontally, 1);
        batch_.End();
        EXPECT_EQ(Covered(), c.covered) << c.what;
        for (const std::string& cell : c.covered) {
            // stoi stops at the comma, so "4,2" yields 4 for x, and the text after the comma
            // yields 2 for y.
            int x = std::stoi(cell), y = std::stoi(cell.substr(cell.find(',') + 1));
            EXPECT_EQ(At(x, y), kWhite) << c.what << " at " << cell;
        }
    }
}

TEST_F(SpriteBatchTest, DestinationRectangleScalesTheOriginAndFiltersBilinearly) {
    auto ramp = Texture(2, 1, {Color(0, 0, 0, 255), kWhite});
    batch_.Begin();
    batch_.Draw(*ramp, Rectangle{0, 0, 4, 1}, kWhite);
    batch_.End();
    // Pixel centres sample at -0.25, 0.25, 0.75 and 1.25 texels: clamped, a quarter, three quarters.
    EXPECT_EQ(At(0, 0), Color(0, 0, 0, 255));
    // Weights are in 256ths: a quarter is 64, and (255 * 64 + 128) >> 8 = 64.
    EXPECT_EQ(At(1, 0), Color(64, 64, 64, 255));
    // Three quarters is 192, and (255 * 192 + 128) >> 8 = 191.
    EXPECT_EQ(At(2, 0), Color(191, 191, 191, 255));
    EXPECT_EQ(At(3, 0), kWhite);

    // Both ways at once: rows are mixed first, then columns, each rounded.
    device_.Clear(kNone);
    auto corner = Texture(2, 2, {Color(0, 0, 0, 255), kWhite, Color(0, 0, 0, 255), Color(0, 0, 0, 255)});
    batch_.Begin();
    batch_.Draw(*corner, Rectangle{0, 0, 4, 4}, kWhite);
    batch_.End();
    // In row 1 the white column first becomes (255 * 192 + 128) >> 8 = 191 between the two texel
    // rows. Mixed with black at weight 64 that gives (191 * 64 + 128) >> 8 = 48, the second number
    // of the row.
    const int expected[4][4] = {{0, 64, 191, 255}, {0, 48, 143, 191}, {0, 16, 48, 64}, {0, 0, 0, 0}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            int v = expected[y][x];
            EXPECT_EQ(At(x, y), Color(v, v, v, 255)) << x << "," << y;
        }

    // Origin (1, 1) of a 2 x 2 source in a 4 x 4 destination is the point (2, 2) of the quad,
    // placed on the destination's corner (4, 4): the quad covers [2, 6) x [2, 6).
    device_.Clear(kNone);
    auto square = Texture(2, 2, std::vector<Color>(4, kGreen));
    batch_.Begin();
    batch_.Draw(*square, Rectangle{4, 4, 4, 4}, std::nullopt, kWhite, 0, Vector2(1, 1), SpriteEffects::None, 0);
    batch_.End();
    EXPECT_EQ(Covered(), Block(2, 2, 5, 5));
    EXPECT_EQ(At(2, 2), kGreen);
    EXPECT_EQ(At(5, 5), kGreen);
}

// Rows long enough for every sampler width, checked against the rule written out plainly:
// clamp to the source, mix the two rows, then the two columns, each rounded.
TEST_F(SpriteBatchTest, MagnifiedDrawsMatchTheBilinearRuleOnLongRows) {
    std::vector<Color> texels;
    for (int i = 0; i < 64; ++i) {
        // Alpha is chosen first and the colours are taken modulo a + 1, so no channel exceeds
        // alpha and the texels are valid premultiplied colours.
        int a = (i * 37 + 11) % 256;
        texels.emplace_back((i * 53) % (a + 1), (i * 29) % (a + 1), (i * 7) % (a + 1), a);
    }
    auto texture = Texture(8, 8, texels);
    auto texel = [&](int x, int y) { return texels[std::clamp(y, 0, 7) * 8 + std::clamp(x, 0, 7)]; };
    // 15 pixels across: the clipped rows end in a tail shorter than a vector block.
    framework::RenderTarget2D target(&device_, 15, 16, false, framework::SurfaceFormat::Color,
                                     framework::DepthFormat::None, 0, framework::RenderTargetUsage::PreserveContents);
    for (SpriteEffects effects : {SpriteEffects::None, SpriteEffects::FlipVertically}) {
        device_.SetRenderTarget(&target);
        device_.Clear(kNone);
        batch_.Begin();
        // The draw is 16 wide on a target of 15, so its last column is clipped. The scale must
        // remain 2, taken from the rectangle and not from its visible part.
        batch_.Draw(*texture, Rectangle{0, 0, 16, 16}, std::nullopt, kWhite, 0, Vector2{}, effects, 0);
        batch_.End();
        device_.SetRenderTarget(nullptr);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 15; ++x) {
                // Pixel centres land on quarter texels: sample point (x / 2 - 0.25, y / 2 - 0.25).
                double su = x / 2.0 - 0.25, sv = (effects == SpriteEffects::FlipVertically ? 15 - y : y) / 2.0 - 0.25;
                // floor is needed because a plain cast rounds towards zero. At x 0 the sample
                // point is -0.25, so x0 is -1 and wx is 0.75 * 256 = 192; both neighbours then
                // clamp to column 0.
                int x0 = static_cast<int>(std::floor(su)), y0 = static_cast<int>(std::floor(sv));
                unsigned wx = static_cast<unsigned>((su - x0) * 256), wy = static_cast<unsigned>((sv - y0) * 256);
                // The two weights add up to 256, and adding 128 before the shift rounds to
                // nearest. Equal inputs come out unchanged.
                auto mix = [](unsigned p, unsigned q, unsigned w) { return (p * (256 - w) + q * w + 128) >> 8; };
                auto channel = [&](auto get) {
                    unsigned left = mix(get(texel(x0, y0)), get(texel(x0, y0 + 1)), wy);
                    unsigned right = mix(get(texel(x0 + 1, y0)), get(texel(x0 + 1, y0 + 1)), wy);
                    return static_cast<int>(mix(left, right, wx));
                };
                Color expected(channel([](Color c) { return unsigned{c.R}; }), channel([](Color c) { return unsigned{c.G}; }),
                               channel([](Color c) { return unsigned{c.B}; }), channel([](Color c) { return unsigned{c.A}; }));
                // The target was cleared to transparent black and the tint is white, so the
                // blended pixel is the sample itself and can be compared exactly.
                ASSERT_EQ(target.Pixels()[y * 15 + x], expected) << x << "," << y << " effects " << effects;
            }
    }
}

// Turned, scaled, tinted and translucent draws over a busy picture, against the rule written
// out plainly: each pixel centre mapped back into the source, sampled bilinearly with clamping,
// tinted and blended. The batch steps its sample positions in fixed point, so a weight may
// differ by a 256th: within two levels, far less than any wrong texel or lane would give.
TEST_F(SpriteBatchTest, TurnedDrawsOverAPictureFollowTheSamplingAndBlendingRule) {
    constexpr int kW = 19, kH = 13, kTargetW = 96, kTargetH = 72;
    std::vector<Color> texels;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // The strides differ per channel, so neighbouring texels differ clearly and a wrong
            // texel or swapped channel shows. The modulo keeps colours at or below alpha.
            const int a = (x * 37 + y * 91) % 256;
            texels.emplace_back((x * 53 + y * 17) % (a + 1), (x * 11 + y * 71) % (a + 1), (x * 97 + y * 5) % (a + 1), a);
        }
    auto texture = Texture(kW, kH, texels);
    auto texel = [&](int x, int y) { return texels[std::clamp(y, 0, kH - 1) * kW + std::clamp(x, 0, kW - 1)]; };
    struct Case {
        float rotation, scale;
        Color tint;
        SpriteEffects effects;
    };
    const Case cases[] = {{0.5f, 3.1f, kWhite, SpriteEffects::None},
                          {2.2f, 4.3f, Color(200, 120, 255, 230), SpriteEffects::None},
                          {-1.1f, 2.6f, kWhite, SpriteEffects::FlipHorizontally},
                          {0.0f, 3.7f, Color(90, 255, 160, 255), SpriteEffects::FlipVertically}};
    framework::RenderTarget2D target(&device_, kTargetW, kTargetH, false, framework::SurfaceFormat::Color,
                                     framework::DepthFormat::None, 0, framework::RenderTargetUsage::PreserveContents);
    std::vector<Color> picture;
    for (int i = 0; i < kTargetW * kTargetH; ++i) picture.emplace_back((i * 7) % 256, (i * 13) % 256, (i * 29) % 256, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE("rotation " + std::to_string(c.rotation));
        // Each case starts from the untouched picture, since the previous draw has changed the
        // target. The same picture later serves as the "before" value of each pixel.
        std::copy(picture.begin(), picture.end(), target.Pixels());
        device_.SetRenderTarget(&target);
        // The middle of the texture is pinned to the middle of the target, (48, 36), and is also
        // the centre of rotation.
        const Vector2 position(kTargetW / 2.0f, kTargetH / 2.0f), origin(kW / 2.0f, kH / 2.0f);
        batch_.Begin();
        batch_.Draw(*texture, position, std::nullopt, c.tint, c.rotation, origin, c.scale, c.effects, 0);
        batch_.End();
        device_.SetRenderTarget(nullptr);

        // Computed in double, so the reference adds little rounding of its own beside the batch's
        // fixed-point steps.
        const double cosR = std::cos(double{c.rotation}), sinR = std::sin(double{c.rotation});
        int inside = 0;
        for (int y = 0; y < kTargetH; ++y)
            for (int x = 0; x < kTargetW; ++x) {
                // Pixels are tested at their centres, hence the half. The offset is then turned
                // back by the inverse rotation, divided by the scale and moved by the origin. With
                // rotation 0 and scale 3.7, pixel (48, 36) has an offset of 0.5 and gives u = 0.5
                // / 3.7 + 9.5, about 9.64.
                const double dx = x + 0.5 - position.X, dy = y + 0.5 - position.Y;
                const double u = (cosR * dx + sinR * dy) / c.scale + origin.X;
                const double v = (-sinR * dx + cosR * dy) / c.scale + origin.Y;
                const Color before = picture[y * kTargetW + x], after = target.Pixels()[y * kTargetW + x];
                constexpr double kEdge = 1e-3;  // centres this close to an edge may fall either way
                // Clearly outside the sprite the picture has to be untouched, compared exactly and
                // without the tolerance used inside.
                if (u < -kEdge || v < -kEdge || u > kW + kEdge || v > kH + kEdge) {
                    ASSERT_EQ(after, before) << x << "," << y;
                    continue;
                }
                if (u < kEdge || v < kEdge || u > kW - kEdge || v > kH - kEdge) continue;
                ++inside;
                // Texel centres lie at half units, so 0.5 is taken off to get the index of the
                // left neighbour and its weight. The flip mirrors the coordinate within the
                // source, leaving the outline of the quad where it was.
                const double su = (c.effects == SpriteEffects::FlipHorizontally ? kW - u : u) - 0.5;
                const double sv = (c.effects == SpriteEffects::FlipVertically ? kH - v : v) - 0.5;
                const int x0 = static_cast<int>(std::floor(su)), y0 = static_cast<int>(std::floor(sv));
                const unsigned wx = static_cast<unsigned>((su - x0) * 256), wy = static_cast<unsigned>((sv - y0) * 256);
                auto mix = [](unsigned p, unsigned q, unsigned w) { return (p * (256 - w) + q * w + 128) >> 8; };
                auto channel = [&](auto get, std::uint8_t tint, std::uint8_t dst, unsigned alpha) {
                    const unsigned sample = mix(mix(get(texel(x0, y0)), get(texel(x0, y0 + 1)), wy),
                                                mix(get(texel(x0 + 1, y0)), get(texel(x0 + 1, y0 + 1)), wy), wx);
                    // The sample is tinted and rounded first, then the rounded share of the
                    // destination is added. The cap at 255 catches sums that rounding pushes above
                    // the range.
                    const double tinted = std::round(sample * tint / 255.0);
                    return std::min(255.0, tinted + std::round(dst * (255.0 - alpha) / 255.0));
                };
                auto alphaOf = [&](Color t) { return unsigned{t.A}; };
                // This is the source alpha after tinting, and all four channels use it to weaken
                // the destination. Using the alpha before tinting would be wrong for the case
                // whose tint alpha is 230.
                const unsigned sampleAlpha = static_cast<unsigned>(std::round(
                    mix(mix(texel(x0, y0).A, texel(x0, y0 + 1).A, wy), mix(texel(x0 + 1, y0).A, texel(x0 + 1, y0 + 1).A, wy), wx) *
                    c.tint.A / 255.0));
                const double expected[4] = {
                    channel([](Color t) { return unsigned{t.R}; }, c.tint.R, before.R, sampleAlpha),
                    channel([](Color t) { return unsigned{t.G}; }, c.tint.G, before.G, sampleAlpha),
                    channel([](Color t) { return unsigned{t.B}; }, c.tint.B, before.B, sampleAlpha),
                    channel(alphaOf, c.tint.A, before.A, sampleAlpha)};
                const int got[4] = {after.R, after.G, after.B, after.A};
                for (int k = 0; k < 4; ++k)
                    ASSERT_NEAR(got[k], expected[k], 2) << x << "," << y << " channel " << k;
            }
        // Guards against a test that passes because hardly any pixel was compared. The smallest
        // quad, at scale 2.6, has an area of 19 * 13 * 2.6 * 2.6, about 1670 pixels.
        EXPECT_GT(inside, 1000);
    }
}

TEST_F(SpriteBatchTest, TransformMatrixAppliesToEveryDrawOfTheBatch) {
    auto dot = Texture(1, 1, {kRed});
    // The left factor applies first: (1, 1) is scaled to (2, 2) and then moved to (3, 2). The
    // other order would give (4, 2).
    Matrix transform = Matrix::CreateScale(2, 2, 0) * Matrix::CreateTranslation(1, 0, 0);
    batch_.Begin(framework::SpriteSortMode::Deferred, framework::BlendState::AlphaBlend,
                 framework::SamplerState::AnisotropicClamp, framework::DepthStencilState::None,
                 framework::RasterizerState::CullNone, nullptr, transform);
    batch_.Draw(*dot, Vector2(1, 1), kRed);                           // -> [3, 5) x [2, 4)
    batch_.Draw(*dot, Rectangle{0, 0, 1, 1}, kRed);                   // -> [1, 3) x [0, 2)
    batch_.End();
    // Listed in Covered's row order, so the second draw's pixels come before those of the first.
    const std::vector<std::string> expected = {"1,0", "2,0", "1,1", "2,1", "3,2", "4,2", "3,3", "4,3"};
    EXPECT_EQ(Covered(), expected);
}

TEST_F(SpriteBatchTest, DrawsLandInCallOrderWhateverTheirLayerDepth) {
    auto red = Texture(2, 2, std::vector<Color>(4, kRed));
    auto green = Texture(2, 2, std::vector<Color>(4, kGreen));
    // The squares overlap in column 2. Red is drawn again at the start of each round, so green
    // left by the previous round cannot make the check pass.
    for (auto [first, second] : {std::pair{0.0f, 1.0f}, std::pair{1.0f, 0.0f}, std::pair{0.5f, 0.5f}}) {
        batch_.Begin();
        batch_.Draw(*red, Vector2(1, 1), std::nullopt, kWhite, 0, Vector2{}, 1.0f, SpriteEffects::None, first);
        batch_.Draw(*green, Vector2(2, 1), std::nullopt, kWhite, 0, Vector2{}, 1.0f, SpriteEffects::None, second);
        batch_.End();
        EXPECT_EQ(At(1, 1), kRed);
        EXPECT_EQ(At(2, 1), kGreen) << first << " then " << second;
    }
}

TEST_F(SpriteBatchTest, MirroringScaleIsCulledOnlyByTheDefaultRasterizerState) {
    auto texture = Texture(2, 1, {kRed, kGreen});
    batch_.Begin();
    // A scale of -1 in x spans [2, 4) to the left of the position and reverses the winding of the
    // quad, which plain Begin culls.
    batch_.Draw(*texture, Vector2(4, 1), std::nullopt, kWhite, 0, Vector2{}, Vector2(-1, 1), SpriteEffects::None, 0);
    batch_.End();
    EXPECT_TRUE(Covered().empty());

    batch_.Begin(framework::SpriteSortMode::Deferred, framework::BlendState::AlphaBlend,
                 framework::SamplerState::AnisotropicClamp, framework::DepthStencilState::None,
                 framework::RasterizerState::CullNone, nullptr, Matrix::Identity());
    batch_.Draw(*texture, Vector2(4, 1), std::nullopt, kWhite, 0, Vector2{}, Vector2(-1, 1), SpriteEffects::None, 0);
    batch_.End();
    EXPECT_EQ(Covered(), Block(2, 1, 3, 1));
    // The first texel stays next to the position, so red is on the right at pixel 3 and green at
    // pixel 2.
    EXPECT_EQ(At(3, 1), kRed);
    EXPECT_EQ(At(2, 1), kGreen);
}

TEST_F(SpriteBatchTest, DegenerateDrawsDrawNothing) {
    auto texture = Texture(2, 2, std::vector<Color>(4, kRed));
    const float nan = std::nanf("");
    batch_.Begin();
    batch_.Draw(*texture, Vector2(1, 1), std::nullopt, kWhite, 0, Vector2{}, 0.0f, SpriteEffects::None, 0);
    batch_.Draw(*texture, Vector2(nan, 1), std::nullopt, kWhite, 0, Vector2{}, 1.0f, SpriteEffects::None, 0);
    batch_.Draw(*texture, Vector2(1, 1), std::nullopt, kWhite, nan, Vector2{}, 1.0f, SpriteEffects::None, 0);
    // The quad starts far to the right of the target, at coordinates no int can hold, so clipping
    // must come before any conversion to whole pixels.
    batch_.Draw(*texture, Vector2(1e30f, -1e30f), std::nullopt, kWhite, 0, Vector2{}, 1e30f, SpriteEffects::None, 0);
    batch_.Draw(*texture, Rectangle{1, 1, 0, 3}, kWhite);
    batch_.Draw(*texture, Rectangle{1, 1, 3, 3}, Rectangle{0, 0, 0, 2}, kWhite, 0, Vector2{}, SpriteEffects::None, 0);
    // The source rectangle lies wholly outside the 2 x 2 texture, so there is nothing to sample,
    // even by clamping.
    batch_.Draw(*texture, Rectangle{1, 1, 3, 3}, Rectangle{5, 5, 2, 2}, kWhite, 0, Vector2{}, SpriteEffects::None, 0);
    batch_.End();
    EXPECT_TRUE(Covered().empty());
}

TEST_F(SpriteBatchTest, RenderTargetKeepsItsContentsAcrossFramesAndReadsBackUpright) {
    framework::RenderTarget2D canvas(&device_, 4, 2, false, framework::SurfaceFormat::Color,
                                     framework::DepthFormat::None, 0, framework::RenderTargetUsage::PreserveContents);
    auto dot = Texture(1, 1, {kWhite});
    SpriteBatch canvasBatch(&device_);
    device_.SetRenderTarget(&canvas);
    device_.Clear(kNone);
    canvasBatch.Begin();
    canvasBatch.Draw(*dot, Vector2(0, 0), kRed);
    canvasBatch.End();
    device_.SetRenderTarget(nullptr);

    // A frame on the back buffer in between, then more paint on the canvas.
    device_.Clear(Color::Black());
    // Bound again without a Clear: the red pixel painted earlier has to survive the switch to the
    // back buffer and back.
    device_.SetRenderTarget(&canvas);
    canvasBatch.Begin();
    canvasBatch.Draw(*dot, Vector2(3, 1), kBlue);
    canvasBatch.End();
    device_.SetRenderTarget(nullptr);

    std::vector<Color> read(8);
    canvas.GetData(read);
    // Rows come top first, so red at (0, 0) is element 0 and blue at (3, 1) is element 1 * 4 + 3 =
    // 7.
    EXPECT_EQ(read, (std::vector<Color>{kRed, kNone, kNone, kNone, kNone, kNone, kNone, kBlue}));

    // Drawn over the picture, canvas pixel (x, y) covers picture pixel (x, y) from the draw's corner.
    batch_.Begin();
    // The canvas now serves as a texture. Its blue pixel (3, 1) lands on (5, 4), while its
    // transparent pixels let the black picture show through.
    batch_.Draw(canvas, Vector2(2, 3), std::nullopt, kWhite, 0, Vector2{}, 1.0f, SpriteEffects::None, 1);
    batch_.End();
    EXPECT_EQ(At(2, 3), kRed);
    EXPECT_EQ(At(5, 4), kBlue);
    EXPECT_EQ(At(3, 3), Color::Black());
}

TEST_F(SpriteBatchTest, DrawsGoToTheTargetCurrentAtEnd) {
    framework::RenderTarget2D canvas(&device_, 2, 2, false, framework::SurfaceFormat::Color,
                                     framework::DepthFormat::None, 0, framework::RenderTargetUsage::PreserveContents);
    auto dot = Texture(1, 1, {kGreen});
    batch_.Begin();
    batch_.Draw(*dot, Vector2(1, 1), kWhite);
    // Switched between Draw and End: the queued draw must follow the target bound at End, not the
    // one bound when it was queued.
    device_.SetRenderTarget(&canvas);
    batch_.End();
    device_.SetRenderTarget(nullptr);
    EXPECT_EQ(canvas.Pixels()[3], kGreen);
    EXPECT_TRUE(Covered().empty());
}

TEST_F(SpriteBatchTest, MisuseIsAnError) {
    auto dot = Texture(1, 1, {kRed});
    EXPECT_THROW(batch_.End(), std::runtime_error);
    EXPECT_THROW(batch_.Draw(*dot, Vector2(0, 0), kWhite), std::runtime_error);
    batch_.Begin();
    // The refused Begin must leave the open batch usable, since the draw and End that follow are
    // expected to succeed.
    EXPECT_THROW(batch_.Begin(), std::runtime_error);
    batch_.Draw(*dot, Vector2(0, 0), kWhite);
    batch_.End();
    EXPECT_THROW(batch_.End(), std::runtime_error);
    EXPECT_THROW(batch_.Draw(*dot, Vector2(0, 0), kWhite), std::runtime_error);
    EXPECT_EQ(At(0, 0), kRed);  // the misuse did not lose the good draw
}

}  // namespace
