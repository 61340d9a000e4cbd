// The content the build generated from content/manifest, read back the way the scenes read it:
// sheets through the runtime's sheet reader (animated sheets sorted, atlases unsorted), pictures,
// sounds and songs through the content manager.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content_generator/manifest.h"
#include "framework/color.h"
#include "framework/content_manager.h"
#include "framework/graphics_device.h"
#include "framework/song.h"
#include "framework/sound_effect.h"
#include "framework/texture2d.h"
#include "graphics/sprite_sheet.h"

namespace {

namespace cg = iPelmar::ContentGen;
using iPelmar::Graphics::SpriteSheet;

// The manifest is read once for the whole suite, while the device, services and content manager
// are new for each test, because the test framework builds a fresh fixture object every time.
class GeneratedContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { manifest_ = new cg::Manifest(cg::ReadManifestFolder(IPELMAR_SOURCE_DIR "/content/manifest")); }
    static void TearDownTestSuite() {
        delete manifest_;
        manifest_ = nullptr;
    }

    // A constructor cannot use the ASSERT macros, so a missing settings file is only recorded as a
    // failure here. The document is then empty and the defaults "Scenes" and "Graphics/" apply.
    GeneratedContentTest() : device_(64, 64) {
        services_.SetGraphicsDevice(&device_);
        // The scenes' content root and graphics folder, as the settings give them, beside the program.
        pugi::xml_document settings;
        EXPECT_TRUE(settings.load_file(IPELMAR_SOURCE_DIR "/content/config.xml"));
        const std::string scenesRoot = settings.document_element().child("scenesRoot").text().as_string("Scenes");
        // The value must end in a slash, since the texture test below joins it straight to the
        // picture's name.
        graphics_ = settings.document_element().child("graphicsAssetsFolder").text().as_string("Graphics/");
        content_ = std::make_unique<framework::ContentManager>(&services_, IPELMAR_BINARY_DIR "/" + scenesRoot);
    }

    std::shared_ptr<SpriteSheet> Open(const cg::SheetSpec& entry) {
        return SpriteSheet::Open(*content_, graphics_, entry.Key, entry.Animated);
    }

    static const cg::Manifest& Manifest() { return *manifest_; }

    // The pixels of a frame, read from its page.
    std::vector<framework::Color> FramePixels(const SpriteSheet& sheet, const std::string& frame) {
        // The vector is sized to the frame's own rectangle, not to the page, so two frames of
        // equal size can be compared pixel by pixel wherever they lie on their pages.
        const framework::Rectangle r = sheet.GetFrameRectangle(frame);
        std::vector<framework::Color> pixels(static_cast<std::size_t>(r.Width) * r.Height);
        sheet.GetFrameTexture(frame)->GetData(0, r, pixels);
        return pixels;
    }

    // The order matters: services_ points to device_ and content_ to services_, and members are
    // destroyed from the last to the first, so content_ goes while both still exist.
    framework::GraphicsDevice device_;
    framework::GameServiceContainer services_;
    std::unique_ptr<framework::ContentManager> content_;
    std::string graphics_;
    static cg::Manifest* manifest_;
};

cg::Manifest* GeneratedContentTest::manifest_ = nullptr;

TEST_F(GeneratedContentTest, EverySheetOpensAsItsUseRequiresAndHoldsEveryListedFrame) {
    // With no sheets the loop would check nothing and the test would still pass.
    ASSERT_FALSE(Manifest().Sheets.empty());
    for (const cg::SheetSpec& entry : Manifest().Sheets) {
        SCOPED_TRACE("sheet '" + entry.Key + "' of " + entry.File);
        std::shared_ptr<SpriteSheet> sheet;
        ASSERT_NO_THROW(sheet = Open(entry));
        EXPECT_EQ(sheet->Name(), entry.Name);
        // The lookups below only find missing frames; the count also shows up a frame that the
        // manifest does not list.
        EXPECT_EQ(sheet->Frames().size(), entry.Frames.size());
        for (const cg::FrameSpec& f : entry.Frames) {
            SCOPED_TRACE("frame '" + f.Id + "'");
            const auto* frame = sheet->FindFrame(f.Id);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->Source().Width, f.Width);
            EXPECT_EQ(frame->Source().Height, f.Height);
            // Pages are numbered from 1, so an index of 0 fails.
            EXPECT_GE(frame->PageIndex(), 1);
            EXPECT_EQ(frame->Offset().X, static_cast<float>(f.OffsetX));
            EXPECT_EQ(frame->Offset().Y, static_cast<float>(f.OffsetY));
            // A frame without a flag counts as an empty name, which is what an entry without an
            // event must hold.
            EXPECT_EQ(frame->EventFlag() ? frame->EventFlag()->Name() : std::string(), f.Event);
            const auto texture = sheet->GetFrameTexture(f.Id);
            ASSERT_NE(texture, nullptr);
            // The rectangle lies on its page.
            EXPECT_LE(frame->Source().X + frame->Source().Width, texture->Width());
            EXPECT_LE(frame->Source().Y + frame->Source().Height, texture->Height());
        }
        if (entry.Animated) {
            // Names are compared as numbers, because as text "10" would come before "2". A name
            // that does not start with a number makes stol throw, which fails the test.
            std::vector<long> numbers;
            for (const auto& frame : sheet->Frames()) numbers.push_back(std::stol(frame.Name()));
            EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
        }
    }
}

// Full-screen pictures are opaque, not one flat colour and not mostly dark; other pictures
// show something.
TEST_F(GeneratedContentTest, BackgroundsAreOpaqueVariedAndBrightAndNoPictureIsEmpty) {
    int backgrounds = 0;
    for (const cg::SheetSpec& entry : Manifest().Sheets) {
        const auto sheet = Open(entry);
        for (const cg::FrameSpec& f : entry.Frames) {
            SCOPED_TRACE("sheet '" + entry.Key + "' frame '" + f.Id + "'");
            if (f.Picture.Kind == cg::Shape::Blank) continue;
            const std::vector<framework::Color> pixels = FramePixels(*sheet, f.Id);
            const auto shown = std::count_if(pixels.begin(), pixels.end(), [](framework::Color c) { return c.A > 0; });
            // More than a twentieth of the pixels must show: a 50 x 50 frame has 2500, so at least
            // 126. Below 20 pixels the division gives 0 and one shown pixel is enough.
            EXPECT_GT(shown, static_cast<long>(pixels.size() / 20));
            // Only backdrops and panels of exactly 1024 x 768 go on to the stricter checks; any
            // other picture is done after the one above.
            const bool fullScreen = f.Width == 1024 && f.Height == 768;
            if (!fullScreen || (f.Picture.Kind != cg::Shape::Backdrop && f.Picture.Kind != cg::Shape::Panel)) continue;
            ++backgrounds;
            std::set<std::uint32_t> colours;
            double light = 0;
            bool opaque = true;
            for (const framework::Color c : pixels) {
                opaque = opaque && c.A == 255;
                colours.insert(c.PackedValue());
                // The three weights add up to 1, so white counts as 1 and black as 0. An average
                // like grey 64 gives 0.251 and passes the limit below, grey 63 gives 0.247 and
                // fails.
                light += (0.299 * c.R + 0.587 * c.G + 0.114 * c.B) / 255.0;
            }
            EXPECT_TRUE(opaque);
            EXPECT_GT(colours.size(), 50u);
            EXPECT_GT(light / static_cast<double>(pixels.size()), 0.25);
        }
    }
    // Fails if no picture reached the strict checks, for instance after a change of the
    // full-screen size.
    EXPECT_GT(backgrounds, 0);
}

// Consecutive frames of a moving animation differ, so the motion can be seen.
TEST_F(GeneratedContentTest, FramesOfAMovingAnimationDiffer) {
    for (const cg::SheetSpec& entry : Manifest().Sheets) {
        if (!entry.Animated || entry.Frames.size() < 2) continue;
        const auto sheet = Open(entry);
        for (std::size_t i = 1; i < entry.Frames.size(); ++i) {
            const cg::FrameSpec& a = entry.Frames[i - 1];
            const cg::FrameSpec& b = entry.Frames[i];
            // The earlier frame's movement decides for the pair. Frames of unlike size are left
            // out, because their pixel lists would differ even if nothing moved.
            if (a.Picture.Movement == cg::Motion::None || a.Picture.Kind == cg::Shape::Blank ||
                b.Picture.Kind == cg::Shape::Blank || a.Width != b.Width || a.Height != b.Height)
                continue;
            SCOPED_TRACE("sheet '" + entry.Key + "' frames '" + a.Id + "' and '" + b.Id + "'");
            // Only pixels are compared, so a change of offset alone does not count as motion.
            EXPECT_NE(FramePixels(*sheet, a.Id), FramePixels(*sheet, b.Id));
        }
    }
}

TEST_F(GeneratedContentTest, EveryTextureSoundAndSongLoads) {
    for (const cg::TextureSpec& t : Manifest().Textures) {
        SCOPED_TRACE("texture '" + t.Name + "'");
        std::shared_ptr<framework::Texture2D> texture;
        // Pictures are loaded from the graphics folder, while the sounds and songs below are named
        // from the content root itself.
        ASSERT_NO_THROW(texture = content_->Load<framework::Texture2D>(graphics_ + t.Name));
        EXPECT_EQ(texture->Width(), t.Width);
        EXPECT_EQ(texture->Height(), t.Height);
    }
    for (const cg::SoundSpec& s : Manifest().Sounds) {
        SCOPED_TRACE("sound '" + s.Name + "' of " + s.File);
        std::shared_ptr<framework::SoundEffect> sound;
        ASSERT_NO_THROW(sound = content_->Load<framework::SoundEffect>(s.Name));
        // A file that loads but holds next to no sound fails here.
        EXPECT_GT(sound->Duration().TotalSeconds(), 0.01);
        // The lines set the pace of the scenes: none is long.
        if (s.Speech) {
            EXPECT_LT(sound->Duration().TotalSeconds(), 3.3);
        }
    }
    for (const cg::SongSpec& s : Manifest().Songs) {
        SCOPED_TRACE("song '" + s.Name + "'");
        EXPECT_NO_THROW(content_->Load<framework::Song>(s.Name));
    }
}

}  // namespace
