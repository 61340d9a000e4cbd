// Content, a scene with a screen manager on the content folder's device, and a drawable
// entity with a placed transformation and a touch component, for the painting and
// line-drawing tests.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/global_settings.h"
#include "components/interactive_component.h"
#include "components/transformation_component.h"
#include "entities/drawable_entity.h"
#include "framework/game.h"
#include "framework/game_time.h"
#include "framework/sprite_batch.h"
#include "framework/texture2d.h"
#include "framework/touch_panel.h"
#include "screens/screen_manager.h"
#include "support/fake_scene.h"
#include "support/sprite_sheet_files.h"
#include "triggers/trigger_flag.h"

namespace drawing_testing {

using framework::Color;
using framework::TouchLocation;
using framework::TouchLocationState;
using framework::Vector2;

// Builds the world that painting and line-drawing tests run in, and gives them calls to feed it
// touches and read back pixels. SetUp writes a settings file, then wires the screen manager,
// content and sprite batch into the fake scene. A test writes its images or sheets, calls
// MakeEntity, adds the component under test to entity_ and calls Start. After that, Step and its
// shorthands push one frame of touches through the scene, and DrawScene renders the result for
// PixelOf to sample. Touches are given relative to the entity's corner, while PixelOf takes
// coordinates of the texture itself.
struct Frame {
    std::string Name;
    int X, Y, Width, Height;
    int SourceWidth = 0, SourceHeight = 0;  // 0: the rectangle's size
};

// Names are pasted in unescaped, so they must not contain quotes, ampersands or angle brackets.
// Every sprite refers to page 0, the single texture listed.
inline std::string AtlasXml(const std::string& page, const std::vector<Frame>& frames) {
    std::string xml = "<spriteAtlas name=\"" + page + "\"><textures><texture source=\"" + page +
                      ".png\" id=\"0\"/></textures><sprites>";
    for (const Frame& f : frames) {
        xml += "<sprite id=\"" + f.Name + "\" pageIndex=\"0\" x=\"" + std::to_string(f.X) + "\" y=\"" + std::to_string(f.Y) +
               "\" width=\"" + std::to_string(f.Width) + "\" height=\"" + std::to_string(f.Height) + "\"";
        // SourceWidth alone decides whether both attributes are written: a frame that sets only
        // SourceHeight loses it.
        if (f.SourceWidth > 0)
            xml += " sourceWidth=\"" + std::to_string(f.SourceWidth) + "\" sourceHeight=\"" + std::to_string(f.SourceHeight) + "\"";
        xml += "/>";
    }
    return xml + "</sprites></spriteAtlas>";
}

class DrawingFixture : public ::testing::Test {
protected:
    static constexpr float kLeft = 100, kTop = 100;  // where the entity's picture starts

    void SetUp() override {
        folder_.WriteFile("config.xml", "<settings><graphicsAssetsFolder>Graphics/</graphicsAssetsFolder></settings>");
        // The settings are loaded through a static call and so are not owned by the fixture;
        // TearDown resets them so that one test's folder does not carry over into the next.
        iPelmar::GlobalSettings::Load((folder_.Root() / "config.xml").string());
        game_.Services().SetGraphicsDevice(&folder_.Device());
        manager_ = std::make_unique<iPelmar::Screens::ScreenManager>(&game_);
        scene_.SetScreenManager(manager_.get());
        scene_.SetContent(&folder_.Content());
        batch_ = std::make_unique<framework::SpriteBatch>(&folder_.Device());
        scene_.SetSpriteBatch(batch_.get());
    }
    void TearDown() override { iPelmar::GlobalSettings::Reset(); }

    // A PNG below the content root whose pixel (x, y) is colour(x, y).
    void WriteImage(const std::string& relative, int width, int height, const std::function<Color(int, int)>& colour) {
        framework::Texture2D texture(&folder_.Device(), width, height);
        std::vector<Color> pixels(static_cast<std::size_t>(width) * height);
        // Pixels are stored row by row: in an image 4 wide, pixel (1, 2) lands at index 2 * 4 + 1
        // = 9. PixelOf reads with the same formula.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels[static_cast<std::size_t>(y) * width + x] = colour(x, y);
        texture.SetData(pixels);
        // Creates any missing folders on the way to the file; folders that already exist are left
        // alone.
        std::filesystem::create_directories((folder_.Root() / relative).parent_path());
        texture.SaveAsPng((folder_.Root() / relative).string());
    }
    // A sheet at Graphics/<folder>/<page>.xml with its page Graphics/<folder>/<page>.png.
    void WriteSheet(const std::string& folder, const std::string& page, int width, int height,
                    const std::function<Color(int, int)>& colour, const std::vector<Frame>& frames) {
        WriteImage("Graphics/" + folder + "/" + page + ".png", width, height, colour);
        folder_.WriteFile("Graphics/" + folder + "/" + page + ".xml", AtlasXml(page, frames));
    }

    // A drawable entity at (kLeft, kTop) of that size with a transformation and a touch
    // component; the caller adds its own component.
    void MakeEntity(const std::string& name, int width, int height) {
        entity_ = std::make_shared<iPelmar::Entities::DrawableEntity>(name, 0, 1);
        transformation_ = std::make_shared<iPelmar::Entities::Components::TransformationComponent>(Vector2(kLeft, kTop));
        transformation_->SetWidth(width);
        transformation_->SetHeight(height);
        entity_->AddComponent(transformation_);
        interactive_ = std::make_shared<iPelmar::Entities::Components::InteractiveComponent>();
        entity_->AddComponent(interactive_);
    }
    // Needs MakeEntity first, and the test's own component already added, so that it is present
    // when the scene initializes its entities.
    void Start() {
        scene_.AddEntity(entity_);
        scene_.InitializeEntities();
    }
    std::shared_ptr<iPelmar::Triggers::TriggerFlag> AddFlag(const std::string& name) {
        // The flag starts false, and the caller gets the same object that was handed to the scene.
        auto flag = std::make_shared<iPelmar::Triggers::TriggerFlag>(name, false);
        scene_.AddFlag(flag, false);
        return flag;
    }

    // One frame with these touches, given in picture pixels (offset by the entity's place).
    void Step(std::vector<TouchLocation> touches) {
        // The vector is taken by value, so only this copy is shifted: Press(5, 7) reaches the
        // scene as (105, 107).
        for (auto& t : touches) t.Position = t.Position + Vector2(kLeft, kTop);
        // Claims are cleared before the update, so one made in an earlier step cannot block this
        // one.
        scene_.SetPressClaimed(false);
        scene_.SetTouchClaimed(false);
        scene_.SetDragClaimed(false);
        scene_.SetTouches(framework::TouchCollection(std::move(touches)));
        // Every step passes the same times, zero and a sixtieth of a second, so 60 steps stand for
        // one second of elapsed time.
        scene_.UpdateEntities(framework::GameTime(framework::TimeSpan::Zero(), framework::TimeSpan::FromSeconds(1.0 / 60)));
        scene_.EndFrame();
    }
    void Press(float x, float y) { Step({{touchId_, TouchLocationState::Pressed, {x, y}}}); }
    void Hold(float x, float y) { Step({{touchId_, TouchLocationState::Moved, {x, y}}}); }
    void Lift() {
        // The finger simply vanishes from the touch list; no Released touch is sent. The new id
        // then makes the next Press a different finger, while Press and Hold before a Lift share
        // one.
        Step({});
        ++touchId_;
    }

    // Draws the scene onto a black back buffer and returns it.
    const framework::Texture2D& DrawScene() {
        framework::GraphicsDevice& device = folder_.Device();
        // A null target selects the back buffer, so the clear and the drawing land in the texture
        // returned below. Sample it before the next DrawScene, which clears it again.
        device.SetRenderTarget(nullptr);
        device.Clear(Color::Black());
        batch_->Begin();
        scene_.DrawEntities();
        batch_->End();
        return device.BackBuffer();
    }
    static Color PixelOf(const framework::Texture2D& texture, int x, int y) {
        return texture.Pixels()[static_cast<std::size_t>(y) * texture.Width() + x];
    }

    // Declared first and therefore destroyed last, so the device outlives the manager and the
    // sprite batch built on it.
    testing_support::ContentFolder folder_;
    framework::Game game_;
    std::unique_ptr<iPelmar::Screens::ScreenManager> manager_;
    iPelmar::Testing::FakeScene scene_;
    std::unique_ptr<framework::SpriteBatch> batch_;
    std::shared_ptr<iPelmar::Entities::DrawableEntity> entity_;
    std::shared_ptr<iPelmar::Entities::Components::TransformationComponent> transformation_;
    std::shared_ptr<iPelmar::Entities::Components::InteractiveComponent> interactive_;
    int touchId_ = 1;
};

}  // namespace drawing_testing
