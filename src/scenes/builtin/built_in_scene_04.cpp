/*
 * Builds a hub scene in which a mascot, a keeper and two critters idle, and a touch on any of the
 * last three leads on to another scene. The constructor applies the settings, adds the entities
 * and then the variables, flags and triggers, so what happens later is driven by those triggers.
 * Flags connect them: the start trigger plays the introduction and then enables idling and input,
 * and the touch trigger clears both before it speaks and jumps. A separate leave trigger says one
 * random farewell and starts a neighbouring picture according to VarLeaveDirection.
 */
#include "scenes/builtin/built_in_scene_04.h"

#include <string>

#include "scenes/builtin/builtin_scene_registry.h"
#include "scenes/builtin/scene_building.h"
#include "scenes/builtin/shared_names.h"

namespace iPelmar::Scenes {

using namespace Building;
using namespace Names;

namespace {
// Constructed during static initialisation, so the class is tied to KeyPicture04 without a call
// from any function here. The constructor passes the same key to the settings, and the two must
// stay equal.
const BuiltInSceneRegistration<BuiltInScene04> registration(KeyPicture04);

constexpr char CritterA[] = "critterA";
constexpr char CritterB[] = "critterB";
constexpr char KeeperSheet[] = "keeperAnimSheet";
constexpr char KeeperIdle[] = "keeperIdle";
constexpr char CritterASheet[] = "critterASheet";
constexpr char CritterAIdle[] = "critterAIdle";
constexpr char CritterBSheet[] = "critterBSheet";
constexpr char CritterBIdle[] = "critterBIdle";

// Each of these three flags guards one idle beat. The start trigger sets them and neither the
// touch nor the leave trigger clears them, so the keeper and the critters keep their beats through
// both speeches, while the mascot's loop depends on FlagIdleEnabled, which both triggers clear.
constexpr char FlagKeeperLoop[] = "keeperLoop";
constexpr char FlagCritterALoop[] = "critterALoop";
constexpr char FlagCritterBLoop[] = "critterBLoop";

// Every animated sprite of this scene adds its sheets in the option form, continue-offsets off.
SheetSource Restarting(const char* key) { return SheetSource(key, false); }

// A character's idle beat (repeat), condA = guard: play its idle 100 ms resize; wait. The wait does
// not wait for the animation, so the beat is the wait alone.
void AddCharacterBeat(Scene& scene, const char* name, const char* guard, const char* entity, const char* animation,
                      double seconds) {
    // The guard is the name of a flag that is tested while the scene runs, so the trigger can be
    // added here while the flag is still false.
    TriggerBuilder(scene, name, SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(guard))
        .Do(Play(entity, animation, 100, Resized))
        .Do(Wait(seconds))
        .Add();
}
}  // namespace

BuiltInScene04::BuiltInScene04(Screens::ScreenManager* manager) : Scene(manager) {
    Building::ApplyBuiltInSceneSettings(*this, KeyPicture04);
    BuildEntities();
    BuildLogic();
}

void BuiltInScene04::BuildEntities() {
    // The introduction, the hint and the four farewells spoken by the Say actions below are all in
    // this sound list, so extend it together with them.
    EntityBuilder::Drawable(*this, EntityMascot, 5, 3)
        .At(617, 460)
        .AnimSprite({Restarting(SheetMascotIdle), Restarting(SheetMascotTalk), Restarting(SheetMascotHop)})
        .Sound({SoundLineBye2, SoundLineBye3, SoundLineBye1, SoundLineBye5, SoundLineExtra, SoundLineHint04,
                SoundLineIntro04, SoundLineHintLong})
        .Interactive()
        .Add();
    // Repeats the mascot's position and draw order without a picture; if the mascot is moved, both
    // places have to change to stay aligned.
    EntityBuilder::Drawable(*this, EntityMascotSpot, 5, 3).At(617, 460).Add();
    // The keeper has a still picture as well as an idle sheet. The start trigger empties the still
    // picture and sets frame 0 of KeeperIdle, so that the two do not show at once.
    EntityBuilder::Drawable(*this, EntityGateKeeper, 3, 3)
        .At(436, 230)
        .Sprite(AtlasPropsA, {FrameKeeperPose})
        .AnimSprite({Restarting(KeeperSheet)})
        .Interactive()
        .Highlight()
        .Add();
    EntityBuilder::Drawable(*this, CritterA, 3, 3).At(640, 247).Interactive().AnimSprite({Restarting(CritterASheet)}).Add();
    EntityBuilder::Drawable(*this, CritterB, 3, 3).At(725, 235).Interactive().AnimSprite({Restarting(CritterBSheet)}).Add();
    EntityBuilder::Drawable(*this, EntityBackground, 1, 3)
        .At(0, 0)
        .Sprite(AtlasBackdrop04, {FrameBlankImage})
        .Song(Song04)
        .Add();
    // Draw order 6 puts the two side props in front of the mascot at 5 and the characters at 3.
    EntityBuilder::Drawable(*this, EntityPropLeft, 6, 3).At(0, 437).Sprite(AtlasPropsB, {FramePropLeftImage}).Add();
    EntityBuilder::Drawable(*this, EntityPropRight, 6, 3).At(815, 437).Sprite(AtlasPropsB, {FramePropRightImage}).Add();
    EntityBuilder::Drawable(*this, EntityPropLow, 3, 3).At(109, 581).Sprite(AtlasPropsA, {FramePropLowImage}).Add();
    EntityBuilder::Drawable(*this, EntityPropA, 2, 3).At(131, 443).Sprite(AtlasPropsC, {FramePropAImage}).Add();
    EntityBuilder::Drawable(*this, EntityPropB, 2, 3).At(211, 451).Sprite(AtlasPropsC, {FramePropBImage}).Add();
}

void BuiltInScene04::BuildLogic() {
    // The initial -1 matches none of the farewell tests. The leave trigger draws a number from 1
    // to 4 before testing it, so a 3 speaks SoundLineBye1 and skips the other lines.
    RegisterVariable(*this, VarPhraseIndex, -1, Scope::Scene);
    // After the farewell 1 starts KeyPicture06 and 0 starts KeyPicture02; the initial -1 starts
    // neither. The farewells are awaited, so the line is over before the picture changes.
    RegisterVariable(*this, VarLeaveDirection, -1, Scope::Scene);
    RegisterVariable(*this, SavedPictureId, 20, Scope::Scene);
    RegisterFlag(*this, FlagIdleEnabled, false, Scope::Scene);
    RegisterFlag(*this, FlagKeeperLoop, false, Scope::Scene);
    RegisterFlag(*this, FlagCritterALoop, false, Scope::Scene);
    RegisterFlag(*this, FlagCritterBLoop, false, Scope::Scene);
    // Stays false until the introduction has ended, so a touch during it cannot satisfy the gate
    // trigger, which needs this flag and any one of three presses.
    RegisterFlag(*this, FlagInputEnabled, false, Scope::Scene);
    RegisterFlag(*this, FlagLeaveNow, false, Scope::Scene);
    RegisterFlag(*this, FlagSpareFlag, false, Scope::Scene);
    RegisterGlobalFlags(*this, {FlagHudReset, FlagIntroDone, FlagHubModeA, FlagHubModeB, FlagHudOptionA,
                                FlagHudOptionB, FlagBackRequested, FlagNextRequested, FlagHubRequested,
                                FlagTalkRequested, FlagMenuRequested, FlagHubMarker});
    RegisterVariable(*this, SavedChapterId, 20, Scope::Scene);

    // T1: the three characters' beats start before the introduction.
    TriggerBuilder(*this, TriggerSceneStart, "", Runs::Once)
        .Do(AddScene(DocHudOverlay))
        .Do(SaveValue(SavedChapterId))
        .Do(HubModeFlags())
        .Do(On(FlagHudReset))
        .Do(SaveValue(SavedPictureId))
        .Do(PlaySong(EntityBackground, Song04))
        .Do(ImageEmpty(EntityGateKeeper))
        .Do(On(FlagKeeperLoop))
        .Do(On(FlagCritterALoop))
        .Do(On(FlagCritterBLoop))
        .Do(Frame(EntityMascot, AnimMascotHop, 0))
        .Do(Frame(EntityGateKeeper, KeeperIdle, 0))
        .Do(Wait(0.5))
        .Do(Ready())
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped | Resized))
        .Do(Say(EntityMascot, {SoundLineIntro04}, 6, Awaited))
        .Do(Stop(EntityMascot))
        .Do(Wait(2))
        .Do(On(FlagIdleEnabled))
        .Do(On(FlagInputEnabled))
        .Do(On(FlagIntroDone))
        .Add();
    // T2
    AddTalkTrigger(*this, {.hint = SoundLineHint04, .guard = FlagIdleEnabled, .duration = 4});
    // T3
    AddMenuRequestTrigger(*this);
    // T4
    AddMascotHushTrigger(*this);
    // T5
    AddIdleLoop(*this, TriggerMascotIdleLoop, FlagIdleEnabled, {7});
    // T6, T7, T8
    AddCharacterBeat(*this, "keeperIdleLoop", FlagKeeperLoop, EntityGateKeeper, KeeperIdle, 8);
    AddCharacterBeat(*this, "critterAIdleLoop", FlagCritterALoop, CritterA, CritterAIdle, 9);
    // The waits of 8, 9 and 7 seconds share no common factor, so by these numbers the three beats
    // coincide only every 504 seconds and the characters do not move in step.
    AddCharacterBeat(*this, "critterBIdleLoop", FlagCritterBLoop, CritterB, CritterBIdle, 7);
    // T9: any of the three characters leads to the gate.
    TriggerBuilder(*this, "onKeeperTouch", "condA & (condB || condC || condD)", Runs::Once)
        .If(SlotA, FlagIs(FlagInputEnabled))
        .If(SlotB, PressOn(EntityGateKeeper))
        .If(SlotC, PressOn(CritterA))
        .If(SlotD, PressOn(CritterB))
        .Do(On(FlagHudReset))
        .Do(Off(FlagInputEnabled))
        .Do(Off(FlagIdleEnabled))
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped | Resized))
        .Do(Say(EntityMascot, {SoundLineHint04}, 4, Awaited))
        .Do(GoTo(DocGateScene))
        .Add();
    // T10, T11
    AddNavigationTrigger(*this, {.name = TriggerOnNextHub, .request = FlagNextRequested, .code = 1});
    AddNavigationTrigger(*this, {.name = TriggerOnBackHub, .request = FlagBackRequested, .code = 0});
    // T12: the farewell lines carry their duration settings, which the frame's leave helper omits.
    TriggerBuilder(*this, TriggerOnLeave, SlotA, Runs::Once)
        .If(SlotA, FlagIs(FlagLeaveNow))
        .Do(Off(FlagIdleEnabled))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Resized))
        .Do(Random(VarPhraseIndex, 1, 4))
        .Do(When(Var(VarPhraseIndex, "==", 1), Say(EntityMascot, {SoundLineBye2}, 2, Awaited)))
        .Do(When(Var(VarPhraseIndex, "==", 2), Say(EntityMascot, {SoundLineBye3}, 3, Awaited)))
        .Do(When(Var(VarPhraseIndex, "==", 3), Say(EntityMascot, {SoundLineBye1}, 3, Awaited)))
        .Do(When(Var(VarPhraseIndex, "==", 4), Say(EntityMascot, {SoundLineBye5}, 3, Awaited)))
        .Do(When(Var(VarLeaveDirection, "==", 1), Start(KeyPicture06)))
        .Do(When(Var(VarLeaveDirection, "==", 0), Start(KeyPicture02)))
        .Add();
}

}  // namespace iPelmar::Scenes
