/*
 * Runs a hub with seven touch links: one starts KeyPicture15 and the other six all start
 * KeyPicture16. The start trigger greets the player and then opens the input flag, on which the
 * touches and the forward and back requests depend. A request does not change the scene itself; it
 * stores a code and raises a flag, from which the last trigger picks the next hub. Apart from
 * that, three repeating triggers without conditions supply the sounds of the background, of the
 * first link and of the surroundings.
 */
#include "scenes/builtin/built_in_scene_14.h"

#include <string>
#include <tuple>

#include "scenes/builtin/builtin_scene_registry.h"
#include "scenes/builtin/scene_building.h"
#include "scenes/builtin/shared_names.h"

namespace iPelmar::Scenes {

using namespace Building;
using namespace Names;

namespace {
const BuiltInSceneRegistration<BuiltInScene14> registration(KeyPicture14);

constexpr char S14Scene15Link[] = "s14Scene15Link";
constexpr char S14Ambience[] = "sharedEntity04";
constexpr char S14ChatterGateA[] = "sharedFlag05";
constexpr char S14ChatterGateB[] = "sharedFlag13";
// Raised by the forward and back triggers after the guide's hop and consumed by the leave trigger;
// it separates taking a request from acting on it.
constexpr char S14LeaveTaken[] = "s14Flag01";
constexpr char S14AmbienceDraw[] = "sharedVar07";
constexpr char S14ChatterDraw[] = "sharedVar08";

// Gives the entity name of a picture link; with "Touched" added it is also the name of the trigger
// for that link.
std::string PictureLink(int n) { return "s14Scene16Link" + std::to_string(n); }
}  // namespace

BuiltInScene14::BuiltInScene14(Screens::ScreenManager* manager) : Scene(manager) {
    Building::ApplyBuiltInSceneSettings(*this, KeyPicture14);
    BuildEntities();
    BuildLogic();
}

void BuiltInScene14::BuildEntities() {
    EntityBuilder::Drawable(*this, EntityMascot, 3, 3)
        .At(414, 329)
        .AnimSprite({SheetMascotRest, SheetMascotHop, SheetMascotTalk})
        .Sound({"sharedSound27", "sharedSound29", "sharedSound30", "sharedSound31", "sharedSound22", "sharedSound23",
                "sharedSound24", "sharedSound25", "sharedSound26", "s14Sound01", "s14Sound02", "s14Sound03",
                SoundLineBye2, SoundLineBye3, SoundLineBye1, SoundLineBye5, SoundLineHintLong})
        .Interactive()
        .Add();
    EntityBuilder::Drawable(*this, S14Scene15Link, 2, 3)
        .At(410, 254)
        .AnimSprite({"s14Sheet01"})
        .Highlight()
        .Sound({"s14Sound05"})
        .Interactive()
        .Add();
    const struct {
        int drawOrder;
        // Link n takes row n - 1. The positions are unrelated to the picture numbers, so a link
        // can be moved without touching the triggers.
        float x, y;
    } links[] = {{2, 90, 400}, {3, 166, 391}, {4, 91, 246}, {5, 202, 255}, {6, 252, 374}, {2, 252, 545}};
    for (int n = 1; n <= 6; ++n) {
        const auto& link = links[n - 1];
        // The picture name is built with a fixed zero before the number, so link 4 shows
        // s14Image04; this pattern fits the numbers 1 to 9 only.
        EntityBuilder::Drawable(*this, PictureLink(n), link.drawOrder, 3)
            .At(link.x, link.y)
            .Sprite("s14Atlas01", {"s14Image0" + std::to_string(n)})
            .Interactive()
            .Highlight()
            .Add();
    }
    EntityBuilder::Drawable(*this, EntityBackground, 1, 3)
        .At(0, 0)
        .Sprite("s14Atlas02", {FrameBlankImage})
        .Sound({"s14Sound04"})
        .Song("s14Song01")
        .Add();
    // Has no picture: it only carries the five sounds of the ambience trigger, apart from the
    // background's own sound, which repeats in a different trigger.
    EntityBuilder::Drawable(*this, S14Ambience, 1, 3)
        .At(0, 0)
        .Sound({"s14Sound06", "s14Sound07", "s14Sound08", "s14Sound09", "sharedSound28"})
        .Add();
}

// Input opens as soon as the greeting has ended, but the start trigger raises S14ChatterGateA only
// ten seconds later, so the player has a quiet spell first.
void BuiltInScene14::BuildLogic() {
    // Minus one is neither a possible draw nor one of the leave codes 50 and 20, so no branch
    // matches before a value has been written.
    for (const char* name : {VarLeaveDirection, S14AmbienceDraw, S14ChatterDraw, "sharedVar09"})
        RegisterVariable(*this, name, -1, Scope::Scene);
    for (const char* name : {S14ChatterGateA, FlagInputEnabled, S14ChatterGateB, S14LeaveTaken})
        RegisterFlag(*this, name, false, Scope::Scene);
    RegisterGlobalFlags(*this, {FlagHudReset, FlagIntroDone, FlagHubModeA, FlagHubModeB, FlagHudOptionA, FlagHudOptionB,
                                FlagBackRequested, FlagNextRequested, FlagHubRequested, FlagTalkRequested,
                                FlagMenuRequested, FlagHubMarker});
    // The value saved here is 40, where BuiltInScene12 and BuiltInScene13 save 20 under the same
    // name. It has to be registered before the start trigger saves it.
    RegisterVariable(*this, SavedChapterId, 40, Scope::Scene);

    // T1
    TriggerBuilder(*this, TriggerSceneStart, "", Runs::Once)
        .Do(AddScene(DocHudOverlay))
        .Do(SaveValue(SavedChapterId))
        .Do(HubModeFlags())
        .Do(On(FlagHudReset))
        .Do(PlaySong(EntityBackground, "s14Song01"))
        .Do(Play(S14Scene15Link, "s14Anim01", 65, Looped | Resized))
        .Do(Frame(EntityMascot, AnimMascotHop, 0))
        .Do(Wait(0.5))
        .Do(Ready())
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(Play(EntityMascot, AnimMascotTalk, 65, Looped | Resized))
        .Do(Say(EntityMascot, {"s14Sound01"}, Awaited))
        .Do(Stop(EntityMascot))
        .Do({On(FlagInputEnabled), On(FlagIntroDone)})
        .Do(Wait(10))
        .Do(On(S14ChatterGateA))
        .Add();
    // T2
    AddTalkTrigger(*this, {.hint = SoundLineHintLong});
    // T3
    AddMenuRequestTrigger(*this);
    // T4
    AddMascotHushTrigger(*this);
    // T5
    TriggerBuilder chatter(*this, TriggerIdleChatter, "condA & condB", Runs::Repeat);
    chatter.If(SlotA, FlagIs(S14ChatterGateA)).If(SlotB, FlagIs(S14ChatterGateB));
    // One draw per round is kept in a variable, so that all the tests below see the same number.
    chatter.Do(Random(S14ChatterDraw, 1, 6)).Do(Ready());
    // The order counts: draw k speaks line k - 1 of this table, and draw 6 has no entry because it
    // is handled apart.
    const char* lines[] = {"sharedSound22", "sharedSound23", "sharedSound24", "sharedSound25", "sharedSound26"};
    for (int k = 1; k <= 5; ++k) {
        // The test is repeated on all three steps because each When guards a single action. A draw
        // of 3 starts the talking loop, says sharedSound24 to its end and stops the loop; for the
        // other numbers all three steps are passed over.
        chatter.Do(When(Var(S14ChatterDraw, "==", k), Play(EntityMascot, AnimMascotTalk, 65, Looped | Resized)))
            .Do(When(Var(S14ChatterDraw, "==", k), Say(EntityMascot, {lines[k - 1]}, Awaited)))
            .Do(When(Var(S14ChatterDraw, "==", k), Stop(EntityMascot)));
    }
    // The resting animation is not looped, so unlike the spoken lines it needs no Stop. The
    // five-second wait follows whichever number was drawn.
    chatter.Do(When(Var(S14ChatterDraw, "==", 6), Play(EntityMascot, AnimMascotRest, 65, Resized)))
        .Do(When(Var(S14ChatterDraw, "==", 6), Say(EntityMascot, {"sharedSound27"}, Awaited)))
        .Do(Wait(5))
        .Add();
    // T6, T7: the requests are recorded; the leave trigger below leads on.
    for (const auto& [name, request, code] :
         {std::tuple{"s14Trigger01", FlagNextRequested, 50}, {"s14Trigger02", FlagBackRequested, 20}}) {
        // Closing input first keeps the opposite request and the touches out while the guide hops.
        // The code is set before S14LeaveTaken is raised, as the leave trigger reads it at once:
        // 50 stands for forward and 20 for back, and both must match the tests there.
        TriggerBuilder(*this, name, "condA & condB", Runs::Once)
            .If(SlotA, FlagConsumed(request))
            .If(SlotB, FlagIs(FlagInputEnabled))
            .Do({On(FlagHudReset), Off(FlagInputEnabled)})
            .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
            .Do({SetVar(VarLeaveDirection, code), On(S14LeaveTaken)})
            .Add();
    }
    // T8
    TriggerBuilder(*this, "s14Scene15LinkTouched", "condA & condB", Runs::Once)
        .If(SlotA, FlagIs(FlagInputEnabled))
        .If(SlotB, PressOn(S14Scene15Link))
        .Do({Off(FlagInputEnabled), On(S14ChatterGateA)})
        .Do(Play(EntityMascot, AnimMascotTalk, 65, Looped | Resized))
        .Do(Say(EntityMascot, {"s14Sound02"}, Awaited))
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(Start(KeyPicture15))
        .Add();
    // T9 to T14
    for (int n = 1; n <= 6; ++n) {
        // The six triggers differ only in their name and link. The first touch closes input for
        // the other five, and the scene changes only after the awaited line and hop, so neither is
        // cut off.
        TriggerBuilder(*this, PictureLink(n) + "Touched", "condA & condB", Runs::Once)
            .If(SlotA, FlagIs(FlagInputEnabled))
            .If(SlotB, PressOn(PictureLink(n)))
            .Do({On(FlagHudReset), Off(FlagInputEnabled), On(S14ChatterGateA)})
            .Do(Play(EntityMascot, AnimMascotTalk, 65, Looped | Resized))
            .Do(Say(EntityMascot, {"s14Sound03"}, Awaited))
            .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
            .Do(Start(KeyPicture16))
            .Add();
    }
    // T15
    TriggerBuilder(*this, "sharedTrigger24", "", Runs::Repeat)
        .Do(Say(EntityBackground, {"s14Sound04"}, Awaited))
        .Do(Wait(4))
        .Add();
    // T16
    TriggerBuilder(*this, "s14Scene15LinkCall", "", Runs::Repeat)
        .Do(Say(S14Scene15Link, {"s14Sound05"}, Awaited))
        .Do(Wait(2))
        .Add();
    // T17
    TriggerBuilder ambience(*this, "sharedTrigger25", "", Runs::Repeat);
    ambience.Do(Random(S14AmbienceDraw, 1, 5));
    const char* sounds[] = {"s14Sound06", "s14Sound07", "s14Sound08", "s14Sound09", "sharedSound28"};
    // Only the sound whose number was drawn is played and awaited, for example s14Sound07 for a 2.
    // The next draw therefore comes two seconds after that sound has ended, and two ambience
    // sounds never overlap.
    for (int k = 1; k <= 5; ++k) ambience.Do(When(Var(S14AmbienceDraw, "==", k), Say(S14Ambience, {sounds[k - 1]}, Awaited)));
    ambience.Do(Wait(2)).Add();
    // A recorded forward or back request leads on to the next hub of the chain (09) or the previous
    // one (12); without it the overlay's next and back would close the links and leave the scene dead.
    // One trigger with two branches, so that the flag is consumed once whichever way was asked.
    TriggerBuilder(*this, "s14LeaveRequest", SlotA, Runs::Once)
        .If(SlotA, FlagConsumed(S14LeaveTaken))
        .Do(When(Var(VarLeaveDirection, "==", 50), Start(KeyPicture09)))
        .Do(When(Var(VarLeaveDirection, "==", 20), Start(KeyPicture12)))
        .Add();
}

}  // namespace iPelmar::Scenes
