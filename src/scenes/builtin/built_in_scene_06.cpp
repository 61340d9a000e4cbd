/*
 * Puts together a hub scene from entities and triggers while the scene object is constructed;
 * afterwards the triggers do the work, driven by shared flags and variables. The start trigger
 * dresses the stage, speaks the introduction and only then raises inputEnabled and idleEnabled,
 * which opens the two ways to the games. From there a touch on the keeper or the doorway starts a
 * game directly, while a next or back request leads to the leave trigger, which says a random
 * farewell and chooses the target by leaveDirection. The idle animations run beside this, each
 * behind a loop flag of its own.
 */
#include "scenes/builtin/built_in_scene_06.h"

#include "scenes/builtin/builtin_scene_registry.h"
#include "scenes/builtin/scene_building.h"
#include "scenes/builtin/shared_names.h"

namespace iPelmar::Scenes {

using namespace Building;
using namespace Names;

namespace {
// The constructor of this object ties the class to its key during static initialization. No other
// code here refers to it, yet removing it would drop that tie.
const BuiltInSceneRegistration<BuiltInScene06> registration(KeyPicture06);

constexpr char CritterC[] = "critterC";
constexpr char PropTop[] = "propTop";
constexpr char PictureFrame[] = "pictureFrame";

// Each character's sheet is both its still picture's atlas and its (first) animated sheet, so
// the still frames are whole numbers.
constexpr char KeeperSheet[] = "keeperSheet06";
constexpr char KeeperIdle[] = "keeperIdle06";
constexpr char CritterSheet[] = "critterCSheet";
constexpr char CritterWalk[] = "critterCWalk";
constexpr char DoorwaySheet[] = "doorwaySheet";
constexpr char DoorwayIdle[] = "doorwayIdle";
constexpr char FrameSheet[] = "frameSheet";

constexpr char SoundLineGoDoorway[] = "lineGoDoorway";
constexpr char SoundLineGoKeeper[] = "lineGoKeeper";
constexpr char SoundLineIntro06[] = "lineIntro06";

constexpr char VarFrameChoice[] = "frameChoice";
constexpr char VarDoorPick[] = "doorPick";
constexpr char FlagKeeperLoop[] = "keeperLoop";
constexpr char FlagCritterLoop[] = "critterCLoop";
constexpr char FlagDoorwayLoop[] = "doorwayLoop";

// The index is the value of frameChoice, 0 to 7. A ninth picture would also need a higher upper
// bound in the Random step, one more pass of the loop in BuildLogic and an entry in the picture
// frame's sprite list.
constexpr const char* FramePictures[] = {FramePic0, FramePic1, FramePic2, FramePic3,
                                         FramePic4, FramePic5, FramePic6, FramePic7};

// A touch on a character that leads to its game (once), condA & condB: condA = inputEnabled,
// condB = press on the character; the guide says the game's line and hops away.
void AddGameWay(Scene& scene, const char* name, const char* character, const char* line, const char* key) {
    // Both game ways test inputEnabled, so switching it off in the first steps also shuts the
    // other way: a touch on the doorway while the keeper's line is spoken starts nothing. The line
    // and the hop are awaited, which holds back Start until the guide has finished. The talk
    // animation is looped and not awaited, so it runs alongside the line.
    TriggerBuilder(scene, name, "condA & condB", Runs::Once)
        .If(SlotA, FlagIs(FlagInputEnabled))
        .If(SlotB, PressOn(character))
        .Do(On(FlagHudReset))
        .Do(Off(FlagInputEnabled))
        .Do(Off(FlagIdleEnabled))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped | Resized))
        .Do(Say(EntityMascot, {line}, 4, Awaited))
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(Start(key))
        .Add();
}
}  // namespace

// Triggers address entities by name, so a name used in BuildLogic has to match one added in
// BuildEntities; the compiler does not notice a mismatch.
BuiltInScene06::BuiltInScene06(Screens::ScreenManager* manager) : Scene(manager) {
    Building::ApplyBuiltInSceneSettings(*this, KeyPicture06);
    BuildEntities();
    BuildLogic();
}

void BuiltInScene06::BuildEntities() {
    // The sound list covers what the guide says in this scene: the introduction, the long hint,
    // two game lines and four farewells.
    EntityBuilder::Drawable(*this, EntityMascot, 5, 3)
        .At(455, 478)
        .AnimSprite({SheetMascotIdle, SheetMascotTalk, SheetMascotHop})
        .Sound({SoundLineBye2, SoundLineBye3, SoundLineBye1, SoundLineHintLong, SoundLineBye5, SoundLineGoDoorway,
                SoundLineGoKeeper, SoundLineIntro06})
        .Interactive()
        .Add();
    EntityBuilder::Drawable(*this, EntityMascotSpot, 5, 3).At(455, 478).Add();
    // Interactive is needed for the press condition in onKeeperTouch. The critter further down
    // goes without it, because no trigger waits for a press on it.
    EntityBuilder::Drawable(*this, EntityGateKeeper, 3, 3)
        .At(211, 284)
        .Sprite(KeeperSheet, {FramePic11})
        .AnimSprite({KeeperSheet})
        .Interactive()
        .Highlight()
        .Add();
    // This position serves the still picture only. The first round of critterCIdleLoop empties the
    // picture and moves the critter to 155, 385, where the walk is played in later rounds as well.
    EntityBuilder::Drawable(*this, CritterC, 4, 3)
        .At(150, 355)
        .Sprite(CritterSheet, {FramePic12})
        .AnimSprite({CritterSheet, "critterCSheetB", "critterCSheetC"})
        .Add();
    EntityBuilder::Drawable(*this, EntityDoorway, 3, 3)
        .At(753, 367)
        .Sprite(DoorwaySheet, {FramePic13})
        .AnimSprite({DoorwaySheet})
        .Interactive()
        .Highlight()
        .Add();
    EntityBuilder::Drawable(*this, EntityBackground, 1, 3)
        .At(0, 0)
        .Sprite("backdropSheet06", {FrameBlankImage})
        .Song("song06")
        .Add();
    EntityBuilder::Drawable(*this, PropTop, 6, 3).At(0, 150).Sprite("propTopSheet", {"propTopImage"}).Add();
    EntityBuilder::Drawable(*this, PictureFrame, 3, 3)
        .At(45, 376)
        .Sprite(FrameSheet, {FramePic0, FramePic1, FramePic2, FramePic3, FramePic4, FramePic5, FramePic6, FramePic7})
        .Add();
}

void BuiltInScene06::BuildLogic() {
    // The start value -1 lies outside each range tested below (frameChoice 0 to 7, doorPick 1 to
    // 3, phraseIndex 1 to 4, leaveDirection 0 or 1), so a variable that has not been set yet
    // matches no case.
    for (const char* name : {VarPhraseIndex, VarLeaveDirection, VarFrameChoice, "spareValue06", VarDoorPick})
        RegisterVariable(*this, name, -1, Scope::Scene);
    // All start false, which keeps the idle loops and the game ways shut until the start trigger
    // raises their flags.
    for (const char* name : {FlagIdleEnabled, FlagKeeperLoop, FlagCritterLoop, "spareFlag06a", "spareFlag06b",
                             FlagDoorwayLoop, FlagInputEnabled, FlagLeaveNow, FlagSpareFlag})
        RegisterFlag(*this, name, false, Scope::Scene);
    RegisterGlobalFlags(*this, {FlagHudReset, FlagIntroDone, FlagHubModeA, FlagHubModeB, FlagHudOptionA,
                                FlagHudOptionB, FlagBackRequested, FlagNextRequested, FlagHubRequested,
                                FlagTalkRequested, FlagMenuRequested, FlagHubMarker});
    RegisterVariable(*this, SavedChapterId, 30, Scope::Scene);

    // T1: the wall frame's picture is drawn once a visit; the characters' loops start before the
    // introduction. The last wait only keeps the trigger running.
    TriggerBuilder start(*this, TriggerSceneStart, "", Runs::Once);
    // The order matters: the pictures and first animation frames are set before Ready, and the
    // input and idle flags follow the awaited introduction, so a touch during the introduction
    // opens no game.
    start.Do(AddScene(DocHudOverlay))
        .Do(SaveValue(SavedChapterId))
        .Do(HubModeFlags())
        .Do(On(FlagHudReset))
        .Do(PlaySong(EntityBackground, "song06"))
        .Do(Random(VarFrameChoice, 0, 7));
    // Exactly one of the eight steps takes effect, since frameChoice does not change between them.
    // A draw of 5 fails the tests for 0 to 4, sets FramePic5 and fails the last two.
    for (int k = 0; k < 8; ++k) start.Do(When(Var(VarFrameChoice, "==", k), Image(PictureFrame, FramePictures[k])));
    start.Do(Image(EntityGateKeeper, FramePic11))
        .Do(Image(CritterC, FramePic12))
        .Do(Image(EntityDoorway, FramePic13))
        .Do(On(FlagKeeperLoop))
        .Do(On(FlagCritterLoop))
        .Do(On(FlagDoorwayLoop))
        .Do(Frame(EntityMascot, AnimMascotHop, 0))
        .Do(Frame(CritterC, CritterWalk, 0))
        .Do(Frame(EntityDoorway, DoorwayIdle, 0))
        .Do(Frame(EntityGateKeeper, KeeperIdle, 0))
        .Do(Wait(0.5))
        .Do(Ready())
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(Play(EntityMascot, AnimMascotTalk, 65, Looped | Resized))
        .Do(Say(EntityMascot, {SoundLineIntro06}, 3, Awaited))
        .Do(Stop(EntityMascot))
        .Do(On(FlagInputEnabled))
        .Do(On(FlagIdleEnabled))
        .Do(On(FlagIntroDone))
        .Do(Wait(7, 10))
        .Add();
    // T2
    AddIdleLoop(*this, TriggerMascotIdleLoop, FlagIdleEnabled, {6, 8});
    // T3: the keeper gets its still picture back after each animation.
    TriggerBuilder(*this, "keeperIdleLoop", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(FlagKeeperLoop))
        .Do(ImageEmpty(EntityGateKeeper))
        .Do(Play(EntityGateKeeper, KeeperIdle, 100, Resized | Awaited))
        .Do(Image(EntityGateKeeper, FramePic11))
        .Do(Wait(5, 10))
        .Add();
    // T4
    TriggerBuilder(*this, "critterCIdleLoop", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(FlagCritterLoop))
        .Do(ImageEmpty(CritterC))
        .Do(MoveTo(CritterC, 155, 385))
        .Do(Play(CritterC, CritterWalk, 100, Resized | Awaited))
        .Do(Wait(3, 7))
        .Add();
    // T5
    TriggerBuilder doorway(*this, "doorwayIdleLoop", SlotA, Runs::Repeat);
    // The draw belongs to the trigger's body, so each round gets a fresh doorPick.
    doorway.If(SlotA, FlagIs(FlagDoorwayLoop)).Do(Random(VarDoorPick, 1, 3));
    for (int k = 1; k <= 3; ++k) {
        // Each value guards the same pair of steps, so one blink is played per round: with
        // doorPick 2 the passes for 1 and 3 do nothing. Unlike the keeper's loop, no step here
        // puts the still picture back after the animation.
        doorway.Do(When(Var(VarDoorPick, "==", k), ImageEmpty(EntityDoorway)))
            .Do(When(Var(VarDoorPick, "==", k), Play(EntityDoorway, DoorwayIdle, 100, Resized | Awaited)));
    }
    doorway.Do(Wait(5, 10)).Add();
    // T6
    AddTalkTrigger(*this, {.hint = SoundLineHintLong, .guard = FlagIdleEnabled, .duration = 14});
    // T7
    AddMenuRequestTrigger(*this);
    // T8
    AddMascotHushTrigger(*this);
    // T9, T10
    AddGameWay(*this, "onKeeperTouch", EntityGateKeeper, SoundLineGoKeeper, KeyPicture08);
    // Each way passes its own trigger name, character, line and target; the shared input flag is
    // what makes them exclude each other.
    AddGameWay(*this, "onDoorwayTouch", EntityDoorway, SoundLineGoDoorway, KeyPicture07);
    // T11, T12
    AddNavigationTrigger(*this, {.name = TriggerOnNextHub, .request = FlagNextRequested, .code = 1});
    // The codes correspond to the leaveDirection values tested in the leave trigger: 1 starts
    // KeyPicture01, 0 starts KeyPicture04. Changing a code here means changing the test there.
    AddNavigationTrigger(*this, {.name = TriggerOnBackHub, .request = FlagBackRequested, .code = 0});
    // T13: the farewell lines carry their duration settings, which the frame's leave helper omits.
    TriggerBuilder(*this, TriggerOnLeave, SlotA, Runs::Once)
        .If(SlotA, FlagIs(FlagLeaveNow))
        .Do(Off(FlagIdleEnabled))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Resized))
        .Do(Random(VarPhraseIndex, 1, 4))
        .Do(When(Var(VarPhraseIndex, "==", 1), Say(EntityMascot, {SoundLineBye2}, 2, Awaited)))
        .Do(When(Var(VarPhraseIndex, "==", 2), Say(EntityMascot, {SoundLineBye3}, 3, Awaited)))
        .Do(When(Var(VarPhraseIndex, "==", 3), Say(EntityMascot, {SoundLineBye1}, 3, Awaited)))
        .Do(When(Var(VarPhraseIndex, "==", 4), Say(EntityMascot, {SoundLineBye5}, 3, Awaited)))
        .Do(When(Var(VarLeaveDirection, "==", 1), Start(KeyPicture01)))
        .Do(When(Var(VarLeaveDirection, "==", 0), Start(KeyPicture04)))
        .Add();
}

}  // namespace iPelmar::Scenes
