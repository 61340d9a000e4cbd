/*
 * Runs a counting game in which a random number of items appears and the player presses the tile
 * for that number. A turn passes along a chain of flags: NewTurn draws Count, PresentRequest shows
 * the items and opens the input, a tile press stores Chosen and raises AnswerGiven, and the judge
 * compares the two. The judge raises flags of two kinds at once: some animate the items, others
 * wait a fixed time and then end the turn. Nothing but those waits holds the turn open for the
 * animations. RightCount carries the progress, and the ninth right answer completes the scene.
 */
#include "scenes/builtin/built_in_scene_17.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "components/anim_sprite_component.h"
#include "entities/entity.h"
#include "scenes/builtin/builtin_scene_registry.h"
#include "scenes/builtin/scene_building.h"
#include "scenes/builtin/shared_names.h"
#include "triggers/actions/change_variable_action.h"

namespace iPelmar::Scenes {

using namespace Building;
using namespace Names;
using Triggers::TweenEasing;
using Triggers::VariableOperation;

namespace {
const BuiltInSceneRegistration<BuiltInScene17> registration(KeyPicture17);

constexpr char AnswerFigure[] = "sharedEntity32";  // plays its animation on every accepted answer
constexpr char Progress[] = "sharedEntity05";
constexpr char Ambience[] = "sharedEntity04";
// The number of items on show in this turn, 1 to 9, drawn anew for each turn; -1 until the first
// draw.
constexpr char Count[] = "sharedVar07";
constexpr char IdleDraw[] = "sharedVar08";
constexpr char PhraseDraw[] = "sharedVar09";
constexpr char QuestionDraw[] = "sharedVar14";
constexpr char ChosenCopy[] = "sharedVar01";
// One more than the right answers counted so far, so 9 means eight are done and the next one
// finishes the game.
constexpr char RightCount[] = "sharedVar15";
constexpr char Chosen[] = "s17Chosen";
constexpr char AmbienceDraw[] = "sharedVar10";
constexpr char NewTurn[] = "sharedFlag12";
constexpr char PresentRequest[] = "s17PresentRequest";
constexpr char AnswerGiven[] = "s17AnswerGiven";
constexpr char TurnLock[] = "s17Flag04";
constexpr char AnswerFigureRepeat[] = "sharedFlag25";
constexpr char TooMany[] = "s17TooMany";
constexpr char TooManyTurnEnd[] = "sharedFlag08";
// Each kind of wrong answer uses a pair of flags: this one starts the animation, its TurnEnd
// partner the timed end of the turn.
constexpr char TooFew[] = "s17TooFew";
constexpr char TooFewTurnEnd[] = "s17TooFewTurnEnd";
constexpr char ShowCounted[] = "s17ShowCounted";
constexpr char RightAnswer[] = "s17RightAnswer";
constexpr char GameFinished[] = "gameFinished";
constexpr char Completed[] = "s17Completed";

// Items 1 to 9, left to right, and the tiles for the numbers 1 to 9.
std::string Item(int k) { return k == 1 ? std::string("sharedEntity26") : "s17Item0" + std::to_string(k); }
std::string Tile(int k) { return "s17Tile0" + std::to_string(k); }
std::string ShowMissing(int n) { return Numbered("s17ShowMissing", n); }

Actions HideItems() {
    Actions actions;
    // Hides all nine whatever Count was, so the next turn starts from an empty row and only has to
    // show the items it needs.
    for (int k = 1; k <= 9; ++k) actions.push_back(Hide(Item(k)));
    return actions;
}

// The end of a turn that was answered wrongly: hide the items, comfort, ask for a new turn.
Actions ComfortAndNextTurn() {
    Actions actions = HideItems();
    actions.push_back(Play(EntityMascot, AnimMascotTalk, 100, Looped | Resized));
    actions.push_back(Random(PhraseDraw, 1, 3));
    actions.push_back(When(Var(PhraseDraw, "==", 1), Say(EntityMascot, {"sharedSound14"}, Awaited)));
    actions.push_back(When(Var(PhraseDraw, "==", 2), Say(EntityMascot, {"sharedSound15"}, Awaited)));
    actions.push_back(When(Var(PhraseDraw, "==", 3), Say(EntityMascot, {"sharedSound16"}, Awaited)));
    actions.push_back(Stop(EntityMascot));
    // Raised last, after the awaited phrase, so the next count is not drawn while the guide still
    // speaks. A wrong answer leaves RightCount as it is.
    actions.push_back(On(NewTurn));
    return actions;
}
}  // namespace

BuiltInScene17::BuiltInScene17(Screens::ScreenManager* manager) : Scene(manager) {
    Building::ApplyBuiltInSceneSettings(*this, KeyPicture17);
    BuildEntities();
    BuildLogic();
}

void BuiltInScene17::BuildEntities() {
    // The handle returned by Add() is kept because one more sheet is added to this entity further
    // down.
    auto mascot = EntityBuilder::Drawable(*this, EntityMascot, 3, 3)
                      .At(20, 450)
                      .AnimSprite({SheetMascotIdle, SheetMascotTalk})
                      .Sound({"sharedSound27", "sharedSound31", "s17Sound10", "s17Sound02", "s17Sound01",
                              "sharedSound11", SoundLineWellDone, "sharedSound13", "sharedSound14", "sharedSound15",
                              "sharedSound16", "s17Sound11", "s17Sound09", "sharedSound22", "sharedSound23",
                              "sharedSound24", "sharedSound25", "sharedSound26"})
                      .Interactive()
                      .Add();
    EntityBuilder::Drawable(*this, AnswerFigure, 1, 3)
        .At(421, 176)
        .Sprite("s17Atlas01", {"s17Image01", "s17Image02"})
        .AnimSprite({{"s17Sheet01", false}})
        .Add();
    // The guide's third sheet joins after the second entity is built, as the scene has always done.
    mascot->GetComponent<Entities::Components::AnimSpriteComponent>("AnimSprite")->AddSheet(SheetMascotHop);

    // Ordered by x from 65 to 855, so showing items 1 to Count fills the row from the left without
    // gaps.
    const struct {
        int drawOrder;
        float x, y;
        const char* image;
    } items[] = {{1, 65, 419, "s17Image03"},  {1, 166, 460, "s17Image04"}, {4, 273, 485, "s17Image05"},
                 {5, 380, 498, "s17Image03"}, {6, 467, 514, "s17Image05"}, {5, 560, 514, "s17Image06"},
                 {2, 655, 500, "s17Image07"}, {1, 759, 474, "s17Image06"}, {2, 855, 443, "s17Image07"}};
    for (int k = 1; k <= 9; ++k) {
        const auto& item = items[k - 1];
        // The first item takes its sheets in the order 02, 03, 04, 05, the others 02, 04, 03, 05.
        const bool first = k == 1;
        EntityBuilder::Drawable(*this, Item(k), item.drawOrder, 3)
            .At(item.x, item.y)
            .Sprite("s17Atlas01", {item.image})
            .AnimSprite({{"s17Sheet02", false},
                         {first ? "s17Sheet03" : "s17Sheet04", false},
                         {first ? "s17Sheet04" : "s17Sheet03", false},
                         {"s17Sheet05", false}})
            .Sound({"s17Sound12", "s17Sound13", "s17Sound14"})
            .Add();
    }
    EntityBuilder::Drawable(*this, Progress, 2, 3)
        .At(14, 10)
        .Sprite("s17Atlas02", {FramePic10, FramePic9, FramePic8, FramePic7, FramePic6, FramePic5, FramePic4, FramePic3,
                               FramePic2, FramePic1})
        .Add();
    EntityBuilder::Drawable(*this, EntityBackground, 0, 3)
        .At(0, 0)
        .Sprite("s17Atlas03", {FrameBlankImage})
        .Sound({"s17Sound03", "s17Sound04", "s17Sound05", "s17Sound06", "s17Sound07", "s17Sound08"})
        .Song("s17Song01")
        .Add();
    EntityBuilder::Drawable(*this, "sharedEntity20", 5, 3).At(0, 462).Sprite({}).Add();
    EntityBuilder::Drawable(*this, "s17Picture01", 2, 3).At(351, 308).Sprite("s17Atlas01", {"s17Image08"}).Add();
    EntityBuilder::Drawable(*this, "s17Picture02", 4, 3).At(351, 334).Sprite("s17Atlas01", {"s17Image09"}).Add();
    EntityBuilder::Drawable(*this, "s17Picture03", 3, 3).At(369, 329).Sprite("s17Atlas01", {"s17Image10"}).Add();
    const struct {
        int drawOrder;
        float x, y;
    } tiles[] = {{15, 142, 649}, {14, 257, 648}, {13, 352, 640}, {12, 439, 646}, {11, 547, 655},
                 {10, 643, 659}, {9, 738, 640},  {8, 820, 644},  {7, 937, 652}};
    for (int k = 1; k <= 9; ++k) {
        const auto& tile = tiles[k - 1];
        auto builder = EntityBuilder::Drawable(*this, Tile(k), tile.drawOrder, 3);
        builder.At(tile.x, tile.y);
        if (k == 1) builder.Sound({"sharedSound09"});  // the touch sound of every tile
        builder.Sprite("s17Atlas01", {"s17Image" + std::to_string(10 + k)}).Interactive().Highlight().Add();
    }
    EntityBuilder::Drawable(*this, Ambience, 0, 3)
        .At(0, 0)
        .Sound({"s17Sound04", "s17Sound05", "s17Sound06", "s17Sound07", "s17Sound08"})
        .Add();
}

void BuiltInScene17::BuildLogic() {
    for (const char* name : {Count, IdleDraw, PhraseDraw, QuestionDraw}) RegisterVariable(*this, name, -1, Scope::Scene);
    for (const char* name : {ChosenCopy, "sharedVar11", RightCount, "sharedVar16"})
        RegisterVariable(*this, name, 1, Scope::Scene);
    for (const char* name : {Chosen, AmbienceDraw}) RegisterVariable(*this, name, -1, Scope::Scene);
    for (const char* name : {FlagIdleEnabled, AnswerFigureRepeat, "s17Flag01", PresentRequest, NewTurn, AnswerGiven,
                             FlagInputEnabled, TurnLock, TooMany})
        RegisterFlag(*this, name, false, Scope::Scene);
    // The range must match the loops of T23 and of T24 to T32, which raise and read these flags by
    // the same number.
    for (int n = 2; n <= 10; ++n) RegisterFlag(*this, ShowMissing(n), false, Scope::Scene);
    for (const char* name : {TooFew, ShowCounted, TooManyTurnEnd, TooFewTurnEnd, RightAnswer, GameFinished})
        RegisterFlag(*this, name, false, Scope::Scene);
    RegisterGlobalFlags(*this, {FlagHudReset, FlagHubModeA, FlagHubModeB, FlagHudOptionA, FlagHudOptionB,
                                FlagBackRequested, FlagNextRequested, FlagHubRequested, FlagTalkRequested,
                                FlagMenuRequested, FlagRewardShown, FlagRewardDone});
    RegisterVariable(*this, SavedChapterId, 50, Scope::Scene);
    RegisterVariable(*this, Completed, 0, Scope::Scene);

    // T1
    TriggerBuilder start(*this, TriggerSceneStart, "", Runs::Once);
    start.Do(AddScene(DocHudOverlay)).Do(Remark("s17Comment01")).Do(SaveValue(SavedChapterId));
    start.Do(LeafModeFlags()).Do(On(FlagHudReset)).Do(PlaySong(EntityBackground, "s17Song01"));
    start.Do(Image(AnswerFigure, "s17Image01")).Do(Image(Progress, FramePic1));
    // Empties the stills for the whole game, as no later trigger sets an item's image again; from
    // here on the items are seen through their animations.
    for (int k = 1; k <= 9; ++k) start.Do(ImageEmpty(Item(k)));
    start.Do(Frame(EntityMascot, AnimMascotHop, 0))
        .Do(Wait(0.5))
        .Do(Ready())
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(On(NewTurn))
        .Do(Wait(1, 3))
        .Add();
    // T2
    AddTalkTrigger(*this, {.hint = "s17Sound01", .guard = FlagIdleEnabled});
    // T3, T4
    AddMenuRequestTrigger(*this);
    AddHubRequestTrigger(*this, KeyPicture09);
    // T5
    AddMascotHushTrigger(*this);
    // T6
    TriggerBuilder(*this, "s17NewTurnTrigger", "condA & !condB", Runs::Repeat)
        .If(SlotA, FlagIs(NewTurn))
        .If(SlotB, FlagIs(TurnLock))
        .Do(Off(NewTurn))
        .Do(Random(Count, 1, 9))
        .Do(On(PresentRequest))
        .Add();
    // T7
    TriggerBuilder present(*this, "s17PresentTrigger", SlotA, Runs::Repeat);
    // The question is awaited in full before the items appear. Item 1 is shown without a test
    // because Count is at least 1.
    present.If(SlotA, FlagIs(PresentRequest))
        .Do(Off(PresentRequest))
        .Do(Play(EntityMascot, AnimMascotTalk, 65, Looped | Resized))
        .Do(Random(QuestionDraw, 1, 2))
        .Do(When(Var(QuestionDraw, "==", 1), Say(EntityMascot, {"s17Sound02"}, Awaited)))
        .Do(When(Var(QuestionDraw, "==", 2), Say(EntityMascot, {"s17Sound01"}, Awaited)))
        .Do(Stop(EntityMascot))
        .Do(Show(Item(1)));
    // With Count at 4 the tests hold for k = 1 to 4, so the first four items are shown and
    // animated, and items 5 to 9 are left as they are.
    for (int k = 1; k <= 9; ++k)
        present.Do(When(Var(Count, ">=", k), Show(Item(k)))).Do(When(Var(Count, ">=", k), Play(Item(k), "s17Anim01", 100)));
    // Input opens only now, so tiles pressed during the question or while the items appear do
    // nothing. FlagIdleEnabled goes on with it and guards the hint and the idle trigger.
    present.Do(Wait(1)).Do({On(FlagInputEnabled), On(FlagIdleEnabled)}).Add();
    // T8
    TriggerBuilder(*this, TriggerIdleChatter, SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(FlagIdleEnabled))
        .Do(Wait(5, 8))
        .Do(std::make_shared<Triggers::Actions::ChangeVariableAction>(IdleDraw, VariableOperation::Set,
                                                                      std::vector<std::int32_t>{1, 1}))
        .Do(When(Var(IdleDraw, "==", 1), Play(EntityMascot, AnimMascotIdle, 100)))
        .Add();
    // T9
    TriggerBuilder(*this, "s17Trigger03", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(AnswerFigureRepeat))
        .Do(ImageEmpty(AnswerFigure))
        .Do(Play(AnswerFigure, "s17Anim02", 100, Awaited))
        .Do(Wait(5, 8))
        .Add();
    // T10
    TriggerBuilder ambience(*this, "sharedTrigger19", "", Runs::Repeat);
    ambience.Do(Random(AmbienceDraw, 1, 5)).Do(Say(EntityBackground, {"s17Sound03"}));
    // Draw k plays sound 3 + k: 1 gives s17Sound04, 5 gives s17Sound08.
    for (int k = 1; k <= 5; ++k)
        ambience.Do(When(Var(AmbienceDraw, "==", k), Say(Ambience, {"s17Sound0" + std::to_string(3 + k)}, Awaited)));
    ambience.Do(Wait(2)).Add();
    // T11 to T19 (the third carries the second's name, as the scene has always had it)
    for (int k = 1; k <= 9; ++k) {
        const std::string name = "s17TileTrigger0" + std::to_string(k == 3 ? 2 : k);
        // Closing the input is the first step, so further presses are ignored while the tile
        // shrinks to 0.9, grows to 1.1 and settles at 1.0. The touch sound is played on Tile(1)
        // whichever tile was pressed, because that tile alone carries it. Chosen is set before
        // AnswerGiven, since the judge reads it once the flag is on.
        TriggerBuilder(*this, name, "condA & condB", Runs::Repeat)
            .If(SlotA, FlagIs(FlagInputEnabled))
            .If(SlotB, PressOn(Tile(k)))
            .Do({Off(FlagInputEnabled), Off(FlagIdleEnabled)})
            .Do(Say(Tile(1), {"sharedSound09"}))
            .Do(ScaleTo(Tile(k), 0.9f, 0.4f, false, TweenEasing::Linear, Awaited))
            .Do(ScaleTo(Tile(k), 1.1f, 0.4f, false, TweenEasing::Linear, Awaited))
            .Do(ScaleTo(Tile(k), 1.0f, 0.4f, false, TweenEasing::Linear, Awaited))
            .Do(SetVar(Chosen, k))
            .Do(ImageEmpty(AnswerFigure))
            .Do(Play(AnswerFigure, "s17Anim02", 100, Awaited))
            .Do(On(AnswerGiven))
            .Add();
    }
    // T20
    TriggerBuilder(*this, "s17JudgeTrigger", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(AnswerGiven))
        .Do(Off(AnswerGiven))
        .Do(CopyVar(ChosenCopy, Chosen))
        .Do(When(Vars(Chosen, ">", Count), On(TooMany)))
        .Do(When(Vars(Chosen, ">", Count), On(TooManyTurnEnd)))
        .Do(When(Vars(Chosen, "==", Count), On(ShowCounted)))
        .Do(When(Vars(Chosen, "==", Count), On(RightAnswer)))
        .Do(When(Vars(Chosen, "<", Count), On(TooFew)))
        .Do(When(Vars(Chosen, "<", Count), On(ShowCounted)))
        .Do(When(Vars(Chosen, "<", Count), On(TooFewTurnEnd)))
        .Add();
    // T21
    TriggerBuilder counted(*this, "s17ShowCountedTrigger", SlotA, Runs::Repeat);
    counted.If(SlotA, FlagIs(ShowCounted)).Do(Off(ShowCounted));
    // Animates items 1 to Chosen: a choice of 3 plays the first three. The judge raises
    // ShowCounted only when Chosen is not above Count, so no item beyond the ones on show is
    // touched.
    for (int k = 1; k <= 9; ++k) counted.Do(When(Var(Chosen, ">=", k), Play(Item(k), "s17Anim03", 100)));
    counted.Add();
    // T22
    TriggerBuilder tooMany(*this, TooMany, SlotA, Runs::Repeat);
    tooMany.If(SlotA, FlagIs(TooMany)).Do(Off(TooMany));
    // Here the choice was too high, so the loop tests Count instead: with 4 on show and 6 chosen,
    // items 1 to 4 play.
    for (int k = 1; k <= 9; ++k) tooMany.Do(When(Var(Count, ">=", k), Play(Item(k), "s17Anim04", 100)));
    tooMany.Add();
    // T23
    TriggerBuilder tooFew(*this, "s17TooFewTrigger", SlotA, Runs::Repeat);
    tooFew.If(SlotA, FlagIs(TooFew)).Do(Off(TooFew));
    // Picks the trigger made for this Count. The numbers start at 2 because a choice below Count
    // is itself at least 1.
    for (int n = 2; n <= 10; ++n) tooFew.Do(When(Var(Count, "==", n), On(ShowMissing(n))));
    tooFew.Add();
    // T24 to T32
    for (int n = 2; n <= 10; ++n) {
        TriggerBuilder missing(*this, Numbered("s17ShowMissingTrigger", n),
                               SlotA, Runs::Repeat);
        missing.If(SlotA, FlagIs(ShowMissing(n))).Do(Off(ShowMissing(n)));
        // Item(j + 1) is the highest item touched, so m stops at 8, which gives item 9, the last
        // that exists.
        const int m = n <= 9 ? n - 1 : 8;
        // Plays the items left uncounted, from Chosen + 1 to n. With Count 5 and Chosen 3, m is 4
        // and the test holds for j = 3 and 4, so items 4 and 5 play, while ShowCounted plays items
        // 1 to 3 with s17Anim03.
        for (int j = 1; j <= m; ++j)
            missing.Do(When(Var(Chosen, "<=", j), Play(Item(j + 1), "s17Anim04", 100, n == 2 ? Resized | Awaited : Resized)));
        missing.Add();
    }
    // T33, T34
    TriggerBuilder(*this, "sharedTrigger18", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(TooManyTurnEnd))
        .Do(Off(TooManyTurnEnd))
        .Do(Wait(4.2))
        .Do(ComfortAndNextTurn())
        .Add();
    // Waits longer than the 4.2 of T33, as this answer sets off two groups of animations, the
    // counted items and the missing ones. The wait runs beside those triggers and does not check
    // that they have ended, so it has to be kept in step with them.
    TriggerBuilder(*this, "s17TooFewTurnEndTrigger", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(TooFewTurnEnd))
        .Do(Off(TooFewTurnEnd))
        .Do(Wait(6.7))
        .Do(ComfortAndNextTurn())
        .Add();
    // T35
    TriggerBuilder(*this, "sharedTrigger16", "condA & condB", Runs::Once)
        .If(SlotA, Var(RightCount, "==", 9))
        .If(SlotB, FlagIs(RightAnswer))
        .Do({On(GameFinished), Off(RightAnswer)})
        .Do(Wait(6.6))
        .Do(HideItems())
        .Do(Image(Progress, FramePic10))
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Resized))
        .Do(Say(EntityMascot, {"s17Sound09"}, Awaited))
        .Do(LeafCompletion({.doneMarker = Completed, .hubKey = KeyPicture09, .remark = Remark("s17Comment02")}))
        .Add();
    // T36
    TriggerBuilder progress(*this, "sharedTrigger17", "condA & condB & !condC", Runs::Repeat);
    // Split from T35 by the count: below 9 here, exactly 9 there, so one right answer starts just
    // one of them. GameFinished also keeps this trigger shut once T35 has started.
    progress.If(SlotA, FlagIs(RightAnswer)).If(SlotB, Var(RightCount, "<", 9)).If(SlotC, FlagIs(GameFinished));
    // RightAnswer goes off before the count rises; were it still on when the count reached 9, T35
    // would finish the game after eight right answers. The wait leaves time for the items'
    // animations before they are hidden.
    progress.Do(Off(RightAnswer)).Do(Wait(6.6)).Do(Inc(RightCount, 1));
    const char* steps[] = {FramePic2, FramePic3, FramePic4, FramePic5, FramePic6,
                           FramePic7, FramePic8, FramePic9, FramePic10};
    // Right answer v - 1 shows picture v: the first raises the count to 2 and shows steps[0],
    // FramePic2.
    for (int v = 2; v <= 10; ++v) progress.Do(When(Var(RightCount, "==", v), Image(Progress, steps[v - 2])));
    // The same ending as after a wrong answer, but with praise; NewTurn again comes after the
    // awaited phrase, so the items are hidden and the guide is done before the next draw.
    progress.Do(HideItems())
        .Do(Play(EntityMascot, AnimMascotTalk, 100, Looped | Resized))
        .Do(Random(PhraseDraw, 1, 3))
        .Do(When(Var(PhraseDraw, "==", 1), Say(EntityMascot, {"sharedSound13"}, Awaited)))
        .Do(When(Var(PhraseDraw, "==", 2), Say(EntityMascot, {"sharedSound11"}, Awaited)))
        .Do(When(Var(PhraseDraw, "==", 3), Say(EntityMascot, {SoundLineWellDone}, Awaited)))
        .Do(Stop(EntityMascot))
        .Do(On(NewTurn))
        .Add();
}

}  // namespace iPelmar::Scenes
