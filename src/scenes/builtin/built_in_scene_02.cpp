/*
 * Builds a hub scene whose start trigger welcomes the player, then opens idle play and input.
 * Control moves by flags: a touch on buddy runs its line, closes input and starts KeyPicture03,
 * while next and back requests start the neighbouring hubs directly. The leave trigger therefore
 * adds only a farewell, drawn from four lines. The entities are created first, then the variables
 * and flags, and last the triggers that work on both.
 */
#include "scenes/builtin/built_in_scene_02.h"

#include "scenes/builtin/builtin_scene_registry.h"
#include "scenes/builtin/scene_building.h"
#include "scenes/builtin/shared_names.h"

namespace iPelmar::Scenes {

using namespace Building;
using namespace Names;

namespace {
const BuiltInSceneRegistration<BuiltInScene02> registration(KeyPicture02);

constexpr char BuddyStills[] = "buddyStills02";
constexpr char BuddyPose[] = "buddyPose";
constexpr char BuddySheet[] = "buddyAnimSheet";
constexpr char BuddyTalk[] = "buddyTalk";
constexpr char BuddyLine[] = "buddyLine02";
}  // namespace

BuiltInScene02::BuiltInScene02(Screens::ScreenManager* manager) : Scene(manager) {
    Building::ApplyBuiltInSceneSettings(*this, KeyPicture02);
    BuildEntities();
    BuildLogic();
}

void BuiltInScene02::BuildEntities() {
    // The four farewells are the ones T9 chooses from, so a fifth has to be listed here and also
    // needs a wider draw and one more test in T9.
    EntityBuilder::Drawable(*this, EntityMascot, 3, 3)
        .At(413, 472)
        .AnimSprite({SheetMascotIdle, SheetMascotTalk, SheetMascotHop})
        .Sound({SoundLineBye1, SoundLineBye2, SoundLineBye3, SoundLineBye4, SoundLineWelcome, SoundLineGo,
                SoundLineSpare, SoundLineHint})
        .Interactive()
        .Add();
    // Shares the mascot's position of 413, 472 but has no picture or sound of its own; if the
    // mascot is moved, this must be moved too for the two to stay together.
    EntityBuilder::Drawable(*this, EntityMascotSpot, 3, 3).At(413, 472).Add();
    // T6 empties the BuddyPose still before it loops BuddyTalk, so the still picture does not stay
    // up behind the animation.
    EntityBuilder::Drawable(*this, EntityBuddy, 5, 3)
        .At(724, 332)
        .Highlight()
        .Sprite(BuddyStills, {BuddyPose})
        .AnimSprite({BuddySheet})
        .Sound({BuddyLine})
        .Interactive()
        .Add();
    EntityBuilder::Drawable(*this, EntityBackground, 1, 3)
        .At(0, 0)
        .Sprite(AtlasBackdrop, {FramePic0})
        .Song(Song02)
        .Add();
}

void BuiltInScene02::BuildLogic() {
    // T9 draws 1 to 4 into this, and the starting -1 matches none of its tests. A draw of 3 speaks
    // SoundLineBye3 and passes over the other three lines.
    RegisterVariable(*this, VarPhraseIndex, -1, Scope::Scene);
    // T9 does not test this: the destination comes from directKey in the navigation triggers and
    // not from a table of codes.
    RegisterVariable(*this, VarLeaveDirection, -1, Scope::Scene);
    // T1 saves this value along with SavedMenuPage and SavedChapterId on entry. No trigger written
    // out below changes them, so the starting values given here are what gets saved.
    RegisterVariable(*this, SavedPictureId, 10, Scope::Scene);
    // Global scope lets the 1 that T1 stores outlive this scene object. With scene scope the 0
    // would be back on each visit, and the welcome line and its pause would play again.
    RegisterVariable(*this, GlobalVarIntroPlayed, 0, Scope::Global);
    RegisterFlag(*this, FlagIdleEnabled, false, Scope::Scene);
    // T1 raises this only after the greeting, so touches on buddy before that do nothing. T6
    // lowers it before the mascot's own line and hop, which closes input for the rest of the way
    // out.
    RegisterFlag(*this, FlagInputEnabled, false, Scope::Scene);
    RegisterFlag(*this, FlagLeaveNow, false, Scope::Scene);
    RegisterFlag(*this, FlagSpareFlag, false, Scope::Scene);
    RegisterGlobalFlags(*this, {FlagHudReset, FlagIntroDone, FlagHubModeA, FlagHubModeB, FlagHudOptionA, FlagHudOptionB,
                           FlagBackRequested, FlagNextRequested, FlagHubMarker, FlagHubRequested, FlagTalkRequested,
                           FlagMenuRequested});
    RegisterVariable(*this, SavedMenuPage, 5, Scope::Scene);
    RegisterVariable(*this, SavedChapterId, 10, Scope::Scene);

    // T1: the welcome line and its pause play only on the first visit of the run.
    TriggerBuilder(*this, TriggerSceneStart, "", Runs::Once)
        .Do(AddScene(DocHudOverlay))
        .Do(SaveValue(SavedMenuPage))
        .Do(SaveValue(SavedChapterId))
        .Do(HubModeFlags())
        .Do(On(FlagHudReset))
        .Do(SaveValue(SavedPictureId))
        .Do(Frame(EntityMascot, AnimMascotHop, 0))
        .Do(PlaySong(EntityBackground, Song02))
        .Do(Wait(0.5))
        .Do(Ready())
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(When(Var(GlobalVarIntroPlayed, "==", 0), Play(EntityMascot, AnimMascotTalk, 100, Looped | Resized)))
        .Do(When(Var(GlobalVarIntroPlayed, "==", 0), Say(EntityMascot, {SoundLineWelcome}, 19, Awaited)))
        .Do(Stop(EntityMascot))
        .Do(When(Var(GlobalVarIntroPlayed, "==", 0), Wait(1)))
        .Do(SetVar(GlobalVarIntroPlayed, 1))
        .Do(Ready())
        .Do(On(FlagIdleEnabled))
        .Do(On(FlagInputEnabled))
        .Do(On(FlagIntroDone))
        .Add();
    // T2
    AddTalkTrigger(*this, {.hint = SoundLineHint, .guard = FlagIdleEnabled, .duration = 5});
    // T3
    AddMenuRequestTrigger(*this);
    // T4
    AddMascotHushTrigger(*this);
    // T5: the idle loop bears the flag's name.
    AddIdleLoop(*this, TriggerInputEnabledLoop, FlagIdleEnabled, {7});
    // T6: input closes only after buddy's line, so a navigation request during it still wins.
    TriggerBuilder(*this, "onBuddyTouch", "condA & condB", Runs::Once)
        .If(SlotA, FlagIs(FlagInputEnabled))
        .If(SlotB, PressOn(EntityBuddy))
        .Do(On(FlagHudReset))
        .Do(ImageEmpty(EntityBuddy))
        .Do(Play(EntityBuddy, BuddyTalk, 100, Looped | Resized))
        .Do(Say(EntityBuddy, {BuddyLine}, 1, Awaited))
        .Do(Off(FlagInputEnabled))
        .Do(Off(FlagIdleEnabled))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Resized))
        .Do(Say(EntityMascot, {SoundLineGo}, 2, Awaited))
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(Start(KeyPicture03))
        .Add();
    // T7, T8: the direct form starts the next hub itself.
    AddNavigationTrigger(*this, {.name = TriggerOnNextRequest, .request = FlagNextRequested, .code = 1,
                                 .directKey = KeyPicture04});
    // Back carries code 0 and starts KeyPicture01; next, above, carries 1 and starts KeyPicture04.
    // KeyPicture03 is in neither, as it is reached by touching buddy.
    AddNavigationTrigger(*this, {.name = TriggerOnBackRequest, .request = FlagBackRequested, .code = 0,
                                 .directKey = KeyPicture01});
    // T9: only the farewell line; the navigation trigger has already started the next hub.
    TriggerBuilder(*this, TriggerOnLeave, SlotA, Runs::Once)
        .If(SlotA, FlagIs(FlagLeaveNow))
        .Do(Off(FlagIdleEnabled))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Resized))
        .Do(Random(VarPhraseIndex, 1, 4))
        .Do(When(Var(VarPhraseIndex, "==", 1), Say(EntityMascot, {SoundLineBye1}, 3, Awaited)))
        .Do(When(Var(VarPhraseIndex, "==", 2), Say(EntityMascot, {SoundLineBye2}, 2, Awaited)))
        .Do(When(Var(VarPhraseIndex, "==", 3), Say(EntityMascot, {SoundLineBye3}, 3, Awaited)))
        .Do(When(Var(VarPhraseIndex, "==", 4), Say(EntityMascot, {SoundLineBye4}, 1, Awaited)))
        .Add();
}

}  // namespace iPelmar::Scenes
