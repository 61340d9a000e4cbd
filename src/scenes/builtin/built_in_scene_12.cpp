/*
 * Runs a hub scene whose behaviour lies in named entities, flags and triggers; the entities are
 * placed first, because the triggers refer to them by name. The start trigger plays the greeting
 * and then opens the input flag, on which the figure touch and the forward and back requests all
 * depend. A touch on either figure leads to KeyPicture13 after a spoken line, while a request
 * stores a direction code and raises FlagLeaveNow. Each of these ways out lowers the input flag in
 * its first step, which keeps the others from starting.
 */
#include "scenes/builtin/built_in_scene_12.h"

#include <tuple>

#include "scenes/builtin/builtin_scene_registry.h"
#include "scenes/builtin/scene_building.h"
#include "scenes/builtin/shared_names.h"

namespace iPelmar::Scenes {

using namespace Building;
using namespace Names;

namespace {
// A namespace-scope object is constructed during static initialisation, so the class is tied to
// its key without a call from elsewhere. That happens only if this translation unit is linked into
// the program.
const BuiltInSceneRegistration<BuiltInScene12> registration(KeyPicture12);

// Entities, flags and animations are matched by these strings, so the compiler cannot catch a
// wrong one; use the constants rather than retyping the text.
constexpr char S12FigureLeft[] = "s12FigureLeft";
constexpr char S12FigureRight[] = "s12FigureRight";
constexpr char S12FigureLeftIdle[] = "s12FigureLeftIdle";
constexpr char S12FigureRightIdle[] = "s12FigureRightIdle";
constexpr char S12AnimLeft[] = "s12Anim01";
constexpr char S12AnimRight[] = "s12Anim02";
}  // namespace

BuiltInScene12::BuiltInScene12(Screens::ScreenManager* manager) : Scene(manager) {
    Building::ApplyBuiltInSceneSettings(*this, KeyPicture12);
    BuildEntities();
    BuildLogic();
}

// The first number after each entity name is its draw order. The sounds and sheets listed here are
// the stock from which the triggers in BuildLogic pick by name.
void BuiltInScene12::BuildEntities() {
    EntityBuilder::Drawable(*this, EntityMascot, 5, 3)
        .At(617, 460)
        .AnimSprite({SheetMascotIdle, SheetMascotTalk, SheetMascotHop})
        .Sound({SoundLineBye2, SoundLineBye3, SoundLineBye1, SoundLineBye5, SoundLineHint04, SoundLineExtra,
                SoundLineIntro04, SoundLineHintLong})
        .Interactive()
        .Add();
    // Shares the guide's position and draw order but has no picture, sound or interaction of its
    // own. Move both together to keep them aligned.
    EntityBuilder::Drawable(*this, EntityMascotSpot, 5, 3).At(617, 460).Add();
    EntityBuilder::Drawable(*this, S12FigureRight, 3, 3)
        .At(450, 300)
        .AnimSprite({{"s12Sheet01", false}})
        .Interactive()
        .Highlight()
        .Add();
    // Both figures are interactive because the touch trigger accepts a press on either of them;
    // they lead to the same scene.
    EntityBuilder::Drawable(*this, S12FigureLeft, 3, 3)
        .At(180, 300)
        .AnimSprite({{"s12Sheet02", false}})
        .Interactive()
        .Highlight()
        .Add();
    EntityBuilder::Drawable(*this, EntityBackground, 1, 3)
        .At(0, 0)
        .Sprite(AtlasBackdrop04, {FrameBlankImage})
        .Song(Song04)
        .Add();
    EntityBuilder::Drawable(*this, EntityPropLeft, 21, 3).At(0, 437).Sprite(AtlasPropsB, {FramePropLeftImage}).Add();
    EntityBuilder::Drawable(*this, EntityPropRight, 20, 3).At(815, 437).Sprite(AtlasPropsB, {FramePropRightImage}).Add();
    EntityBuilder::Drawable(*this, EntityPropLow, 3, 3).At(109, 581).Sprite(AtlasPropsA, {FramePropLowImage}).Add();
    EntityBuilder::Drawable(*this, EntityPropA, 2, 3).At(131, 443).Sprite(AtlasPropsC, {FramePropAImage}).Add();
    EntityBuilder::Drawable(*this, EntityPropB, 2, 3).At(211, 451).Sprite(AtlasPropsC, {FramePropBImage}).Add();
}

// The start trigger raises the idle flags of the two figures before the greeting, but
// FlagIdleEnabled and FlagInputEnabled only after the line has ended and two more seconds have
// passed. Until then a touch on a figure starts nothing, so the greeting is not cut short by a
// scene change.
void BuiltInScene12::BuildLogic() {
    RegisterVariable(*this, VarPhraseIndex, -1, Scope::Scene);
    // Minus one lies outside the codes 0 and 1 written by the two requests, so it matches no
    // destination until one of them has run.
    RegisterVariable(*this, VarLeaveDirection, -1, Scope::Scene);
    RegisterVariable(*this, SavedPictureId, 20, Scope::Scene);
    RegisterFlag(*this, FlagIdleEnabled, false, Scope::Scene);
    RegisterFlag(*this, S12FigureLeftIdle, false, Scope::Scene);
    RegisterFlag(*this, S12FigureRightIdle, false, Scope::Scene);
    RegisterFlag(*this, FlagInputEnabled, false, Scope::Scene);
    RegisterFlag(*this, FlagLeaveNow, false, Scope::Scene);
    RegisterFlag(*this, FlagSpareFlag, false, Scope::Scene);
    RegisterGlobalFlags(*this, {FlagHudReset, FlagIntroDone, FlagHubModeA, FlagHubModeB, FlagHudOptionA, FlagHudOptionB,
                                FlagBackRequested, FlagNextRequested, FlagHubRequested, FlagTalkRequested,
                                FlagMenuRequested, FlagHubMarker});
    // The start trigger saves this variable and SavedPictureId, so both need their values before
    // that trigger is added.
    RegisterVariable(*this, SavedChapterId, 20, Scope::Scene);

    // T1
    TriggerBuilder(*this, TriggerSceneStart, "", Runs::Once)
        .Do(AddScene(DocHudOverlay))
        .Do(SaveValue(SavedChapterId))
        .Do(HubModeFlags())
        .Do(On(FlagHudReset))
        .Do(SaveValue(SavedPictureId))
        .Do(PlaySong(EntityBackground, Song04))
        .Do({On(S12FigureLeftIdle), On(S12FigureRightIdle)})
        .Do({Frame(EntityMascot, AnimMascotHop, 0), Frame(S12FigureLeft, S12AnimLeft, 0),
             Frame(S12FigureRight, S12AnimRight, 0)})
        .Do(Wait(0.5))
        .Do(Ready())
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped | Resized))
        .Do(Say(EntityMascot, {SoundLineIntro04}, Awaited))
        .Do(Stop(EntityMascot))
        .Do(Wait(2))
        .Do({On(FlagIdleEnabled), On(FlagInputEnabled), On(FlagIntroDone)})
        .Add();
    // T2
    AddTalkTrigger(*this, {.hint = SoundLineHint04, .guard = FlagIdleEnabled});
    // T3
    AddMenuRequestTrigger(*this);
    // T4
    AddMascotHushTrigger(*this);
    // T5
    AddIdleLoop(*this, TriggerMascotIdleLoop, FlagIdleEnabled, {7});
    // T6, T7: each figure idles on its own beat.
    for (const auto& [name, guard, figure, animation, seconds] :
         {std::tuple{"s12FigureLeftIdleTrigger", S12FigureLeftIdle, S12FigureLeft, S12AnimLeft, 9.0},
          {"s12FigureRightIdleTrigger", S12FigureRightIdle, S12FigureRight, S12AnimRight, 7.0}}) {
        // The animation is not awaited, so the wait alone sets the rhythm: about 9 seconds for the
        // left figure and 7 for the right. Started together, they fall out of step and meet again
        // after about 63 seconds. The touch trigger lowers FlagIdleEnabled but not these guards,
        // so the figures keep moving while the guide speaks.
        TriggerBuilder(*this, name, SlotA, Runs::Repeat)
            .If(SlotA, FlagIs(guard))
            .Do(Play(figure, animation, 100, Resized))
            .Do(Wait(seconds))
            .Add();
    }
    // T8
    TriggerBuilder(*this, "s12FigureTouchTrigger", "condA & (condB || condC)", Runs::Once)
        .If(SlotA, FlagIs(FlagInputEnabled))
        .If(SlotB, PressOn(S12FigureRight))
        .If(SlotC, PressOn(S12FigureLeft))
        .Do({On(FlagHudReset), Off(FlagInputEnabled), Off(FlagIdleEnabled)})
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped | Resized))
        .Do(Say(EntityMascot, {SoundLineHint04}, Awaited))
        .Do(Start(KeyPicture13))
        .Add();
    // T9, T10: no hop here; the farewell leads on.
    for (const auto& [name, request, code] :
         {std::tuple{TriggerOnNextHub, FlagNextRequested, 0}, {TriggerOnBackHub, FlagBackRequested, 1}}) {
        // The code is set before FlagLeaveNow is raised, so the direction is known when leaving
        // begins. The codes must match the destinations given to AddLeaveTrigger: a next request
        // writes 0, paired with KeyPicture14, and a back request writes 1, paired with
        // KeyPicture10.
        TriggerBuilder(*this, name, "condA & condB", Runs::Once)
            .If(SlotA, FlagConsumed(request))
            .If(SlotB, FlagIs(FlagInputEnabled))
            .Do({On(FlagHudReset), Off(FlagInputEnabled), SetVar(VarLeaveDirection, code), On(FlagLeaveNow)})
            .Add();
    }
    // T11
    AddLeaveTrigger(*this, {.lines = {SoundLineBye2, SoundLineBye3, SoundLineBye1, SoundLineBye5},
                            .destinations = {{1, KeyPicture10}, {0, KeyPicture14}}});
}

}  // namespace iPelmar::Scenes
