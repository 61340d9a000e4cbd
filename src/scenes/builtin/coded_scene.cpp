/*
 * Assembles one complete scene in code with the builders from scene_building. Entities are added
 * first, then the triggers that refer to them by name, then the menu, and the base class
 * initialises last. A one-time trigger moves the item from the first hook to the second, while the
 * menu keeps its state in a single scene flag that two repeating triggers test and flip.
 */
#include "scenes/builtin/coded_scene.h"

#include <memory>

#include "components/transformation_component.h"
#include "entities/entity.h"
#include "scenes/builtin/scene_building.h"
#include "scenes/builtin/shared_names.h"

namespace iPelmar::Scenes {

using namespace Building;

namespace {

// The scene's own names.
constexpr char Character[] = "character";
constexpr char CodedItem[] = "codedItem";
constexpr char CodedHook1[] = "codedHook1";
constexpr char CodedHook2[] = "codedHook2";
constexpr char CodedSheet01[] = "codedSheet01";
constexpr char CodedSheet02[] = "codedSheet02";
constexpr char CodedAnim01[] = "codedAnim01";
constexpr char CodedSound01[] = "codedSound01";
constexpr char CodedPicture01[] = "codedPicture01";
constexpr char CodedPicture02[] = "codedPicture02";

// The menu builder's names.
constexpr char MenuPanel[] = "menuPanel";
constexpr char MenuHandle[] = "menuHandle";
constexpr char MenuExitButton[] = "menuExitButton";
constexpr char MenuCursor[] = "menuCursor";
constexpr char MenuAtlas03[] = "menuAtlas03";
constexpr char MenuAtlas04[] = "menuAtlas04";
constexpr char MenuPanelOpen[] = "menuPanelOpen";

// The condition slots of this scene.
constexpr char Cond1[] = "cond1";
constexpr char Cond2[] = "cond2";

// A transformation placed with SetPositionRaw, which the builder does not offer.
std::shared_ptr<Entities::Components::TransformationComponent> RawPlaced(int x, int y) {
    // Made by hand and passed to With(), because At() would go through SetPosition instead.
    auto transformation = std::make_shared<Entities::Components::TransformationComponent>();
    transformation->SetPositionRaw(x, y);
    return transformation;
}

}  // namespace

CodedScene::CodedScene(Screens::ScreenManager* manager) : Scene(manager) {
    SetName(ScreenName);
    SetDesignWidth(1024.0f);
    SetDesignHeight(768.0f);
}

void CodedScene::Initialize() {
    BuildEntities();
    BuildLogic();
    BuildMenu();
    // Runs last, so the base initialisation finds the entities, triggers and flag already in
    // place.
    Scene::Initialize();
}

void CodedScene::BuildEntities() {
    // The empty sprite list still gives the character a sprite component, only without images. The
    // two hooks share y and lie 100 apart in x, which is the shift the item makes between them.
    auto character = EntityBuilder::Drawable(*this, Character, 3, 1)
                         .With(RawPlaced(430, 220))
                         .AnimSprite({SheetSource(CodedSheet01, false), SheetSource(CodedSheet02, true)})
                         .Sprite({})
                         .Sound({CodedSound01})
                         .Hook(CodedHook1, 0, 0)
                         .Hook(CodedHook2, 100, 0)
                         .Add();
    auto item = EntityBuilder::Drawable(*this, CodedItem, 5, 3)
                    .With(RawPlaced(100, 100))
                    .Sprite({Texture(CodedPicture01)})
                    .Add();
    // The item joins the character before the start trigger hangs it on one of the character's
    // hooks.
    character->AddChild(item);
    EntityBuilder::Drawable(*this, Names::EntityBackground, 1, 3).At(0, 0).Sprite({Texture(CodedPicture02)}).Add();
}

void CodedScene::BuildLogic() {
    // The animation is started without Awaited, so the first three-second wait is not tied to its
    // end. The item goes to the first hook after that wait and to the second one three seconds
    // later.
    TriggerBuilder(*this, "startTrigger", "", Runs::Once)
        .Do(Play(Character, CodedAnim01, 100, Resized))
        .Do(Wait(3.0))
        .Do(HangOnHook(CodedItem, CodedHook1))
        .Do(Wait(3.0))
        .Do(HangOnHook(CodedItem, CodedHook2))
        .Add();
}

// The sliding-panel menu: the panel starts below the picture; a release on the handle slides it
// up into view, the next one down again. The buttons are the panel's children and move with it.
void CodedScene::BuildMenu() {
    // Built at the origin; menuPanelStart below moves it to (50, 800), its closed position.
    auto panel = EntityBuilder::Drawable(*this, MenuPanel, 9, 3)
                     .At(0, 0)
                     .Interactive()
                     .Sprite(MenuAtlas03, {"menuImage03"})
                     .Add();
    struct Button {
        const char* name;
        float x, y;
        const char* image;
    };
    for (const Button& b : {Button{MenuExitButton, 390, 28, "menuImage04"}, Button{"menuPanelButton1", 540, 38, "menuImage05"},
                            Button{"menuCharacterButton", 70, 45, "menuImage06"},
                            Button{"menuPanelButton2", 132, 16, "menuImage07"},
                            Button{"menuPanelButton3", 266, 32, "menuImage08"}}) {
        auto button = EntityBuilder::Drawable(*this, b.name, 10, 2)
                          .At(b.x, b.y)
                          .Interactive()
                          .Sprite(MenuAtlas03, {b.image})
                          .Add();
        // The panel has to exist before this loop, since each button takes it as parent.
        button->SetParent(panel);
    }
    // The handle is not a child of the panel, so it stays at (340, 700) and can be released
    // whether the panel is up or down.
    EntityBuilder::Drawable(*this, MenuHandle, 11, 1).At(340, 700).Interactive().Sprite(MenuAtlas03, {"menuImage09"}).Add();

    // False matches the closed position the panel is given by menuPanelStart.
    RegisterFlag(*this, MenuPanelOpen, false, Scope::Scene);

    // With a design height of 768, y = 800 puts the panel's origin 32 units past the bottom edge.
    TriggerBuilder(*this, "menuPanelStart", "", Runs::Once).Do(MoveTo(MenuPanel, 50, 800)).Add();
    // Opening moves y from 800 to 600. The flag is turned on after the awaited slide, so the
    // closing trigger's condition is not met while the panel is still rising.
    TriggerBuilder(*this, "menuPanelSlide", "cond1 & !cond2", Runs::Repeat)
        .If(Cond1, ReleaseOf(MenuHandle))
        .If(Cond2, FlagIs(MenuPanelOpen))
        .Do(Translate(MenuPanel, 0, -200, 1.0f, true, Triggers::TweenEasing::Linear, Awaited))
        .Do(On(MenuPanelOpen))
        .Add();
    // The mirror of the opening trigger: y goes from 600 back to 800 before the flag is cleared.
    // Both distances must stay equal, or the panel drifts a little with each open and close.
    TriggerBuilder(*this, "menuPanelSlide", "cond1 & cond2", Runs::Repeat)
        .If(Cond1, ReleaseOf(MenuHandle))
        .If(Cond2, FlagIs(MenuPanelOpen))
        .Do(Translate(MenuPanel, 0, 200, 1.0f, true, Triggers::TweenEasing::Linear, Awaited))
        .Do(Off(MenuPanelOpen))
        .Add();
    // Nothing to leave for: the scene is reached from no other scene.
    TriggerBuilder(*this, "menuExitTrigger", "cond1", Runs::Repeat).If(Cond1, ReleaseOf(MenuExitButton)).Add();

    EntityBuilder::Drawable(*this, MenuCursor, 12, 0).Transformation().Sprite({AllImages(MenuAtlas04)}).Cursor().Add();
}

}  // namespace iPelmar::Scenes
