// PNG reading (premultiplied), writing (un-premultiplied) and the refusal of bad files.
#include <png.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "framework/graphics_device.h"
#include "framework/png_image.h"
#include "framework/texture2d.h"

namespace fs = std::filesystem;
using framework::Color;

namespace {

// Gives each test its own temporary folder. The two straight helpers go through libpng alone, so
// the reader and the writer under test are each checked against an independent counterpart and
// cannot hide a shared mistake.
class PngTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number keeps test processes that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("png-test-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    // Writes straight (not premultiplied) RGBA bytes with libpng itself.
    std::string WriteStraight(const std::string& name, int w, int h, const std::vector<Color>& pixels) {
        png_image image;
        // The simplified libpng interface needs a cleared structure with the version set before
        // its first call.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(w);
        image.height = static_cast<png_uint_32>(h);
        image.format = PNG_FORMAT_RGBA;
        std::string path = PathOf(name);
        // The pixel buffer is handed over as raw bytes, which relies on Color being exactly four
        // bytes in the order red, green, blue, alpha. A row stride of 0 means tightly packed rows,
        // top row first.
        EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr)) << image.message;
        return path;
    }
    std::vector<Color> ReadStraight(const std::string& path, int& w, int& h) {
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        EXPECT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
        // Set after the call above, which fills in the format of the file. The final read then
        // converts to the format asked for here.
        image.format = PNG_FORMAT_RGBA;
        w = static_cast<int>(image.width);
        h = static_cast<int>(image.height);
        // The cast comes before the multiplication so that the product is computed as a size and
        // not as an int.
        std::vector<Color> pixels(static_cast<std::size_t>(w) * h);
        EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
        return pixels;
    }
    fs::path dir_;
};

TEST_F(PngTest, ReadPremultipliesAndKeepsRowOrder) {
    std::vector<Color> straight = {{255, 128, 0, 128}, {10, 20, 30, 255}, {200, 100, 50, 0}, {255, 255, 255, 1}};
    auto path = WriteStraight("a.png", 2, 2, straight);
    framework::Png::Image image = framework::Png::ReadFile(path);
    ASSERT_EQ(image.Width, 2);
    ASSERT_EQ(image.Height, 2);
    // Each colour becomes colour × alpha / 255, rounded: 128 × 128 / 255 = 64.25 gives 64. Alpha 0
    // wipes out the colour, and 255 at alpha 1 becomes 1.
    std::vector<Color> expected = {{128, 64, 0, 128}, {10, 20, 30, 255}, {0, 0, 0, 0}, {1, 1, 1, 1}};
    EXPECT_EQ(image.Pixels, expected);

    framework::GraphicsDevice device(4, 4);
    auto texture = framework::Texture2D::FromPngFile(&device, path);
    ASSERT_EQ(texture->Width(), 2);
    std::vector<Color> second(2);
    // The rectangle starts at row 1 and is 2 wide and 1 high, so it covers the third and fourth
    // pixels. A flipped picture would fail here.
    texture->GetData(0, framework::Rectangle{0, 1, 2, 1}, second);
    EXPECT_EQ(second[0], expected[2]);
    EXPECT_EQ(second[1], expected[3]);
}

TEST_F(PngTest, WriteUnpremultipliesAndSaturatesAdditiveColours) {
    // The last pixel is a glow (colour above its alpha) that straight alpha cannot hold exactly.
    std::vector<Color> premultiplied = {{128, 64, 0, 128}, {0, 0, 0, 0}, {1, 2, 3, 255}, {200, 10, 0, 100}};
    std::string path = PathOf("out.png");
    framework::Png::WriteFile(path, 4, 1, premultiplied.data());
    int w = 0, h = 0;
    auto straight = ReadStraight(path, w, h);
    ASSERT_EQ(w, 4);
    ASSERT_EQ(h, 1);
    // Each colour becomes colour × 255 / alpha, rounded: 64 gives 127.5 and so 128, and 10 at
    // alpha 100 gives 25.5 and so 26. 200 at alpha 100 would be 510 and saturates at 255. The
    // pixel with alpha 0 stays zero, as there is nothing to divide by.
    std::vector<Color> expected = {{255, 128, 0, 128}, {0, 0, 0, 0}, {1, 2, 3, 255}, {255, 26, 0, 100}};
    EXPECT_EQ(straight, expected);
}

TEST_F(PngTest, BadFilesAreRefusedNamingTheFile) {
    std::vector<Color> small(4, Color(1, 2, 3, 255));
    std::string good = WriteStraight("good.png", 2, 2, small);
    std::ifstream in(good, std::ios::binary);
    // The extra parentheses round the first iterator keep the line from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    auto writeBytes = [&](const std::string& name, const std::string& content) {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before its path is returned.
        std::ofstream(PathOf(name), std::ios::binary) << content;
        return PathOf(name);
    };
    // One pixel more than the limit in a single row. The file itself is a valid PNG, so only its
    // width can be the reason for the refusal.
    std::vector<Color> wide(static_cast<std::size_t>(framework::Png::MaxDimension) + 1, Color(0, 0, 0, 255));
    struct Case {
        const char* what;
        std::string path;
    };
    // 33 bytes are the 8-byte signature and the 25-byte header chunk, so the size can be read but
    // no pixels follow. Cutting 20 bytes removes the 12-byte end chunk and the 8 bytes before it.
    std::vector<Case> cases = {
        {"missing", PathOf("absent.png")},
        {"truncated", writeBytes("truncated.png", bytes.substr(0, bytes.size() - 20))},
        {"header only", writeBytes("header.png", bytes.substr(0, 33))},
        {"not a PNG", writeBytes("garbage.png", "this is not an image at all, only text")},
        {"empty", writeBytes("empty.png", "")},
        {"too wide", WriteStraight("wide.png", framework::Png::MaxDimension + 1, 1, wide)},
    };
    framework::GraphicsDevice device(4, 4);
    for (const Case& c : cases) {
        try {
            framework::Texture2D::FromPngFile(&device, c.path);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const std::runtime_error& e) {
            // The path has to appear in the message whichever stage failed, from opening the file
            // to checking its size.
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST_F(PngTest, UnwritableFileIsAnErrorNamingIt) {
    std::vector<Color> pixels(1);
    // The parent folder is never created, so the file cannot be opened for writing.
    std::string path = PathOf("no-such-folder/out.png");
    try {
        framework::Png::WriteFile(path, 1, 1, pixels.data());
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
}

TEST_F(PngTest, BackBufferScreenshotIsLandscape) {
    framework::GraphicsDevice device(3, 5);  // portrait numbers: the picture is 5 wide, 3 high
    device.Clear(Color(0, 0, 0, 255));
    // With rows of 5 pixels, index 4 is the last one of the first row. Were the rows 3 wide, it
    // would fall in the second row.
    device.BackBuffer().Pixels()[4] = Color(255, 0, 0, 255);  // top right corner
    std::string path = PathOf("shot.png");
    device.BackBuffer().SaveAsPng(path);
    int w = 0, h = 0;
    auto pixels = ReadStraight(path, w, h);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    // The alpha is 255, so undoing the premultiplication leaves the colours as they were and they
    // can be compared directly.
    EXPECT_EQ(pixels[4], Color(255, 0, 0, 255));
    EXPECT_EQ(pixels[0], Color(0, 0, 0, 255));
}

}  // namespace
