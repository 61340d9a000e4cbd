// Texture read-back and write, render targets, the device's viewport, targets and clearing.
#include <gtest/gtest.h>

#include <vector>

#include "framework/graphics_device.h"
#include "framework/render_target2d.h"
#include "framework/sprite_batch.h"
#include "framework/texture2d.h"

using framework::Color;
using framework::Rectangle;

namespace {

// Checks how textures are read and written in whole and in part, and how the device chooses and
// clears its target. The tests build their own devices, so no state passes between them. Numbered
// gives texel i the colour (i, 2i, 3i, 255), which lets a read-back show exactly which texels were
// fetched; 3i must stay within 255, so count may be at most 86. The clearing tests write to the
// target between two clears and then read the whole buffer back.
std::vector<Color> Numbered(int count) {
    std::vector<Color> colours;
    for (int i = 0; i < count; ++i) colours.emplace_back(i, 2 * i, 3 * i, 255);
    return colours;
}

TEST(Texture2DTest, NewTextureIsTransparentBlackAndBadSizesAreRefused) {
    framework::GraphicsDevice device(4, 4);
    framework::Texture2D texture(&device, 3, 2);
    // Filled with nines so that the zeros expected below can only have come from GetData.
    std::vector<Color> all(6, Color(9, 9, 9, 9));
    texture.GetData(all);
    EXPECT_EQ(all, std::vector<Color>(6, Color::Transparent()));
    for (auto [w, h] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{-3, 2}, std::pair{16385, 1}})
        EXPECT_THROW(framework::Texture2D(&device, w, h), std::invalid_argument) << w << " x " << h;
}

TEST(Texture2DTest, GetDataOfASubRectangleReadsRowsTopFirst) {
    framework::GraphicsDevice device(4, 4);
    framework::Texture2D texture(&device, 4, 3);
    texture.SetData(Numbered(12));
    std::vector<Color> part(4);
    // Column 1, row 1 of a texture 4 wide is texel 1 * 4 + 1 = 5, so the two rows read are 5, 6
    // and 9, 10.
    texture.GetData(0, Rectangle{1, 1, 2, 2}, part);
    std::vector<Color> expected = {Numbered(12)[5], Numbered(12)[6], Numbered(12)[9], Numbered(12)[10]};
    EXPECT_EQ(part, expected);

    // Writing a sub-rectangle touches only it.
    std::vector<Color> patch(2, Color(7, 7, 7, 7));
    // Covers texels 3 and 7. Reading the full column afterwards shows that texel 11, just below,
    // kept its number.
    texture.SetData(0, Rectangle{3, 0, 1, 2}, patch);
    std::vector<Color> column(3);
    texture.GetData(0, Rectangle{3, 0, 1, 3}, column);
    EXPECT_EQ(column, (std::vector<Color>{patch[0], patch[1], Numbered(12)[11]}));
}

TEST(Texture2DTest, ReadsAndWritesOutsideTheTextureAreRefused) {
    framework::GraphicsDevice device(4, 4);
    framework::Texture2D texture(&device, 4, 3);
    struct Case {
        int level;
        Rectangle rect;
        std::size_t count;
    };
    // Besides rectangles over an edge, these cover a negative width, a level other than 0 and a
    // buffer of 3 for 4 texels. With X at 2147483647, adding the width overflows an int, so a
    // bounds check written as X + Width could wrap and let it through.
    const Case cases[] = {
        {0, {-1, 0, 2, 2}, 4}, {0, {0, -1, 2, 2}, 4}, {0, {3, 0, 2, 1}, 2},  {0, {0, 2, 1, 2}, 2},
        {0, {0, 0, -1, 1}, 0}, {0, {4, 0, 1, 1}, 1},  {1, {0, 0, 1, 1}, 1},  {0, {0, 0, 2, 2}, 3},
        {0, {2147483647, 0, 1, 1}, 1},
    };
    for (const Case& c : cases) {
        std::vector<Color> buffer(c.count);
        EXPECT_ANY_THROW(texture.GetData(c.level, c.rect, buffer)) << c.rect.X << "," << c.rect.Y << " level " << c.level;
        EXPECT_ANY_THROW(texture.SetData(c.level, c.rect, buffer)) << c.rect.X << "," << c.rect.Y;
    }
    try {
        std::vector<Color> buffer(4);
        texture.GetData(0, Rectangle{3, 2, 2, 2}, buffer);
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("(3, 2, 2, 2)"), std::string::npos) << e.what();
    }
}

TEST(GraphicsDeviceTest, ViewportIsPortraitShapedWhileTheBackBufferIsLandscape) {
    framework::GraphicsDevice device(768, 1024);
    EXPECT_EQ(device.GetViewport().Width, 768);
    EXPECT_EQ(device.GetViewport().Height, 1024);
    EXPECT_EQ(device.BackBuffer().Width(), 1024);
    EXPECT_EQ(device.BackBuffer().Height(), 768);
    EXPECT_EQ(device.PresentationWidth(), 1024);
    EXPECT_EQ(device.PresentationHeight(), 768);

    framework::RenderTarget2D target(&device, 16, 8, false, framework::SurfaceFormat::Color,
                                     framework::DepthFormat::None, 0, framework::RenderTargetUsage::PreserveContents);
    // The viewport follows the bound target and keeps its shape: 16 x 8 stays 16 x 8, without the
    // swap of sides seen between the device's viewport and its back buffer.
    device.SetRenderTarget(&target);
    EXPECT_EQ(device.GetViewport().Width, 16);
    EXPECT_EQ(device.GetViewport().Height, 8);
    EXPECT_EQ(&device.CurrentTarget(), &target);
    device.SetRenderTarget(nullptr);
    EXPECT_EQ(device.GetViewport().Width, 768);
    EXPECT_EQ(&device.CurrentTarget(), &device.BackBuffer());
}

TEST(GraphicsDeviceTest, ClearFillsOnlyTheCurrentTarget) {
    // The back buffer is 3 wide and 2 high, hence six pixels below against the target's four.
    framework::GraphicsDevice device(2, 3);
    framework::RenderTarget2D target(&device, 2, 2, false, framework::SurfaceFormat::Color,
                                     framework::DepthFormat::None, 0, framework::RenderTargetUsage::PreserveContents);
    device.Clear(Color::Black());
    device.SetRenderTarget(&target);
    device.Clear(Color(10, 20, 30, 40));
    device.SetRenderTarget(nullptr);

    std::vector<Color> back(6), canvas(4);
    device.BackBuffer().GetData(back);
    target.GetData(canvas);
    EXPECT_EQ(back, std::vector<Color>(6, Color::Black()));
    EXPECT_EQ(canvas, std::vector<Color>(4, Color(10, 20, 30, 40)));
}

// A clear to the colour of the last clear may be skipped only while nothing has written the
// target since; every way of writing it must make the next clear count.
TEST(GraphicsDeviceTest, ClearAgainAfterAnyWriteRestoresTheColour) {
    const Color red(255, 0, 0, 255);
    struct Case {
        const char* what;
        void (*write)(framework::GraphicsDevice&, framework::Texture2D& source);
    };
    // The "nothing" case is the one where the second clear may be skipped, and the result must
    // still be black.
    const Case cases[] = {
        {"nothing", [](framework::GraphicsDevice&, framework::Texture2D&) {}},
        {"SetData of a part",
         [](framework::GraphicsDevice& d, framework::Texture2D&) {
             std::vector<Color> one(1, Color(255, 0, 0, 255));
             // Pixel (16, 2) is the last of the 17 x 3 buffer, in the tail of the fill.
             d.BackBuffer().SetData(0, Rectangle{16, 2, 1, 1}, one);
         }},
        {"a pixel written directly", [](framework::GraphicsDevice& d, framework::Texture2D&) {
             // The same last pixel, 17 * 3 - 1 = 50, but stored through a plain pointer, so no
             // call sees the write itself.
             d.BackBuffer().Pixels()[d.BackBuffer().Width() * 3 - 1] = Color(255, 0, 0, 255);
         }},
        {"a sprite drawn", [](framework::GraphicsDevice& d, framework::Texture2D& source) {
             framework::SpriteBatch batch(&d);
             batch.Begin();
             batch.Draw(source, framework::Vector2(5, 1), Color::White());
             // The draw reaches the back buffer here, so the write happens inside End.
             batch.End();
         }},
        {"the other colour", [](framework::GraphicsDevice& d, framework::Texture2D&) { d.Clear(Color(0, 0, 255, 255)); }},
    };
    for (const Case& c : cases) {
        // 17 x 3: the fill's whole blocks and its tail.
        framework::GraphicsDevice device(3, 17);
        // Device and source are new for each case, so no remembered clear colour carries over from
        // the case before.
        framework::Texture2D source(&device, 2, 2);
        source.SetData(std::vector<Color>(4, red));
        device.Clear(Color::Black());
        c.write(device, source);
        // Same colour as the first clear. Skipping it after a write would leave red or blue pixels
        // behind.
        device.Clear(Color::Black());
        std::vector<Color> back(51);
        device.BackBuffer().GetData(back);
        EXPECT_EQ(back, std::vector<Color>(51, Color::Black())) << c.what;
    }
}

}  // namespace
