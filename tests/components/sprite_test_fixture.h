// A content folder with settings, a fake scene that loads from it, and a small renderer, for
// the sprite and animated-sprite tests.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/global_settings.h"
#include "components/transformation_component.h"
#include "entities/drawable_entity.h"
#include "framework/game_time.h"
#include "framework/sprite_batch.h"
#include "support/fake_scene.h"
#include "support/sprite_sheet_files.h"

namespace sprite_testing {

// The y coordinate is fixed at 0, so frames lie side by side in one row: ("a", 8, 6, 3) describes
// the rectangle (8, 0, 6, 3). The id and the extra attributes go in unescaped and must already be
// valid XML.
inline std::string SpriteXml(const std::string& id, int x, int w, int h, const std::string& extra = "") {
    return "<sprite id=\"" + id + "\" x=\"" + std::to_string(x) + "\" y=\"0\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\" " + extra + "/>";
}

// Two texture entries with the ids 1 and 0 point to the same file, so a frame finds the same page
// whichever of the two its pageIndex names.
inline std::string AtlasXml(const std::string& name, const std::string& sprites, const std::string& page = "page") {
    return "<spriteAtlas name=\"" + name + "\"><textures><texture source=\"" + page +
           ".png\" id=\"1\"/><texture source=\"" + page + ".png\" id=\"0\"/></textures><sprites>" + sprites +
           "</sprites></spriteAtlas>";
}

class SpriteFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.WriteFile("config.xml", "<settings><graphicsAssetsFolder>Graphics</graphicsAssetsFolder></settings>");
        // Reads the file written just above, so the two steps cannot be swapped.
        iPelmar::GlobalSettings::Load((folder_.Root() / "config.xml").string());
        // One white page serves every sheet; frames differ by their rectangles.
        folder_.WritePng("Graphics/Sheets/page.png", 64, 16, framework::Color::White());
        scene_.SetContent(&folder_.Content());
        batch_ = std::make_unique<framework::SpriteBatch>(&folder_.Device());
        scene_.SetSpriteBatch(batch_.get());
        entity_ = std::make_shared<iPelmar::Entities::DrawableEntity>("hero", 1, 1);
        transformation_ = std::make_shared<iPelmar::Entities::Components::TransformationComponent>();
        entity_->AddComponent(transformation_);
    }
    // The settings are shared by the whole process; without the reset they would carry over into
    // the next test.
    void TearDown() override { iPelmar::GlobalSettings::Reset(); }

    // The key has neither a leading slash nor an extension: "Sheets/letters" becomes
    // Graphics/Sheets/letters.xml.
    void WriteSheet(const std::string& key, const std::string& text) { folder_.WriteFile("Graphics/" + key + ".xml", text); }

    // Initialises and loads the entity in the scene.
    void Start() {
        scene_.AddEntity(entity_);
        scene_.InitializeEntities();
    }

    // Only the second time span carries the frame's length; the first stays zero however many
    // frames run.
    void Frame(double milliseconds) {
        scene_.UpdateEntities(framework::GameTime(framework::TimeSpan::Zero(),
                                                  framework::TimeSpan::FromMilliseconds(milliseconds)));
    }

    // Draws the scene's entities onto a black back buffer and returns the pixel at (x, y).
    framework::Color DrawAndRead(int x, int y) {
        framework::GraphicsDevice& device = folder_.Device();
        // Selects the back buffer before clearing, so that the clear and the drawing reach the
        // image read below.
        device.SetRenderTarget(nullptr);
        device.Clear(framework::Color::Black());
        batch_->Begin();
        scene_.DrawEntities();
        batch_->End();
        const framework::Texture2D& image = device.BackBuffer();
        // Pixels are stored row by row. The cast comes before the multiplication so that the
        // product is computed in the wider type.
        return image.Pixels()[static_cast<std::size_t>(y) * image.Width() + x];
    }

    // Declared first and therefore destroyed last: the scene and the batch hold pointers to the
    // content and the device it provides.
    testing_support::ContentFolder folder_;
    iPelmar::Testing::FakeScene scene_;
    std::unique_ptr<framework::SpriteBatch> batch_;
    std::shared_ptr<iPelmar::Entities::DrawableEntity> entity_;
    std::shared_ptr<iPelmar::Entities::Components::TransformationComponent> transformation_;
};

}  // namespace sprite_testing
