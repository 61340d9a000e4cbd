/*
 * Plays a counting game as a chain of triggers that start one another through flags. A touch on a
 * spot closes input, plays a figure there, stores the spot number and raises the first fall; each
 * fall shows one item and raises either the next fall or the count for that number. The count
 * marks the spot done, animates the shown items and raises TurnOver, upon which the turn end hides
 * them and opens input again. Once all ten spots are done, the completion trigger raises
 * GameFinished, which shuts out both the turn end and further touches.
 */
#include "scenes/builtin/built_in_scene_13.h"

#include <optional>
#include <string>

#include "framework/vector2.h"
#include "scenes/builtin/builtin_scene_registry.h"
#include "scenes/builtin/scene_building.h"
#include "scenes/builtin/shared_names.h"
#include "triggers/actions/stop_sprite_animation_action.h"

namespace iPelmar::Scenes {

using namespace Building;
using namespace Names;
using Triggers::TweenEasing;

namespace {
const BuiltInSceneRegistration<BuiltInScene13> registration(KeyPicture13);

constexpr char FigureA[] = "s13FigureA";
constexpr char FigureB[] = "s13FigureB";
constexpr char FigureASpot[] = "s13FigureASpot";
constexpr char FigureBSpot[] = "s13FigureBSpot";
constexpr char FigureAFree[] = "s13FigureAFree";
constexpr char FigureBFree[] = "s13FigureBFree";
constexpr char FallingItem[] = "s13FallingItem";
constexpr char SoundSource1[] = "s13SoundSource1";
constexpr char SoundSource2[] = "s13SoundSource2";
// The shared names have a different role in each scene: here sharedVar07 picks the look of the
// falling item, while BuiltInScene14 draws its ambience sound with it.
constexpr char Look[] = "sharedVar07";
constexpr char CueDraw[] = "sharedVar08";
constexpr char IdleDraw[] = "sharedVar09";
// Holds the number of the touched spot, which is also the number of items that fall in that turn.
constexpr char Falls[] = "sharedVar01";
// Raised by a count when its animations are through, and lowered by the turn end or by the
// completion trigger.
constexpr char TurnOver[] = "sharedFlag06";
constexpr char GameFinished[] = "gameFinished";
constexpr char Finished[] = "s13Finished";

// BuildEntities and BuildLogic both take their numbered names from these helpers, so the two sides
// agree as long as neither spells out such a name by hand.
std::string Spot(int k) { return Numbered("s13Spot", k); }
std::string Mark(int k) { return Numbered("s13SpotMark", k); }
std::string SpotDone(int k) { return Numbered("s13SpotDone", k); }
std::string FallStep(int j) { return Numbered("s13FallStep", j); }
std::string CountStep(int k) { return Numbered("s13CountStep", k); }
std::string CountItem(int j) { return Numbered("s13CountItem", j); }
std::string Anim(int n) { return Numbered("s13Anim", n); }
std::string Sheet(int n) { return Numbered("s13Sheet", n); }
std::string Sound(int n) { return Numbered("s13Sound", n); }
// Gives the name of a picture; the action that puts a picture on an entity is Building::Image,
// which takes the entity as well.
std::string Image(int n) { return Numbered("s13Image", n); }

// The guide talks in a loop while the line plays, then its talking animation jumps to its end.
Actions Speak(const std::string& sound) {
    // The looped animation is not awaited, so the line starts along with it, and the awaited line
    // holds the sequence until it ends. Without the Stop the loop would run on into silence.
    return {Play(EntityMascot, AnimMascotTalk, 100, Looped), Say(EntityMascot, {sound}, Awaited), Stop(EntityMascot)};
}
}  // namespace

BuiltInScene13::BuiltInScene13(Screens::ScreenManager* manager) : Scene(manager) {
    Building::ApplyBuiltInSceneSettings(*this, KeyPicture13);
    BuildEntities();
    BuildLogic();
}

void BuiltInScene13::BuildEntities() {
    // Sound 1 is the hint, 2 the greeting and 3 the line of the completion. Sounds 8 to 17 answer
    // the touch of spots 1 to 10, 18 to 27 go with falls 1 to 10, and 28 closes a turn. Numbers 4
    // to 7 belong to other entities.
    std::vector<std::string> mascotSounds{Sound(1), Sound(2)};
    for (int n = 8; n <= 28; ++n) mascotSounds.push_back(Sound(n));
    mascotSounds.push_back(Sound(3));
    EntityBuilder::Drawable(*this, EntityMascot, 3, 2)
        .At(774, 75)
        .Interactive()
        .AnimSprite({SheetMascotTalk, SheetMascotRest, SheetMascotHop})
        .Sound(mascotSounds)
        .Add();
    EntityBuilder::Drawable(*this, FigureA, 5, 2)
        .At(23, 449)
        .AnimSprite({{Sheet(1), true}, {Sheet(2), true}})
        .Sound({})
        .Add();
    EntityBuilder::Drawable(*this, FigureB, 5, 2)
        .At(500, 569)
        .AnimSprite({{Sheet(3), false}, {Sheet(4), true}})
        .Sound({Sound(5)})
        .Add();
    const struct {
        int drawOrder;
        float x, y;
    } spots[] = {{1, 464, 224}, {2, 187, 504}, {1, 790, 382}, {1, 477, 648}, {2, 313, 243},
                 {2, 772, 516}, {1, 168, 344}, {1, 703, 652}, {1, 677, 262}, {1, 341, 637}};
    for (int k = 1; k <= 10; ++k) {
        const auto& spot = spots[k - 1];
        // Pictures 8 to 17 belong to spots 1 to 10, so spot 3 shows picture 10; the lower numbers
        // are the mark (1) and the looks of the falling item (2 to 7).
        EntityBuilder::Drawable(*this, Spot(k), spot.drawOrder, 2)
            .At(spot.x, spot.y)
            .Sprite("s13Atlas01", {Image(7 + k)})
            .Interactive()
            .Highlight()
            .Add();
        // The mark lies on its spot, one step higher in draw order. The start trigger empties it,
        // and the touch trigger gives it picture 1 again once the figure has played there.
        EntityBuilder::Drawable(*this, Mark(k), spot.drawOrder + 1, 2)
            .At(spot.x, spot.y)
            .Sprite("s13Atlas01", {Image(1)})
            .Add();
    }
    EntityBuilder::Plain(*this, SoundSource1, 2).At(0, 0).Sound({Sound(4)}).Interactive().Add();
    // One entity serves every fall: it is put above the screen, given one of the six pictures,
    // dropped and emptied again. What stays lying is a CountItem.
    EntityBuilder::Drawable(*this, FallingItem, 8, 2)
        .At(500, -100)
        .Sprite("s13Atlas01", {Image(2), Image(3), Image(4), Image(5), Image(6), Image(7)})
        .Add();
    const struct {
        int drawOrder;
        // Resting places of items 1 to 10. The falls table in BuildLogic keeps its own end points
        // for the same numbers (item 1 rests at 618, 595, its fall ends at 615, 560), so a moved
        // item needs both tables changed.
        float x, y;
    } items[] = {{4, 618, 595}, {5, 318, 455}, {1, 222, 452}, {3, 672, 335}, {6, 250, 281},
                 {5, 459, 413}, {2, 581, 327}, {2, 394, 383}, {5, 506, 251}, {5, 363, 196}};
    for (int j = 1; j <= 10; ++j) {
        const auto& item = items[j - 1];
        // Each item has two sheets of its own, following sheets 1 to 4 of the figures: item 1
        // takes 5 and 6, item 10 takes 23 and 24.
        EntityBuilder::Drawable(*this, CountItem(j), item.drawOrder, 2)
            .At(item.x, item.y)
            .Sprite("s13Atlas01", {""})
            .AnimSprite({{Sheet(2 * j + 3), true}, {Sheet(2 * j + 4), true}})
            .Add();
    }
    EntityBuilder::Plain(*this, SoundSource2, 3).At(0, 0).Sound({Sound(6), Sound(7)}).Add();
    EntityBuilder::Drawable(*this, EntityBackground, 0, 1)
        .At(0, 0)
        .Song("s13Song01")
        .Sprite("s13Atlas02", {FrameBlankImage})
        .Add();
    EntityBuilder::Drawable(*this, "sharedEntity20", 6, 1).At(0, 256).Sprite("s13Atlas03", {Image(18)}).Add();
}

void BuiltInScene13::BuildLogic() {
    // The draws start from 1, so minus one matches none of the tests made on these three variables
    // before a draw.
    RegisterVariable(*this, Look, -1, Scope::Scene);
    RegisterVariable(*this, CueDraw, -1, Scope::Scene);
    RegisterVariable(*this, IdleDraw, -1, Scope::Scene);
    RegisterVariable(*this, Falls, 0, Scope::Scene);
    // These say on which spot each figure stands. They begin at 2 and 4, in keeping with the
    // starting positions, so a first touch of spot 2 or 4 plays without a move. The idles choose
    // their row by them too.
    RegisterVariable(*this, FigureASpot, 2, Scope::Scene);
    RegisterVariable(*this, FigureBSpot, 4, Scope::Scene);
    RegisterVariable(*this, SavedPictureId, 22, Scope::Scene);
    RegisterVariable(*this, SavedSolvedCount, 0, Scope::Scene);
    for (const char* flag : {FigureAFree, FigureBFree, FlagIdleEnabled, FlagInputEnabled, TurnOver, GameFinished})
        RegisterFlag(*this, flag, false, Scope::Scene);
    // Each fall and count waits for its own flag and lowers it as its first action, so the same
    // step can serve again in a later turn.
    for (int j = 1; j <= 10; ++j) RegisterFlag(*this, FallStep(j), false, Scope::Scene);
    for (int k = 1; k <= 10; ++k) RegisterFlag(*this, CountStep(k), false, Scope::Scene);
    // Nothing lowers these again: a raised one blocks further touches of its spot and counts
    // towards completion.
    for (int k = 1; k <= 10; ++k) RegisterFlag(*this, SpotDone(k), false, Scope::Scene);
    // s13Flag34 is registered twice, as the scene always has: the second registration is refused.
    for (const char* flag : {"s13Flag33", "s13Flag34", "s13Flag35", "s13Flag34", "s13Flag36", "s13Flag37"})
        RegisterFlag(*this, flag, false, Scope::Scene);
    RegisterGlobalFlags(*this, {FlagHudReset, FlagIntroDone, FlagHubModeA, FlagHubModeB, FlagHudOptionA, FlagHudOptionB,
                                FlagBackRequested, FlagNextRequested, FlagHubRequested, FlagTalkRequested,
                                FlagMenuRequested, FlagRewardShown, FlagRewardDone});
    RegisterVariable(*this, SavedChapterId, 20, Scope::Scene);
    RegisterVariable(*this, Finished, 0, Scope::Scene);

    // 1
    TriggerBuilder start(*this, TriggerSceneStart, "", Runs::Once);
    start.Do(AddScene(DocHudOverlay)).Do(Remark("s13Comment01")).Do(SaveValue(SavedChapterId));
    start.Do(LeafModeFlags()).Do(On(FlagHudReset)).Do(SaveValue(SavedPictureId));
    start.Do(PlaySong(EntityBackground, "s13Song01")).Do({On(FigureAFree), On(FigureBFree)});
    // The marks, items and falling item lose their pictures before Ready, so the board begins with
    // nothing played or counted.
    for (int k = 1; k <= 10; ++k) start.Do(ImageEmpty(Mark(k)));
    for (int j = 1; j <= 10; ++j) start.Do(ImageEmpty(CountItem(j)));
    start.Do(ImageEmpty(FallingItem));
    // The first frames are set before the pause and Ready. Input opens only after the hop, the
    // spoken line and one more second.
    start.Do({Frame(EntityMascot, AnimMascotHop, 0), Frame(FigureB, Anim(1), 0), Frame(FigureA, Anim(2), 0)})
        .Do(Wait(0.5))
        .Do(Ready())
        .Do(Play(EntityMascot, AnimMascotHop, 100, Resized | Awaited))
        .Do(Speak(Sound(2)))
        .Do(Wait(1))
        .Do({On(FlagIdleEnabled), On(FlagInputEnabled)})
        .Add();
    // 2
    AddTalkTrigger(*this, {.hint = Sound(1), .guard = FlagIdleEnabled});
    // 3, 4: both requests are consumed, so that neither bounces the next scene.
    AddMenuRequestTrigger(*this);
    AddHubRequestTrigger(*this, KeyPicture12);
    // 5
    AddMascotHushTrigger(*this);
    // 6: the done marker and the count are saved before the milestone test, so the way to the
    // bonus scene loses no record.
    TriggerBuilder completion(*this, "sharedTrigger16", "c1 & c2 & c3 & c4 & c5 & c6 & c7 & c8 & c9 & c10", Runs::Once);
    // The names c1 to c10 must match those in the expression; all ten done flags have to be up at
    // once, in whatever order the spots were played.
    for (int k = 1; k <= 10; ++k) completion.If(std::string("c").append(std::to_string(k)), FlagIs(SpotDone(k)));
    // GameFinished has to be up before the last count is through. That count raises SpotDone
    // before its animations and TurnOver after them, so TurnOver may come up again after it is
    // lowered here; GameFinished then keeps the turn end from opening input.
    completion.Do({On(GameFinished), Off(TurnOver), Off(FigureAFree), Off(FigureBFree)});
    completion.Do(std::make_shared<Triggers::Actions::StopSpriteAnimationAction>(FigureA, true));
    completion.Do(std::make_shared<Triggers::Actions::StopSpriteAnimationAction>(FigureB, true));
    // Leaves the last count time on the screen, since its done flag went up before its animations
    // began.
    completion.Do(Wait(2));
    for (int j = 1; j <= 10; ++j) completion.Do(Hide(CountItem(j)));
    completion.Do(Speak(Sound(3)))
        .Do(LeafCompletion({.doneMarker = Finished, .hubKey = KeyPicture12, .countsTowardsGoal = true, .remark = Remark("s13Comment02")}))
        .Add();
    // 7
    TriggerBuilder(*this, "s13CharacterIdle", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(FlagIdleEnabled))
        .Do(Random(IdleDraw, 1, 2))
        .Do(When(Var(IdleDraw, "==", 1), Play(EntityMascot, AnimMascotRest, 100)))
        .Do(Wait(4, 8))
        .Add();
    // 8: the figures' idles, each for the spots where it stands.
    struct Idle {
        const char* name;
        const char* figure;
        // Lowered while a touch uses the figure, so that its idle does not start a new round in
        // the middle of that.
        const char* free;
        const char* spotVariable;
        // Must name SlotA, bound to the free flag, and exactly the slots listed in the row's
        // spots.
        const char* expression;
        // Pairs of a slot and the spot number it tests for; two pairs let one row serve two spots.
        std::vector<std::pair<const char*, int>> spots;
        // Where the figure is put before each idle round; without a value it stays where the touch
        // left it. On spot 3 the touch places FigureA at 767, 327, and the idle shifts it to 839,
        // 327.
        std::optional<framework::Vector2> position;
        const char* animation;
        bool mirrored;
    };
    // FigureA serves spots 2, 3, 5 and 8 and FigureB the other six, the same split as in the
    // touches table. Each spot appears in one row only, so at most one idle per figure can match.
    const Idle idles[] = {
        {"s13FigureAIdle", FigureA, FigureAFree, FigureASpot, "condA & (condB || condC)", {{SlotB, 2}, {SlotC, 5}}, std::nullopt, "s13Anim03", false},
        {"s13FigureAIdleMirrored", FigureA, FigureAFree, FigureASpot, "condA & condB", {{SlotB, 3}}, framework::Vector2(839, 327), "s13Anim03", true},
        {"s13FigureAIdleMirrored", FigureA, FigureAFree, FigureASpot, "condA & condB", {{SlotB, 8}}, framework::Vector2(751, 598), "s13Anim03", true},
        {"s13FigureBIdle", FigureB, FigureBFree, FigureBSpot, "condA & condB", {{SlotB, 7}}, framework::Vector2(49, 265), "s13Anim04", false},
        {"s13FigureBIdle", FigureB, FigureBFree, FigureBSpot, "condA & condB", {{SlotB, 10}}, std::nullopt, "s13Anim04", false},
        {"s13FigureBIdleMirrored", FigureB, FigureBFree, FigureBSpot, "condA & (condB || condD)", {{SlotB, 1}, {SlotD, 6}}, std::nullopt, "s13Anim04", true},
        {"s13FigureBIdleMirrored", FigureB, FigureBFree, FigureBSpot, "condA & condB", {{SlotB, 4}}, framework::Vector2(522, 569), "s13Anim04", true},
        {"s13FigureBIdleMirrored", FigureB, FigureBFree, FigureBSpot, "condA & condB", {{SlotB, 9}}, framework::Vector2(723, 183), "s13Anim04", true},
    };
    for (const auto& idle : idles) {
        TriggerBuilder t(*this, idle.name, idle.expression, Runs::Repeat);
        t.If(SlotA, FlagIs(idle.free));
        for (const auto& [slot, spot] : idle.spots) t.If(slot, Var(idle.spotVariable, "==", spot));
        if (idle.position) t.Do(MoveTo(idle.figure, idle.position->X, idle.position->Y));
        // The pause of 5 to 9 seconds begins only when the awaited animation has ended, so rounds
        // of one idle do not overlap.
        t.Do(Play(idle.figure, idle.animation, 100, Awaited | (idle.mirrored ? Mirrored : Plain))).Do(Wait(5, 9)).Add();
    }
    // 9: the cues.
    TriggerBuilder(*this, "s13Trigger06", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs("s13Flag33"))
        .Do(Say(SoundSource1, {Sound(4)}))
        .Do(Off("s13Flag33"))
        .Add();
    // Answers its cue with nothing but lowering the flag, which readies it for the next one.
    TriggerBuilder(*this, "s13Trigger07", SlotA, Runs::Repeat).If(SlotA, FlagIs("s13Flag36")).Do(Off("s13Flag36")).Add();
    // The flag goes down before the draw, so a cue is used up even when it stays silent. Only a 1
    // out of 1 and 2 makes FigureB sound, about every second time.
    TriggerBuilder(*this, "s13Trigger08", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs("s13Flag37"))
        .Do(Off("s13Flag37"))
        .Do(Random(CueDraw, 1, 2))
        .Do(When(Var(CueDraw, "==", 1), Say(FigureB, {Sound(5)})))
        .Add();
    TriggerBuilder(*this, "s13Trigger09", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs("s13Flag35"))
        .Do(Say(SoundSource2, {Sound(6)}))
        .Do(Off("s13Flag35"))
        .Add();
    TriggerBuilder(*this, "s13Trigger10", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs("s13Flag34"))
        .Do(Say(SoundSource2, {Sound(7)}))
        .Do(Off("s13Flag34"))
        .Add();
    // 10: the touch of each spot.
    const struct {
        const char* name;
        // Chooses the figure, its spot variable and its free flag together; the three must belong
        // to the same figure.
        bool figureA;
        // Where the figure is put for its animation on the spot, which is not the position of the
        // spot itself.
        float x, y;
        bool mirrored;
    } touches[] = {{"s13TouchSpot01", false, 510, 145, false}, {"sharedTrigger07", true, 23, 449, false},
                   {"sharedTrigger08", true, 767, 327, true},  {"sharedTrigger09", false, 523, 569, false},
                   {"sharedTrigger10", true, 148, 189, false}, {"sharedTrigger11", false, 819, 437, false},
                   {"sharedTrigger12", false, 53, 265, true},  {"sharedTrigger13", true, 680, 598, true},
                   {"sharedTrigger14", false, 723, 183, false}, {"sharedTrigger15", false, 224, 558, true}};
    for (int k = 1; k <= 10; ++k) {
        const auto& touch = touches[k - 1];
        const char* figure = touch.figureA ? FigureA : FigureB;
        const char* spotVariable = touch.figureA ? FigureASpot : FigureBSpot;
        const char* free = touch.figureA ? FigureAFree : FigureBFree;
        // A press counts only while input is open, the game is unfinished and the spot has not
        // been done. The text for spot 9 differs by one blank and asks for the same.
        TriggerBuilder t(*this, touch.name, k == 9 ? "condA & !condB & condC & ! condD" : "condA & !condB & condC & !condD",
                         Runs::Repeat);
        t.If(SlotA, FlagIs(FlagInputEnabled))
            .If(SlotB, FlagIs(GameFinished))
            .If(SlotC, PressOn(Spot(k)))
            .If(SlotD, FlagIs(SpotDone(k)));
        // Closing input first keeps a second touch from starting another chain on the same item
        // and counters. The figure moves only if it stands elsewhere: with FigureA on spot 2,
        // touching spot 5 moves it to 148, 189 and stores 5, which also switches its idle row.
        t.Do(HighlightOff(Spot(k)))
            .Do({Off(FlagInputEnabled), Off(free), Off(FlagIdleEnabled)})
            .Do({Stop(FigureA), Stop(FigureB)})
            .Do(Speak(Sound(7 + k)))
            .Do(Wait(1))
            .Do(When(Var(spotVariable, "!=", k), MoveTo(figure, touch.x, touch.y)))
            .Do(SetVar(spotVariable, k));
        if (k >= 5) t.Do(ImageEmpty(Mark(k)));
        // The animation is awaited, so the mark appears only when it has ended. Falls must be set
        // before the first fall step is raised, because each fall compares its own number with it.
        t.Do(Play(figure, touch.figureA ? Anim(2) : Anim(1), 100, Awaited | (touch.mirrored ? Mirrored : Plain)))
            .Do(Building::Image(Mark(k), Image(1)))
            .Do(SetVar(Falls, k))
            .Do({On(free), On(FallStep(1))})
            .Add();
    }
    // The falling and counting chain: falls 1 to 10, the counts of 1 to 10 and the end of a turn.
    const struct {
        // Usually equal to the landing x, which gives a straight drop; the first item starts at
        // 624 and drifts to 615.
        float startX;
        float x, y;
    } falls[] = {{624, 615, 560}, {370, 370, 596}, {265, 265, 508}, {717, 717, 480}, {283, 283, 416},
                 {490, 490, 535}, {600, 600, 413}, {437, 437, 498}, {539, 539, 355}, {402, 402, 347}};
    for (int j = 1; j <= 10; ++j) {
        const auto& fall = falls[j - 1];
        TriggerBuilder t(*this, Numbered("s13Fall", j), SlotA, Runs::Repeat);
        // Lowering the flag at once keeps this repeating trigger from starting the same fall
        // again. The item is put at y -40 before it gets its picture, so it enters from above the
        // screen.
        t.If(SlotA, FlagIs(FallStep(j))).Do(Off(FallStep(j))).Do(MoveTo(FallingItem, fall.startX, -40));
        t.Do(Random(Look, 1, 6));
        // Look is drawn once and tested six times, so exactly one picture is set: a draw of 4
        // gives picture 5.
        for (int v = 1; v <= 6; ++v) t.Do(When(Var(Look, "==", v), Building::Image(FallingItem, Image(1 + v))));
        // The line is not awaited and runs along with the one-second drop. On landing the falling
        // item is emptied and item j appears in its place, playing its first animation: number 5
        // for item 1, up to 14 for item 10.
        t.Do(Play(EntityMascot, AnimMascotTalk, 100))
            .Do(Say(EntityMascot, {Sound(17 + j)}))
            .Do(Translate(FallingItem, fall.x, fall.y, 1, false, TweenEasing::Linear, Awaited))
            .Do(ImageEmpty(FallingItem))
            .Do(Show(CountItem(j)))
            .Do(Play(CountItem(j), Anim(4 + j), 100, Awaited));
        // With Falls at 3, falls 1 and 2 find it greater and raise the next step, while fall 3
        // finds it equal and raises CountStep(3). The tenth needs no test, since it is reached
        // only when Falls is 10.
        if (j < 10)
            t.Do(When(Var(Falls, ">", j), On(FallStep(j + 1)))).Do(When(Var(Falls, "==", j), On(CountStep(j))));
        else
            t.Do(On(CountStep(10)));
        t.Add();
    }
    for (int k = 1; k <= 10; ++k) {
        TriggerBuilder t(*this, Numbered("s13Count", k), SlotA, Runs::Repeat);
        // SpotDone goes up before the animations, so after the tenth spot the completion trigger
        // can start while this count is still playing.
        t.If(SlotA, FlagIs(CountStep(k))).Do(Off(CountStep(k))).Do(Wait(1)).Do(On(SpotDone(k)));
        // Items 1 to k start their second animation together and only the last is awaited: for k =
        // 3 animations 15, 16 and 17 start, and the trigger goes on when 17 ends.
        for (int i = 1; i <= k; ++i) t.Do(Play(CountItem(i), Anim(14 + i), 100, i == k ? Awaited : Plain));
        t.Do(On(TurnOver)).Add();
    }
    TriggerBuilder end(*this, "s13TurnEnd", "condA & !condB", Runs::Repeat);
    end.If(SlotA, FlagIs(TurnOver)).If(SlotB, FlagIs(GameFinished)).Do(Off(TurnOver));
    // Hides all ten items whatever the turn showed, so the number of falls is not needed here.
    for (int j = 1; j <= 10; ++j) end.Do(Hide(CountItem(j)));
    // Input opens only after the closing line, so a new turn cannot begin over the old one. The
    // figures' free flags are already up again, raised by the touch before the first fall.
    end.Do(Speak(Sound(28))).Do({On(FlagIdleEnabled), On(FlagInputEnabled)}).Do(Wait(1)).Add();
}

}  // namespace iPelmar::Scenes
