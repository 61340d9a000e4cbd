/*
 * Runs a question game on three fixed pairs of pictures, with triggers that hand over to each
 * other through flags. NewQuestionDue makes the drawing trigger pick a question from 1 to 6 and
 * set out its pair, AskDue makes the guide speak it, and a press on a choice starts that choice's
 * right or wrong trigger. Both set Question to -1 first, which closes the question until the next
 * draw. A wrong answer raises NewQuestionDue directly; a right one raises RightAnswer, which the
 * counting and finishing triggers test together with ScoreCount.
 */
#include "scenes/builtin/built_in_scene_16.h"

#include <optional>
#include <string>
#include <vector>

#include "framework/vector2.h"
#include "scenes/builtin/builtin_scene_registry.h"
#include "scenes/builtin/scene_building.h"
#include "scenes/builtin/shared_names.h"
#include "triggers/actions/component_visibility_action.h"

namespace iPelmar::Scenes {

using namespace Building;
using namespace Names;
using Triggers::SwitchMode;

namespace {
const BuiltInSceneRegistration<BuiltInScene16> registration(KeyPicture16);

constexpr char Score[] = "sharedEntity05";
constexpr char Ambience[] = "sharedEntity04";
// One more than the right answers counted so far: it starts at 1 and is 7 once six have been
// counted.
constexpr char ScoreCount[] = "sharedVar01";
constexpr char AmbienceDraw[] = "sharedVar07";
constexpr char CommentDraw[] = "sharedVar09";
// Holds 1 to 6 while a question can be answered and -1 otherwise; the right and wrong triggers
// rely on that to react once per question.
constexpr char Question[] = "s16Question";
constexpr char TimerGate[] = "sharedFlag05";
// On during the greeting, from a draw to the end of the spoken question, and again from an
// accepted press; while it is on, the two triggers that switch TimerGate do not start.
constexpr char Busy[] = "sharedFlag07";
constexpr char TimerHold[] = "sharedFlag13";
constexpr char RightAnswer[] = "s16RightAnswer";
constexpr char NewQuestionDue[] = "s16NewQuestionDue";
constexpr char AskDue[] = "s16AskDue";
constexpr char Completed[] = "s16Completed";

// Appends n to a fixed 0, so it gives a two-digit name for 1 to 9 only; the scene uses 1 to 6.
std::string Choice(int n) { return "s16Choice0" + std::to_string(n); }
std::string ChoiceImage(int n) { return "s16Image0" + std::to_string(n); }

// Switches the component named AnimSprite of one entity. A choice carries a still and an animated
// sprite, so a right answer empties the still and turns this on, then turns it off again at the
// end.
ActionPtr AnimSpriteShown(const std::string& entity, SwitchMode mode) {
    return std::make_shared<Triggers::Actions::ComponentVisibilityAction>(entity, "AnimSprite", mode);
}

// One row of the right-answer table.
struct RightAnswerRow {
    int choice;
    // Differs from the choice number in four rows: question 3 is answered by choice 4, 4 by 3, 5
    // by 6 and 6 by 5.
    int question;
    bool guardedAgainstNoQuestion;  // the extra `s16Question != -1` slot of the first row
    const char* firstAnimation;
    const char* firstSound;
    const char* secondSound;
    std::optional<framework::Vector2> firstMove;
    const char* secondAnimation;
    std::vector<const char*> closingSounds;
    double pause;
    // Where the choice is put back, still hidden, after it has been sent off to x = -1000.
    framework::Vector2 reset;
};
}  // namespace

BuiltInScene16::BuiltInScene16(Screens::ScreenManager* manager) : Scene(manager) {
    Building::ApplyBuiltInSceneSettings(*this, KeyPicture16);
    BuildEntities();
    BuildLogic();
}

void BuiltInScene16::BuildEntities() {
    EntityBuilder::Drawable(*this, EntityMascot, 5, 3)
        .At(583, 513)
        .AnimSprite({SheetMascotHop, SheetMascotIdle, SheetMascotTalk})
        .Sound({"sharedSound27", "sharedSound29", "sharedSound30", "sharedSound31", "sharedSound22", "s16Sound01",
                "s16Sound02", "s16Sound03", "s16Sound04", "s16Sound32", "s16Sound33", "s16Sound05", "s16Sound06",
                "s16Sound07", "s16Sound08", "sharedSound11", SoundLineWellDone, "s16Sound16", "sharedSound14",
                "sharedSound15", "sharedSound16", "sharedSound10"})
        .Interactive()
        .Add();
    EntityBuilder::Drawable(*this, EntityBackground, 1, 3)
        .At(0, 0)
        .Sprite("s16Atlas01", {FrameBlankImage})
        .Sound({"s16Sound09"})
        .Song("s16Song01")
        .Add();
    EntityBuilder::Drawable(*this, Ambience, 1, 3)
        .At(0, 0)
        .Sound({"s16Sound10", "s16Sound11", "s16Sound34", "s16Sound12", "sharedSound28"})
        .Add();
    EntityBuilder::Drawable(*this, "s16Decoration", 2, 3).At(254, 378).Sprite("s16Atlas02", {"s16Image07"}).Add();
    EntityBuilder::Drawable(*this, Score, 2, 3)
        .At(14, 10)
        .Sprite("s16Atlas03", {FramePic7, FramePic6, FramePic5, FramePic4, FramePic3, FramePic2, FramePic1, FramePic0})
        .Add();
    // The choices in the order added; 04 takes its animated sprite before its still one.
    const struct {
        int choice;
        int drawOrder;
        float x, y;
        std::vector<SheetSource> sheets;
        std::vector<std::string> sounds;
        bool animatedFirst;
    } choices[] = {
        {1, 4, 400, 249, {"s16Sheet01", "s16Sheet02"}, {"s16Sound14", "s16Sound13", "s16Sound15"}, false},
        {2, 3, 595, 334, {"s16Sheet03", "s16Sheet04"}, {"s16Sound17", "s16Sound18", "s16Sound19"}, false},
        {4, 4, 525, 212, {"s16Sheet05", "s16Sheet06"}, {"s16Sound20", "s16Sound21", "s16Sound22"}, true},
        {3, 3, 375, 297, {"s16Sheet07", "s16Sheet08"}, {"s16Sound23", "s16Sound24", "s16Sound17"}, false},
        {5, 3, 315, 333, {"s16Sheet09", "s16Sheet10"}, {"s16Sound28", "s16Sound29", "s16Sound30", "s16Sound31"}, false},
        {6, 3, 515, 265, {"s16Sheet11", "s16Sheet12"}, {"s16Sound25", "s16Sound26", "s16Sound27"}, false},
    };
    for (const auto& c : choices) {
        auto choice = EntityBuilder::Drawable(*this, Choice(c.choice), c.drawOrder, 1);
        choice.At(c.x, c.y);
        if (c.animatedFirst)
            choice.AnimSprite(c.sheets).Sprite("s16Atlas04", {ChoiceImage(c.choice)});
        else
            choice.Sprite("s16Atlas04", {ChoiceImage(c.choice)}).AnimSprite(c.sheets);
        choice.Sound(c.sounds).Interactive().Highlight().Add();
    }
}

void BuiltInScene16::BuildLogic() {
    // The -1 matters for Question: it equals no row's question and fails the != -1 tests, so no
    // answer trigger can match before the first draw.
    for (const char* name : {VarLeaveDirection, AmbienceDraw, "sharedVar08", CommentDraw, Question})
        RegisterVariable(*this, name, -1, Scope::Scene);
    RegisterVariable(*this, ScoreCount, 1, Scope::Scene);
    for (const char* name : {TimerGate, Busy, FlagInputEnabled, TimerHold, RightAnswer, NewQuestionDue, AskDue, "s16Flag04"})
        RegisterFlag(*this, name, false, Scope::Scene);
    RegisterGlobalFlags(*this, {FlagHudReset, FlagHubModeA, FlagHubModeB, FlagHudOptionA, FlagHudOptionB,
                                FlagBackRequested, FlagNextRequested, FlagHubRequested, FlagTalkRequested,
                                FlagMenuRequested, FlagRewardShown, FlagRewardDone});
    RegisterVariable(*this, SavedChapterId, 40, Scope::Scene);
    RegisterVariable(*this, Completed, 0, Scope::Scene);

    // 1
    TriggerBuilder start(*this, TriggerSceneStart, "", Runs::Once);
    start.Do(AddScene(DocHudOverlay)).Do(Remark("s16Comment01")).Do(SaveValue(SavedChapterId));
    // Busy goes on here and off after the greeting, which keeps the timer triggers from starting
    // until the guide has finished.
    start.Do(LeafModeFlags()).Do({On(FlagHudReset), On(Busy)});
    for (int n = 1; n <= 6; ++n) start.Do(ImageEmpty(Choice(n)));
    start.Do(PlaySong(EntityBackground, "s16Song01"))
        .Do(Image(Score, FramePic0))
        .Do(Frame(EntityMascot, AnimMascotHop, 0))
        .Do(Wait(0.5))
        .Do(Ready())
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(Play(EntityMascot, AnimMascotTalk, 65, Looped | Resized))
        .Do(Say(EntityMascot, {"s16Sound02"}, Awaited))
        .Do(Stop(EntityMascot))
        .Do({On(FlagInputEnabled), On(NewQuestionDue), Off(Busy)})
        .Add();
    // 2
    TriggerBuilder draw(*this, "s16NewQuestion", "condA & condB", Runs::Repeat);
    draw.If(SlotA, FlagIs(NewQuestionDue)).If(SlotB, Var(ScoreCount, "!=", 8));
    // Nothing excludes the question asked before, so the same one can come twice running. Taking
    // NewQuestionDue back here makes one raise give one draw.
    draw.Do(Random(Question, 1, 6)).Do({Off(NewQuestionDue), On(Busy)});
    for (int n = 1; n <= 6; ++n) draw.Do(Disable(Choice(n)));
    for (int n = 1; n <= 6; ++n) draw.Do(ImageEmpty(Choice(n)));
    // Pair 0 covers questions and choices 1 and 2, pair 1 covers 3 and 4, pair 2 covers 5 and 6. A
    // drawn 4 matches in pair 1 alone and shows choices 3 and 4, of which choice 3 is right.
    for (int pair = 0; pair < 3; ++pair) {
        const int a = 2 * pair + 1, b = 2 * pair + 2;  // the questions of the pair
        const int x = 2 * pair + 1, y = 2 * pair + 2;  // its choices
        for (int q : {a, b})
            for (int c : {x, y}) draw.Do(When(Var(Question, "==", q), Image(Choice(c), ChoiceImage(c), Resized)));
        // Enabling follows the pictures, so a choice is on show before it can be pressed; the four
        // outside the pair stay disabled.
        for (int q : {a, b})
            for (int c : {x, y}) draw.Do(When(Var(Question, "==", q), Enable(Choice(c))));
    }
    draw.Do(On(AskDue)).Add();
    // 3
    AddTalkTrigger(*this, {.hint = "s16Sound01", .guard = TimerGate});
    // 4, 5
    AddMenuRequestTrigger(*this);
    AddHubRequestTrigger(*this, KeyPicture14);
    // 6
    AddMascotHushTrigger(*this);
    // 7
    TriggerBuilder ask(*this, "s16Ask", SlotA, Runs::Repeat);
    ask.If(SlotA, FlagIs(AskDue)).Do({Off(AskDue), On(Busy)}).Do(Play(EntityMascot, AnimMascotTalk, 65, Looped | Resized));
    const char* prompts[] = {"s16Sound03", "s16Sound04", "s16Sound05", "s16Sound06", "s16Sound07", "s16Sound08"};
    // prompts[k - 1] belongs to question k and is awaited before the talking loop stops; a
    // Question of -1 matches none of the six.
    for (int k = 1; k <= 6; ++k) ask.Do(When(Var(Question, "==", k), Say(EntityMascot, {prompts[k - 1]}, Awaited)));
    ask.Do(Stop(EntityMascot)).Do(Off(Busy)).Add();
    // 8, 9
    TriggerBuilder(*this, "s16Trigger03", "!condA & !condB", Runs::Repeat)
        .If(SlotA, FlagIs(TimerHold))
        .If(SlotB, FlagIs(Busy))
        .Do(On(TimerGate))
        .Do(Wait(5))
        .Add();
    TriggerBuilder(*this, TriggerIdleChatter, "condA & !condB & !condC", Runs::Repeat)
        .If(SlotA, FlagIs(TimerGate))
        .If(SlotB, FlagIs(TimerHold))
        .If(SlotC, FlagIs(Busy))
        .Do(Off(TimerGate))
        .Add();
    // 10
    TriggerBuilder(*this, "sharedTrigger24", "", Runs::Repeat)
        .Do(Say(EntityBackground, {"s16Sound09"}, Awaited))
        .Do(Wait(4))
        .Add();
    // 11
    TriggerBuilder(*this, "sharedTrigger25", "", Runs::Repeat)
        .Do(Random(AmbienceDraw, 1, 5))
        .Do(When(Var(AmbienceDraw, "==", 1), Say(Ambience, {"s16Sound10"}, Awaited)))
        .Do(When(Var(AmbienceDraw, "==", 2), Say(Ambience, {"s16Sound11"}, Awaited)))
        .Do(When(Var(AmbienceDraw, "==", 4), Say(Ambience, {"s16Sound12"}, Awaited)))
        .Do(When(Var(AmbienceDraw, "==", 5), Say(Ambience, {"sharedSound28"}, Awaited)))
        .Do(Wait(2))
        .Add();
    // 12 to 23: a right and a wrong trigger per choice.
    const RightAnswerRow rows[] = {
        {1, 1, true, "s16Anim01", "s16Sound13", "s16Sound14", framework::Vector2(480, 249), "s16Anim02", {"s16Sound15"}, 1, {390, 249}},
        {2, 2, false, "s16Anim03", "s16Sound17", "s16Sound18", framework::Vector2(750, 400), "s16Anim04", {"s16Sound19"}, 1, {580, 334}},
        {4, 3, false, "s16Anim05", "s16Sound20", "s16Sound21", framework::Vector2(480, 400), "s16Anim06", {"s16Sound22"}, 3, {510, 212}},
        {3, 4, false, "s16Anim07", "s16Sound23", "s16Sound24", std::nullopt, "s16Anim08", {"s16Sound17"}, 1, {380, 297}},
        {6, 5, false, "s16Anim09", "s16Sound25", "s16Sound26", std::nullopt, "s16Anim10", {"s16Sound27"}, 2, {500, 265}},
        {5, 6, false, "s16Anim11", "s16Sound28", "s16Sound29", std::nullopt, "s16Anim12", {"s16Sound30", "s16Sound31"}, 2, {315, 333}},
    };
    // A press on a choice can match its right trigger or its wrong one but not both, as the first
    // asks for Question == row.question and the second for !=.
    for (const auto& row : rows) {
        const std::string x = Choice(row.choice);
        TriggerBuilder right(*this, "s16RightChoice0" + std::to_string(row.choice),
                             row.guardedAgainstNoQuestion ? "condA & condB & condC & condD" : "condA & condB & condC",
                             Runs::Repeat);
        right.If(SlotA, FlagIs(FlagInputEnabled)).If(SlotB, PressOn(x)).If(SlotC, Var(Question, "==", row.question));
        // Adds no further limit: a Question equal to 1 is already different from -1.
        if (row.guardedAgainstNoQuestion) right.If(SlotD, Var(Question, "!=", -1));
        // Question is set to -1 before anything is shown or said, so further presses match neither
        // kind of trigger while this long sequence runs.
        right.Do(SetVar(Question, -1))
            .Do(On(Busy))
            .Do(ImageEmpty(x))
            .Do(AnimSpriteShown(x, SwitchMode::On))
            .Do(Play(x, row.firstAnimation, 100, Resized))
            .Do(Say(x, {row.firstSound}, Awaited))
            .Do(Say(x, {row.secondSound}, Awaited));
        if (row.firstMove) right.Do(MoveTo(x, row.firstMove->X, row.firstMove->Y));
        right.Do(Play(x, row.secondAnimation, 100, Resized));
        for (const char* closing : row.closingSounds) right.Do(Say(x, {closing}, Awaited));
        // The choice is sent away first and the guide comments after that. It is then hidden
        // before it goes back, so its return is not seen, and it is shown again only once the
        // still is empty and the animated sprite off, ready for a later draw. RightAnswer comes
        // last, so the score changes after the whole sequence.
        right.Do(MoveTo(x, -1000, 249))
            .Do(Random(CommentDraw, 1, 3))
            .Do(Play(EntityMascot, AnimMascotTalk, 65, Looped | Resized))
            .Do(When(Var(CommentDraw, "==", 1), Say(EntityMascot, {"sharedSound11"}, Awaited)))
            .Do(When(Var(CommentDraw, "==", 2), Say(EntityMascot, {SoundLineWellDone}, Awaited)))
            .Do(When(Var(CommentDraw, "==", 3), Say(EntityMascot, {"s16Sound16"}, Awaited)))
            .Do(Stop(EntityMascot))
            .Do(Wait(row.pause))
            .Do(Hide(x))
            .Do(MoveTo(x, row.reset.X, row.reset.Y))
            .Do(ImageEmpty(x))
            .Do(AnimSpriteShown(x, SwitchMode::Off))
            .Do(Show(x))
            .Do(On(RightAnswer))
            .Add();

        // A wrong answer leaves ScoreCount alone and does not hold on to the question: after the
        // comfort and the pause a new one is drawn. The != -1 test is needed because -1 also
        // differs from row.question.
        TriggerBuilder(*this, "s16WrongChoice0" + std::to_string(row.choice), "condA & condB & condC & condD", Runs::Repeat)
            .If(SlotA, FlagIs(FlagInputEnabled))
            .If(SlotB, PressOn(x))
            .If(SlotC, Var(Question, "!=", row.question))
            .If(SlotD, Var(Question, "!=", -1))
            .Do(SetVar(Question, -1))
            .Do(On(Busy))
            .Do(Random(CommentDraw, 1, 3))
            .Do(Play(EntityMascot, AnimMascotTalk, 65, Looped | Resized))
            .Do(When(Var(CommentDraw, "==", 1), Say(EntityMascot, {"sharedSound14"}, Awaited)))
            .Do(When(Var(CommentDraw, "==", 2), Say(EntityMascot, {"sharedSound15"}, Awaited)))
            .Do(When(Var(CommentDraw, "==", 3), Say(EntityMascot, {"sharedSound16"}, Awaited)))
            .Do(Stop(EntityMascot))
            .Do(Wait(2))
            .Do(On(NewQuestionDue))
            .Add();
    }
    // 24
    TriggerBuilder count(*this, "s16CountRight", "condA & condB", Runs::Repeat);
    count.If(SlotA, FlagIs(RightAnswer)).If(SlotB, Var(ScoreCount, "!=", 8));
    count.Do(Off(RightAnswer)).Do(Inc(ScoreCount, 1));
    const char* steps[] = {FramePic1, FramePic2, FramePic3, FramePic4, FramePic5, FramePic6};
    // The picture number is one behind the counter: the first right answer raises it from 1 to 2
    // and shows steps[0], FramePic1. FramePic7 is not set here but by trigger 25.
    for (int k = 2; k <= 7; ++k) count.Do(When(Var(ScoreCount, "==", k), Image(Score, steps[k - 2])));
    // At a ScoreCount of 8 this raise leads to no draw, because the drawing trigger requires a
    // value other than 8.
    count.Do(On(NewQuestionDue)).Add();
    // 25
    TriggerBuilder(*this, "gameFinished", "condA & condB", Runs::Once)
        .If(SlotA, Var(ScoreCount, "==", 7))
        .If(SlotB, FlagIs(RightAnswer))
        .Do(Image(Score, FramePic7))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Resized))
        .Do(Say(EntityMascot, {"sharedSound10"}, Awaited))
        .Do(LeafCompletion({.doneMarker = Completed, .hubKey = KeyPicture14, .remark = Remark("s16Comment02")}))
        .Add();
}

}  // namespace iPelmar::Scenes
