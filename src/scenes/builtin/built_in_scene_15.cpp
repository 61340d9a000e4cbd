/*
 * Builds a scene in which three figures say a word each and a press on one of them is judged
 * against the picture on show. The triggers hand control to each other through scene flags: the
 * start raises AskRequest, the asking trigger draws a picture and a sound index, lets the figures
 * speak and raises AnswerOpen, and an answer trigger raises RightAnswer or WrongAnswer. The
 * feedback then raises AskRequest again, until the ninth right answer sets Finished. The random
 * ranges of the asking trigger and the RightFigure table must agree, because the answer triggers
 * are generated from that table.
 */
#include "scenes/builtin/built_in_scene_15.h"

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "scenes/builtin/builtin_scene_registry.h"
#include "scenes/builtin/scene_building.h"
#include "scenes/builtin/shared_names.h"

namespace iPelmar::Scenes {

using namespace Building;
using namespace Names;

namespace {
const BuiltInSceneRegistration<BuiltInScene15> registration(KeyPicture15);

constexpr char Progress[] = "sharedEntity05";
constexpr char Ambience[] = "sharedEntity04";
// This string names two things, the mark on the board and trigger T7, and s15WrongMark does the
// same for T8, so a changed value renames both.
constexpr char RightMark[] = "s15RightMark";
constexpr char WrongMark[] = "s15WrongMark";
constexpr char QuestionNumber[] = "sharedVar01";
constexpr char AmbienceDraw[] = "sharedVar10";
constexpr char PictureIndex[] = "s15PictureIndex";
constexpr char PreviousPicture[] = "s15PreviousPicture";
constexpr char SoundIndex[] = "s15SoundIndex";
// Shared by the praise, the comfort and the prompt, so its value counts only until the next draw;
// the tests on it must follow their own Random.
constexpr char LineDraw[] = "sharedVar07";
constexpr char AskRequest[] = "s15AskRequest";
constexpr char AnswerOpen[] = "s15AnswerOpen";
constexpr char RightAnswer[] = "s15RightAnswer";
constexpr char WrongAnswer[] = "s15WrongAnswer";
constexpr char Finished[] = "s15Finished";
constexpr char Completed[] = "s15Completed";

// The three figures in the order they are built and speak: place, still picture, sheet, the
// sounds in the order loaded, the animation, and the words 1 to 4 in the order of use.
struct Figure {
    const char* entity;
    float x, y;
    const char* still;
    const char* sheet;
    std::array<const char*, 4> sounds;
    const char* animation;
    std::array<const char*, 4> words;
};
// A figure's position here is the number used in RightFigure, so moving a row changes which figure
// counts as right as well as the speaking order.
constexpr std::array<Figure, 3> Figures{{
    {"sharedEntity24", 450, 520, "s15Image01", "s15Sheet03", {"s15Sound15", "s15Sound16", "s15Sound18", "s15Sound17"},
     "s15Anim03", {"s15Sound15", "s15Sound16", "s15Sound17", "s15Sound18"}},
    {"sharedEntity03", 630, 520, "s15Image02", "s15Sheet04", {"s15Sound20", "s15Sound22", "s15Sound21", "s15Sound19"},
     "s15Anim04", {"s15Sound19", "s15Sound20", "s15Sound21", "s15Sound22"}},
    {"sharedEntity12", 800, 480, "s15Image03", "s15Sheet05", {"s15Sound26", "s15Sound25", "s15Sound23", "s15Sound24"},
     "s15Anim05", {"s15Sound23", "s15Sound24", "s15Sound25", "s15Sound26"}},
}};

// The right figure (an index into Figures) for picture p (row) and sound index v (column), both
// 1 to 4; -1: no figure is right, and such a pair is never drawn.
constexpr int RightFigure[4][4] = {{0, 1, -1, 2}, {1, 2, 0, -1}, {2, -1, 1, 0}, {-1, 0, 2, 1}};

// Board(E, I): E shows I, the other five board entities nothing; Board(none) with an empty E.
Actions Board(const std::string& shown = "", const std::string& image = "") {
    Actions actions;
    // The test compares text, because shown is a std::string. The empty default equals none of the
    // six names, so a bare Board() blanks both marks and all four pictures.
    for (const char* entity : {RightMark, WrongMark, "s15Picture1", "s15Picture3", "s15Picture2", "s15Picture4"})
        actions.push_back(entity == shown ? Image(entity, image) : ImageEmpty(entity));
    return actions;
}

// The prompt: a line drawn from three, said while the talking loop plays.
Actions Prompt() {
    // The draw comes first because the three tests read its result, and just one of them matches.
    // It overwrites LineDraw, so a caller must be done with its own draw by then.
    return {Random(LineDraw, 1, 3), When(Var(LineDraw, "==", 1), Say(EntityMascot, {"s15Sound02"}, Awaited)),
            When(Var(LineDraw, "==", 2), Say(EntityMascot, {"s15Sound05"}, Awaited)),
            When(Var(LineDraw, "==", 3), Say(EntityMascot, {"s15Sound06"}, Awaited))};
}
}  // namespace

BuiltInScene15::BuiltInScene15(Screens::ScreenManager* manager) : Scene(manager) {
    Building::ApplyBuiltInSceneSettings(*this, KeyPicture15);
    BuildEntities();
    BuildLogic();
}

void BuiltInScene15::BuildEntities() {
    EntityBuilder::Drawable(*this, EntityBackground, 1, 3)
        .At(0, 0)
        .Sprite("s15Atlas01", {FrameBlankImage})
        .Sound({"s15Sound14", "s15Sound08", SoundLineBye4, "s15Sound07"})
        .Song("s15Song01")
        .Add();
    EntityBuilder::Drawable(*this, Ambience, 1, 3)
        .At(0, 0)
        .Sound({"s15Sound09", "s15Sound10", "s15Sound11", "s15Sound12", "s15Sound13"})
        .Add();
    EntityBuilder::Drawable(*this, EntityMascot, 3, 1)
        .At(150, 520)
        .AnimSprite({"s15Sheet01", "s15Sheet02", SheetMascotHop})
        .Sound({"s15Sound01", "s15Sound06", "s15Sound02", "s15Sound27", SoundLineWellDone, "s15Sound03", "s15Sound04",
                "sharedSound14", "sharedSound15", "sharedSound10", "s15Sound05"})
        .Interactive()
        .Add();
    for (const auto& figure : Figures) {
        EntityBuilder::Drawable(*this, figure.entity, 3, 1)
            .At(figure.x, figure.y)
            .Sprite("s15Atlas02", {figure.still})
            .AnimSprite({figure.sheet})
            .Sound(std::vector<std::string>(figure.sounds.begin(), figure.sounds.end()))
            .Interactive()
            .Highlight()
            .Add();
    }
    EntityBuilder::Drawable(*this, "s15Picture4", 2, 3).At(315, 134).Sprite("s15Atlas03", {"sharedImage13"}).Add();
    EntityBuilder::Drawable(*this, "s15Picture3", 2, 3).At(261, 142).Sprite("s15Atlas03", {"s15Image08"}).Add();
    EntityBuilder::Drawable(*this, "s15Picture2", 2, 3).At(340, 150).Sprite("s15Atlas03", {"s15Image07"}).Add();
    EntityBuilder::Drawable(*this, "s15Picture1", 2, 3).At(331, 152).Sprite("s15Atlas03", {"s15Image06"}).Add();
    EntityBuilder::Drawable(*this, RightMark, 2, 3).At(339, 146).Sprite("s15Atlas03", {"s15Image04"}).Add();
    EntityBuilder::Drawable(*this, WrongMark, 2, 3).At(339, 146).Sprite("s15Atlas03", {"s15Image05"}).Add();
    EntityBuilder::Drawable(*this, Progress, 2, 3)
        .At(14, 10)
        .Sprite("s15Atlas04", {FramePic10, FramePic9, FramePic8, FramePic7, FramePic6, FramePic5, FramePic4, FramePic3,
                               FramePic2, FramePic1})
        .Add();
}

void BuiltInScene15::BuildLogic() {
    // Starting at 1 makes nine right answers the goal: T7 takes eight of them and raises this to
    // 9, then T6 takes the ninth.
    RegisterVariable(*this, QuestionNumber, 1, Scope::Scene);
    RegisterVariable(*this, AmbienceDraw, 1, Scope::Scene);
    RegisterVariable(*this, PictureIndex, 1, Scope::Scene);
    // No picture has the number 0, so it stands for no previous picture and lets the first
    // question draw from all four.
    RegisterVariable(*this, PreviousPicture, 0, Scope::Scene);
    RegisterVariable(*this, SoundIndex, 1, Scope::Scene);
    RegisterVariable(*this, LineDraw, 1, Scope::Scene);
    for (const char* flag : {AskRequest, AnswerOpen, RightAnswer, WrongAnswer, Finished})
        RegisterFlag(*this, flag, false, Scope::Scene);
    RegisterGlobalFlags(*this, {FlagHudReset, FlagHubModeA, FlagHubModeB, FlagHudOptionA, FlagHudOptionB,
                                FlagBackRequested, FlagNextRequested, FlagHubRequested, FlagTalkRequested,
                                FlagMenuRequested, FlagRewardShown, FlagRewardDone});
    RegisterVariable(*this, SavedChapterId, 40, Scope::Scene);
    RegisterVariable(*this, Completed, 0, Scope::Scene);

    // T1
    TriggerBuilder(*this, TriggerSceneStart, "", Runs::Once)
        .Do(AddScene(DocHudOverlay))
        .Do(Remark("s15Comment01"))
        .Do(SaveValue(SavedChapterId))
        .Do(LeafModeFlags())
        .Do(On(FlagHudReset))
        .Do(PlaySong(EntityBackground, "s15Song01"))
        .Do(Image(Progress, FramePic1))
        .Do(Board())
        .Do({Image(Figures[0].entity, Figures[0].still), Image(Figures[1].entity, Figures[1].still),
             Image(Figures[2].entity, Figures[2].still)})
        .Do(Frame(EntityMascot, AnimMascotHop, 0))
        .Do(Wait(0.5))
        .Do(Ready())
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(Play(EntityMascot, "s15Anim01", 100, Looped | Resized))
        .Do(Say(EntityMascot, {"s15Sound01"}, Awaited))
        .Do(Stop(EntityMascot))
        .Do(Wait(1))
        .Do(On(AskRequest))
        .Add();
    // T2
    TriggerBuilder(*this, TriggerOnTalkRequest, SlotA, Runs::Repeat)
        .If(SlotA, FlagConsumed(FlagTalkRequested))
        .Do(Say(EntityMascot, {"s15Sound02"}, Awaited))
        .Add();
    // T3, T4
    AddMenuRequestTrigger(*this);
    // The hub key must match the one given to LeafCompletion in T6, so that leaving early and
    // finishing name the same hub.
    AddHubRequestTrigger(*this, KeyPicture14);
    // T5
    AddMascotHushTrigger(*this);
    // T6
    TriggerBuilder(*this, "gameFinished", "condA & condB", Runs::Once)
        .If(SlotA, Var(QuestionNumber, "==", 9))
        .If(SlotB, FlagIs(RightAnswer))
        .Do(On(Finished))
        .Do(Image(Progress, FramePic10))
        .Do(Say(EntityBackground, {SoundLineBye4}))
        .Do(Board(RightMark, "s15Image04"))
        .Do(Play(EntityMascot, "s15Anim02", 100, Resized))
        .Do(Say(EntityMascot, {"sharedSound10"}, Awaited))
        .Do(LeafCompletion({.doneMarker = Completed, .hubKey = KeyPicture14, .remark = Remark("s15Comment02")}))
        .Add();
    // T7
    TriggerBuilder right(*this, RightMark, "condA & condB & !condC", Runs::Repeat);
    // T6 and T7 both wait for RightAnswer and are kept apart by the number: 9 belongs to T6,
    // anything lower to T7.
    right.If(SlotA, Var(QuestionNumber, "<", 9)).If(SlotB, FlagIs(RightAnswer)).If(SlotC, FlagIs(Finished));
    // RightAnswer goes off before the number rises. In the other order the eighth right answer
    // would show T6 a 9 with the flag still on, and the game would end one answer early.
    right.Do({Off(AnswerOpen), Off(RightAnswer)}).Do(Board(RightMark, "s15Image04")).Do(Inc(QuestionNumber, 1));
    right.Do(Random(LineDraw, 1, 3))
        .Do(When(Var(LineDraw, "==", 1), Say(EntityMascot, {SoundLineWellDone})))
        .Do(When(Var(LineDraw, "==", 2), Say(EntityMascot, {"s15Sound03"})))
        .Do(When(Var(LineDraw, "==", 3), Say(EntityMascot, {"s15Sound04"})));
    const char* steps[] = {FramePic2, FramePic3, FramePic4, FramePic5, FramePic6,
                           FramePic7, FramePic8, FramePic9, FramePic10};
    for (int k = 2; k <= 10; ++k) right.Do(When(Var(QuestionNumber, "==", k), Image(Progress, steps[k - 2])));
    right.Do(Play(EntityMascot, "s15Anim02", 100, Resized | Awaited))
        .Do(Play(EntityMascot, "s15Anim01", 100, Looped | Resized))
        .Do(Prompt())
        .Do(Stop(EntityMascot))
        .Do(Wait(1))
        .Do(On(AskRequest))
        .Add();
    // T8
    TriggerBuilder(*this, WrongMark, "condA & !condB", Runs::Repeat)
        .If(SlotA, FlagIs(WrongAnswer))
        .If(SlotB, FlagIs(Finished))
        .Do({Off(AnswerOpen), Off(WrongAnswer)})
        .Do(Say(EntityBackground, {"s15Sound07"}))
        .Do(Board(WrongMark, "s15Image05"))
        .Do(Play(EntityMascot, "s15Anim01", 100, Resized))
        .Do(Random(LineDraw, 1, 2))
        .Do(When(Var(LineDraw, "==", 1), Say(EntityMascot, {"sharedSound14"}, Awaited)))
        .Do(When(Var(LineDraw, "==", 2), Say(EntityMascot, {"sharedSound15"}, Awaited)))
        .Do(Play(EntityMascot, "s15Anim01", 100, Looped | Resized))
        .Do(Prompt())
        .Do(Stop(EntityMascot))
        .Do(Wait(1))
        .Do(On(AskRequest))
        .Add();
    // T9
    TriggerBuilder ambience(*this, "sharedTrigger19", "", Runs::Repeat);
    ambience.Do(Random(AmbienceDraw, 1, 5)).Do(Say(EntityBackground, {"s15Sound08"}));
    const char* ambient[] = {"s15Sound09", "s15Sound10", "s15Sound11", "s15Sound12", "s15Sound13"};
    for (int k = 1; k <= 5; ++k) ambience.Do(When(Var(AmbienceDraw, "==", k), Say(Ambience, {ambient[k - 1]}, Awaited)));
    ambience.Do(Wait(1)).Add();
    // T10
    TriggerBuilder ask(*this, "s15AskQuestion", "condA & !condB", Runs::Repeat);
    ask.If(SlotA, FlagIs(AskRequest)).If(SlotB, FlagIs(Finished)).Do(Off(AskRequest));
    // Each row {q, a, b} reads: after picture q, draw from a to b. The ranges leave q itself out,
    // so no picture comes twice running: after 2 the draw is from 3 to 4, after 3 from 1 to 2.
    for (const auto& [q, a, b] : {std::tuple{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 1, 2}, {4, 1, 3}})
        ask.Do(When(Var(PreviousPicture, "==", q), Random(PictureIndex, a, b)));
    // Must follow all five rows, since they test PreviousPicture; copied any earlier, the new
    // number could match a later row and cause a second draw.
    ask.Do(CopyVar(PreviousPicture, PictureIndex));
    ask.Do(Say(EntityBackground, {"s15Sound14"})).Do(Board());
    for (const auto& [p, entity, image] : {std::tuple{1, "s15Picture1", "s15Image06"}, {2, "s15Picture2", "s15Image07"},
                                           {3, "s15Picture3", "s15Image08"}, {4, "s15Picture4", "sharedImage13"}})
        ask.Do(When(Var(PictureIndex, "==", p), Image(entity, image)));
    // Limits the draw to sound indexes for which RightFigure has an answer. Picture 4 skips index
    // 1, whose entry is -1, and draws from 2 to 4. With picture 3 and index 4 the entry is
    // RightFigure[2][3] = 0, so sharedEntity24 is right, and it says words[3], s15Sound18.
    for (const auto& [p, a, b] : {std::tuple{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 2, 4}})
        ask.Do(When(Var(PictureIndex, "==", p), Random(SoundIndex, a, b)));
    ask.Do(Wait(1));
    for (const auto& figure : Figures) {
        // The still picture is emptied because the figure carries both a still and an animated
        // sprite, which could otherwise be drawn together.
        ask.Do(ImageEmpty(figure.entity)).Do(Play(figure.entity, figure.animation, 100, Resized));
        for (int v = 1; v <= 4; ++v)
            ask.Do(When(Var(SoundIndex, "==", v), Say(figure.entity, {figure.words[v - 1]}, Awaited)));
    }
    // AnswerOpen is raised last, after the closing line, so presses made while the figures speak
    // match no answer trigger.
    ask.Do(Play(EntityMascot, "s15Anim01", 100, Resized))
        .Do(Say(EntityMascot, {"s15Sound27"}, Awaited))
        .Do(On(AnswerOpen))
        .Add();
    // T11 to T58: sixteen answer triggers per figure, one per pair (picture, sound index): first its
    // right pairs of the table, then the others, each group by picture, then sound index.
    int number = 2;
    // The running number starts at 2 and gives each figure sixteen names: 2 to 17, 18 to 33 and 34
    // to 49. Within a figure the first four are right pairs and the other twelve wrong, as the
    // table holds each figure four times.
    for (std::size_t figure = 0; figure < Figures.size(); ++figure) {
        for (const bool right : {true, false}) {
            for (int p = 1; p <= 4; ++p) {
                for (int v = 1; v <= 4; ++v) {
                    // Keeps a pair only in the pass it belongs to. For figure 0, picture 1 with
                    // index 1 (entry 0) passes in the right group; picture 1 with index 3 (entry
                    // -1) falls to the wrong group for all three figures.
                    if ((RightFigure[p - 1][v - 1] == static_cast<int>(figure)) != right) continue;
                    const int n = number++;
                    const std::string name = Numbered("s15Trigger", n);
                    // Figure, picture and index are fixed per trigger, so a press on a figure
                    // matches no more than one of the 48. AnswerOpen stays on here; T7 or T8
                    // lowers it as its first step.
                    TriggerBuilder(*this, name, "condA & condB & condC & condD", Runs::Repeat)
                        .If(SlotA, PressOn(Figures[figure].entity))
                        .If(SlotB, Var(PictureIndex, "==", p))
                        .If(SlotC, Var(SoundIndex, "==", v))
                        .If(SlotD, FlagIs(AnswerOpen))
                        .Do(On(right ? RightAnswer : WrongAnswer))
                        .Add();
                }
            }
        }
    }
}

}  // namespace iPelmar::Scenes
