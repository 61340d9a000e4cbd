/*
 * Builds a hub scene in which a mascot welcomes the player and a touch area over an animated
 * figure leads to KeyPicture11. The constructor applies the settings, places the entities and adds
 * the triggers. The start trigger saves the scene's values, plays the entrance and raises the idle
 * and input flags last. The welcome depends on a global variable, so it is said only while that
 * variable is still 0. Next and back requests go through navigation triggers that carry their own
 * target keys.
 */
#include "scenes/builtin/built_in_scene_10.h"

#include "scenes/builtin/builtin_scene_registry.h"
#include "scenes/builtin/scene_building.h"
#include "scenes/builtin/shared_names.h"

namespace iPelmar::Scenes {

using namespace Building;
using namespace Names;

namespace {
const BuiltInSceneRegistration<BuiltInScene10> registration(KeyPicture10);

constexpr char S10Figure[] = "sharedEntity03";
constexpr char S10TouchArea[] = "s10TouchArea";
}  // namespace

BuiltInScene10::BuiltInScene10(Screens::ScreenManager* manager) : Scene(manager) {
    Building::ApplyBuiltInSceneSettings(*this, KeyPicture10);
    BuildEntities();
    BuildLogic();
}

void BuiltInScene10::BuildEntities() {
    EntityBuilder::Drawable(*this, EntityMascot, 3, 3)
        .At(413, 472)
        .AnimSprite({SheetMascotIdle, SheetMascotTalk, SheetMascotHop})
        .Sound({SoundLineBye1, SoundLineBye2, SoundLineBye3, SoundLineBye4, SoundLineWelcome, SoundLineSpare,
                SoundLineGo, SoundLineHint})
        .Interactive()
        .Add();
    EntityBuilder::Drawable(*this, EntityMascotSpot, 3, 3).At(413, 472).Add();
    // The figure shares its position with S10TouchArea, and T6 listens to the area and not to the
    // figure. Whoever moves one has to move the other.
    EntityBuilder::Drawable(*this, S10Figure, 6, 3)
        .Highlight()
        .Interactive()
        .At(201, 109)
        .AnimSprite({"s10Sheet01"})
        .Sound({"s10Sound01", "s10Sound02"})
        .Add();
    // A plain entity without image or sound that only supplies the 80 by 134 surface for the press
    // in T6.
    EntityBuilder::Plain(*this, S10TouchArea, 3).At(201, 109).Size(80, 134).Interactive().Add();
    EntityBuilder::Drawable(*this, EntityBackground, 1, 3)
        .At(0, 0)
        .Sprite(AtlasBackdrop, {FramePic0})
        .Song(Song02)
        .Add();
    EntityBuilder::Drawable(*this, "s10Picture", 1, 3).At(165, 219).Sprite("s10Atlas01", {"s10Image01"}).Add();
}

// Registers the scene's values before the triggers that read them. In T6 both spoken lines are
// awaited, so the figure's sound and then the mascot's line end before KeyPicture11 starts.
void BuiltInScene10::BuildLogic() {
    RegisterVariable(*this, VarPhraseIndex, -1, Scope::Scene);
    RegisterVariable(*this, VarLeaveDirection, -1, Scope::Scene);
    RegisterVariable(*this, SavedPictureId, 10, Scope::Scene);
    // While this is 0, T1 plays the talk animation, the welcome and a short wait; at 1 the mascot
    // just hops in. T1 sets it to 1 after the last of these tests, since an earlier change would
    // cut off the rest of the welcome.
    RegisterVariable(*this, GlobalVarIntroPlayed, 0, Scope::Global);
    // Guards the hint in T2 and also the idle loop in T5, although that trigger's name speaks of
    // input.
    RegisterFlag(*this, FlagIdleEnabled, false, Scope::Scene);
    // Raised by T1 after the entrance, so a press on the touch area during the welcome does not
    // start T6.
    RegisterFlag(*this, FlagInputEnabled, false, Scope::Scene);
    RegisterFlag(*this, FlagLeaveNow, false, Scope::Scene);
    RegisterFlag(*this, FlagSpareFlag, false, Scope::Scene);
    RegisterGlobalFlags(*this, {FlagHudReset, FlagIntroDone, FlagHubModeA, FlagHubModeB, FlagHudOptionA, FlagHudOptionB,
                           FlagBackRequested, FlagNextRequested, FlagHubMarker, FlagHubRequested, FlagTalkRequested,
                           FlagMenuRequested});
    // Registering gives the variable its value, and the SaveValue actions in T1 then save it. Both
    // steps are needed for each saved value.
    RegisterVariable(*this, SavedMenuPage, 5, Scope::Scene);
    RegisterVariable(*this, SavedChapterId, 10, Scope::Scene);

    // T1
    TriggerBuilder(*this, TriggerSceneStart, "", Runs::Once)
        .Do(AddScene(DocHudOverlay))
        .Do(SaveValue(SavedMenuPage))
        .Do(SaveValue(SavedChapterId))
        .Do(HubModeFlags())
        .Do(On(FlagHudReset))
        .Do(SaveValue(SavedPictureId))
        .Do(Say(S10Figure, {"s10Sound01"}))
        .Do(Frame(EntityMascot, AnimMascotHop, 0))
        .Do(Play(S10Figure, "s10Anim01", 100, Looped | Resized))
        .Do(PlaySong(EntityBackground, Song02))
        .Do(Wait(0.5))
        .Do(Ready())
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(When(Var(GlobalVarIntroPlayed, "==", 0), Play(EntityMascot, AnimMascotTalk, 100, Looped | Resized)))
        .Do(When(Var(GlobalVarIntroPlayed, "==", 0), Say(EntityMascot, {SoundLineWelcome}, Awaited)))
        .Do(Stop(EntityMascot))
        .Do(When(Var(GlobalVarIntroPlayed, "==", 0), Wait(1)))
        .Do(SetVar(GlobalVarIntroPlayed, 1))
        .Do(On(FlagIdleEnabled))
        .Do(On(FlagInputEnabled))
        .Do(On(FlagIntroDone))
        .Add();
    // T2
    AddTalkTrigger(*this, {.hint = SoundLineHint, .guard = FlagIdleEnabled});
    // T3
    AddMenuRequestTrigger(*this);
    // T4
    AddMascotHushTrigger(*this);
    // T5
    AddIdleLoop(*this, TriggerInputEnabledLoop, FlagIdleEnabled, {7});
    // T6
    TriggerBuilder(*this, "s10TouchAreaTrigger", "condA & condB", Runs::Once)
        .If(SlotA, FlagIs(FlagInputEnabled))
        .If(SlotB, PressOn(S10TouchArea))
        .Do(On(FlagHudReset))
        .Do(Say(S10Figure, {"s10Sound02"}, Awaited))
        .Do(Off(FlagInputEnabled))
        .Do(Off(FlagIdleEnabled))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Resized))
        .Do(Say(EntityMascot, {SoundLineGo}, Awaited))
        .Do(Start(KeyPicture11))
        .Add();
    // T7, T8
    AddNavigationTrigger(*this, {.name = TriggerOnNextRequest, .request = FlagNextRequested, .code = 1,
                                 .directKey = KeyPicture12});
    // Back leads to KeyPicture09 with code 0, next to KeyPicture12 with code 1. The targets are
    // given here, which is why the leave trigger below gets an empty destination list.
    AddNavigationTrigger(*this, {.name = TriggerOnBackRequest, .request = FlagBackRequested, .code = 0,
                                 .directKey = KeyPicture09});
    // T9
    AddLeaveTrigger(*this, {.lines = {SoundLineBye1, SoundLineBye2, SoundLineBye3, SoundLineBye4}, .destinations = {}});
}

}  // namespace iPelmar::Scenes
