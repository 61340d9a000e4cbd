/*
 * Builds a guessing game as a ring of repeating triggers that hand over by flags: askQuestion
 * draws a figure, pickMade gives its clue, clueGiven opens the answer, a touch settles it and
 * stageOpen asks again. A right answer first passes through advanceStage, which updates the slate
 * and raises stageNumber; a wrong one does not. Once stageNumber reaches stageLimit, the
 * completion trigger takes over. Each handover flag is lowered by the trigger it wakes, so losing
 * one of those steps could make a stage repeat itself.
 */
#include "scenes/builtin/built_in_scene_03.h"

#include "scenes/builtin/builtin_scene_registry.h"
#include "scenes/builtin/scene_building.h"
#include "scenes/builtin/shared_names.h"

namespace iPelmar::Scenes {

using namespace Building;
using namespace Names;

namespace {
const BuiltInSceneRegistration<BuiltInScene03> registration(KeyPicture03);

// Entities, pictures and lines of this scene alone.
constexpr char Veil[] = "veil";
constexpr char Slate[] = "slate";
constexpr char AtlasVeil[] = "veilSheet";
constexpr char FrameVeilImage[] = "veilImage";
constexpr char AtlasBackdrop03[] = "backdropSheet03";
constexpr char AtlasSlate[] = "slateSheet";
constexpr char FrameSlateStart[] = "slate0";
constexpr char SheetMascotThink[] = "mascotSheet03";
constexpr char AnimMascotThink[] = "mascotThink";
constexpr char SheetBuddyLoop[] = "buddySheet03a";
constexpr char SheetBuddyJump[] = "buddySheet03b";
constexpr char AnimBuddyLoop[] = "buddyLoop";
constexpr char AnimBuddyJump[] = "buddyJump";
constexpr char LineHint03[] = "lineHint03";
constexpr char LineIntro03[] = "lineIntro03";
constexpr char LineWho[] = "lineWho";
constexpr char LineAsk[] = "lineAsk";
constexpr char BuddyNo[] = "buddyNo";
constexpr char BuddyYes[] = "buddyYes";
constexpr char FigureCall[] = "figureCall";
constexpr char FigureReply[] = "figureReply";
constexpr char Song03[] = "song03";

// Variables and flags.
constexpr char VarPick[] = "pick";
// Stays at 10, as no trigger here changes it. With stageNumber starting at 1, that asks for nine
// right answers: the ninth takes the number from 9 to 10.
constexpr char VarStageLimit[] = "stageLimit";
// T6 uses this as the slate entry to show and only then adds one: the first right answer shows
// entry 1 and leaves 2, the ninth shows entry 9 and leaves 10. Counting first would skip entry 1.
constexpr char VarStageNumber[] = "stageNumber";
// Tells the next question which figure to return from its reaction to idle; -1 fits no figure, so
// the first question resets none.
constexpr char VarLastTouched[] = "lastTouched";
constexpr char SavedDone03[] = "done03";
constexpr char FlagAnswerOpen[] = "answerOpen";
// Marks a fresh draw. pick keeps its value between questions, so without this flag a clue trigger
// would match for as long as pick equals its figure.
constexpr char FlagPickMade[] = "pickMade";
// T6 counts the stage before raising this. In the other order, T7 could still see 9 < 10 after the
// ninth right answer and ask once more.
constexpr char FlagStageOpen[] = "stageOpen";
constexpr char FlagAskQuestion[] = "askQuestion";
constexpr char FlagFinished[] = "finished";
constexpr char FlagAdvanceStage[] = "advanceStage";
constexpr char FlagClueGiven[] = "clueGiven";

// One figure, named by the value of `pick` that asks for it.
struct Figure {
    // Must be unique and within 1 to 6, because T8 draws from that range and the clue triggers
    // compare the draw with k. A drawn number without a figure would leave the veil closed and the
    // game waiting.
    int k;
    const char* entity;
    const char* sheetA;
    const char* sheetB;
    const char* idle;
    const char* react;
    // The name of a scene flag, unlike clue, which names a sound. It goes up with the clue and
    // decides whether a touch on this figure is right or wrong.
    const char* wanted;
    const char* clue;
};
constexpr Figure Figure1{1, "figure1", "figure1SheetA", "figure1SheetB", "figure1Idle", "figure1React", "wanted1", "clue1"};
constexpr Figure Figure2{2, "figure2", "figure2SheetA", "figure2SheetB", "figure2Idle", "figure2React", "wanted2", "clue2"};
constexpr Figure Figure3{3, "figure3", "figure3SheetA", "figure3SheetB", "figure3Idle", "figure3React", "wanted3", "clue3"};
constexpr Figure Figure4{4, "figure4", "figure4SheetA", "figure4SheetB", "figure4Idle", "figure4React", "wanted4", "clue4"};
constexpr Figure Figure5{5, "figure5", "figure5SheetA", "figure5SheetB", "figure5Idle", "figure5React", "wanted5", "clue5"};
constexpr Figure Figure6{6, "figure6", "figure6SheetA", "figure6SheetB", "figure6Idle", "figure6React", "wanted6", "clue6"};

// The order in which the scene names the figures wherever it treats all six alike.
constexpr const Figure* FigureOrder[] = {&Figure5, &Figure6, &Figure4, &Figure3, &Figure1, &Figure2};
// The order in which it registers and clears the wanted flags.
constexpr const Figure* WantedOrder[] = {&Figure1, &Figure2, &Figure5, &Figure6, &Figure4, &Figure3};

// The figures in creation order, with where each stands.
struct Standing {
    const Figure* figure;
    float x;
    float y;
};
// The first entry has a special role: BuildEntities places FigureCreation[0] through PlacedAt and
// the rest through At, so reordering changes which figure gets that treatment.
constexpr Standing FigureCreation[] = {{&Figure5, 485, 65},  {&Figure6, 495, 590}, {&Figure1, 80, 175},
                                       {&Figure2, 805, 185}, {&Figure4, 280, 378}, {&Figure3, 595, 320}};

Actions HighlightsOff() {
    Actions actions;
    for (const Figure* f : FigureOrder) actions.push_back(HighlightOff(f->entity));
    return actions;
}

Actions HighlightsOn() {
    Actions actions;
    for (const Figure* f : FigureOrder) actions.push_back(HighlightOn(f->entity));
    return actions;
}

// A clue trigger: the drawn figure calls under the veil, the veil lifts while the buddy gives
// the clue.
void AddClueTrigger(Scene& scene, const char* name, const Figure& f) {
    // pickMade falls before the first awaited line, so this repeating trigger has no ground to
    // start again, and clueGiven comes last because it leads to the answer. With a pick of 4 only
    // Figure4's trigger matches, and wanted4 goes up.
    TriggerBuilder(scene, name, "condA & condB", Runs::Repeat)
        .If(SlotA, Var(VarPick, "==", f.k))
        .If(SlotB, FlagIs(FlagPickMade))
        .Do(On(f.wanted))
        .Do(Off(FlagPickMade))
        .Do(Say(f.entity, {FigureCall}, 3, Awaited))
        .Do(Fade(Veil, 0, 1))
        .Do(Say(EntityBuddy, {f.clue}, 1, Awaited))
        .Do(On(FlagClueGiven))
        .Add();
}

// The right-answer triggers differ only in where the first actions stand.
enum class RightOrder {
    AsListed,      // answerOpen off, lastTouched := K, the wanted flag off
    TouchedFirst,  // lastTouched := K, answerOpen off, the wanted flag off
    WantedLate,    // answerOpen off, lastTouched := K; the wanted flag off just before advanceStage
};

void AddRightAnswer(Scene& scene, const char* name, const Figure& f, const char* sound, float yesDuration,
                    RightOrder order) {
    TriggerBuilder t(scene, name, "condA & condB & condC", Runs::Repeat);
    // AddWrongAnswer tests the same three things with the wanted flag negated, so for one touched
    // figure only one of the two can hold.
    t.If(SlotA, PressOn(f.entity)).If(SlotB, FlagIs(f.wanted)).If(SlotC, FlagIs(FlagAnswerOpen));
    if (order == RightOrder::TouchedFirst)
        t.Do(SetVar(VarLastTouched, f.k)).Do(Off(FlagAnswerOpen));
    else
        t.Do(Off(FlagAnswerOpen)).Do(SetVar(VarLastTouched, f.k));
    // In all three orders answerOpen falls before the wanted flag. The other way round, the same
    // touch could satisfy the wrong-answer trigger, which needs this flag down and answerOpen up.
    if (order != RightOrder::WantedLate) t.Do(Off(f.wanted));
    // Buddy has been hidden since T8, so it is moved to the touched figure before it is shown and
    // does not appear at its former place. The awaited yes holds advanceStage back until the
    // praise is over.
    t.Do(Play(EntityBuddy, AnimBuddyJump, 100, Resized))
        .Do(Say(f.entity, {sound}, 3, Plain))
        .Do(Play(f.entity, f.react, 100, Resized))
        .Do(Place(EntityBuddy, f.entity))
        .Do(Show(EntityBuddy))
        .Do(Say(EntityBuddy, {BuddyYes}, yesDuration, Awaited))
        .Do(Play(EntityBuddy, AnimBuddyLoop, 100, Looped | Resized));
    if (order == RightOrder::WantedLate) t.Do(Off(f.wanted));
    t.Do(On(FlagAdvanceStage)).Add();
}

void AddWrongAnswer(Scene& scene, const char* name, const Figure& f) {
    // Leaves the wanted flag up and stageNumber unchanged; T7 clears the flag and T8 draws again,
    // possibly the same figure. Buddy is not shown here, only heard.
    TriggerBuilder(scene, name, "condA & !condB & condC", Runs::Repeat)
        .If(SlotA, PressOn(f.entity))
        .If(SlotB, FlagIs(f.wanted))
        .If(SlotC, FlagIs(FlagAnswerOpen))
        .Do(SetVar(VarLastTouched, f.k))
        .Do(Off(FlagAnswerOpen))
        .Do(Say(f.entity, {FigureReply}, 3, Plain))
        .Do(Play(f.entity, f.react, 100, Resized))
        .Do(Say(EntityBuddy, {BuddyNo}, 3, Awaited))
        .Do(On(FlagStageOpen))
        .Add();
}

}  // namespace

BuiltInScene03::BuiltInScene03(Screens::ScreenManager* manager) : Scene(manager) {
    Building::ApplyBuiltInSceneSettings(*this, KeyPicture03);
    BuildEntities();
    BuildLogic();
}

void BuiltInScene03::BuildEntities() {
    EntityBuilder::Drawable(*this, Veil, 100, 3).At(0, 0).Sprite(AtlasVeil, {FrameVeilImage}).Add();
    EntityBuilder::Drawable(*this, EntityBackground, 1, 3)
        .At(0, 0)
        .Sprite(AtlasBackdrop03, {FramePic0})
        .Sound({})
        .Song(Song03)
        .Add();
    EntityBuilder::Drawable(*this, EntityMascot, 10, 3)
        .At(430, 210)
        .Interactive()
        .AnimSprite({SheetMascotHop, SheetMascotIdle, SheetMascotTalk, SheetMascotThink})
        .Sound({LineHint03, LineIntro03, SoundLineWellDone, Figure5.clue, LineWho, LineAsk})
        .Add();
    // Buddy speaks the clue whichever figure is drawn, so all six clues are listed here; another
    // figure would need its clue added.
    EntityBuilder::Drawable(*this, EntityBuddy, 6, 3)
        .At(300, 280)
        .AnimSprite({SheetBuddyLoop, SheetBuddyJump})
        .Sound({Figure3.clue, Figure5.clue, Figure1.clue, Figure6.clue, Figure4.clue, Figure2.clue, BuddyNo, BuddyYes})
        .Add();
    for (const auto& [f, x, y] : FigureCreation) {
        EntityBuilder figure = EntityBuilder::Drawable(*this, f->entity, 5, 3);
        // The first figure's transformation takes its position in its constructor.
        if (f == FigureCreation[0].figure)
            figure.PlacedAt(x, y);
        else
            figure.At(x, y);
        figure.Interactive().Highlight().AnimSprite({f->sheetA, f->sheetB}).Sound({FigureCall, FigureReply}).Add();
    }
    // Every frame of the slate sheet, so that `entry stageNumber` picks the stage pictures.
    EntityBuilder::Drawable(*this, Slate, 3, 3).At(317, 505).Sprite({AllImages(AtlasSlate)}).Add();
}

void BuiltInScene03::BuildLogic() {
    RegisterVariable(*this, VarPick, -1, Scope::Scene);
    RegisterVariable(*this, VarStageLimit, 10, Scope::Scene);
    RegisterVariable(*this, VarStageNumber, 1, Scope::Scene);
    RegisterVariable(*this, VarLastTouched, -1, Scope::Scene);
    RegisterVariable(*this, SavedPictureId, 12, Scope::Scene);
    RegisterVariable(*this, SavedSolvedCount, 0, Scope::Scene);
    for (const Figure* f : WantedOrder) RegisterFlag(*this, f->wanted, false, Scope::Scene);
    RegisterFlag(*this, FlagAnswerOpen, false, Scope::Scene);
    RegisterFlag(*this, FlagPickMade, false, Scope::Scene);
    RegisterFlag(*this, FlagStageOpen, false, Scope::Scene);
    RegisterFlag(*this, FlagAskQuestion, false, Scope::Scene);
    RegisterFlag(*this, FlagFinished, false, Scope::Scene);
    RegisterFlag(*this, FlagAdvanceStage, false, Scope::Scene);
    RegisterFlag(*this, FlagClueGiven, false, Scope::Scene);
    RegisterGlobalFlags(*this, {FlagHudReset, FlagRewardShown, FlagRewardDone, FlagIntroDone, FlagHubModeA, FlagHubModeB,
                           FlagHudOptionA, FlagHudOptionB, FlagBackRequested, FlagNextRequested, FlagHubRequested,
                           FlagTalkRequested, FlagMenuRequested});
    RegisterVariable(*this, SavedChapterId, 10, Scope::Scene);
    RegisterVariable(*this, SavedDone03, 0, Scope::Scene);
    // Registered a second time: refused, the flags of the first registration stay in use.
    RegisterGlobalFlags(*this, {FlagIntroDone, FlagHubModeA, FlagHubModeB, FlagHudOptionA});

    // T1
    TriggerBuilder(*this, TriggerSceneStart, "", Runs::Once)
        .Do(AddScene(DocHudOverlay))
        .Do(Remark(16))
        .Do(SaveValue(SavedChapterId))
        .Do(LeafModeFlags())
        .Do(On(FlagHudReset))
        .Do(SaveValue(SavedPictureId))
        .Do(Fade(Veil, 0, 0, Awaited))
        .Do(Play(Figure5.entity, Figure5.idle, 100, Resized))
        .Do(Play(Figure6.entity, Figure6.idle, 100, Resized))
        .Do(Play(Figure4.entity, Figure4.idle, 100, Resized))
        .Do(Play(Figure3.entity, Figure3.idle, 100, Resized))
        .Do(Play(Figure1.entity, Figure1.idle, 100, Resized))
        .Do(Play(Figure2.entity, Figure2.idle, 100, Resized))
        .Do(Image(Slate, FrameSlateStart))
        .Do(HighlightsOff())
        .Do(Frame(EntityMascot, AnimMascotHop, 0))
        .Do(Frame(EntityBuddy, AnimBuddyLoop, 0))
        .Do(PlaySong(EntityBackground, Song03))
        .Do(Wait(0.5))
        .Do(Ready())
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped | Resized))
        .Do(Play(EntityBuddy, AnimBuddyLoop, 100, Looped | Resized))
        .Do(Say(EntityMascot, {LineIntro03}, 8, Awaited))
        .Do(Wait(1))
        .Do(On(FlagAskQuestion))
        .Add();
    // T2: the completion. The done marker is set and saved with the count, before the milestone
    // test: the way to the bonus scene would otherwise lose it.
    TriggerBuilder(*this, "onAllStages", SlotA, Runs::Once)
        .If(SlotA, Vars(VarStageNumber, ">=", VarStageLimit))
        .Do(On(FlagFinished))
        .Do(HighlightsOff())
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Resized))
        .Do(Say(EntityMascot, {SoundLineWellDone}, 1, Awaited))
        .Do(Fade(Veil, 1, 1))
        .Do(LeafCompletion({.doneMarker = SavedDone03, .hubKey = KeyPicture02, .countsTowardsGoal = true, .remark = Remark(16)}))
        .Add();
    // T3 to T5
    AddTalkTrigger(*this, {.hint = LineHint03, .duration = 11});
    AddMenuRequestTrigger(*this);
    // T2 names the same hub as its hubKey, and that hub's buddy starts this scene, so the two keys
    // should change together.
    AddHubRequestTrigger(*this, KeyPicture02);
    // T6
    TriggerBuilder(*this, "stageControl", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(FlagAdvanceStage))
        .Do(ImageEntry(Slate, VarStageNumber))
        .Do(Inc(VarStageNumber, 1))
        .Do(On(FlagStageOpen))
        .Do(Off(FlagAdvanceStage))
        .Add();
    // T7
    TriggerBuilder t7(*this, "stageControl", "condA & condB", Runs::Repeat);
    // The exact opposite of T2's test: at 9 the game asks again, while at 10 this trigger stays
    // quiet and the completion runs.
    t7.If(SlotA, FlagIs(FlagStageOpen)).If(SlotB, Vars(VarStageNumber, "<", VarStageLimit));
    // A wrong answer leaves its wanted flag up. Without this sweep the next clue could raise a
    // second one, and touches on two figures would count as right.
    for (const Figure* f : WantedOrder) t7.Do(Off(f->wanted));
    t7.Do(Off(FlagStageOpen)).Do(On(FlagAskQuestion)).Do(HighlightsOff()).Add();
    // T8
    TriggerBuilder t8(*this, "onAskQuestion", SlotA, Runs::Repeat);
    // The draw is stored before pickMade goes up, so no clue trigger sees the new flag with the
    // old pick. The fade is awaited, so buddy is hidden and a figure returned to idle while the
    // veil covers them.
    t8.If(SlotA, FlagIs(FlagAskQuestion))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped | Resized))
        .Do(Say(EntityMascot, {LineAsk}, 3, Awaited))
        .Do(Play(EntityMascot, AnimMascotThink, 150, Resized))
        .Do(Random(VarPick, 1, 6))
        .Do(Fade(Veil, 1, 1, Awaited))
        .Do(Hide(EntityBuddy));
    // After a touch on figure 3, lastTouched is 3 and only figure3Idle plays; the other figures
    // did not react to that answer and are left as they are.
    for (const Figure* f : FigureOrder)
        t8.Do(When(Var(VarLastTouched, "==", f->k), Play(f->entity, f->idle, 100, Resized)));
    t8.Do(On(FlagPickMade)).Do(Off(FlagAskQuestion)).Add();
    // T9
    TriggerBuilder(*this, "onClueGiven", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(FlagClueGiven))
        .Do(Off(FlagClueGiven))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped | Resized))
        .Do(Say(EntityMascot, {LineWho}, 3, Awaited))
        .Do(Play(EntityMascot, AnimMascotIdle, 100, Resized))
        .Do(On(FlagAnswerOpen))
        .Do(HighlightsOn())
        .Add();
    // T10 to T15
    AddClueTrigger(*this, "onPick1", Figure1);
    AddClueTrigger(*this, "onPick2", Figure2);
    // Four triggers share this name, so it does not tell them apart; the comparison of pick with k
    // does.
    AddClueTrigger(*this, "onPickOther", Figure3);
    AddClueTrigger(*this, "onPickOther", Figure4);
    AddClueTrigger(*this, "onPickOther", Figure5);
    AddClueTrigger(*this, "onPickOther", Figure6);
    // T16
    AddMascotHushTrigger(*this, {EntityBuddy});
    // T17 to T28
    AddRightAnswer(*this, "onRight1", Figure1, FigureCall, 2, RightOrder::WantedLate);
    AddWrongAnswer(*this, "onWrong1", Figure1);
    // Figure1, above, answers with FigureCall and drops its wanted flag late, while Figure2 uses
    // FigureReply and the listed order. Sound, duration and order vary by figure, so a plain loop
    // over the six would change behaviour.
    AddRightAnswer(*this, "onRight2", Figure2, FigureReply, 2, RightOrder::AsListed);
    AddWrongAnswer(*this, "onWrong2", Figure2);
    // TouchedFirst ends in the same state as AsListed, because lastTouched is not read until T8
    // asks the next question.
    AddRightAnswer(*this, "onRight5", Figure5, FigureReply, 2, RightOrder::TouchedFirst);
    AddWrongAnswer(*this, "onWrong5", Figure5);
    AddRightAnswer(*this, "onRight6", Figure6, FigureReply, 3, RightOrder::TouchedFirst);
    AddWrongAnswer(*this, "onWrong6", Figure6);
    AddRightAnswer(*this, "onRight4", Figure4, FigureReply, 3, RightOrder::TouchedFirst);
    AddWrongAnswer(*this, "onWrong4", Figure4);
    AddRightAnswer(*this, "onRight3", Figure3, FigureReply, 3, RightOrder::TouchedFirst);
    // Every figure now has both triggers. Without its wrong-answer one, a mistaken touch on that
    // figure would do nothing and leave the question open.
    AddWrongAnswer(*this, "onWrong3", Figure3);
}

}  // namespace iPelmar::Scenes
