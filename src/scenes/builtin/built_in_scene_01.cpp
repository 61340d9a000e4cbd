/*
 * Builds one hub scene: the constructor applies the shared settings, creates the entities, then
 * registers the variables, flags and triggers that work on them. The triggers hand over through
 * flags: the start trigger greets, opens input and, after a pause, raises the idle flag that lets
 * the chatter run. A touch on buddy leads to a scene document, while a next or back request stores
 * a code and raises FlagLeaveNow for the leave trigger. The touch and both requests close input
 * before their awaited actions, so that one exit does not start on top of another.
 */
#include "scenes/builtin/built_in_scene_01.h"

#include <utility>

#include "scenes/builtin/builtin_scene_registry.h"
#include "scenes/builtin/scene_building.h"
#include "scenes/builtin/shared_names.h"
#include "triggers/switch_mode.h"

namespace iPelmar::Scenes {

using namespace Building;
using namespace Names;
using Triggers::SwitchMode;

namespace {
// Constructed during static initialisation, so the class is paired with its key without a call
// from the scene itself. The constructor passes the same key to the settings, so change both
// together.
const BuiltInSceneRegistration<BuiltInScene01> registration(KeyPicture01);

// Entities of this scene only.
constexpr char EndPicture[] = "s01EndPicture";
constexpr char Figure[] = "sharedEntity26";
constexpr char Strip[] = "sharedEntity25";
constexpr char SoundHolder[] = "s01SoundHolder";

// buddy's still, its end picture and its one-time animation.
constexpr char BuddyStill[] = "s01Image01";
constexpr char BuddyEndImage[] = "s01Image02";
constexpr char BuddySheet[] = "s01Sheet01";
constexpr char BuddyOnce[] = "s01Anim01";
constexpr char FigureStill[] = "sharedImage22";

// The guide's own lines in this scene.
constexpr char LineGreeting[] = "sharedSound32";
constexpr char LineGo[] = "sharedSound33";

// Scene flags and variables of this scene only.
constexpr char VarChatterDraw[] = "sharedVar08";
constexpr char VarFigureDraw[] = "sharedVar18";
// T1 raises this flag and leaves FlagFigureRest down, so of the two states given to AddFigureLoop
// the loop is the one set at the start.
constexpr char FlagFigureLoop[] = "sharedFlag15";
constexpr char FlagFigureRest[] = "sharedFlag20";
// Holds the one-time animation to a single run: T6 is Runs::Repeat, but it lowers this flag at its
// end, and only T1, which runs once, raises it.
constexpr char FlagBuddyPending[] = "s01FigurePending";

// Destination codes of this scene (they differ from the other hubs').
constexpr int CodeNext = 10;
// Both codes differ from the -1 that VarLeaveDirection starts with. T12 pairs 10 with KeyPicture02
// and 30 with KeyPicture06.
constexpr int CodeBack = 30;

// The forward and back triggers: this scene also hushes the chatter before it hops away.
void AddHubWayOut(Scene& scene, const char* name, const char* request, int code) {
    // Input closes before the awaited hop, so a second request or a touch on buddy during it finds
    // its input condition false. The code is stored before FlagLeaveNow goes up, because the leave
    // trigger picks its destination by that code: a next request stores 10 and leads to
    // KeyPicture02.
    TriggerBuilder(scene, name, "condA & condB", Runs::Once)
        .If(SlotA, FlagConsumed(request))
        .If(SlotB, FlagIs(FlagInputEnabled))
        .Do(Off(FlagIdleEnabled))
        .Do(TriggerState(TriggerIdleChatter, SwitchMode::Off))
        .Do(On(FlagHudReset))
        .Do(Off(FlagInputEnabled))
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(SetVar(VarLeaveDirection, code))
        .Do(On(FlagLeaveNow))
        .Add();
}
}  // namespace

BuiltInScene01::BuiltInScene01(Screens::ScreenManager* manager) : Scene(manager) {
    Building::ApplyBuiltInSceneSettings(*this, KeyPicture01);
    BuildEntities();
    BuildLogic();
}

void BuiltInScene01::BuildEntities() {
    // The sound list holds every line that BuildLogic gives the mascot, farewells and hint
    // included; a line added to a trigger belongs here too.
    EntityBuilder::Drawable(*this, EntityMascot, 5, 3)
        .At(300, 357)
        .AnimSprite({SheetMascotHop, SheetMascotIdle, SheetMascotTalk})
        .Sound({"sharedSound27", "sharedSound31", SoundLineBye2, SoundLineBye3, SoundLineBye1, SoundLineBye5,
                LineGreeting, "sharedSound34", LineGo, SoundLineHintLong, "sharedSound22", "sharedSound23",
                "sharedSound24", "sharedSound25", "sharedSound26"})
        .Interactive()
        .Add();
    // BuddyStill shows until T6 empties it and plays BuddyOnce. T9 listens for a press on this
    // entity and not on EndPicture, so it stays the touch target after it is hidden.
    EntityBuilder::Drawable(*this, EntityBuddy, 3, 3)
        .At(218, 535)
        .Sprite(AtlasShared06, {BuddyStill})
        .AnimSprite({BuddySheet})
        .Sound({"s01Sound01", "s01Sound02", "s01Sound03"})
        .Interactive()
        .Highlight()
        .Add();
    // Stands 9 to the left of buddy and 3 above it (209, 532 against 218, 535). T1 empties its
    // picture and T6 fills it once the animation is over, so moving buddy means moving this as
    // well.
    EntityBuilder::Drawable(*this, EndPicture, 3, 3).At(209, 532).Sprite(AtlasShared06, {BuddyEndImage}).Add();
    EntityBuilder::Drawable(*this, Figure, 6, 3)
        .At(661, 512)
        .Sprite(AtlasShared06, {FigureStill})
        .AnimSprite({SheetSharedAnim05, SheetSharedAnim06, SheetSharedAnim07})
        .Sound({"sharedSound35", "sharedSound36", "sharedSound37", "sharedSound38"})
        .Interactive()
        .Add();
    // The song belongs to this entity, which is why T1's PlaySong names EntityBackground together
    // with the SongShared03 listed here.
    EntityBuilder::Drawable(*this, EntityBackground, 1, 3)
        .At(0, 0)
        .Sprite(AtlasShared07, {FrameBlankImage})
        .Sound({"sharedSound39"})
        .Song(SongShared03)
        .Add();
    // This picture and the five after it are named by no trigger in BuildLogic; what they show is
    // settled here.
    EntityBuilder::Drawable(*this, Strip, 6, 3).At(0, 541).Sprite(AtlasShared08, {"sharedImage23"}).Add();
    EntityBuilder::Drawable(*this, "sharedEntity27", 5, 3).At(790, 405).Sprite(AtlasShared06, {"sharedImage24"}).Add();
    EntityBuilder::Drawable(*this, "sharedEntity28", 5, 3).At(955, 456).Sprite(AtlasShared06, {"sharedImage25"}).Add();
    EntityBuilder::Drawable(*this, "sharedEntity29", 5, 3).At(831, 573).Sprite(AtlasShared06, {"sharedImage26"}).Add();
    EntityBuilder::Drawable(*this, "sharedEntity30", 5, 3).At(482, 462).Sprite(AtlasShared06, {"sharedImage27"}).Add();
    EntityBuilder::Drawable(*this, "sharedEntity31", 5, 3).At(875, 598).Sprite(AtlasShared06, {"sharedImage28"}).Add();
    EntityBuilder::Drawable(*this, SoundHolder, 1, 3)
        .At(0, 0)
        .Sound({"sharedSound40", "sharedSound41", "sharedSound42", "sharedSound43"})
        .Add();
}

void BuiltInScene01::BuildLogic() {
    // -1 lies outside the values tested later: the chatter compares its draw with 2 to 5 and the
    // leave codes are 10 and 30, so nothing matches before a draw or a request.
    for (const char* name : {VarPhraseIndex, VarLeaveDirection, VarChatterDraw, "sharedVar17", VarFigureDraw,
                             "sharedVar19", "sharedVar20", "sharedVar21", "sharedVar22"})
        RegisterVariable(*this, name, -1, Scope::Scene);
    // All start false, which keeps T5, T6, T9 and both ways out waiting for T1. T1 raises
    // FlagInputEnabled before its Wait(2, 5) and FlagIdleEnabled after it, so the player can act
    // before the chatter begins.
    for (const char* name : {FlagIdleEnabled, "sharedFlag14", FlagFigureLoop, "sharedFlag16", "sharedFlag17",
                             "sharedFlag18", "sharedFlag19", FlagFigureRest, "sharedFlag21", "sharedFlag22",
                             "sharedFlag23", "sharedFlag24", FlagBuddyPending, FlagInputEnabled, FlagLeaveNow})
        RegisterFlag(*this, name, false, Scope::Scene);
    RegisterGlobalFlags(*this, {FlagHudReset, FlagIntroDone, FlagHubModeA, FlagHubModeB, FlagHudOptionA, FlagHudOptionB,
                           FlagBackRequested, FlagNextRequested, FlagHubRequested, FlagTalkRequested,
                           FlagMenuRequested, FlagHubMarker});
    RegisterVariable(*this, SavedChapterId, 50, Scope::Scene);

    // T1
    TriggerBuilder(*this, TriggerSceneStart, "", Runs::Once)
        .Do(AddScene(DocHudOverlay))
        .Do(SaveValue(SavedChapterId))
        .Do(HubModeFlags())
        .Do(On(FlagHudReset))
        .Do(PlaySong(EntityBackground, SongShared03))
        .Do(ImageEmpty(EndPicture))
        .Do(Image(Figure, FigureStill))
        .Do(Image(EntityBuddy, BuddyStill))
        .Do(On(FlagFigureLoop))
        .Do(On("sharedFlag16"))
        .Do(On("sharedFlag17"))
        .Do(On("sharedFlag18"))
        .Do(On("sharedFlag19"))
        .Do(On(FlagBuddyPending))
        .Do(Frame(EntityMascot, AnimMascotHop, 0))
        .Do(Wait(0.5))
        .Do(Ready())
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(Play(EntityMascot, AnimMascotTalk, 65, Looped | Resized))
        .Do(Say(EntityMascot, {LineGreeting}, Awaited))
        .Do(Stop(EntityMascot))
        .Do(On(FlagIntroDone))
        .Do(On(FlagInputEnabled))
        .Do(Wait(2, 5))
        .Do(On(FlagIdleEnabled))
        .Add();
    // T2
    AddTalkTrigger(*this, {.hint = SoundLineHintLong, .guard = FlagIdleEnabled});
    // T3
    AddMenuRequestTrigger(*this);
    // T4
    AddMascotHushTrigger(*this);
    // T5: one of three remarks (draws 2 to 4), the idle (5) or nothing (6, 7), then a long pause.
    TriggerBuilder chatter(*this, TriggerIdleChatter, SlotA, Runs::Repeat);
    // One draw is stored and tested by every step below, so at most one branch acts; a new draw
    // per step could pair one remark with the actions of another.
    chatter.If(SlotA, FlagIs(FlagIdleEnabled)).Do(Random(VarChatterDraw, 2, 7));
    for (const auto& [draw, line] : {std::pair{2, "sharedSound23"}, std::pair{3, "sharedSound24"},
                                     std::pair{4, "sharedSound25"}}) {
        // Each When wraps a single action, so the test is repeated. A draw of 3 passes over the
        // steps for 2, loops the talk animation, waits for sharedSound24 to end and stops the
        // loop, then passes over the steps for 4.
        chatter.Do(When(Var(VarChatterDraw, "==", draw), Play(EntityMascot, AnimMascotTalk, 65, Looped | Resized)))
            .Do(When(Var(VarChatterDraw, "==", draw), Say(EntityMascot, {line}, Awaited)))
            .Do(When(Var(VarChatterDraw, "==", draw), Stop(EntityMascot)));
    }
    // The wait has no condition, so it follows every draw and spaces it from the next; after a 6
    // or 7 it is the only thing that happens.
    chatter.Do(When(Var(VarChatterDraw, "==", 5), Play(EntityMascot, AnimMascotIdle, 100, Resized)))
        .Do(Wait(15, 20))
        .Add();
    // T6: buddy's one-time animation. Hidden, buddy keeps its touch area, so a touch at its place
    // still leads away.
    TriggerBuilder(*this, "s01FigureAnimation", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(FlagBuddyPending))
        .Do(Wait(7, 15))
        .Do(ImageEmpty(EntityBuddy))
        .Do(Play(EntityBuddy, BuddyOnce, 100, Resized | Awaited))
        .Do(Stop(EntityBuddy))
        .Do(Image(EndPicture, BuddyEndImage))
        .Do(Hide(EntityBuddy))
        .Do(Off(FlagBuddyPending))
        .Add();
    // T7, T8: the second figure's loop in two states.
    AddFigureLoop(*this, Figure, FlagFigureLoop, FlagFigureRest, VarFigureDraw);
    // T9
    TriggerBuilder(*this, "s01FigureTouched", "condA & condB", Runs::Once)
        .If(SlotA, FlagIs(FlagInputEnabled))
        .If(SlotB, PressOn(EntityBuddy))
        .Do(Off(FlagIdleEnabled))
        .Do(TriggerState(TriggerIdleChatter, SwitchMode::Off))
        .Do(On(FlagHudReset))
        .Do(Off(FlagInputEnabled))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped | Resized))
        .Do(Say(EntityMascot, {LineGo}, Awaited))
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(GoTo(DocS01XmlScene01))
        .Add();
    // T10, T11
    AddHubWayOut(*this, TriggerOnNextHub, FlagNextRequested, CodeNext);
    // T10 and T11 differ only in name, request and code. T12 looks the code up in its
    // destinations, so a new code here needs an entry there.
    AddHubWayOut(*this, TriggerOnBackHub, FlagBackRequested, CodeBack);
    // T12
    AddLeaveTrigger(*this, {.lines = {SoundLineBye2, SoundLineBye3, SoundLineBye1, SoundLineBye5},
                            .destinations = {{CodeNext, KeyPicture02}, {CodeBack, KeyPicture06}}});
}

}  // namespace iPelmar::Scenes
