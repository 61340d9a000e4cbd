/*
 * Builds a hub scene with a talking mascot, a touchable picture, a looping figure and three ways
 * out. The constructor applies the settings of KeyPicture09, places the entities and then adds the
 * triggers that drive them by name. The start trigger plays the greeting and only afterwards
 * raises the flags that open input and idle chatter. A press on the picture starts KeyPicture17
 * directly, while a next or back request stores a direction code and raises FlagLeaveNow for the
 * leave trigger. All three need FlagInputEnabled and lower it again, so one departure closes the
 * others.
 */
#include "scenes/builtin/built_in_scene_09.h"

#include "scenes/builtin/builtin_scene_registry.h"
#include "scenes/builtin/scene_building.h"
#include "scenes/builtin/shared_names.h"

namespace iPelmar::Scenes {

using namespace Building;
using namespace Names;

namespace {
// Nothing else here refers to this object. Constructing it during static initialisation is what
// ties the class to KeyPicture09, so it must stay although it looks unused.
const BuiltInSceneRegistration<BuiltInScene09> registration(KeyPicture09);

// Entities, flags and variables are addressed by string, so the compiler would not notice a
// misspelt copy. These constants hold names that are needed in several places below.
constexpr char S09Picture[] = "sharedEntity32";
constexpr char S09Figure[] = "sharedEntity26";
// The start trigger raises this flag, while S09FigureLoopB starts lowered, so the figure begins in
// the first of its two loop states.
constexpr char S09FigureLoop[] = "sharedFlag15";
constexpr char S09FigureLoopB[] = "sharedFlag20";
constexpr char S09IdleDraw[] = "sharedVar08";
constexpr char S09FigureDraw[] = "sharedVar18";
}  // namespace

BuiltInScene09::BuiltInScene09(Screens::ScreenManager* manager) : Scene(manager) {
    Building::ApplyBuiltInSceneSettings(*this, KeyPicture09);
    BuildEntities();
    BuildLogic();
}

void BuiltInScene09::BuildEntities() {
    // The lines the mascot says in the triggers below are all listed here: sharedSound32 for the
    // greeting, sharedSound23 to sharedSound25 for the chatter, sharedSound34 before KeyPicture17
    // and the goodbyes. A new line has to be added in both places.
    EntityBuilder::Drawable(*this, EntityMascot, 5, 3)
        .At(300, 357)
        .AnimSprite({SheetMascotHop, SheetMascotIdle, SheetMascotTalk})
        .Sound({"sharedSound27", "sharedSound31", SoundLineBye2, SoundLineBye3, SoundLineBye1, SoundLineBye5,
                "sharedSound32", "sharedSound34", "sharedSound33", SoundLineHintLong, "sharedSound22", "sharedSound23",
                "sharedSound24", "sharedSound25", "sharedSound26"})
        .Interactive()
        .Add();
    EntityBuilder::Drawable(*this, EntityMascotSpot, 5, 3).At(320, 357).Add();
    // Interactive matters here, because trigger 8 waits for a press on this entity.
    EntityBuilder::Drawable(*this, S09Picture, 2, 3)
        .At(755, 128)
        .Sprite(AtlasShared06, {"s09Image01"})
        .Interactive()
        .Highlight()
        .Add();
    EntityBuilder::Drawable(*this, S09Figure, 6, 3)
        .At(661, 512)
        .Sprite(AtlasShared06, {"sharedImage22"})
        .AnimSprite({SheetSharedAnim05, SheetSharedAnim06, SheetSharedAnim07})
        .Sound({"sharedSound35", "sharedSound36", "sharedSound37", "sharedSound38"})
        .Interactive()
        .Add();
    EntityBuilder::Drawable(*this, EntityBackground, 1, 3)
        .At(0, 0)
        .Sprite(AtlasShared07, {FrameBlankImage})
        .Sound({"sharedSound39"})
        .Song(SongShared03)
        .Add();
    EntityBuilder::Drawable(*this, "sharedEntity25", 6, 3).At(0, 541).Sprite(AtlasShared08, {"sharedImage23"}).Add();
    EntityBuilder::Drawable(*this, "s09Decoration", 3, 3).At(782, 241).Sprite(AtlasShared06, {"s09Image02"}).Add();
    EntityBuilder::Drawable(*this, "sharedEntity27", 5, 3).At(790, 405).Sprite(AtlasShared06, {"sharedImage24"}).Add();
    EntityBuilder::Drawable(*this, "sharedEntity28", 5, 3).At(955, 456).Sprite(AtlasShared06, {"sharedImage25"}).Add();
    EntityBuilder::Drawable(*this, "sharedEntity29", 5, 3).At(831, 573).Sprite(AtlasShared06, {"sharedImage26"}).Add();
    EntityBuilder::Drawable(*this, "sharedEntity30", 5, 3).At(482, 462).Sprite(AtlasShared06, {"sharedImage27"}).Add();
    EntityBuilder::Drawable(*this, "sharedEntity31", 5, 3).At(875, 598).Sprite(AtlasShared06, {"sharedImage28"}).Add();
    EntityBuilder::Drawable(*this, "sharedEntity04", 1, 3)
        .At(0, 0)
        .Sound({"sharedSound40", "sharedSound41", "sharedSound42", "sharedSound43"})
        .Add();
}

// Registers the names first and then adds the triggers that use them. Triggers 8 to 10 lower
// FlagInputEnabled before their first awaited action, so no second departure is accepted while the
// mascot still talks or hops. Triggers 9 and 10 set VarLeaveDirection before they raise
// FlagLeaveNow, because the code must be in place when the leave trigger wakes: 10 stands for
// KeyPicture10 and 40 for KeyPicture14.
void BuiltInScene09::BuildLogic() {
    // The start value -1 equals none of the values tested later (2 to 5 for the chatter, 10 and 40
    // for the direction), so nothing matches before a real value is set.
    for (const char* name : {VarPhraseIndex, VarLeaveDirection, S09IdleDraw, "sharedVar17", S09FigureDraw,
                             "sharedVar19", "sharedVar20", "sharedVar21", "sharedVar22"})
        RegisterVariable(*this, name, -1, Scope::Scene);
    // FlagInputEnabled starts lowered, which keeps presses and requests from leaving the scene
    // until the greeting has been said to its end.
    for (const char* name : {FlagIdleEnabled, "sharedFlag25", "sharedFlag14", S09FigureLoop, "sharedFlag16",
                             "sharedFlag17", "sharedFlag18", "sharedFlag19", S09FigureLoopB, "sharedFlag21",
                             "sharedFlag22", "sharedFlag23", "sharedFlag24", FlagInputEnabled, FlagLeaveNow})
        RegisterFlag(*this, name, false, Scope::Scene);
    RegisterGlobalFlags(*this, {FlagHudReset, FlagIntroDone, FlagHubModeA, FlagHubModeB, FlagHudOptionA, FlagHudOptionB,
                           FlagBackRequested, FlagNextRequested, FlagHubRequested, FlagTalkRequested,
                           FlagMenuRequested, FlagHubMarker});
    RegisterVariable(*this, SavedChapterId, 50, Scope::Scene);

    // 1
    TriggerBuilder(*this, TriggerSceneStart, "", Runs::Once)
        .Do(AddScene(DocHudOverlay))
        .Do(SaveValue(SavedChapterId))
        .Do(HubModeFlags())
        .Do(On(FlagHudReset))
        .Do(PlaySong(EntityBackground, SongShared03))
        .Do(Image(S09Picture, "s09Image01"))
        .Do(Image(S09Figure, "sharedImage22"))
        .Do({On("sharedFlag25"), On(S09FigureLoop), On("sharedFlag16"), On("sharedFlag17"), On("sharedFlag18"),
             On("sharedFlag19")})
        .Do(Frame(EntityMascot, AnimMascotHop, 0))
        .Do(Wait(0.5))
        .Do(Ready())
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(Play(EntityMascot, AnimMascotTalk, 65, Looped | Resized))
        .Do(Say(EntityMascot, {"sharedSound32"}, Awaited))
        .Do(Stop(EntityMascot))
        .Do(On(FlagInputEnabled))
        .Do(Wait(2, 5))
        .Do(On(FlagIdleEnabled))
        .Do(On(FlagIntroDone))
        .Add();
    // 2
    AddTalkTrigger(*this, {.hint = SoundLineHintLong, .guard = FlagIdleEnabled});
    // 3
    AddMenuRequestTrigger(*this);
    // 4
    AddMascotHushTrigger(*this);
    // 5
    TriggerBuilder chatter(*this, TriggerIdleChatter, SlotA, Runs::Repeat);
    // The draw runs from 2 to 7, but only 2 to 5 have an action. A 6 or 7 matches nothing and
    // gives a silent round, so the mascot does not act every time.
    chatter.If(SlotA, FlagIs(FlagIdleEnabled)).Do(Random(S09IdleDraw, 2, 7));
    // Each When guards a single action, so the same test is repeated for talking, speaking and
    // stopping. With a draw of 3 the mascot says sharedSound24. The talk animation loops, and the
    // awaited Say holds back the Stop until the line has ended.
    for (const auto& [k, line] : {std::pair{2, "sharedSound23"}, {3, "sharedSound24"}, {4, "sharedSound25"}}) {
        chatter.Do(When(Var(S09IdleDraw, "==", k), Play(EntityMascot, AnimMascotTalk, 65, Looped | Resized)))
            .Do(When(Var(S09IdleDraw, "==", k), Say(EntityMascot, {line}, Awaited)))
            .Do(When(Var(S09IdleDraw, "==", k), Stop(EntityMascot)));
    }
    // The pause follows every draw, silent ones included, and spaces the rounds of this repeating
    // trigger. The idle animation is not awaited, so the pause already runs while it plays.
    chatter.Do(When(Var(S09IdleDraw, "==", 5), Play(EntityMascot, AnimMascotIdle, 100, Resized))).Do(Wait(15, 20)).Add();
    // 6, 7: the figure's loop in two states.
    AddFigureLoop(*this, S09Figure, S09FigureLoop, S09FigureLoopB, S09FigureDraw);
    // 8
    TriggerBuilder(*this, "s09LeaveToScene17", "condA & condB", Runs::Once)
        .If(SlotA, FlagIs(FlagInputEnabled))
        .If(SlotB, PressOn(S09Picture))
        .Do({On(FlagHudReset), Off(FlagInputEnabled), Off(FlagIdleEnabled)})
        .Do(TriggerState(TriggerIdleChatter, Triggers::SwitchMode::Off))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped | Resized))
        .Do(Say(EntityMascot, {"sharedSound34"}, Awaited))
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(Start(KeyPicture17))
        .Add();
    // 9
    TriggerBuilder(*this, TriggerOnNextHub, "condA & condB", Runs::Once)
        .If(SlotA, FlagConsumed(FlagNextRequested))
        .If(SlotB, FlagIs(FlagInputEnabled))
        .Do(Off(FlagIdleEnabled))
        .Do(TriggerState(TriggerIdleChatter, Triggers::SwitchMode::Off))
        .Do({On(FlagHudReset), Off(FlagInputEnabled)})
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(SetVar(VarLeaveDirection, 10))
        .Do(On(FlagLeaveNow))
        .Add();
    // 10
    TriggerBuilder(*this, TriggerOnBackHub, "condA & condB", Runs::Once)
        .If(SlotA, FlagConsumed(FlagBackRequested))
        .If(SlotB, FlagIs(FlagInputEnabled))
        .Do({Off(FlagIdleEnabled), On(FlagHudReset), Off(FlagInputEnabled)})
        .Do(TriggerState(TriggerIdleChatter, Triggers::SwitchMode::Off))
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(SetVar(VarLeaveDirection, 40))
        .Do(On(FlagLeaveNow))
        .Add();
    // 11
    AddLeaveTrigger(*this, {.lines = {SoundLineBye2, SoundLineBye3, SoundLineBye1, SoundLineBye5},
                            .destinations = {{10, KeyPicture10}, {40, KeyPicture14}}});
}

}  // namespace iPelmar::Scenes
