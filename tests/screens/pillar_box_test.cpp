/*
 * Checks when the screen manager puts pillar bars beside the content, where they land and which
 * settings it refuses. Settings builds the document, the base fixture writes and loads it, and the
 * manager picks up the bar picture as the game starts. Picture and settings must therefore be in
 * place before start-up, and a wrong ratio or a lacking picture shows as an exception from
 * StartUp.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/texture2d.h"
#include "screen_fixture.h"

namespace iPelmar::Screens::Testing {
namespace {

class PillarBoxTest : public ScreenFixture {
protected:
    // An 8 x 4 bar picture: its left half red, its right half blue, so mirroring shows.
    void WriteBarTexture() {
        framework::Texture2D bar(nullptr, 8, 4);
        std::vector<framework::Color> pixels(32);
        // Pixels are stored row by row: the one at x 5, y 2 is entry 2 * 8 + 5 = 21 of the 32.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) pixels[y * 8 + x] = x < 4 ? kRed : kBlue;
        bar.SetData(pixels);
        // The path is made of the contentDirectory and graphicsAssetsFolder values that Settings
        // writes; if one changes, the other must follow.
        std::filesystem::create_directories(dir_ / "Content" / "Graphics");
        bar.SaveAsPng((dir_ / "Content" / "Graphics" / "pillarBarTexture.png").string());
    }
    static std::string Settings(const char* pillarBars, const char* keepAspect, bool withAspectKeys = true,
                                const char* ratio = "1.3333") {
        std::string s = "<settings><contentDirectory>Content</contentDirectory><scenesRoot>Scenes</scenesRoot>"
                        "<graphicsAssetsFolder>Graphics/</graphicsAssetsFolder>";
        s += std::string("<pillarBars>") + pillarBars + "</pillarBars>";
        // With the keys left out, keepAspect and ratio are ignored, which lets a test show that
        // they are not needed.
        if (withAspectKeys) {
            s += std::string("<keepAspectRatioOnScreen>") + keepAspect + "</keepAspectRatioOnScreen>";
            s += std::string("<aspectRatioRef>") + ratio + "</aspectRatioRef>";
        }
        return s + "</settings>";
    }
    framework::Color Pixel(int x, int y) {
        const framework::Texture2D& bb = game->GetGraphicsDevice()->BackBuffer();
        return bb.Pixels()[y * bb.Width() + x];
    }

    static constexpr framework::Color kRed{255, 0, 0, 255};
    static constexpr framework::Color kBlue{0, 0, 255, 255};
};

TEST_F(PillarBoxTest, BarsOnlyWhenTheRatiosDifferAtThreeDecimals) {
    struct Case {
        int width, height;
        bool active;
        // The picture is 1136 wide and 640 high in the third case, and 1136 / 640 = 1.775 differs
        // from 1.333. The left bar ends at the margin, so it starts at 142 - 8 = 134; the right
        // one starts at 995, the first whole pixel past the content's edge, 141.344 + 853.312 =
        // 994.656.
        framework::Rectangle left, right;
    };
    // 640 x 1136: content 640 x 1.3333 = 853.312 wide, margin ceil(141.344) = 142.
    const Case cases[] = {
        {768, 1024, false, {}, {}},    // 1.333 against 1.333
        {1536, 2048, false, {}, {}},
        {640, 1136, true, {134, 0, 8, 640}, {995, 0, 8, 640}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        WriteBarTexture();
        Start(c.width, c.height, Settings("true", "true"));
        ASSERT_NE(Manager().BarTexture(), nullptr);
        EXPECT_EQ(Manager().PillarBoxActive(), c.active);
        EXPECT_EQ(Manager().LeftBar(), c.left);
        EXPECT_EQ(Manager().RightBar(), c.right);
        game->GetGraphicsDevice()->Clear(framework::Color::Black());
        Tick();
        // Each bar is as wide as its picture, 8 pixels. The left covers x 134 to 141 and is red up
        // to 137; the right covers 995 to 1002 and is blue up to 998.
        if (c.active) {
            // Left bar as it is, right bar mirrored; the margin beyond the bars stays black.
            EXPECT_EQ(Pixel(135, 2), kRed);
            EXPECT_EQ(Pixel(140, 2), kBlue);
            EXPECT_EQ(Pixel(996, 600), kBlue);
            EXPECT_EQ(Pixel(1001, 600), kRed);
            EXPECT_EQ(Pixel(100, 2), framework::Color::Black());
            EXPECT_EQ(Pixel(1010, 2), framework::Color::Black());
            EXPECT_EQ(Pixel(500, 300), framework::Color::Black());
        }
        // The old game must be gone before the next Start, which would otherwise build a new one
        // while this one still exists.
        game.reset();
    }
}

TEST_F(PillarBoxTest, SwitchesOff) {
    struct Case {
        const char* what;
        std::string settings;
    };
    // No bar texture file exists: loading it would fail.
    const Case cases[] = {
        {"pillarBars false reads no further key", Settings("false", "", false)},
        {"aspect ratio not kept", Settings("true", "false")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This size gets bars in the test above, so here only the settings can be what keeps them
        // away.
        Start(640, 1136, c.settings);
        EXPECT_EQ(Manager().BarTexture(), nullptr);
        EXPECT_FALSE(Manager().PillarBoxActive());
        Tick();
        game.reset();
    }
}

TEST_F(PillarBoxTest, MissingBarTextureNamesTheFile) {
    LoadSettings(Settings("true", "true"));
    game = std::make_unique<TestGame>(640, 1136);
    try {
        game->StartUp();
        ADD_FAILURE() << "started without the bar texture";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("pillarBarTexture"), std::string::npos) << e.what();
    }
}

// The reference ratio must be a finite number above zero, or the settings document and the key
// are named; any such ratio, however far from the viewport's, puts the bars at whole-number
// places without overflow.
TEST_F(PillarBoxTest, ReferenceRatioIsAFiniteNumberAboveZero) {
    // The accepted values are extremes: 640 x 3.4e38 is beyond the range of a float, and 1e-30
    // leaves next to no content, with a margin of about 568 on either side.
    const struct {
        const char* ratio;
        bool accepted;
    } cases[] = {
        {"nan", false}, {"inf", false}, {"-inf", false}, {"0", false}, {"-1.5", false},
        {"3e6", true},  {"3.4e38", true}, {"1e-30", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        WriteBarTexture();
        // Loading and construction stay outside the try block, so a bad ratio has to be refused by
        // StartUp; thrown any earlier, the exception would fail the test.
        LoadSettings(Settings("true", "true", true, c.ratio));
        game = std::make_unique<TestGame>(640, 1136);
        try {
            game->StartUp();
            EXPECT_TRUE(c.accepted) << "started";
            EXPECT_TRUE(Manager().PillarBoxActive());
            Tick();  // the bars far outside the picture draw nothing and break nothing
        } catch (const std::exception& e) {
            EXPECT_FALSE(c.accepted) << e.what();
            EXPECT_NE(std::string(e.what()).find("aspectRatioRef"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("config.xml"), std::string::npos) << e.what();
        }
        game.reset();
    }
}

}  // namespace
}  // namespace iPelmar::Screens::Testing
