/*
 * Runs a quiz of letter questions as a ring of triggers that hand over to each other through
 * flags. The raised askNext flag draws a letter, the matching letter trigger lays its glyph and
 * four cards on the board, and a touched cell is judged against rightCell. A right answer adds a
 * point, a wrong one does not, and both then raise moveOn. With fewer than 10 points the board is
 * closed and cleared and askNext is raised again; at 10 the completion runs and leads back to the
 * hub. Each flag is lowered by a trigger that consumes it, so a step that skips this would run
 * again or stall the ring.
 */
#include "scenes/builtin/built_in_scene_07.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scenes/builtin/builtin_scene_registry.h"
#include "scenes/builtin/scene_building.h"
#include "scenes/builtin/shared_names.h"
#include "triggers/actions/set_sprite_image_from_variable_action.h"

namespace iPelmar::Scenes {

using namespace Building;
using namespace Names;
using Triggers::SwitchMode;

namespace {
const BuiltInSceneRegistration<BuiltInScene07> registration(KeyPicture07);

// Entities of this scene alone.
constexpr char QuestionFrame[] = "questionFrame";
constexpr char BoardBack[] = "boardBack";
constexpr char QuestionBoard[] = "questionBoard";
constexpr char ScoreBoard[] = "scoreBoard";
// Cell numbers elsewhere count from 1, while this array counts from 0, so cell 3 is Cells[2].
constexpr std::array<const char*, 4> Cells{"cell1", "cell2", "cell3", "cell4"};

// Pictures, sheets, lines.
constexpr char AtlasBackdrop07[] = "backdropSheet07";
constexpr char FrameBackdrop07[] = "backdrop07";
constexpr char AtlasDecorA[] = "decorSheetA";
constexpr char AtlasDecorB[] = "decorSheetB";
constexpr char AtlasGlyphs[] = "glyphSheet";
constexpr char AtlasCardsPlain[] = "cardPlainSheet";
constexpr char AtlasCardsShown[] = "cardShownSheet";
constexpr char AtlasScore[] = "scoreSheet";
constexpr char FrameQuestionBoard[] = "questionBoardImage";
constexpr char SheetBoardOpen[] = "questionBoardSheetA";
constexpr char SheetBoardClose[] = "questionBoardSheetB";
constexpr char SheetMascotPoint[] = "mascotSheet07";
constexpr char SheetDoorwayTalk[] = "doorwaySheet07";
constexpr char AnimBoardOpen[] = "boardOpen";
constexpr char AnimBoardClose[] = "boardClose";
constexpr char AnimMascotPoint[] = "mascotPoint";
constexpr char AnimDoorwayTalk[] = "doorwayTalk";
constexpr char LineIntro07[] = "lineIntro07";
constexpr char LineIntro07b[] = "lineIntro07b";
constexpr char LineAsk07[] = "lineAsk07";
constexpr char LinePraise07[] = "linePraise07";
constexpr char LineTryNext07[] = "lineTryNext07";
constexpr char DoorwayAsk[] = "doorwayAsk";
constexpr char DoorwayIntro[] = "doorwayIntro";
constexpr char DoorwayCell1[] = "doorwayCell1";
constexpr char DoorwayCell2[] = "doorwayCell2";
constexpr char DoorwayCell3[] = "doorwayCell3";
constexpr char DoorwayCell4[] = "doorwayCell4";
constexpr char DoorwayRight[] = "doorwayRight";
constexpr char DoorwayPrompt[] = "doorwayPrompt";
constexpr char DoorwayWrong[] = "doorwayWrong";
constexpr char Song07[] = "song07";

// Variables and flags.
constexpr char FlagAskNext[] = "askNext";
// Raised once the doorway has named the touched cell. Three triggers wait for it, but only the
// right and wrong answer triggers lower it, after their lines have ended.
constexpr char FlagAnswered[] = "answered";
// Asks onScoreUp for a single point; that trigger lowers it after counting, so one right answer
// adds exactly one.
constexpr char FlagScoreUp[] = "scoreUp";
// Marks a fresh draw. The value of letterPick stays in place after the layout, so without this
// flag the letter trigger would keep matching, and a second draw of the same letter could not be
// told from the first.
constexpr char FlagLetterPicked[] = "letterPicked";
// True only between the end of the doorway's prompt and the first touch on a cell.
constexpr char FlagCellsOpen[] = "cellsOpen";
// Tells a right answer from a wrong one. It has to outlive the answer triggers' lines and is
// lowered in onNextLetter, before the next question is asked.
constexpr char FlagAnswerRight[] = "answerRight";
// Asks for the board to be cleared. It is registered as true, so the clearing also takes place
// when the scene begins.
constexpr char FlagStageOpen[] = "stageOpen";
// Raised after right and wrong answers alike; the score then decides between the next question and
// the completion.
constexpr char FlagMoveOn[] = "moveOn";
constexpr char FlagBoardLit[] = "boardLit";
constexpr char VarLetterPick[] = "letterPick";
constexpr char VarRightCell[] = "rightCell";
// Counts right answers only. It grows in steps of one and is not lowered, so the test for exactly
// 10 cannot be jumped over.
constexpr char VarScore[] = "score";
constexpr char SavedDone07[] = "done07";

// The result serves as the entity's name and as the name of its picture in the atlas, which is why
// a letter trigger can pass the same string for both.
std::string GlyphName(int k) { return Numbered("glyph", k); }
std::string CardName(int k) { return Numbered("wordCard", k); }
// The suffix p or s separates the two picture lists: for one card and n = 2 the names differ only
// in p2 and s2. Numbering starts at 1.
std::string PlainPicture(int card, int n) { return CardName(card) + "p" + std::to_string(n); }
std::string ShownPicture(int card, int n) { return CardName(card) + "s" + std::to_string(n); }

// Pictures per list of each card, cards 1 to 33.
constexpr std::array<int, 33> PicturesPerCard{3, 4, 3, 3, 3, 1, 3, 2, 2, 2, 1, 4, 3, 2, 2, 4, 2,
                                              3, 4, 3, 3, 2, 3, 2, 3, 3, 2, 1, 1, 1, 2, 2, 2};

// One letter question: the value of letterPick, the glyph, the cards of cells 1 to 4 and the
// cell of the right card.
struct Letter {
    // Has to lie within the 1 to 7 drawn in onAskNext and be unique: a value without an entry
    // would leave the board empty, and a shared one would lay out two questions at once.
    int pick;
    // Not the same as pick: the seventh question shows glyph 8.
    int glyph;
    // Listed in cell order and without repeats inside one question, because each card is a single
    // entity and can lie on only one cell.
    std::array<int, 4> cards;
    // Counts from 1. In the second question it is 4, so the right card is the fourth in the list,
    // card 2.
    int rightCell;
};
constexpr std::array<Letter, 7> Letters{{
    {1, 1, {1, 2, 3, 4}, 1},
    {2, 2, {4, 5, 3, 2}, 4},
    {3, 3, {9, 7, 3, 33}, 3},
    {4, 4, {6, 4, 8, 11}, 2},
    {5, 5, {5, 13, 10, 12}, 1},
    {6, 6, {14, 15, 17, 7}, 4},
    {7, 8, {18, 22, 8, 17}, 3},
}};

// One answer cell: its number and the doorway's line for it, with that line's duration setting.
struct CellLine {
    int cell;
    const char* line;
    // Handed on to Say unchanged for the line of this cell.
    float duration;
};
constexpr std::array<CellLine, 4> CellLines{{
    {1, DoorwayCell1, 2},
    {2, DoorwayCell2, 2},
    {3, DoorwayCell3, 1},
    {4, DoorwayCell4, 1},
}};

// image E := entry V resize. The frame's ImageEntry keeps the entity's size.
ActionPtr ImageEntryResized(std::string entity, std::string variable) {
    // The true argument is what asks for the resize. The variable is given by name, so its value
    // is looked up when the action runs: the score counted a step earlier decides the picture.
    return std::make_shared<Triggers::Actions::SetSpriteImageFromVariableAction>(std::move(entity), std::move(variable),
                                                                                 true, Entities::FlipMode::None);
}

// Clearing the board empties a glyph's picture but leaves its alpha, so a glyph shown before would
// appear at full strength at once. The fade to 0 in no time resets it, and the second fade brings
// it in.
void AddLetterTrigger(Scene& scene, const Letter& letter) {
    const std::string glyph = GlyphName(letter.glyph);
    TriggerBuilder t(scene, "pickGlyph" + std::to_string(letter.pick), "condA & condB", Runs::Repeat);
    // Both conditions are needed: the number selects one of the seven letter triggers, the flag
    // says that the number is new.
    t.If(SlotA, Var(VarLetterPick, "==", letter.pick)).If(SlotB, FlagIs(FlagLetterPicked));
    t.Do(Image(glyph, glyph, Resized)).Do(Fade(glyph, 0, 0)).Do(Fade(glyph, 1, 2));
    // For the third question, cards 9, 7, 3 and 33 go to cells 1 to 4.
    for (std::size_t c = 0; c < Cells.size(); ++c) {
        const int card = letter.cards[c];
        t.Do(Image(CardName(card), PlainPicture(card, 1), Resized)).Do(Place(CardName(card), Cells[c]));
    }
    // The right cell is stored before the flag is lowered, and long before the cells open, so a
    // touch is compared with the cell of the current question.
    t.Do(SetVar(VarRightCell, letter.rightCell)).Do(Off(FlagLetterPicked));
    t.Add();
}

// The cells close at the touch itself: with the flag switched off only after the doorway's line,
// a second cell touched while it speaks would answer the same question again.
void AddCellTrigger(Scene& scene, const CellLine& c) {
    // The index is not checked: a cell number of 0 would wrap round to a huge one, and 5 would
    // read past the array. CellLines holds 1 to 4.
    const char* cell = Cells[static_cast<std::size_t>(c.cell - 1)];
    // The order at the end is essential. answerRight is settled before answered is raised; the
    // other way round, onWrongAnswer could see answered without answerRight and treat a right
    // answer as wrong. With rightCell 4, a touch on cell 4 raises both flags, a touch on cell 2
    // only answered.
    TriggerBuilder(scene, "onCell" + std::to_string(c.cell), "condA & condB", Runs::Repeat)
        .If(SlotA, FlagIs(FlagCellsOpen))
        .If(SlotB, PressOn(cell))
        .Do(Off(FlagCellsOpen))
        .Do(HighlightOff(QuestionFrame))
        .Do(Play(EntityDoorway, AnimDoorwayTalk, 100))
        .Do(Say(EntityDoorway, {c.line}, c.duration, Awaited))
        .Do(Stop(EntityDoorway))
        .Do(When(Var(VarRightCell, "==", c.cell), On(FlagAnswerRight)))
        .Do(On(FlagAnswered))
        .Add();
}

}  // namespace

BuiltInScene07::BuiltInScene07(Screens::ScreenManager* manager) : Scene(manager) {
    Building::ApplyBuiltInSceneSettings(*this, KeyPicture07);
    BuildEntities();
    BuildLogic();
}

void BuiltInScene07::BuildEntities() {
    EntityBuilder::Drawable(*this, EntityBackground, 1, 3).At(0, 0).Song(Song07).Sprite(AtlasBackdrop07, {FrameBackdrop07}).Add();
    EntityBuilder::Drawable(*this, "decor01", 2, 3).At(365, 105).Sprite(AtlasDecorA, {"decor01"}).Add();
    EntityBuilder::Drawable(*this, "decor02", 3, 3).At(7, 362).Sprite(AtlasDecorA, {"decor02"}).Add();
    // Although built interactive, the frame has this switched off by the start trigger and not on
    // again, since the cells take the touches. Its highlight is turned on for each question and
    // off at the touch.
    EntityBuilder::Drawable(*this, QuestionFrame, 2, 3)
        .At(365, 135)
        .Sprite(AtlasDecorA, {QuestionFrame})
        .Highlight()
        .Interactive()
        .Add();
    EntityBuilder::Drawable(*this, "decor03", 4, 3).At(9, 250).Sprite(AtlasDecorA, {"decor03"}).Add();
    // The picture bears the entity's own name, so onAskNext can restore it with the same constant
    // after emptying it for the draw.
    EntityBuilder::Drawable(*this, BoardBack, 2, 3).At(326, 131).Sprite(AtlasDecorA, {BoardBack}).Add();
    EntityBuilder::Drawable(*this, "decor04", 5, 3).At(0, 358).Sprite(AtlasDecorB, {"decor04"}).Add();
    EntityBuilder::Drawable(*this, "decor05", 3, 3).At(0, 609).Sprite(AtlasDecorB, {"decor05"}).Add();
    EntityBuilder::Drawable(*this, "decor06", 4, 3).At(-1, 0).Sprite(AtlasDecorB, {"decor06"}).Add();
    EntityBuilder::Drawable(*this, "decor07", 5, 3).At(1, 671).Sprite(AtlasDecorB, {"decor07"}).Add();
    // The still picture lasts until the first question. onAskNext empties it before the opening
    // animation, and no later step sets it again.
    EntityBuilder::Drawable(*this, QuestionBoard, 5, 3)
        .At(375, 138)
        .Sprite(AtlasDecorA, {FrameQuestionBoard})
        .AnimSprite({SheetBoardOpen, SheetBoardClose})
        .Add();
    EntityBuilder::Drawable(*this, "decor08", 2, 3).At(260, 540).Sprite(AtlasDecorA, {"decor08Image"}).AnimSprite({}).Add();
    EntityBuilder::Drawable(*this, "decor09", 4, 3).At(800, 600).Sprite(AtlasDecorA, {"decor09Image"}).AnimSprite({}).Add();
    EntityBuilder::Drawable(*this, "decor10", 4, 3).At(660, 600).Sprite(AtlasDecorA, {"decor10Image"}).Add();
    EntityBuilder::Drawable(*this, "decor11", 2, 3).At(800, 520).Sprite(AtlasDecorA, {"decor11Image"}).Add();
    EntityBuilder::Drawable(*this, "decor12", 2, 3).At(180, 550).Sprite(AtlasDecorA, {"decor12Image"}).Add();
    EntityBuilder::Drawable(*this, "decor13", 4, 3).At(69, 610).Sprite(AtlasDecorA, {"decor13Image"}).Add();
    EntityBuilder::Drawable(*this, "decor14", 2, 3).At(620, 560).Sprite(AtlasDecorA, {"decor14Image"}).Add();
    EntityBuilder::Drawable(*this, "decor15", 4, 3).At(342, 610).Sprite(AtlasDecorA, {"decor15Image"}).Add();
    // The glyph stack: only glyph01 starts visible; the others are transparent white until a
    // fade changes their alpha.
    for (int k = 1; k <= 33; ++k) {
        EntityBuilder glyph = EntityBuilder::Drawable(*this, GlyphName(k), 6, 3);
        glyph.At(65, 300).Sprite(AtlasGlyphs, {GlyphName(k)});
        // The alpha is 0, not the picture missing: giving such a glyph a picture does not make it
        // visible until the fade in its letter trigger.
        if (k > 1) glyph.Tint(255, 255, 255, 0);
        glyph.Add();
    }
    // The picture cards: plain pictures first, then as many answer pictures; card 16 lists card
    // 12's pictures.
    for (int k = 1; k <= 33; ++k) {
        // Only the picture names are redirected; the entity keeps its own number. The letter
        // triggers build picture names straight from the card number, so a question using card 16
        // would need the same redirection there. None of the seven does.
        const int source = k == 16 ? 12 : k;
        std::vector<std::string> plain, shown;
        // The count is looked up for k, not for source, so cards 12 and 16 must agree; both have
        // 4. For card 1 the loop runs three times and fills each list with three names.
        for (int n = 1; n <= PicturesPerCard[static_cast<std::size_t>(k - 1)]; ++n) {
            plain.push_back(PlainPicture(source, n));
            shown.push_back(ShownPicture(source, n));
        }
        // The cards begin in one pile at 65, 300, where the glyphs are too; a letter trigger moves
        // its four onto the cells.
        EntityBuilder::Drawable(*this, CardName(k), 4, 3)
            .At(65, 300)
            .Sprite({Images(AtlasCardsPlain, plain), Images(AtlasCardsShown, shown)})
            .Add();
    }
    // The answer cells: invisible 135 x 135 touch areas on which the cards are laid.
    EntityBuilder::Drawable(*this, Cells[0], 9, 3).At(440, 148).Size(135, 135).Interactive().Add();
    // Cells 1 and 2 share y 148, cells 3 and 4 share y 282, while 1 and 3 share x 440. The cards
    // of a question are listed in this order.
    EntityBuilder::Drawable(*this, Cells[1], 9, 3).Interactive().At(580, 148).Size(135, 135).Add();
    EntityBuilder::Drawable(*this, Cells[2], 9, 3).Interactive().At(440, 282).Size(135, 135).Add();
    EntityBuilder::Drawable(*this, Cells[3], 9, 3).Interactive().At(580, 282).Size(135, 135).Add();
    // onScoreUp selects the picture by the score, so the sheet has to provide an entry for each
    // value up to 10.
    EntityBuilder::Drawable(*this, ScoreBoard, 10, 3).At(10, 10).Sprite({AllImages(AtlasScore)}).Add();
    EntityBuilder::Drawable(*this, EntityMascot, 2, 2)
        .At(142, 195)
        .Interactive()
        .AnimSprite({SheetMascotTalk, SheetMascotHop, SheetMascotPoint})
        .Sound({LineIntro07, LineIntro07b, LineAsk07, LinePraise07, LineTryNext07})
        .Add();
    EntityBuilder::Drawable(*this, EntityDoorway, 3, 3)
        .At(840, 200)
        .Interactive()
        .Sound({DoorwayAsk, DoorwayIntro, DoorwayCell2, DoorwayRight, DoorwayPrompt, DoorwayCell4, DoorwayCell1,
                DoorwayCell3, DoorwayWrong})
        .AnimSprite({SheetDoorwayTalk})
        .Add();
}

void BuiltInScene07::BuildLogic() {
    for (const char* flag : {FlagAskNext, FlagAnswered, FlagScoreUp, FlagLetterPicked, FlagCellsOpen, FlagAnswerRight})
        RegisterFlag(*this, flag, false, Scope::Scene);
    RegisterFlag(*this, FlagStageOpen, true, Scope::Scene);
    RegisterFlag(*this, FlagMoveOn, false, Scope::Scene);
    RegisterFlag(*this, FlagBoardLit, false, Scope::Scene);
    // No question has the number -1, so no letter trigger matches before the first draw.
    RegisterVariable(*this, VarLetterPick, -1, Scope::Scene);
    // Cells start at 1, so -1 makes no cell the right one. A right answer sets it back to this
    // value.
    RegisterVariable(*this, VarRightCell, -1, Scope::Scene);
    RegisterVariable(*this, VarScore, 0, Scope::Scene);
    RegisterGlobalFlags(*this, {FlagHudReset, FlagIntroDone, FlagHubModeA, FlagHubModeB, FlagHudOptionA,
                                FlagHudOptionB, FlagBackRequested, FlagNextRequested, FlagHubRequested,
                                FlagTalkRequested, FlagMenuRequested, FlagRewardShown, FlagRewardDone});
    RegisterVariable(*this, SavedChapterId, 30, Scope::Scene);
    // Passed to the completion in the win trigger as the done marker.
    RegisterVariable(*this, SavedDone07, 0, Scope::Scene);

    // T1
    TriggerBuilder(*this, TriggerSceneStart, "", Runs::Once)
        .Do(AddScene(DocHudOverlay))
        .Do(Remark(16))
        .Do(SaveValue(SavedChapterId))
        .Do(LeafModeFlags())
        .Do(On(FlagHudReset))
        .Do(HighlightOff(QuestionFrame))
        .Do(Switch(QuestionFrame, "Interactive", SwitchMode::Off))
        .Do(PlaySong(EntityBackground, Song07))
        .Do(Frame(EntityMascot, AnimMascotHop, 0))
        .Do(Frame(EntityDoorway, AnimDoorwayTalk, 0))
        .Do(Wait(0.5))
        .Do(Ready())
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped))
        .Do(Say(EntityMascot, {LineIntro07}, 10, Awaited))
        .Do(Stop(EntityMascot))
        .Do(Play(EntityDoorway, AnimDoorwayTalk, 100))
        .Do(Say(EntityDoorway, {DoorwayIntro}, 6, Awaited))
        .Do(Stop(EntityDoorway))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped))
        .Do(Say(EntityMascot, {LineIntro07b}, 4, Awaited))
        .Do(Stop(EntityMascot))
        .Do(On(FlagAskNext))
        .Add();
    // T2: every glyph and card loses its picture between questions.
    TriggerBuilder hide(*this, "hideCards", SlotA, Runs::Repeat);
    // onNextLetter raises this flag just before askNext. The clearing consists of short picture
    // steps, whereas onAskNext first speaks two awaited lines, so the old pictures go before new
    // ones are laid out.
    hide.If(SlotA, FlagIs(FlagStageOpen));
    // All 33 glyphs and 33 cards are emptied, though a question uses only one and four, so the
    // trigger need not know which letter was asked last.
    for (int k = 1; k <= 33; ++k) hide.Do(ImageEmpty(GlyphName(k), Resized));
    for (int k = 1; k <= 33; ++k) hide.Do(ImageEmpty(CardName(k), Resized));
    hide.Do(Off(FlagStageOpen)).Add();
    // T3 to T6
    AddTalkTrigger(*this, {.hint = LineIntro07, .duration = 10});
    AddMenuRequestTrigger(*this);
    // The same hub key is given to the completion, so leaving early and winning lead to the same
    // place.
    AddHubRequestTrigger(*this, KeyPicture06);
    AddMascotHushTrigger(*this);
    // T7
    TriggerBuilder(*this, "onDoorwayPoke", SlotA, Runs::Repeat).If(SlotA, PressOn(EntityDoorway)).Do(Hush(EntityDoorway)).Add();
    // T8: one question; the letter trigger lays it out while the mascot points.
    TriggerBuilder(*this, "onAskNext", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(FlagAskNext))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped))
        .Do(Say(EntityMascot, {LineAsk07}, 3, Awaited))
        .Do(Stop(EntityMascot))
        .Do(Play(EntityDoorway, AnimDoorwayTalk, 100))
        .Do(Say(EntityDoorway, {DoorwayAsk}, 1, Awaited))
        .Do(Stop(EntityDoorway))
        .Do(ImageEmpty(BoardBack, Resized))
        .Do(Random(VarLetterPick, 1, 7))
        .Do(On(FlagLetterPicked))
        .Do(Play(EntityMascot, AnimMascotPoint, 100, Awaited))
        .Do(Image(BoardBack, BoardBack, Resized))
        .Do(ImageEmpty(QuestionBoard, Resized))
        .Do(Play(QuestionBoard, AnimBoardOpen, 100, Awaited))
        .Do(Play(EntityDoorway, AnimDoorwayTalk, 100))
        .Do(Say(EntityDoorway, {DoorwayPrompt}, 4, Awaited))
        .Do(Stop(EntityDoorway))
        .Do(HighlightOn(QuestionFrame))
        .Do(On(FlagBoardLit))
        .Do(Off(FlagAskNext))
        .Do(On(FlagCellsOpen))
        .Add();
    // T9 to T15
    for (const Letter& letter : Letters) AddLetterTrigger(*this, letter);
    // T16: the right card of the letter shows its answer picture.
    TriggerBuilder answer(*this, "showAnswerCard", SlotA, Runs::Repeat);
    // The test leaves out answerRight, so the right card is revealed after a wrong answer too.
    // This trigger does not lower answered; should it run again meanwhile, it only sets the same
    // picture once more.
    answer.If(SlotA, FlagIs(FlagAnswered));
    for (const Letter& letter : Letters) {
        // For the fourth question rightCell is 2, so index 1 gives card 4, the card whose answer
        // picture is shown.
        const int card = letter.cards[static_cast<std::size_t>(letter.rightCell - 1)];
        // Relies on letterPick staying unchanged until the next question is asked.
        answer.Do(When(Var(VarLetterPick, "==", letter.pick), Image(CardName(card), ShownPicture(card, 1))));
    }
    // The triggers below share one timing rule: onRightAnswer raises scoreUp before its spoken
    // lines and moveOn after them, so onScoreUp has counted by the time the score is tested. At 9
    // points a right answer gives 10 before moveOn, and win runs instead of onNextLetter; a wrong
    // one leaves 9 and another question follows.
    answer.Add();
    // T17
    TriggerBuilder(*this, "onRightAnswer", "condA & condB", Runs::Repeat)
        .If(SlotA, FlagIs(FlagAnswered))
        .If(SlotB, FlagIs(FlagAnswerRight))
        .Do(SetVar(VarRightCell, -1))
        .Do(On(FlagScoreUp))
        .Do(Play(EntityDoorway, AnimDoorwayTalk, 100))
        .Do(Say(EntityDoorway, {DoorwayRight}, 3, Awaited))
        .Do(Stop(EntityDoorway))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped))
        .Do(Say(EntityMascot, {LinePraise07}, 1, Awaited))
        .Do(Stop(EntityMascot))
        .Do(Off(FlagAnswered))
        .Do(On(FlagMoveOn))
        .Add();
    // T18
    TriggerBuilder(*this, "onNextLetter", "condA & condB", Runs::Repeat)
        .If(SlotA, FlagIs(FlagMoveOn))
        .If(SlotB, Var(VarScore, "<", 10))
        .Do(Play(QuestionBoard, AnimBoardClose, 100, Awaited))
        .Do(Off(FlagAnswerRight))
        .Do(On(FlagStageOpen))
        .Do(Off(FlagMoveOn))
        .Do(On(FlagAskNext))
        .Add();
    // T19: the completion. The frame's completion run has no comment between the exit animation
    // and the marker, so it is written out here.
    TriggerBuilder(*this, "win", "condA & condB", Runs::Repeat)
        .If(SlotA, FlagIs(FlagMoveOn))
        .If(SlotB, Var(VarScore, "==", 10))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped))
        .Do(Stop(EntityMascot))
        .Do(LeafCompletion({.doneMarker = SavedDone07, .hubKey = KeyPicture06, .remark = Remark(16)}))
        .Add();
    // T20
    TriggerBuilder(*this, "onWrongAnswer", "condA & !condB", Runs::Repeat)
        .If(SlotA, FlagIs(FlagAnswered))
        .If(SlotB, FlagIs(FlagAnswerRight))
        .Do(Play(EntityDoorway, AnimDoorwayTalk, 100))
        .Do(Say(EntityDoorway, {DoorwayWrong}, 1, Awaited))
        .Do(Stop(EntityDoorway))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped))
        .Do(Say(EntityMascot, {LineTryNext07}, 1, Awaited))
        .Do(Stop(EntityMascot))
        .Do(Off(FlagAnswered))
        .Do(On(FlagMoveOn))
        .Add();
    // T21
    TriggerBuilder(*this, "onScoreUp", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(FlagScoreUp))
        .Do(Inc(VarScore, 1))
        .Do(ImageEntryResized(ScoreBoard, VarScore))
        .Do(Off(FlagScoreUp))
        .Add();
    // T22 to T25
    for (const CellLine& c : CellLines) AddCellTrigger(*this, c);
}

}  // namespace iPelmar::Scenes
