/*
 * Runs the actions that choose a paint region or a line figure against real drawing components,
 * which load their sheets and figures from files written for each test. The fixture writes those
 * files, loads the settings that point to them, and puts the components on entities in a fake
 * scene. A test then initializes an action with that scene, updates it once and reads the result
 * from the component itself. Failures come at two moments: a missing entity or component throws in
 * Initialize, an unknown region or figure in Update.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/global_settings.h"
#include "components/drawing_component.h"
#include "components/interactive_component.h"
#include "components/line_drawing_component.h"
#include "components/transformation_component.h"
#include "entities/drawable_entity.h"
#include "framework/game.h"
#include "media_action_fixture.h"
#include "screens/screen_manager.h"
#include "support/fake_scene.h"
#include "support/sprite_sheet_files.h"
#include "triggers/actions/clear_paint_canvas_action.h"
#include "triggers/actions/set_line_drawing_figure_action.h"

using framework::Color;
using iPelmar::Entities::DrawableEntity;
using iPelmar::Entities::Components::DrawingComponent;
using iPelmar::Entities::Components::InteractiveComponent;
using iPelmar::Entities::Components::LineDrawingComponent;
using iPelmar::Entities::Components::TransformationComponent;
using namespace iPelmar::Triggers::Actions;

namespace {

// Lays the frames side by side in 8 x 8 cells, in the order given: {"sky", "sea"} puts "sky" at x
// = 0 and "sea" at x = 8. The longest list used here has three frames and ends at x = 24, within
// the 32 pixels of the image written for it.
std::string Sheet(const std::string& page, const std::vector<std::string>& frames) {
    std::string xml = "<spriteAtlas name=\"" + page + "\"><textures><texture source=\"" + page +
                      ".png\" id=\"0\"/></textures><sprites>";
    int x = 0;
    for (const std::string& f : frames) {
        xml += "<sprite id=\"" + f + "\" pageIndex=\"0\" x=\"" + std::to_string(x) + "\" y=\"0\" width=\"8\" height=\"8\"/>";
        x += 8;
    }
    return xml + "</sprites></spriteAtlas>";
}

// "painter" paints the regions "sky" and "sea"; "drawer" draws the figures 4 and 7.
class DrawingActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This folder is the root for graphics, which is why the files below are written under
        // "Graphics/" while the components get paths without it, such as "/Paint/picture".
        folder_.WriteFile("config.xml", "<settings><graphicsAssetsFolder>Graphics/</graphicsAssetsFolder></settings>");
        iPelmar::GlobalSettings::Load((folder_.Root() / "config.xml").string());
        game_.Services().SetGraphicsDevice(&folder_.Device());
        manager_ = std::make_unique<iPelmar::Screens::ScreenManager>(&game_);
        scene_.SetScreenManager(manager_.get());
        scene_.SetContent(&folder_.Content());

        struct SheetFile {
            const char* path;
            std::vector<std::string> frames;
        };
        const SheetFile sheets[] = {
            {"Drawing/brush", {"brush"}},
            {"Paint/mask", {"paintableArea"}},
            {"Paint/picture", {"sky", "sea"}},
            {"Lines/tex", {"lineSprite", "guideDot", "pointMarkerDot"}},
        };
        for (const SheetFile& s : sheets) {
            const std::string path = s.path;
            // The part after the slash, "mask" for "Paint/mask". It becomes the atlas name and the
            // texture source "mask.png", which lies next to the XML file.
            const std::string page = path.substr(path.find('/') + 1);
            folder_.WritePng("Graphics/" + path + ".png", 32, 8, Color::White());
            folder_.WriteFile("Graphics/" + path + ".xml", Sheet(page, s.frames));
        }
        // The figures differ in their number of lines, so a test can tell them apart by count: 4
        // has one line, 7 has two, which join the same two points there and back.
        folder_.WriteFile("Graphics/Lines/figures.xml",
                          "<picture>"
                          "<figure ID=\"4\"><points><p ID=\"1\" X=\"0\" Y=\"0\"/><p ID=\"2\" X=\"10\" Y=\"0\"/></points>"
                          "<lines><l pt1=\"1\" pt2=\"2\"/></lines></figure>"
                          "<figure ID=\"7\"><points><p ID=\"1\" X=\"0\" Y=\"0\"/><p ID=\"2\" X=\"0\" Y=\"10\"/></points>"
                          "<lines><l pt1=\"1\" pt2=\"2\"/><l pt1=\"2\" pt2=\"1\"/></lines></figure>"
                          "</picture>");

        painting_ = std::make_shared<DrawingComponent>();
        painting_->SetBrushSize(4);
        painting_->SetPictureSheetPath("/Paint/picture");
        painting_->SetMaskSheetPath("/Paint/mask");
        Add("painter", painting_);
        figures_ = std::make_shared<LineDrawingComponent>();
        figures_->SetTextureSheetPath("/Lines/tex");
        figures_->SetFigureDocumentPath("/Lines/figures");
        Add("drawer", figures_);
        // Has neither of the two drawing components, for the test of an action whose entity exists
        // but lacks what it needs.
        scene_.AddEntity(std::make_shared<DrawableEntity>("plain", 0, 3));
        // Comes last, when the files are on disk, the settings are loaded and the components have
        // their paths.
        scene_.InitializeEntities();
    }
    // The settings are loaded through a static call and are not owned by the fixture, so they have
    // to be reset or they would still be there for the next test.
    void TearDown() override { iPelmar::GlobalSettings::Reset(); }

    // Takes the pointer by value, so painting_ and figures_ still refer to the component after it
    // has been moved into the entity. That is how the tests read what an action changed.
    void Add(const std::string& name, std::shared_ptr<iPelmar::Entities::EntityComponent> component) {
        auto entity = std::make_shared<DrawableEntity>(name, 0, 1);
        auto transformation = std::make_shared<TransformationComponent>(framework::Vector2(10, 10));
        transformation->SetWidth(8);
        transformation->SetHeight(8);
        entity->AddComponent(transformation);
        entity->AddComponent(std::make_shared<InteractiveComponent>());
        entity->AddComponent(std::move(component));
        scene_.AddEntity(entity);
    }

    // Performs exactly one update of a sixtieth of a second, so a true result means that the
    // action finished in that single step.
    static bool Run(iPelmar::Triggers::TriggerAction& action) {
        action.Update(media_actions::Seconds(1.0 / 60));
        return action.Finished();
    }

    // The order of the members matters. The game gets the address of the folder's device, the
    // manager that of the game, and the scene those of the manager and the folder's content.
    // Members are destroyed in reverse, so what is pointed to outlives its user.
    testing_support::ContentFolder folder_;
    framework::Game game_;
    std::unique_ptr<iPelmar::Screens::ScreenManager> manager_;
    iPelmar::Testing::FakeScene scene_;
    std::shared_ptr<DrawingComponent> painting_;
    std::shared_ptr<LineDrawingComponent> figures_;
};

TEST_F(DrawingActionTest, ClearPaintCanvasSelectsTheRegionAtOnce) {
    // Each pass asks for a different region, so a value left by the pass before cannot satisfy the
    // check. The last one, "sky", is also what must remain after the failed action below.
    for (const char* region : {"sea", "sky"}) {
        ClearPaintCanvasAction action("painter", region);
        action.Initialize(scene_);
        action.Reset();
        EXPECT_TRUE(Run(action));
        ASSERT_TRUE(painting_->RegionName().has_value());
        EXPECT_EQ(*painting_->RegionName(), region);
    }
    ClearPaintCanvasAction moon("painter", "moon");
    // Stands outside the try block: an unknown region is accepted here and refused only in Update.
    moon.Initialize(scene_);
    try {
        moon.Update(media_actions::Seconds(0));
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("painter"), std::string::npos) << what;
        EXPECT_NE(what.find("'moon'"), std::string::npos) << what;
    }
    EXPECT_EQ(*painting_->RegionName(), "sky");
}

TEST_F(DrawingActionTest, SetLineDrawingFigureSelectsTheFigureAtOnce) {
    for (int id : {7, 4}) {
        SetLineDrawingFigureAction action("drawer", id);
        action.Initialize(scene_);
        action.Reset();
        EXPECT_TRUE(Run(action));
        ASSERT_NE(figures_->CurrentFigure(), nullptr);
        EXPECT_EQ(figures_->CurrentFigure()->Id(), id);
        // Selecting a figure leaves all its lines still to be drawn: two for 7, one for 4.
        EXPECT_EQ(figures_->RemainingLines().size(), id == 7 ? 2u : 1u);
    }
    // The document has only the figures 4 and 7. The message has to name the entity and the number
    // asked for.
    SetLineDrawingFigureAction none("drawer", 5);
    none.Initialize(scene_);
    try {
        none.Update(media_actions::Seconds(0));
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("drawer"), std::string::npos) << what;
        EXPECT_NE(what.find('5'), std::string::npos) << what;
    }
}

TEST_F(DrawingActionTest, ActivationNeedsTheEntityAndItsComponent) {
    ClearPaintCanvasAction noEntity("nobody", "sky");
    EXPECT_THROW(noEntity.Initialize(scene_), std::out_of_range);
    SetLineDrawingFigureAction noComponent("plain", 4);
    try {
        noComponent.Initialize(scene_);
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("'LineDrawing'"), std::string::npos) << e.what();
    }
    // This entity does exist, but it carries the line drawing component and not the painting one,
    // so finding the entity is not enough.
    ClearPaintCanvasAction wrongEntity("drawer", "sky");
    EXPECT_THROW(wrongEntity.Initialize(scene_), std::out_of_range);
}

}  // namespace
