/*
 * Builds a drag game in which four wagons per stage, each with a glyph card, are coupled behind a
 * locomotive in a fixed order, over five stages. Tables describe wagons, bays and stages, and
 * helper functions turn them into triggers that pass control on through shared flags. setUpStage
 * raises one stage flag, a layout trigger places that train, lift, drop and coupling triggers
 * handle the dragging, and a finish trigger sends the train off, counts the stage and requests the
 * next. VarNextBay holds the bay to fill and VarStageIndex the progress; once the index reaches
 * the stage count, the win trigger completes the scene.
 */
#include "scenes/builtin/built_in_scene_05.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "scenes/builtin/builtin_scene_registry.h"
#include "scenes/builtin/scene_building.h"
#include "scenes/builtin/shared_names.h"
#include "triggers/actions/set_position_to_entity_action.h"

namespace iPelmar::Scenes {

using namespace Building;
using namespace Names;
using Triggers::SwitchMode;

namespace {
// Runs during static initialisation. The key has to match the one the constructor gives to
// ApplyBuiltInSceneSettings.
const BuiltInSceneRegistration<BuiltInScene05> registration(KeyPicture05);

// Entities of this scene alone.
constexpr char Pal[] = "sharedEntity03";
constexpr char Foreground[] = "sharedEntity04";
constexpr char Marker[] = "marker";
constexpr char Locomotive[] = "locomotive";
constexpr char EngineHook[] = "engineHook";
constexpr char EngineSpot[] = "engineSpot";
// Waiting places of the wagons. The stage tables write these names out as literals, so a renaming
// here must be repeated there, or a layout would place its wagon on an entity that does not exist.
constexpr std::array<const char*, 4> Spots{"spot1", "spot2", "spot3", "spot4"};
// Index s - 1 belongs to bay s, here and in Bays. The marker stands on the mark spot at y 550 and
// the wagon is then centred on the bay with the same x at y 350; for bay 2 that is 320, 550 and
// 320, 350.
constexpr std::array<const char*, 4> MarkSpots{"markSpot1", "markSpot2", "markSpot3", "markSpot4"};
constexpr std::array<const char*, 4> Bays{"bay1", "bay2", "bay3", "bay4"};
// The glyph cards in creation order: glyph34 stands in the 23rd place.
constexpr std::array<const char*, 33> Glyphs{
    "glyph01", "glyph02", "glyph03", "glyph04", "glyph05", "glyph06", "glyph07", "glyph08", "glyph09",
    "glyph10", "glyph11", "glyph12", "glyph13", "glyph14", "glyph15", "glyph16", "glyph17", "glyph18",
    "glyph19", "glyph20", "glyph21", "glyph22", "glyph34", "glyph24", "glyph25", "glyph26", "glyph27",
    "glyph28", "glyph29", "glyph30", "glyph31", "glyph32", "glyph33"};

// Pictures, sheets, lines.
constexpr char AtlasBackground05[] = "s05Atlas01";
constexpr char AtlasForeground05[] = "s05Atlas02";
constexpr char AtlasScene05[] = "s05Atlas03";
constexpr char AtlasCards05[] = "s05Atlas04";
constexpr char FrameForeground05[] = "foreground05";
constexpr char LiveryA[] = "liveryA";
constexpr char LiveryB[] = "liveryB";
constexpr char SheetPalTalk[] = "s05Sheet01";
constexpr char SheetMarkerPulse[] = "s05Sheet02";
constexpr char SheetDepartA[] = "s05Sheet03";
constexpr char SheetDepartB[] = "s05Sheet04";
constexpr char SheetMascotCheer[] = "s05Sheet19";
constexpr char SheetMascotJump[] = "s05Sheet20";
constexpr char AnimPalTalk[] = "palTalk";
constexpr char AnimMarkerPulse[] = "markerPulse";
constexpr char AnimDepartA[] = "departA";
constexpr char AnimDepartB[] = "departB";
constexpr char AnimMascotCheer[] = "mascotCheer";
constexpr char AnimMascotJump[] = "mascotJump";
constexpr char PalStageStart[] = "palStageStart";
constexpr char PalHello[] = "palHello";
constexpr char PalStageEnd[] = "palStageEnd";
constexpr char WagonSoundA1[] = "wagonSoundA1";
constexpr char WagonSoundA2[] = "wagonSoundA2";
constexpr char WagonSoundB[] = "wagonSoundB";
constexpr char LineHello05[] = "lineHello05";
constexpr char LineHint05[] = "lineHint05";
constexpr char LineSpare05[] = "lineSpare05";
constexpr char LineStageEnd[] = "lineStageEnd";
constexpr char LineStageStart[] = "lineStageStart";
constexpr char Song05[] = "song05";

// Variables and flags.
constexpr char VarSpareNumber[] = "spareNumber";
// The bay to fill, 1 to 4, or -1 while none is open, as at the start and after a stage's fourth
// coupling.
constexpr char VarNextBay[] = "nextBay";
// Counts finished stages from 0. setUpStage maps it to a stage by its own list, not by the
// position in Stages: 0 is B, 1 is E, 2 is A, 3 is C and 4 is D.
constexpr char VarStageIndex[] = "stageIndex";
constexpr char VarStageCount[] = "stageCount";
constexpr char SavedPassed05[] = "passed05";
constexpr char FlagPileDue[] = "pileDue";
constexpr char FlagQuiet[] = "quiet";
constexpr char FlagPraiseDue[] = "praiseDue";
// While this is off, the layout trigger of the active stage may run; that trigger turns it on,
// which also lets placeMarker start.
constexpr char FlagStageReady[] = "stageReady";
// Clearing this flag is the way to ask placeMarker for a new position. Set VarNextBay first,
// because placeMarker reads it to choose the mark spot.
constexpr char FlagMarkerPlaced[] = "markerPlaced";
constexpr char FlagSpareA[] = "spareFlagA";
constexpr char FlagSpareB[] = "spareFlagB";
constexpr char FlagStageOpen[] = "stageOpen";
constexpr char FlagStageDone[] = "stageDone";
constexpr char FlagNextStageDue[] = "nextStageDue";
// Shared by all seven wagons: a lift needs it off and turns it on, so while one wagon is lifted no
// other lift trigger can start.
constexpr char FlagDragLock[] = "dragLock";

// A wagon: its own idle and lifted sheets, the departure sheet and the still picture of its
// livery, its hook.
struct Wagon {
    // The sixth character, name[5], becomes the suffix of the lift and drop trigger names: wagon4
    // gives liftWagon4 and dropWagon4. A name such as wagon10 would yield the suffix 1 again and
    // clash with wagon1.
    const char* name;
    const char* idleSheet;
    const char* liftedSheet;
    const char* idle;
    const char* lifted;
    const char* hook;
    // Selects the still picture shown once the wagon is coupled and, by a text comparison in
    // BuildEntities, its sounds.
    const char* livery;
    const char* departSheet;
    const char* depart;
};
constexpr Wagon Wagon1{"wagon1", "s05Sheet05", "s05Sheet06", "wagon1Idle", "wagon1Lifted", "hook1", LiveryA, SheetDepartA, AnimDepartA};
constexpr Wagon Wagon2{"wagon2", "s05Sheet07", "s05Sheet08", "wagon2Idle", "wagon2Lifted", "hook2", LiveryA, SheetDepartA, AnimDepartA};
constexpr Wagon Wagon3{"wagon3", "s05Sheet09", "s05Sheet10", "wagon3Idle", "wagon3Lifted", "hook3", LiveryA, SheetDepartA, AnimDepartA};
constexpr Wagon Wagon4{"wagon4", "s05Sheet11", "s05Sheet12", "wagon4Idle", "wagon4Lifted", "hook4", LiveryA, SheetDepartA, AnimDepartA};
// From here on the wagons carry LiveryB and its departure sheet. A train may mix liveries: in
// stage A the LiveryA locomotive pulls wagon 6, which keeps its own picture and departure
// animation.
constexpr Wagon Wagon5{"wagon5", "s05Sheet13", "s05Sheet14", "wagon5Idle", "wagon5Lifted", "hook5", LiveryB, SheetDepartB, AnimDepartB};
constexpr Wagon Wagon6{"wagon6", "s05Sheet15", "s05Sheet16", "wagon6Idle", "wagon6Lifted", "hook6", LiveryB, SheetDepartB, AnimDepartB};
constexpr Wagon Wagon7{"wagon7", "s05Sheet17", "s05Sheet18", "wagon7Idle", "wagon7Lifted", "hook7", LiveryB, SheetDepartB, AnimDepartB};
constexpr std::array<const Wagon*, 7> Wagons{&Wagon1, &Wagon2, &Wagon3, &Wagon4, &Wagon5, &Wagon6, &Wagon7};

// One bay of a stage: the wagon that is coupled there, the card it carries and where it waits.
struct Bay {
    const Wagon* wagon;
    const char* card;
    const char* spot;
};

// A stage: its flag, the locomotive's card and livery, its bays in coupling order, and the
// order in which its stage end names the train.
struct Stage {
    // The sixth character goes into the names of the coupling triggers: stageB with bay 3 gives
    // coupleB3. It therefore has to differ between stages.
    const char* flag;
    const char* layOut;
    // A repeating layout is kept from running again and again by FlagStageReady, which it tests as
    // off and turns on itself.
    Runs layOutRuns;
    const char* finish;
    const char* card;
    const char* livery;
    const char* locomotiveDepart;
    // Element 0 is bay 1, the one nearest the locomotive: the engine spot is at x 80 and the bays
    // follow at 200, 320, 440 and 560. The position in the array is thus the coupling order.
    std::array<Bay, 4> bays;
    // Its stage end names the four wagons in this order (images cleared and animated sprites
    // switched on after the locomotive's, wagons moved away), its departures in the other.
    std::array<const Wagon*, 4> trainOrder;
    // Differs from trainOrder only in stage A, where the departures follow the coupling order 1,
    // 6, 3, 4 and the other steps go 1, 3, 4, 6. Both lists must hold the same four wagons as the
    // bays, or a wagon would miss part of the stage end.
    std::array<const Wagon*, 4> departOrder;
    // False sends the wagons to the fixed point -300, -300, where they were created; true takes
    // 300 off each of their current coordinates.
    bool moveRelative;
};

// Stage A is the only one that lays its cards out from the locomotive on, sets no next bay and
// moves its wagons away relative to where they stand.
const Stage StageA{"stageA", "layOutA", Runs::Repeat, "finishA", "glyph01", LiveryA, AnimDepartA,
                   {{{&Wagon1, "glyph02", "spot2"}, {&Wagon6, "glyph03", "spot1"}, {&Wagon3, "glyph04", "spot3"},
                     {&Wagon4, "glyph05", "spot4"}}},
                   {&Wagon1, &Wagon3, &Wagon4, &Wagon6}, {&Wagon1, &Wagon6, &Wagon3, &Wagon4}, true};
// Played first, at VarStageIndex 0. The spots shuffle the train: the wagons are wanted in the
// order 2, 1, 7, 4, but from left to right they wait as 2, 4, 7, 1.
const Stage StageB{"stageB", "layOutB", Runs::Once, "finishB", "glyph06", LiveryB, AnimDepartB,
                   {{{&Wagon2, "glyph07", "spot1"}, {&Wagon1, "glyph08", "spot4"}, {&Wagon7, "glyph09", "spot3"},
                     {&Wagon4, "glyph10", "spot2"}}},
                   {&Wagon1, &Wagon2, &Wagon7, &Wagon4}, {&Wagon1, &Wagon2, &Wagon7, &Wagon4}, false};
const Stage StageC{"stageC", "layOutC", Runs::Once, "finishC", "glyph16", LiveryA, AnimDepartA,
                   {{{&Wagon1, "glyph17", "spot3"}, {&Wagon5, "glyph18", "spot4"}, {&Wagon3, "glyph19", "spot1"},
                     {&Wagon6, "glyph20", "spot2"}}},
                   {&Wagon1, &Wagon5, &Wagon3, &Wagon6}, {&Wagon1, &Wagon5, &Wagon3, &Wagon6}, false};
const Stage StageD{"stageD", "layOutD", Runs::Repeat, "finishD", "glyph21", LiveryB, AnimDepartB,
                   {{{&Wagon5, "glyph22", "spot2"}, {&Wagon3, "glyph34", "spot3"}, {&Wagon1, "glyph24", "spot1"},
                     {&Wagon7, "glyph25", "spot4"}}},
                   {&Wagon5, &Wagon3, &Wagon1, &Wagon7}, {&Wagon5, &Wagon3, &Wagon1, &Wagon7}, false};
const Stage StageE{"stageE", "layOutE", Runs::Repeat, "finishE", "glyph26", LiveryA, AnimDepartA,
                   {{{&Wagon5, "glyph27", "spot1"}, {&Wagon1, "glyph28", "spot4"}, {&Wagon2, "glyph29", "spot3"},
                     {&Wagon7, "glyph30", "spot2"}}},
                   {&Wagon5, &Wagon1, &Wagon2, &Wagon7}, {&Wagon5, &Wagon1, &Wagon2, &Wagon7}, false};
// This order decides only how the flags are registered and the triggers are added. Which stage is
// played when is settled in setUpStage.
const std::array<const Stage*, 5> Stages{&StageA, &StageB, &StageC, &StageD, &StageE};

// The picture of a glyph card: `glyphNN` shows `faceNN`.
std::string FaceOf(const std::string& card) { return "face" + card.substr(5); }

// centre E on F: E's corner goes to F's centre (F's corner where F has no size). The frame's
// Place puts it on F's corner.
ActionPtr CentreOn(std::string entity, std::string at) {
    return std::make_shared<Triggers::Actions::SetPositionToEntityAction>(std::move(entity), std::move(at), true);
}

// The component is named by a string, so a misspelt name still compiles and the mistake can show
// only when the scene runs.
ActionPtr DraggableSwitch(const char* entity, SwitchMode mode) { return Switch(entity, "Draggable", mode); }
ActionPtr AnimSpriteSwitch(const char* entity, SwitchMode mode) { return Switch(entity, "AnimSprite", mode); }

// The five cards of a stage in the order its layout gives them their pictures: from the
// locomotive on in stage A, from the last bay back in the others.
std::vector<const char*> CardsInLayoutOrder(const Stage& stage) {
    // Stage A keeps glyph01 to glyph05 as they are, while stage B comes out as glyph10, glyph09,
    // glyph08, glyph07, glyph06. The test compares addresses, so a copy of StageA would be treated
    // like the other stages.
    std::vector<const char*> cards{stage.card};
    for (const Bay& bay : stage.bays) cards.push_back(bay.card);
    if (&stage != &StageA) std::reverse(cards.begin(), cards.end());
    return cards;
}

// Adds the trigger that sets out one stage's train once the stage flag is on and FlagStageReady is
// off. The cards get their faces first, then each wagon goes to its waiting spot with its card on
// it, and the locomotive follows.
void AddLayOut(Scene& scene, const Stage& stage) {
    TriggerBuilder t(scene, stage.layOut, "condA & !condB & condC", stage.layOutRuns);
    t.If(SlotA, FlagIs(stage.flag)).If(SlotB, FlagIs(FlagStageReady)).If(SlotC, Vars(VarStageIndex, "<", VarStageCount));
    for (const char* card : CardsInLayoutOrder(stage)) t.Do(Image(card, FaceOf(card)));
    for (const Bay& bay : stage.bays) {
        // The wagon is placed on its spot before the card is centred on it. The other way round,
        // the card would go to where the wagon stood before, such as -300, -300.
        t.Do(Place(bay.wagon->name, bay.spot))
            .Do(Play(bay.wagon->name, bay.wagon->idle, 100, Resized))
            .Do(Attach(bay.wagon->name, bay.card))
            .Do(CentreOn(bay.card, bay.wagon->name));
    }
    // The locomotive goes to the same spot in every stage, but its picture depends on the stage:
    // LiveryB for B and D, LiveryA for A, C and E.
    t.Do(Place(Locomotive, EngineSpot))
        .Do(Image(Locomotive, stage.livery, Resized))
        .Do(Attach(Locomotive, stage.card))
        .Do(CentreOn(stage.card, Locomotive));
    // setUpStage also sets the bay to 1 in its last steps, so stage A gets its first bay from
    // there.
    if (&stage != &StageA) t.Do(SetVar(VarNextBay, 1));
    t.Do(On(FlagStageReady));
    // The cards go onto the hooks after all five have been centred, each on the hook of the wagon
    // or locomotive it was centred on.
    for (const Bay& bay : stage.bays) t.Do(HangOnHook(bay.card, bay.wagon->hook));
    t.Do(HangOnHook(stage.card, EngineHook));
    t.Add();
}

// Adds a pair of triggers around FlagDragLock: the lift runs when a drag is on and the lock is
// off, the drop when the drag is off and the lock is on. Draw order 15 raises the dragged wagon
// above the standing ones at 3 and still leaves it under the cards at 16.
void AddLiftAndDrop(Scene& scene, const Wagon& w) {
    TriggerBuilder(scene, std::string("liftWagon") + w.name[5], "condA & !condB", Runs::Repeat)
        .If(SlotA, Dragged(w.name, true))
        .If(SlotB, FlagIs(FlagDragLock))
        .Do(DrawOrder(w.name, 15))
        .Do(On(FlagDragLock))
        .Do(Play(w.name, w.lifted, 100, Resized))
        .Add();
    // Releases the lock as its last step, when the wagon is already back at draw order 3 and in
    // its idle animation, so that no new lift starts halfway through.
    TriggerBuilder(scene, std::string("dropWagon") + w.name[5], "condA & condB", Runs::Repeat)
        .If(SlotA, Dragged(w.name, false))
        .If(SlotB, FlagIs(FlagDragLock))
        .Do(DrawOrder(w.name, 3))
        .Do(Play(w.name, w.idle, 100, Resized))
        .Do(Off(FlagDragLock))
        .Add();
}

// Bay s (1 to 4) of a stage; the last ends the stage instead of asking for praise. Every bay
// switches the drag off one update before it releases the drag lock: the wagon's drop trigger
// then still finds the lock on and ends the lift. Released in the same update (bays 2 to 4 moved
// the wagon first), the lift trigger took the drag's end as a new lift instead: the lock stayed
// on and the coupled wagon stayed lifted above the others.
void AddCoupling(Scene& scene, const Stage& stage, int s) {
    // Bays count from 1 and the arrays from 0. A value of s outside 1 to 4 would read beyond both
    // arrays, since operator[] does not check its index.
    const Wagon& w = *stage.bays[static_cast<std::size_t>(s - 1)].wagon;
    const char* bay = Bays[static_cast<std::size_t>(s - 1)];
    TriggerBuilder t(scene, std::string("couple") + stage.flag[5] + std::to_string(s), "condA & condB & condC",
                     Runs::Repeat);
    // The wagon, the marker and the bay number must all agree. In stage B with VarNextBay at 1
    // only wagon 2 couples; wagon 1 on the marker has no effect until the variable is 2.
    t.If(SlotA, FlagIs(stage.flag)).If(SlotB, Overlaps(w.name, Marker)).If(SlotC, Var(VarNextBay, "==", s));
    if (s == 1) {
        t.Do(DraggableSwitch(w.name, SwitchMode::Off))
            .Do(AnimSpriteSwitch(w.name, SwitchMode::Off))
            .Do(Image(w.name, w.livery, Resized))
            .Do(CentreOn(w.name, bay))
            .Do(SetVar(VarNextBay, 2))
            .Do(Off(FlagDragLock));
    } else {
        // The animated sprite is switched off before the livery picture is set, so the coupled
        // wagon shows its still picture instead of the lifted animation.
        t.Do(DraggableSwitch(w.name, SwitchMode::Off))
            .Do(CentreOn(w.name, bay))
            .Do(AnimSpriteSwitch(w.name, SwitchMode::Off))
            .Do(Image(w.name, w.livery, Resized));
        // After bay 4 the variable becomes -1, which no coupling trigger tests for and which makes
        // placeMarker move the marker away to -100, -100.
        if (s < 4)
            t.Do(SetVar(VarNextBay, s + 1)).Do(Off(FlagDragLock));
        else
            t.Do(Off(FlagDragLock)).Do(SetVar(VarNextBay, -1));
    }
    // VarNextBay already holds its new value here, so placeMarker, which this clearing sets off,
    // moves to the right spot. Bays 1 to 3 then lead to praise, and bay 4 to the stage's finish
    // trigger.
    t.Do(Off(FlagMarkerPlaced)).Do(On(s < 4 ? FlagPraiseDue : FlagStageDone));
    t.Add();
}

// Adds a stage's closing sequence: two awaited speeches, a jump, the request to remove a pile, the
// departure and the count. FlagStageDone is common to the stages, so the stage flag decides which
// of the five finish triggers answers.
void AddFinish(Scene& scene, const Stage& stage) {
    TriggerBuilder t(scene, stage.finish, "condA & condB", Runs::Repeat);
    t.If(SlotA, FlagIs(FlagStageDone)).If(SlotB, FlagIs(stage.flag));
    t.Do(Off(FlagQuiet))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped))
        .Do(Say(EntityMascot, {LineStageEnd}, Awaited))
        .Do(Stop(EntityMascot))
        .Do(Play(Pal, AnimPalTalk, 100, Looped))
        .Do(Say(Pal, {PalStageEnd}, Awaited))
        .Do(Stop(Pal))
        .Do(Play(EntityMascot, AnimMascotJump, 100, Resized | Awaited))
        .Do(On(FlagPileDue))
        .Do(Play(EntityMascot, AnimMascotRest, 100, Resized));
    // The still pictures of the train and the faces of its cards are emptied before the animated
    // sprites come back on, so no still wagon shows behind its departing animation.
    t.Do(ImageEmpty(Locomotive));
    for (const Wagon* w : stage.trainOrder) t.Do(ImageEmpty(w->name));
    for (const char* card : CardsInLayoutOrder(stage)) t.Do(ImageEmpty(card));
    // The departure animations are chosen while the animated sprites are still off and the
    // switches come afterwards; reversed, a wagon could briefly show its earlier lifted or idle
    // animation.
    t.Do(Play(Locomotive, stage.locomotiveDepart, 100, Resized));
    for (const Wagon* w : stage.departOrder) t.Do(Play(w->name, w->depart, 100, Resized));
    t.Do(AnimSpriteSwitch(Locomotive, SwitchMode::On));
    for (const Wagon* w : stage.trainOrder) t.Do(AnimSpriteSwitch(w->name, SwitchMode::On));
    // The departures are not awaited, so this wait gives them six seconds before the wagons are
    // moved away.
    t.Do(Wait(6));
    for (const Wagon* w : stage.trainOrder) t.Do(stage.moveRelative ? MoveBy(w->name, -300, -300) : MoveTo(w->name, -300, -300));
    // The index rises before the next stage is requested, so setUpStage reads the new value.
    // FlagPileDue was raised before the six-second wait, which lets removePile still work with the
    // old one. After the fifth stage the index goes from 4 to 5: setUpStage no longer qualifies
    // and the win trigger does.
    t.Do(Off(FlagStageDone)).Do(Inc(VarStageIndex, 1)).Do(On(FlagNextStageDue));
    t.Add();
}

}  // namespace

BuiltInScene05::BuiltInScene05(Screens::ScreenManager* manager) : Scene(manager) {
    Building::ApplyBuiltInSceneSettings(*this, KeyPicture05);
    BuildEntities();
    BuildLogic();
}

void BuiltInScene05::BuildEntities() {
    EntityBuilder::Drawable(*this, EntityBackground, 1, 3)
        .At(0, 0)
        .Song(Song05)
        .Sprite(AtlasBackground05, {FrameBlankImage})
        .Add();
    EntityBuilder::Drawable(*this, Foreground, 60, 3).At(0, 395).Sprite(AtlasForeground05, {FrameForeground05}).Add();
    EntityBuilder::Drawable(*this, "scenery1", 2, 3).At(697, 256).Sprite(AtlasScene05, {"scenery1"}).Add();
    EntityBuilder::Drawable(*this, "scenery2", 50, 3).At(700, 558).Sprite(AtlasScene05, {"scenery2"}).Add();
    // One of the five piles disappears at each stage end, in the order pile2, pile5, pile4, pile3,
    // pile1, so the one with the highest draw order goes last.
    EntityBuilder::Drawable(*this, "pile1", 60, 3).At(738, 496).Sprite(AtlasScene05, {"pile1"}).Add();
    EntityBuilder::Drawable(*this, "pile2", 59, 3).At(680, 493).Sprite(AtlasScene05, {"pile2"}).Add();
    EntityBuilder::Drawable(*this, "scenery3", 6, 3).At(655, 627).Sprite(AtlasScene05, {"scenery3"}).Add();
    EntityBuilder::Drawable(*this, "pile3", 58, 3).At(718, 518).Sprite(AtlasScene05, {"pile3"}).Add();
    EntityBuilder::Drawable(*this, "pile4", 57, 3).At(722, 479).Sprite(AtlasScene05, {"pile4"}).Add();
    EntityBuilder::Drawable(*this, "pile5", 56, 3).At(668, 518).Sprite(AtlasScene05, {"pile5"}).Add();
    EntityBuilder::Drawable(*this, "scenery4", 70, 3).At(700, 570).Sprite(AtlasScene05, {"scenery4"}).Add();
    EntityBuilder::Drawable(*this, Pal, 2, 2)
        .At(100, 112)
        .AnimSprite({{SheetPalTalk, false}})
        .Sound({PalStageStart, PalHello, PalStageEnd})
        .Interactive()
        .Add();
    // The cards wait outside the picture at y -100 until a layout centres them on a wagon or the
    // locomotive. Draw order 16 keeps them visible over a lifted wagon at 15.
    for (const char* card : Glyphs)
        EntityBuilder::Drawable(*this, card, 16, 1).At(0, -100).Sprite(AtlasCards05, {FaceOf(card)}).Add();
    EntityBuilder::Drawable(*this, Marker, 2, 1).At(0, -100).AnimSprite({{SheetMarkerPulse, false}}).Add();
    // Holds both liveries and both departure sheets because the stage decides which are used,
    // whereas a wagon holds just its own.
    EntityBuilder::Drawable(*this, Locomotive, 3, 1)
        .At(-300, -300)
        .Sprite(AtlasScene05, {LiveryA, LiveryB})
        .Sound({})
        .AnimSprite({{SheetDepartA, false}, {SheetDepartB, false}})
        .Hook(EngineHook, 0, 0)
        .Add();
    // The wagons add the same components in three different orders.
    auto sheets = [](const Wagon& w) {
        return std::vector<SheetSource>{{w.idleSheet, false}, {w.liftedSheet, false}, {w.departSheet, false}};
    };
    auto sounds = [](const Wagon& w) {
        // The livery is a char pointer, so it is wrapped in a std::string to compare the text and
        // not the addresses.
        return std::string(w.livery) == LiveryA ? std::vector<std::string>{WagonSoundA1, WagonSoundA2}
                                   : std::vector<std::string>{WagonSoundB};
    };
    auto soundFirst = [&](const Wagon& w) {  // Transformation, Sprite, Sound, Draggable, Interactive
        EntityBuilder::Drawable(*this, w.name, 3, 1)
            .At(-300, -300)
            .Sprite(AtlasScene05, {w.livery})
            .Sound(sounds(w))
            .Draggable()
            .Interactive()
            .AnimSprite(sheets(w))
            .Highlight()
            .Hook(w.hook, 0, 0)
            .Add();
    };
    auto soundAfterTouch = [&](const Wagon& w) {  // Transformation, Sprite, Draggable, Interactive, Sound
        EntityBuilder::Drawable(*this, w.name, 3, 1)
            .At(-300, -300)
            .Sprite(AtlasScene05, {w.livery})
            .Draggable()
            .Interactive()
            .Sound(sounds(w))
            .AnimSprite(sheets(w))
            .Highlight()
            .Hook(w.hook, 0, 0)
            .Add();
    };
    soundFirst(Wagon1);
    soundFirst(Wagon2);
    soundAfterTouch(Wagon3);
    soundAfterTouch(Wagon4);
    soundFirst(Wagon5);
    soundFirst(Wagon6);
    // Transformation, Draggable, Sprite, Sound, Interactive
    EntityBuilder::Drawable(*this, Wagon7.name, 3, 1)
        .At(-300, -300)
        .Draggable()
        .Sprite(AtlasScene05, {Wagon7.livery})
        .Sound(sounds(Wagon7))
        .Interactive()
        .AnimSprite(sheets(Wagon7))
        .Highlight()
        .Hook(Wagon7.hook, 0, 0)
        .Add();
    // Places only: each transformation is built with its position and has no size.
    EntityBuilder::Plain(*this, Spots[0], 1).PlacedAt(250, 150).Add();
    EntityBuilder::Plain(*this, Spots[1], 1).PlacedAt(400, 250).Add();
    EntityBuilder::Plain(*this, Spots[2], 1).PlacedAt(550, 200).Add();
    EntityBuilder::Plain(*this, Spots[3], 1).PlacedAt(720, 180).Add();
    EntityBuilder::Plain(*this, EngineSpot, 1).PlacedAt(80, 350).Add();
    EntityBuilder::Plain(*this, MarkSpots[0], 1).PlacedAt(200, 550).Add();
    EntityBuilder::Plain(*this, MarkSpots[1], 1).PlacedAt(320, 550).Add();
    EntityBuilder::Plain(*this, MarkSpots[2], 1).PlacedAt(440, 550).Add();
    EntityBuilder::Plain(*this, MarkSpots[3], 1).PlacedAt(560, 550).Add();
    EntityBuilder::Plain(*this, Bays[0], 1).PlacedAt(200, 350).Add();
    EntityBuilder::Plain(*this, Bays[1], 1).PlacedAt(320, 350).Add();
    EntityBuilder::Plain(*this, Bays[2], 1).PlacedAt(440, 350).Add();
    EntityBuilder::Plain(*this, Bays[3], 1).PlacedAt(560, 350).Add();
    // Draw order 50 puts the mascot in front of the wagons, even a lifted one at 15, but behind
    // the piles at 56 to 60 and the foreground at 60.
    EntityBuilder::Drawable(*this, EntityMascot, 50, 2)
        .At(750, 380)
        .AnimSprite({SheetMascotTalk, SheetMascotRest, SheetMascotCheer, SheetMascotJump, SheetMascotHop})
        .Sound({LineHello05, SoundLineWellDone, LineHint05, LineSpare05, LineStageEnd, LineStageStart})
        .Interactive()
        .Add();
}

void BuiltInScene05::BuildLogic() {
    RegisterVariable(*this, VarSpareNumber, -1, Scope::Scene);
    RegisterVariable(*this, VarNextBay, -1, Scope::Scene);
    RegisterVariable(*this, VarStageIndex, 0, Scope::Scene);
    // Has to equal the number of stages and of cases in setUpStage and removePile. With 6 here,
    // index 5 would raise no stage flag, so no train would be laid out and the win trigger would
    // not be reached.
    RegisterVariable(*this, VarStageCount, 5, Scope::Scene);
    RegisterVariable(*this, SavedPictureId, 21, Scope::Scene);
    RegisterVariable(*this, SavedSolvedCount, 0, Scope::Scene);
    for (const Stage* stage : Stages) RegisterFlag(*this, stage->flag, false, Scope::Scene);
    RegisterFlag(*this, FlagPileDue, false, Scope::Scene);
    RegisterFlag(*this, FlagQuiet, false, Scope::Scene);
    RegisterFlag(*this, FlagPraiseDue, false, Scope::Scene);
    RegisterFlag(*this, FlagStageReady, false, Scope::Scene);
    RegisterFlag(*this, FlagMarkerPlaced, false, Scope::Scene);
    RegisterFlag(*this, FlagSpareA, false, Scope::Scene);
    RegisterFlag(*this, FlagSpareB, false, Scope::Scene);
    RegisterFlag(*this, FlagStageOpen, false, Scope::Scene);
    RegisterFlag(*this, FlagStageDone, false, Scope::Scene);
    RegisterFlag(*this, FlagNextStageDue, false, Scope::Scene);
    RegisterFlag(*this, FlagDragLock, false, Scope::Scene);
    RegisterGlobalFlags(*this, {FlagHudReset, FlagIntroDone, FlagHubModeA, FlagHubModeB, FlagHudOptionA,
                                FlagHudOptionB, FlagBackRequested, FlagNextRequested, FlagHubRequested,
                                FlagTalkRequested, FlagMenuRequested, FlagRewardShown, FlagRewardDone});
    RegisterVariable(*this, SavedChapterId, 20, Scope::Scene);
    RegisterVariable(*this, SavedPassed05, 0, Scope::Scene);

    // T1
    TriggerBuilder t1(*this, TriggerSceneStart, "", Runs::Once);
    t1.Do(AddScene(DocHudOverlay))
        .Do(Remark(16))
        .Do(SaveValue(SavedChapterId))
        .Do(LeafModeFlags())
        .Do(On(FlagHudReset))
        .Do(SaveValue(SavedPictureId))
        .Do(ImageEmpty(Locomotive));
    // The still pictures are for coupled wagons; a waiting or dragged wagon shows its animated
    // sprite, so the start empties them.
    for (const Wagon* w : Wagons) t1.Do(ImageEmpty(w->name));
    // Dragging stays off through the introduction and the first stage's speeches; setUpStage
    // switches it on when both have ended.
    for (const Wagon* w : Wagons) t1.Do(DraggableSwitch(w->name, SwitchMode::Off));
    t1.Do(PlaySong(EntityBackground, Song05))
        .Do(ImageEmpty(Locomotive, Resized))
        .Do(Frame(EntityMascot, AnimMascotTalk, 0))
        .Do(Frame(Pal, AnimPalTalk, 0))
        .Do(Wait(0.5))
        .Do(Ready())
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(Play(Pal, AnimPalTalk, 100, Looped | Resized))
        .Do(Play(EntityMascot, AnimMascotCheer, 100, Resized))
        .Do(Say(Pal, {PalHello}, Awaited))
        .Do(Stop(Pal))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped))
        .Do(Say(EntityMascot, {LineHello05}, Awaited))
        .Do(Stop(EntityMascot))
        .Do(On(FlagNextStageDue))
        .Add();
    // T2
    TriggerBuilder t2(*this, "setUpStage", "condA & condB", Runs::Repeat);
    // The trigger repeats, so it clears its own request first. A request raised after the last
    // stage finds index 5, fails the test against the count and is left standing.
    t2.If(SlotA, FlagIs(FlagNextStageDue)).If(SlotB, Vars(VarStageIndex, "<", VarStageCount)).Do(Off(FlagNextStageDue));
    // Every stage flag goes off before one is raised, so a single stage is active. With two on,
    // the layouts and couplings of both could answer the same bay number.
    for (const Stage* stage : Stages) t2.Do(Off(stage->flag));
    // The last departure left the locomotive's animated sprite on. It goes off here so that the
    // livery picture set by the layout can be seen.
    t2.Do(AnimSpriteSwitch(Locomotive, SwitchMode::Off))
        .Do(Play(EntityMascot, AnimMascotCheer, 100))
        .Do(When(Var(VarStageIndex, "==", 2), On(StageA.flag)))
        .Do(When(Var(VarStageIndex, "==", 0), On(StageB.flag)))
        .Do(When(Var(VarStageIndex, "==", 3), On(StageC.flag)))
        .Do(When(Var(VarStageIndex, "==", 4), On(StageD.flag)))
        .Do(When(Var(VarStageIndex, "==", 1), On(StageE.flag)))
        .Do(Off(FlagStageReady))
        .Do(Play(Pal, AnimPalTalk, 100, Looped))
        .Do(Say(Pal, {PalStageStart}, Awaited))
        .Do(Stop(Pal))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped))
        .Do(Say(EntityMascot, {LineStageStart}, Awaited))
        .Do(Stop(EntityMascot));
    // Coupling switched the drag off for the four wagons of the stage before, so it is switched on
    // again for all seven, whichever of them the new stage uses.
    for (const Wagon* w : Wagons) t2.Do(DraggableSwitch(w->name, SwitchMode::On));
    // The bay is set to 1 before FlagMarkerPlaced is cleared, so placeMarker takes the first mark
    // spot and not the parking place that belongs to -1.
    t2.Do(SetVar(VarNextBay, 1)).Do(Off(FlagMarkerPlaced)).Do(On(FlagQuiet)).Add();
    // T3 to T7
    AddTalkTrigger(*this, {.hint = LineHint05});
    AddMenuRequestTrigger(*this);
    // Names the same hub as the win trigger's LeafCompletion, so a change of hub has to be made in
    // both places.
    AddHubRequestTrigger(*this, KeyPicture04);
    AddMascotHushTrigger(*this);
    TriggerBuilder(*this, "onPalTouch", SlotA, Runs::Repeat).If(SlotA, PressOn(Pal)).Do(Hush(Pal)).Add();
    // T8 to T12
    for (const Stage* stage : Stages) AddLayOut(*this, *stage);
    // T13 to T26
    for (const Wagon* w : Wagons) AddLiftAndDrop(*this, *w);
    // T27 to T46
    for (const Stage* stage : Stages)
        for (int s = 1; s <= 4; ++s) AddCoupling(*this, *stage, s);
    // T47
    TriggerBuilder(*this, "onPraise", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(FlagPraiseDue))
        .Do(Off(FlagQuiet))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped))
        .Do(Say(EntityMascot, {SoundLineWellDone}, Awaited))
        .Do(Stop(EntityMascot))
        .Do(On(FlagQuiet))
        .Do(Off(FlagPraiseDue))
        .Add();
    // T48 to T52
    for (const Stage* stage : Stages) AddFinish(*this, *stage);
    // T53
    TriggerBuilder(*this, "removePile", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(FlagPileDue))
        .Do(When(Var(VarStageIndex, "==", 0), ImageEmpty("pile2")))
        .Do(When(Var(VarStageIndex, "==", 1), ImageEmpty("pile5")))
        .Do(When(Var(VarStageIndex, "==", 2), ImageEmpty("pile4")))
        .Do(When(Var(VarStageIndex, "==", 3), ImageEmpty("pile3")))
        .Do(When(Var(VarStageIndex, "==", 4), ImageEmpty("pile1")))
        .Do(Off(FlagPileDue))
        .Add();
    // T54: the completion. The done marker is set and saved with the count, before the milestone
    // test: the way to the bonus scene would otherwise lose it.
    TriggerBuilder(*this, "win", SlotA, Runs::Repeat)
        .If(SlotA, Vars(VarStageIndex, ">=", VarStageCount))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped))
        .Do(Stop(EntityMascot))
        .Do(LeafCompletion({.doneMarker = SavedPassed05, .hubKey = KeyPicture04, .countsTowardsGoal = true, .remark = Remark(16)}))
        .Add();
    // T55
    TriggerBuilder(*this, "placeMarker", "condA & !condB", Runs::Repeat)
        .If(SlotA, FlagIs(FlagStageReady))
        .If(SlotB, FlagIs(FlagMarkerPlaced))
        .Do(Play(Marker, AnimMarkerPulse, 100, Looped | Resized))
        .Do(When(Var(VarNextBay, "==", -1), MoveTo(Marker, -100, -100)))
        .Do(When(Var(VarNextBay, "==", 1), CentreOn(Marker, MarkSpots[0])))
        .Do(When(Var(VarNextBay, "==", 2), CentreOn(Marker, MarkSpots[1])))
        .Do(When(Var(VarNextBay, "==", 3), CentreOn(Marker, MarkSpots[2])))
        .Do(When(Var(VarNextBay, "==", 4), CentreOn(Marker, MarkSpots[3])))
        .Do(On(FlagMarkerPlaced))
        .Add();
}

}  // namespace iPelmar::Scenes
