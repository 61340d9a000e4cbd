/*
 * Runs a counting game: a number from 1 to 10 is drawn, the counter acts it out with spoken words,
 * and the player answers by pressing one of ten tiles. Control passes from trigger to trigger
 * through flags; each step of a round lowers the flag that woke it and raises the next one. The
 * chain runs from a due question to the count, the request, the open input and then a right or
 * wrong answer, which makes the next question due. Nine right answers raise the score, and the
 * tenth finishes the game through LeafCompletion.
 */
#include "scenes/builtin/built_in_scene_11.h"

#include <string>
#include <vector>

#include "scenes/builtin/builtin_scene_registry.h"
#include "scenes/builtin/scene_building.h"
#include "scenes/builtin/shared_names.h"

namespace iPelmar::Scenes {

using namespace Building;
using namespace Names;
using Triggers::SwitchMode;
using Triggers::TweenEasing;

namespace {
const BuiltInSceneRegistration<BuiltInScene11> registration(KeyPicture11);

constexpr char Counter[] = "s11Counter";
constexpr char Feedback[] = "s11Feedback";
constexpr char SoundSource[] = "s11SoundSource";
constexpr char Score[] = "s11Score";
constexpr char Prompt[] = "s11Prompt";
constexpr char Voice[] = "sharedEntity03";
constexpr char Ambience[] = "sharedEntity04";
// The answer to the current question. T6 and T7 draw it, the count triggers act it out, and the
// tile triggers compare it with their own number.
constexpr char Number[] = "sharedVar07";
// Shared by the request, the praise and the wrong-answer lines. RandomLine draws anew before it
// tests the value, so what another pool left behind is not used.
constexpr char LineDraw[] = "sharedVar08";
constexpr char IdleDraw[] = "sharedVar09";
constexpr char AmbienceDraw[] = "sharedVar10";
// Counts right answers from 0 to 9. The tenth is handled by T48, which does not increase it.
constexpr char RightCount[] = "sharedVar01";
// Raised when a count has ended; wakes T25, which asks for the answer and opens the input.
constexpr char AskDue[] = "sharedFlag06";
// Raised once Number has been drawn; together with that number it selects one of the ten count
// triggers.
constexpr char CountDue[] = "sharedFlag07";
constexpr char IdleLoop[] = "sharedFlag05";
// Keeps the prompt and the counter's waiting animation coming back while an answer is awaited. A
// tile press lowers it.
constexpr char Waiting[] = "s11Waiting";
// Starts every round after the first. It is separate from FirstQuestionDue because T7 speaks two
// lines before the count and T6 does not.
constexpr char QuestionDue[] = "s11QuestionDue";
constexpr char FirstQuestionDue[] = "s11FirstQuestionDue";
constexpr char Right[] = "s11Right";
// Gathers the ten wrong-answer triggers into the single reply of T50.
constexpr char WrongShown[] = "sharedFlag08";
// Raised with the tenth right answer. T50 tests it negated, so no further question is opened
// through that trigger once the game is over.
constexpr char GameFinished[] = "gameFinished";
constexpr char Completed[] = "s11Completed";

// The entities and the triggers both get their tile names from here, which keeps the two in step.
std::string Tile(int n) { return Numbered("s11Tile", n); }
std::string Wrong(int n) { return Numbered("s11Wrong", n); }
// The image number is one ahead of the tile number: tile 1 uses 2 and tile 10 uses 11.
std::string TileImage(int n) { return Numbered("s11Image", 1 + n); }  // the tile's first image

// The counting words of the steps 1 to 10, in the order of the counter's sound list.
const char* const Words[] = {"s11Sound12", "s11Sound13", "sharedSound09", "s11Sound14", "s11Sound15",
                             "s11Sound16", "s11Sound17", "s11Sound18",    "s11Sound19", "s11Sound20"};
// The score after 1 to 10 right answers.
const char* const ScoreImages[] = {FramePic1, FramePic2, FramePic3, FramePic4, FramePic5,
                                   FramePic6, FramePic7, FramePic8, FramePic9, FramePic10};

// Only builds the list of actions; the tiles change when a trigger reaches them. It gives all ten
// tiles their first image again before the next question.
Actions ResetTiles() {
    Actions actions;
    for (int n = 1; n <= 10; ++n) actions.push_back(Image(Tile(n), TileImage(n)));
    return actions;
}

// One line of `lines`, drawn at random into `draw` (never the line drawn the time before), said
// to its end by `entity`.
Actions RandomLine(const char* draw, const char* entity, const std::vector<std::string>& lines) {
    // Both ends of the range count, so three lines give a draw of 1, 2 or 3. The list must not be
    // empty, as the range would then run from 1 to 0.
    Actions actions{Random(draw, 1, static_cast<int>(lines.size()))};
    // The draw does not change between the tests, so exactly one line matches: a 2 says lines[1].
    // Because Say is awaited, a Stop placed after the list ends the talk animation only when the
    // line is over.
    for (int k = 1; k <= static_cast<int>(lines.size()); ++k)
        actions.push_back(When(Var(draw, "==", k), Say(entity, {lines[static_cast<std::size_t>(k - 1)]}, Awaited)));
    return actions;
}

// The highlight shows when tiles can be pressed: T25 switches it on as it opens the input, and the
// start trigger and each tile press switch it off.
Actions Highlights(SwitchMode mode) {
    Actions actions;
    for (int n = 1; n <= 10; ++n) actions.push_back(Switch(Tile(n), "Highlight", mode));
    return actions;
}
}  // namespace

BuiltInScene11::BuiltInScene11(Screens::ScreenManager* manager) : Scene(manager) {
    Building::ApplyBuiltInSceneSettings(*this, KeyPicture11);
    BuildEntities();
    BuildLogic();
}

void BuiltInScene11::BuildEntities() {
    // s11Sound01 is added twice; the second add is ignored.
    EntityBuilder::Drawable(*this, EntityMascot, 3, 3)
        .At(804, 415)
        .AnimSprite({SheetMascotRest, SheetMascotIdle, SheetMascotTalk, SheetMascotHop})
        .Sound({"s11Sound02", "s11Sound21", "s11Sound03", "s11Sound04", "sharedSound10", "s11Sound01", "s11Sound22",
                "s11Sound30", "sharedSound11", SoundLineWellDone, "sharedSound13", "sharedSound14", "sharedSound15",
                "sharedSound16", "s11Sound01"})
        .Interactive()
        .Add();
    // The sound list is built from the start and end pointers of Words and so holds all ten
    // counting words in order. The count triggers say them by the same array.
    EntityBuilder::Drawable(*this, Counter, 3, 3)
        .At(523, 200)
        .Scale(1.5f)
        .Sprite("s11Atlas01", {"s11Image13", "s11Image14"})
        .AnimSprite({"s11Sheet01", "s11Sheet02", "s11Sheet03"})
        .Sound({Words, Words + 10})
        .Add();
    EntityBuilder::Drawable(*this, Voice, 3, 3).At(455, 200).Scale(1.5f).Sound({"s11Sound08", "s11Sound09"}).Add();
    // Serves both outcomes: s11Anim04 plays for a right answer and s11Anim03 for a wrong one. The
    // triggers show the entity just before the animation and hide it afterwards.
    EntityBuilder::Drawable(*this, Feedback, 50, 3)
        .At(1140, -180)
        .Scale(1.5f)
        .AnimSprite({"s11Sheet04", "s11Sheet05"})
        .Add();
    EntityBuilder::Plain(*this, SoundSource, 3).At(0, 0).Sound({"s11Sound05", "s11Sound06", "s11Sound07"}).Add();
    EntityBuilder::Drawable(*this, Score, 5, 3)
        .At(78, 441)
        .Sprite({Images("s11Atlas01", {"s11Image01", "s11Image15"}),
                 Images("s11Atlas02", {FramePic0, FramePic1, FramePic2, FramePic3, FramePic4, FramePic5, FramePic6,
                                       FramePic7, FramePic8, FramePic9, FramePic10})})
        .Sound({"s11Sound23"})
        .Add();
    // The count triggers blank this image while the counter acts, and T26 puts s11Image12 back
    // while the answer is awaited.
    EntityBuilder::Drawable(*this, Prompt, 4, 3)
        .At(605, 360)
        .Scale(1.5f)
        .Sprite("s11Atlas01", {"s11Image12"})
        .Sound({"s11Sound10", "s11Sound11"})
        .Add();
    for (int n = 1; n <= 10; ++n) {
        // Two rows of five, 110 units apart.
        const float x = n <= 5 ? 430.0f + 110.0f * static_cast<float>(n - 1) : 485.0f + 110.0f * static_cast<float>(n - 6);
        // The lower row starts 55 units further right, half a step. Tile 5 stands at 870, 20, tile
        // 6 at 485, 120 and tile 10 at 925, 120.
        const float y = n <= 5 ? 20.0f : 120.0f;
        // The tile triggers end their bounce at a scale of 1.7, so a new size here has to be
        // repeated there, or a tile would change size after its first press.
        EntityBuilder::Drawable(*this, Tile(n), 3, 3)
            .At(x, y)
            .Scale(1.7f)
            .Sprite({Images("s11Atlas03", {TileImage(n)}), Images("s11Atlas04", {Numbered("s11Image", 15 + n)})})
            .Interactive()
            .Highlight()
            .Add();
    }
    EntityBuilder::Drawable(*this, EntityBackground, 1, 3)
        .At(0, 0)
        .Sprite("s11Atlas05", {FrameBlankImage})
        .Sound({"s11Sound24"})
        .Song("s11Song01")
        .Add();
    // T51 awaits one of these five sounds in each round, drawn at random, while the background's
    // own sound is started without waiting.
    EntityBuilder::Drawable(*this, Ambience, 1, 3)
        .At(0, 0)
        .Sound({"s11Sound25", "s11Sound26", "s11Sound27", "s11Sound28", "s11Sound29"})
        .Add();
}

// Registers the state and then adds the triggers in the order of a round. Apart from the ambience
// loop in T51, which has no condition, the game's own triggers wait for flags, so the greeting in
// T1 ends before the first question is drawn.
void BuiltInScene11::BuildLogic() {
    for (const char* name : {Number, LineDraw, IdleDraw, AmbienceDraw}) RegisterVariable(*this, name, -1, Scope::Scene);
    RegisterVariable(*this, RightCount, 0, Scope::Scene);
    RegisterVariable(*this, "sharedVar11", 1, Scope::Scene);
    RegisterVariable(*this, SavedPictureId, 11, Scope::Scene);
    RegisterVariable(*this, SavedSolvedCount, 0, Scope::Scene);
    for (const char* name : {FlagIdleEnabled, FlagInputEnabled, AskDue, CountDue, IdleLoop, Waiting, QuestionDue,
                             FirstQuestionDue, Right, WrongShown, GameFinished, "s11Flag05"})
        RegisterFlag(*this, name, false, Scope::Scene);
    // One flag for each tile, so the feedback trigger that belongs to the pressed tile is the one
    // that wakes.
    for (int n = 1; n <= 10; ++n) RegisterFlag(*this, Wrong(n), false, Scope::Scene);
    for (const char* name : {"s11Flag16", "s11Flag17", "s11Flag18", "s11Flag19", "s11Flag20"})
        RegisterFlag(*this, name, false, Scope::Scene);
    RegisterGlobalFlags(*this, {FlagHudReset, FlagIntroDone, FlagHubModeA, FlagHubModeB, FlagHudOptionA, FlagHudOptionB,
                                FlagBackRequested, FlagNextRequested, FlagHubRequested, FlagTalkRequested,
                                FlagMenuRequested, FlagRewardShown, FlagRewardDone});
    RegisterVariable(*this, SavedChapterId, 10, Scope::Scene);
    RegisterVariable(*this, Completed, 0, Scope::Scene);

    // T1
    TriggerBuilder(*this, TriggerSceneStart, "", Runs::Once)
        .Do(AddScene(DocHudOverlay))
        .Do(Remark("s11Comment01"))
        .Do(SaveValue(SavedChapterId))
        .Do(LeafModeFlags())
        .Do(On(FlagHudReset))
        .Do(SaveValue(SavedPictureId))
        .Do(PlaySong(EntityBackground, "s11Song01"))
        .Do(Image(Score, "s11Image01"))
        .Do(ResetTiles())
        .Do(ImageEmpty(Counter))
        .Do(Frame(EntityMascot, AnimMascotHop, 0))
        .Do(Play(Counter, "s11Anim01", 100, Resized))
        .Do(Highlights(SwitchMode::Off))
        .Do(Wait(0.5))
        .Do(Ready())
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped | Resized))
        .Do(Say(EntityMascot, {"s11Sound02"}, Awaited))
        .Do(Stop(EntityMascot))
        .Do(On(FirstQuestionDue))
        .Add();
    // T2 to T5
    AddTalkTrigger(*this, {.hint = "s11Sound01"});
    AddMenuRequestTrigger(*this);
    // The way back leads to KeyPicture10, the same hub that LeafCompletion gets in T48.
    AddHubRequestTrigger(*this, KeyPicture10);
    AddMascotHushTrigger(*this);
    // T6
    TriggerBuilder(*this, "s11FirstQuestion", SlotA, Runs::Once)
        .If(SlotA, FlagIs(FirstQuestionDue))
        .Do(Off(FirstQuestionDue))
        .Do(Random(Number, 1, 10))
        .Do(On(CountDue))
        .Do(Wait(0.1))
        .Do(ImageEmpty(Counter))
        .Add();
    // T7
    TriggerBuilder(*this, "s11NextQuestion", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(QuestionDue))
        .Do(Off(QuestionDue))
        .Do(Random(Number, 1, 10))
        .Do(SetVar("sharedVar11", 0))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped | Resized))
        .Do(Say(EntityMascot, {"s11Sound03"}, Awaited))
        .Do(Say(EntityMascot, {"s11Sound04"}, Awaited))
        .Do(Stop(EntityMascot))
        .Do(On(CountDue))
        .Add();
    // T8 to T14: the cues. s11Flag21 and s11Flag22 are frame flags of the counter's third sheet.
    const struct {
        const char* name;
        // The flag that wakes the cue; the cue lowers it again, so the next raise plays the sound
        // once more.
        const char* flag;
        // The entity that says the sound, which must carry it in its own sound list.
        const char* entity;
        const char* sound;
    } cues[] = {{"s11Trigger03", "s11Flag17", SoundSource, "s11Sound05"}, {"s11Trigger04", "s11Flag16", SoundSource, "s11Sound06"},
                {"s11Trigger05", "s11Flag18", SoundSource, "s11Sound07"}, {"s11Trigger06", "s11Flag19", Voice, "s11Sound08"},
                {"s11Trigger07", "s11Flag20", Voice, "s11Sound09"},       {"s11Trigger08", "s11Flag21", Prompt, "s11Sound10"},
                {"s11Trigger09", "s11Flag22", Prompt, "s11Sound11"}};
    // The pairs come from the table because the numbers do not run in parallel: s11Sound05 belongs
    // to s11Flag17 and s11Sound06 to s11Flag16. The sound is not awaited, so the flag is lowered
    // without waiting for its end.
    for (const auto& cue : cues)
        TriggerBuilder(*this, cue.name, SlotA, Runs::Repeat)
            .If(SlotA, FlagIs(cue.flag))
            .Do(Say(cue.entity, {cue.sound}))
            .Do(Off(cue.flag))
            .Add();
    // T15 to T24: the counts; 7, 8 and 9 carry the name of 5, as the scene has always had them.
    const char* const countNames[] = {"s11Trigger10", "s11Trigger11", "s11Trigger12", "s11Trigger13", "s11Trigger14",
                                      "s11Trigger15", "s11Trigger14", "s11Trigger14", "s11Trigger14", "s11Trigger16"};
    // Ten triggers share CountDue, and the test on Number lets only one of them run. The loop over
    // i is unrolled while the scene is built, so each trigger holds its full sequence.
    for (int n = 1; n <= 10; ++n) {
        TriggerBuilder count(*this, countNames[n - 1], "condA & condB", Runs::Repeat);
        count.If(SlotA, FlagIs(CountDue)).If(SlotB, Var(Number, "==", n));
        // Stops the waiting animation that T26 may have left on the counter and clears the prompt
        // before the first step.
        count.Do(Off(CountDue)).Do(Stop(Counter)).Do(ImageEmpty(Prompt));
        // For Number 3 the animation plays three times, followed by the first, second and third
        // word. Only the animation is awaited, so the next pass begins while the word is still
        // sounding.
        for (int i = 1; i <= n; ++i) count.Do(Play(Counter, "s11Anim02", 100, Resized | Awaited)).Do(Say(Counter, {Words[i - 1]}));
        // The wait leaves room for the last word before T25 asks for the answer.
        count.Do(Wait(1)).Do({On(AskDue), On(Waiting)}).Add();
    }
    // T25
    TriggerBuilder(*this, "s11Ask", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(AskDue))
        .Do(Off(AskDue))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped))
        .Do(RandomLine(LineDraw, EntityMascot, {"s11Sound21", "s11Sound22"}))
        .Do(Play(EntityMascot, AnimMascotHop, 80, Resized | Awaited))
        .Do(Highlights(SwitchMode::On))
        .Do({On(FlagInputEnabled), On(IdleLoop)})
        .Add();
    // T26
    TriggerBuilder(*this, "s11WaitLoop", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(Waiting))
        .Do(Image(Prompt, "s11Image12"))
        .Do(Play(Counter, "s11Anim01", 100, Resized))
        .Do(Wait(7, 14))
        .Add();
    // T27
    TriggerBuilder(*this, "s11IdleLoop", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(IdleLoop))
        .Do(Random(IdleDraw, 1, 2))
        .Do(When(Var(IdleDraw, "==", 1), Play(EntityMascot, AnimMascotRest, 100, Resized)))
        .Do(When(Var(IdleDraw, "==", 2), Play(EntityMascot, AnimMascotIdle, 100, Resized)))
        .Do(Wait(9, 15))
        .Add();
    // T28 to T47: each tile's trigger, then its wrong-answer trigger.
    for (int n = 1; n <= 10; ++n) {
        const bool first = n == 1;
        // The first tile uses its own slot names. The expression below is put together from the
        // same two strings that are passed to If, so both always agree.
        const std::string slotA = first ? "s11a" : SlotA, slotB = first ? "s11b" : SlotB;
        // Tiles 2 to 10 become the numbers 7 to 15, just below sharedTrigger16, the name of T48.
        TriggerBuilder tile(*this, first ? "s11TouchTile01" : Numbered("sharedTrigger", 5 + n), slotA + " & " + slotB,
                            Runs::Repeat);
        tile.If(slotA, FlagIs(FlagInputEnabled)).If(slotB, PressOn(Tile(n)));
        // Lowering FlagInputEnabled first closes all ten tiles, so a question takes one answer.
        // The awaited scalings run one after another. With Number 4, a press on tile 4 raises
        // Right and a press on tile 6 raises Wrong(6).
        tile.Do({Off(FlagInputEnabled), Off(IdleLoop), Off(Waiting)})
            .Do(Highlights(SwitchMode::Off))
            .Do(ScaleTo(Tile(n), 1.5f, 0.4f, false, TweenEasing::Linear, Awaited))
            .Do(ScaleTo(Tile(n), 1.9f, 0.4f, false, TweenEasing::Linear, Awaited))
            .Do(ScaleTo(Tile(n), 1.7f, 0.4f, false, TweenEasing::Linear, Awaited))
            .Do(When(Var(Number, "==", n), On(Right)))
            .Do(When(Var(Number, "!=", n), On(Wrong(n))))
            .Do(Wait(1))
            .Add();
        // Raises WrongShown only after the awaited feedback animation, so the mascot's reply in
        // T50 does not overlap it.
        TriggerBuilder(*this, Numbered("s11ShowWrong", n), SlotA, Runs::Repeat)
            .If(SlotA, FlagIs(Wrong(n)))
            .Do(Show(Feedback))
            .Do(Play(Feedback, "s11Anim03", 85, Resized | Awaited))
            .Do(Hide(Feedback))
            .Do(Off(Wrong(n)))
            .Do(On(WrongShown))
            .Add();
    }
    // T48: the tenth right answer. The done marker and the count are saved before the milestone
    // test, so the way to the bonus scene loses no record.
    TriggerBuilder(*this, "sharedTrigger16", "condA & condB", Runs::Repeat)
        .If(SlotA, FlagIs(Right))
        .If(SlotB, Var(RightCount, "==", 9))
        .Do({On(GameFinished), Off(Right)})
        .Do(Show(Feedback))
        .Do(Play(Feedback, "s11Anim04", 100, Resized | Awaited))
        .Do(Image(Score, FramePic10))
        .Do(Say(Score, {"s11Sound23"}))
        .Do(Hide(Feedback))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped | Resized))
        .Do(Say(EntityMascot, {"sharedSound10"}, Awaited))
        .Do(Stop(EntityMascot))
        .Do(ResetTiles())
        .Do(Wait(1))
        .Do(LeafCompletion({.doneMarker = Completed, .hubKey = KeyPicture10, .countsTowardsGoal = true, .remark = Remark("s11Comment02")}))
        .Add();
    // T49
    TriggerBuilder right(*this, "sharedTrigger17", "condA & condB", Runs::Repeat);
    // The counterpart of T48: below 9 this trigger takes the answer, at 9 the other one does, so
    // the two never take the same answer.
    right.If(SlotA, FlagIs(Right)).If(SlotB, Var(RightCount, "<", 9));
    // Right has to be lowered before the count goes up. Otherwise the ninth right answer would
    // lift the count to 9 with Right still raised, and T48 would take it for the tenth.
    right.Do(Off(Right))
        .Do(Show(Feedback))
        .Do(Play(Feedback, "s11Anim04", 100, Resized | Awaited))
        .Do(Hide(Feedback))
        .Do(Inc(RightCount, 1));
    // Tested after the increase, so the first right answer shows FramePic1. The count reaches at
    // most 9 here; T48 sets FramePic10 itself.
    for (int c = 1; c <= 10; ++c) right.Do(When(Var(RightCount, "==", c), Image(Score, ScoreImages[c - 1])));
    // QuestionDue comes last, after the praise, the tile reset and the wait, so the next number is
    // not drawn while this round is still closing.
    right.Do(Say(Score, {"s11Sound23"}))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped | Resized))
        .Do(RandomLine(LineDraw, EntityMascot, {"sharedSound11", SoundLineWellDone, "sharedSound13"}))
        .Do(Stop(EntityMascot))
        .Do(ResetTiles())
        .Do(Wait(2))
        .Do(On(QuestionDue))
        .Add();
    // T50
    TriggerBuilder(*this, "sharedTrigger18", "s11a & !s11b", Runs::Repeat)
        .If("s11a", FlagIs(WrongShown))
        .If("s11b", FlagIs(GameFinished))
        .Do(Off(WrongShown))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped | Resized))
        .Do(RandomLine(LineDraw, EntityMascot, {"sharedSound14", "sharedSound15", "sharedSound16"}))
        .Do(Stop(EntityMascot))
        .Do(ResetTiles())
        .Do(Wait(1))
        .Do(On(QuestionDue))
        .Add();
    // T51
    TriggerBuilder(*this, "sharedTrigger19", "", Runs::Repeat)
        .Do(Say(EntityBackground, {"s11Sound24"}))
        .Do(RandomLine(AmbienceDraw, Ambience, {"s11Sound25", "s11Sound26", "s11Sound27", "s11Sound28", "s11Sound29"}))
        .Do(Wait(1, 3))
        .Add();
}

}  // namespace iPelmar::Scenes
