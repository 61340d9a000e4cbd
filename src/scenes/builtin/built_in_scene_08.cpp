/*
 * Runs a picture game as a chain of flag-driven triggers. Glyphs are drawn without repeats and
 * given to four cars; the player touches a car, its glyph is named, its pictures are shown one by
 * one and the car leaves. A trigger raises a flag to request the next step, and the trigger that
 * handles the flag clears it before working. The builder methods expand one pattern per car or
 * glyph group from the tables below, so table order and numbering carry the logic. The scene
 * completes when the 33rd glyph's car has left.
 */
#include "scenes/builtin/built_in_scene_08.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scenes/builtin/builtin_scene_registry.h"
#include "scenes/builtin/scene_building.h"
#include "scenes/builtin/shared_names.h"
#include "triggers/actions/change_variable_action.h"
#include "triggers/conditions/variable_range_check_condition.h"

namespace iPelmar::Scenes {

using namespace Building;
using namespace Names;

namespace {
// Exists only for the effect of its constructor, which ties the scene class to KeyPicture08 during
// static initialisation. Nothing reads the object afterwards, yet it must stay.
const BuiltInSceneRegistration<BuiltInScene08> registration(KeyPicture08);

// Entities of this scene alone.
constexpr const char* Keeper = EntityGateKeeper;
constexpr char Lamp1[] = "lamp1";
constexpr char Lamp2[] = "lamp2";
constexpr char TouchPad[] = "touchPad";
constexpr char Photo[] = "photo";
constexpr char Foreground[] = "sharedEntity04";

// Pictures, sheets, lines.
constexpr char AtlasScene08[] = "s08Atlas01";
constexpr char AtlasPhotos[] = "s08Atlas02";
constexpr char AtlasStrip[] = "s08Atlas03";
constexpr char AtlasTags[] = "s08Atlas04";
constexpr char AtlasBackground08[] = "s08Atlas05";
constexpr char AtlasForeground08[] = "s08Atlas06";
constexpr char FrameLamp1Lit[] = "lamp1Lit";
constexpr char FrameLamp2Lit[] = "lamp2Lit";
constexpr char FrameCarBody[] = "carBody";
constexpr char FrameForeground08[] = "foreground08";
constexpr char FrameUsualPicture[] = "usualPicture";
constexpr char FrameRarePicture[] = "rarePicture";
constexpr char SheetKeeperTalk[] = "s08Sheet01";
constexpr char AnimKeeperTalk[] = "keeperTalk";
constexpr char AnimCarArrive[] = "carArrive";
constexpr char AnimCarWait[] = "carWait";
constexpr char AnimCarOpen[] = "carOpen";
constexpr char AnimCarClose[] = "carClose";
constexpr char AnimCarDepart[] = "carDepart";
constexpr char KeeperHelloA[] = "keeperHelloA";
constexpr char KeeperHelloB[] = "keeperHelloB";
constexpr char DepartLineA[] = "departLineA";
constexpr char DepartLineB[] = "departLineB";
constexpr char DepartLineC[] = "departLineC";
constexpr char PromptLineA[] = "promptLineA";
constexpr char PromptLineB[] = "promptLineB";
constexpr char RemarkLine[] = "remarkLine";
constexpr char KeeperBye[] = "keeperBye";
constexpr char Song08[] = "song08";

// Variables.
constexpr char VarDrawnGlyph[] = "drawnGlyph";
// Glyph of the touched car, 1 to 33, and -1 until the first choice. Naming, taking and picture
// draws all read it, so it must be set before their flags are raised.
constexpr char VarChosenGlyph[] = "sharedVar02";
constexpr char VarRareRoll[] = "rareRoll";
// Picture to put on the photo, 1 to 84. It becomes -1 when a glyph has no picture left to draw,
// and then the photo keeps its image.
constexpr char VarPictureIndex[] = "pictureIndex";
constexpr char VarLineRoll[] = "lineRoll";
// Showings still owed for the chosen glyph. Set when the glyph is taken from the strip, and
// counted down once per opening of the car.
constexpr char VarShowingsLeft[] = "sharedVar01";
constexpr char VarDrawsLeft[] = "sharedVar08";  // cars per batch; while a batch is drawn, the draws still to make
// Cars of the current batch that have not left yet, counting from 4 down to 0. At 0 a new batch is
// drawn.
constexpr char VarCarsLeft[] = "sharedVar09";
// Drops when a car leaves, not when its glyph is drawn. So it reads 33, 29, 25 and so on down to 5
// and 1 at the start of the nine batches.
constexpr char VarGlyphsLeft[] = "glyphsLeft";
constexpr char VarChosenCar[] = "chosenCar";
constexpr char SavedPassed08[] = "passed08";

// Flags.
constexpr char FlagCarGone[] = "carGone";
// Raised only by the departure of car1, since the ninth batch consists of that car alone. It also
// blocks further glyph draws.
constexpr char FlagAllDone[] = "sharedFlag05";
constexpr char FlagDrawNext[] = "sharedFlag07";
constexpr char FlagTakeDue[] = "takeDue";
constexpr char FlagRareDue[] = "rareDue";
constexpr char FlagPhotoOffDue[] = "photoOffDue";
constexpr char FlagTagsDue[] = "tagsDue";
constexpr char FlagPromptDue[] = "promptDue";
constexpr char FlagRemarkDue[] = "remarkDue";
constexpr char FlagNameDue[] = "nameDue";
// The picture-draw requests, one per group of glyphs (A to D), in the order they are raised.
constexpr std::array<const char*, 4> PickDues{"pickDueA", "pickDueB", "pickDueC", "pickDueD"};

// A car, its touch zone, its tag and its request flags.
struct Car {
    // Car number, 1 to 4. Besides naming the triggers it decides which draw fills the car, when
    // its arrival may run and how long its exit is waited for.
    int k;
    const char* name;
    const char* zone;
    const char* tag;
    const char* hook;
    // Variable that holds the glyph the car carries in this batch, or -1 if the draw had run out.
    const char* glyphVar;
    const char* call;
    const char* leave;
    const char* show;
    const char* tagDue;
    const char* photoAt;
    // Set when the car is touched and cleared at its next arrival, so a car can be chosen only
    // once per batch.
    const char* chosen;
    int drawOrder;
    float x;
    float zoneX;
    int tagDrawOrder;
    float tagX;       // parked at (tagX, -100)
    float tagOnCarX;  // placed at (tagOnCarX, 445)
    float photoX;     // shown at (photoX, 135)
};
// Touch zones and both tag positions step by 200 from one car to the next, as do the cars' own x
// values. Each tag has the draw order right after that of its car.
constexpr std::array<Car, 4> Cars{{
    {1, "car1", "zone1", "tag1", "carHook1", "sharedVar03", "call1", "leave1", "show1", "tagDue1", "photoAt1",
     "chosen1", 2, 980, 230, 3, 303, 262, 286},
    {2, "car2", "zone2", "tag2", "carHook2", "sharedVar04", "call2", "leave2", "show2", "tagDue2", "photoAt2",
     "chosen2", 4, 1180, 430, 5, 503, 462, 487},
    {3, "car3", "zone3", "tag3", "carHook3", "sharedVar07", "call3", "leave3", "show3", "tagDue3", "photoAt3",
     "chosen3", 6, 1380, 630, 7, 703, 662, 686},
    {4, "car4", "zone4", "tag4", "carHook4", "glyphCar4", "call4", "leave4", "show4", "tagDue4", "photoAt4",
     "chosen4", 8, 1580, 830, 9, 903, 862, 886},
}};

// The glyph strip in creation order: glyph34 stands in the 23rd place. Glyph k is the k-th.
constexpr std::array<const char*, 33> Strip{
    "glyph01", "glyph02", "glyph03", "glyph04", "glyph05", "glyph06", "glyph07", "glyph08", "glyph09",
    "glyph10", "glyph11", "glyph12", "glyph13", "glyph14", "glyph15", "glyph16", "glyph17", "glyph18",
    "glyph19", "glyph20", "glyph21", "glyph22", "glyph34", "glyph24", "glyph25", "glyph26", "glyph27",
    "glyph28", "glyph29", "glyph30", "glyph31", "glyph32", "glyph33"};
// Runs parallel to the strip names: the entry at index k - 1 is the x position of glyph k.
constexpr std::array<int, 33> StripX{0,   31,  62,  94,  124, 156, 188, 218, 248, 279, 310, 341, 372, 403, 434, 465, 496,
                                     527, 558, 589, 620, 651, 682, 717, 748, 779, 810, 841, 872, 903, 933, 962, 992};

// Glyph k: its first and last picture index and how many showings it gets.
struct GlyphPictures {
    int first;
    int last;
    int showings;
};
// Picture numbers run on from glyph to glyph, so glyph 1 has 1 to 3 and glyph 2 has 4 to 7. Glyph
// 25 breaks the run with 82 to 84, and glyph 26 goes on at 68.
constexpr std::array<GlyphPictures, 33> GlyphTable{{
    {1, 3, 3},   {4, 7, 4},   {8, 10, 3},  {11, 13, 3}, {14, 16, 3}, {17, 17, 1}, {18, 19, 2}, {20, 21, 2}, {22, 23, 2},
    {24, 25, 2}, {26, 26, 1}, {27, 30, 4}, {31, 33, 3}, {34, 35, 2}, {36, 37, 2}, {38, 40, 3}, {41, 42, 2}, {43, 45, 3},
    {46, 49, 4}, {50, 53, 4}, {54, 56, 3}, {57, 58, 2}, {59, 62, 4}, {63, 64, 2}, {82, 84, 3}, {68, 70, 3}, {71, 72, 2},
    {73, 73, 1}, {74, 74, 1}, {75, 75, 1}, {76, 77, 2}, {78, 79, 2}, {80, 81, 3},
}};

// The groups of glyphs whose pictures one trigger draws, and the pictures it may show.
struct PictureGroup {
    // Selects the group's request flag by its distance from 'A', so it must lie between 'A' and
    // 'D'.
    char letter;
    int firstGlyph;
    int lastGlyph;
    // Must cover the picture ranges of the group's glyphs. A drawn picture missing here would
    // leave the previous image on the photo; picture 84 is the exception, handled through
    // mayBeRare.
    std::vector<int> pictures;
    bool mayBeRare;
};
// Both ends are included, and the list is empty when from is greater than to.
std::vector<int> Span(int from, int to) {
    std::vector<int> values;
    for (int v = from; v <= to; ++v) values.push_back(v);
    return values;
}
std::vector<int> Joined(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string PicsOf(int k) { return Numbered("picsOf", k); }
std::string StripImage(int k) { return Numbered("stripImage", k); }
std::string GlyphSound(int k) { return Numbered("glyphSound", k); }

// The photo's image of picture p (1 to 84; 65 to 67 unused): the `pic` family are whole numbers.
std::string PictureImage(int p) {
    // The frame names are one lower than the picture numbers here: picture 1 gives "0" and picture
    // 11 gives "10". The four numbers tested next are exceptions to the "shot" names that the rest
    // follow.
    if (p <= 11) return std::to_string(p - 1);  // pic0 ... pic10
    if (p == 25) return FramePic12;
    if (p == 26) return FramePic13;
    if (p == 45) return FramePic11;
    if (p == 84) return FrameUsualPicture;
    return "shot" + std::to_string(p);
}
// The 82 photo images in the sprite's order.
std::vector<std::string> PhotoImages() {
    // Gives 64 + 3 + 14 images, and the rare picture makes 82. Pictures 82 to 84 stand where the
    // unused 65 to 67 would be.
    std::vector<std::string> images;
    for (int p : Joined(Joined(Span(1, 64), {82, 83, 84}), Span(68, 81))) images.push_back(PictureImage(p));
    images.push_back(FrameRarePicture);
    return images;
}
// The tag images: the first 33 photo images, picture k for glyph k.
std::vector<std::string> TagImages() {
    std::vector<std::string> images;
    for (int k = 1; k <= 33; ++k) images.push_back(PictureImage(k));
    return images;
}

// V := fresh random a..b: a value this action has not given before, -1 once all are given.
ActionPtr FreshRandom(std::string variable, std::int32_t a, std::int32_t b) {
    // Every call makes a separate action with its own memory of given values, so two glyphs
    // drawing into the same variable do not use up each other's values.
    return std::make_shared<Triggers::Actions::ChangeVariableAction>(std::move(variable), Triggers::VariableOperation::RandomUnique,
                                                                     std::vector<std::int32_t>{a, b});
}
// V in a..b.
ConditionPtr InRange(std::string variable, std::int32_t a, std::int32_t b) {
    return std::make_shared<Triggers::Conditions::VariableRangeCheckCondition>(
        std::move(variable), Triggers::Conditions::RangeCheckMode::Inside, a, b);
}

// pickDueA ... pickDueD on: the trigger of the chosen glyph's group draws its next picture.
Actions RaisePictureDraws() {
    // All four groups are asked because the caller does not know which one holds the glyph. The
    // groups without it clear their flag and draw nothing.
    Actions actions;
    for (const char* flag : PickDues) actions.push_back(On(flag));
    return actions;
}

// Brings one car in and requests its tag image, then leaves it in the waiting animation. Clearing
// the chosen flag here makes the car selectable again in the new batch.
void AddArrival(Scene& scene, const Car& car) {
    TriggerBuilder t(scene, "arrive" + std::to_string(car.k), "condA & condB", Runs::Repeat);
    t.If(SlotA, FlagIs(car.call));
    if (car.k == 1) {
        // This car also comes for the last single glyph. Then car4 will not arrive to place the
        // tags and open the input, so car1 requests the tags and the prompt itself, and the prompt
        // enables input.
        t.If(SlotB, Var(VarGlyphsLeft, ">=", 1))
            .Do(Off(car.call))
            .Do(Show(car.name))
            .Do(On(car.tagDue))
            .Do(Off(car.chosen))
            .Do(Play(car.name, AnimCarArrive, 100, Resized | Awaited))
            .Do(Play(car.name, AnimCarWait, 100, Resized))
            .Do(When(Var(VarGlyphsLeft, "==", 1), On(FlagTagsDue)))
            .Do(When(Var(VarGlyphsLeft, "==", 1), On(FlagPromptDue)));
    } else if (car.k < 4) {
        // With one glyph left these cars stay away: the 33rd glyph went to car1 and their own
        // draws returned -1.
        t.If(SlotB, Var(VarGlyphsLeft, ">", 1))
            .Do(Off(car.call))
            .Do(Show(car.name))
            .Do(On(car.tagDue))
            .Do(Off(car.chosen))
            .Do(Play(car.name, AnimCarArrive, 100, Awaited))
            .Do(Play(car.name, AnimCarWait, 100, Resized));
    } else {
        // As the last car of a full batch it places the tags and enables input, both only after
        // its awaited arrival has ended. No prompt is spoken for the first choice of such a batch.
        t.If(SlotB, Var(VarGlyphsLeft, ">", 1))
            .Do(Show(car.name))
            .Do(Off(car.call))
            .Do(On(car.tagDue))
            .Do(Off(car.chosen))
            .Do(Play(car.name, AnimCarArrive, 100, Awaited))
            .Do(Play(car.name, AnimCarWait, 100, Resized))
            .Do(On(FlagTagsDue))
            .Do(On(FlagInputEnabled));
    }
    t.Add();
}

// Gives the tag the image of the car's glyph while the tag is still parked above the scene. The
// variable already holds its value, since cars are called only after all four draws.
void AddTagging(Scene& scene, const Car& car) {
    TriggerBuilder t(scene, "tagCar" + std::to_string(car.k), SlotA, Runs::Repeat);
    t.If(SlotA, FlagIs(car.tagDue)).Do(Off(car.tagDue));
    // The tag uses picture number k for glyph k, not one of the glyph's own pictures: glyph 4 gets
    // picture 4 on its tag but shows 11 to 13 on the photo.
    for (int k = 1; k <= 33; ++k) t.Do(When(Var(car.glyphVar, "==", k), Image(car.tag, PictureImage(k))));
    t.Add();
}

// Turns a touch into the requests that start a round. Input goes off first, so a second car cannot
// be chosen until the prompt after this car's departure turns it on again.
void AddChoice(Scene& scene, const Car& car) {
    TriggerBuilder(scene, "chooseCar" + std::to_string(car.k), car.k == 3 ? "condA & condB &!condC" : "condA & condB & !condC",
                   Runs::Repeat)
        .If(SlotA, FlagIs(FlagInputEnabled))
        .If(SlotB, PressOn(car.zone))
        .If(SlotC, FlagIs(car.chosen))
        .Do(Off(FlagInputEnabled))
        .Do(On(car.chosen))
        .Do(CopyVar(VarChosenGlyph, car.glyphVar))
        .Do(SetVar(VarChosenCar, car.k))
        .Do(On(FlagTakeDue))
        .Do(RaisePictureDraws())
        .Do(On(FlagNameDue))
        .Add();
}

// Speaks the name of the chosen glyph, then starts the showings of the chosen car. Each line is
// awaited, so the car opens only after the name has been spoken.
void AddNaming(Scene& scene, ConditionPtr range, int firstGlyph, int lastGlyph) {
    TriggerBuilder t(scene, "nameGlyph", "condA & condB", Runs::Repeat);
    // Several triggers wait for the same flag, and the range lets just one of them take it. The
    // others' conditions stay false for this glyph.
    t.If(SlotA, FlagIs(FlagNameDue)).If(SlotB, std::move(range)).Do(Off(FlagNameDue));
    for (int k = firstGlyph; k <= lastGlyph; ++k) {
        t.Do(When(Var(VarChosenGlyph, "==", k), Play(Keeper, AnimKeeperTalk, 100, Looped)))
            .Do(When(Var(VarChosenGlyph, "==", k), Say(Keeper, {GlyphSound(k)}, 5, Awaited)));
    }
    t.Do(Stop(Keeper));
    // Only the car whose number was stored at the touch gets the request; the glyph itself does
    // not tell which car carries it.
    for (const Car& car : Cars) t.Do(When(Var(VarChosenCar, "==", car.k), On(car.show)));
    t.Add();
}

// Draws the next picture for the glyphs of one group and puts it on the photo. It runs once at the
// choice and once after each showing, so the image is ready before the car next opens.
void AddPictureDraw(Scene& scene, const PictureGroup& group) {
    const std::string due = PickDues[static_cast<std::size_t>(group.letter - 'A')];
    TriggerBuilder t(scene, std::string("pickPicture") + group.letter, SlotA, Runs::Repeat);
    t.If(SlotA, FlagIs(due)).Do(Off(due));
    for (int k = group.firstGlyph; k <= group.lastGlyph; ++k) {
        // A glyph with one picture gets it set directly, because a draw without repeats would give
        // -1 the second time. Glyph 6, for example, sets picture 17 on every request.
        const GlyphPictures& g = GlyphTable[static_cast<std::size_t>(k - 1)];
        t.Do(When(Var(VarChosenGlyph, "==", k),
                  g.first == g.last ? SetVar(VarPictureIndex, g.first) : FreshRandom(VarPictureIndex, g.first, g.last)));
    }
    // No step matches -1, which is what the draw after the last showing returns. Glyph 1 has three
    // pictures and three showings but gets four draws; the fourth leaves the photo alone.
    for (int p : group.pictures) t.Do(When(Var(VarPictureIndex, "==", p), Image(Photo, PictureImage(p))));
    // Picture 84 belongs to glyph 25 and is not in the group's list. Its image depends on a second
    // roll, made by the rollRare trigger.
    if (group.mayBeRare) t.Do(When(Var(VarPictureIndex, "==", 84), On(FlagRareDue)));
    t.Add();
}

// Does one showing per run: opens the car, brings the photo, closes the car, sends the photo away
// and asks for the next picture. The count drops last, then the trigger raises its own flag again
// or sends the car off. Glyph 2, with four showings, runs it four times. The flag is cleared at
// the start because clearing it at the end would wipe out the repeat request.
void AddShowing(Scene& scene, const Car& car) {
    TriggerBuilder(scene, "showPictures" + std::to_string(car.k), SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(car.show))
        .Do(Off(car.show))
        .Do(Play(car.name, AnimCarOpen, 100, Resized))
        .Do(Wait(0.1))
        .Do(On(car.photoAt))
        .Do(Wait(2))
        .Do(Play(car.name, AnimCarClose, 100, Resized))
        .Do(On(FlagPhotoOffDue))
        .Do(RaisePictureDraws())
        .Do(Wait(1))
        .Do(Dec(VarShowingsLeft, 1))
        .Do(When(Var(VarShowingsLeft, ">", 0), On(car.show)))
        .Do(When(Var(VarShowingsLeft, "==", 0), On(car.leave)))
        .Add();
}

// Says one of three lines, takes the tag off the car and plays the exit, with Lamp2 lit in place
// of Lamp1 while the car drives out. Afterwards the counters decide between the next choice, a new
// batch and the end.
void AddDeparture(Scene& scene, const Car& car) {
    TriggerBuilder t(scene, "carLeaves" + std::to_string(car.k), "c0", Runs::Repeat);
    t.If("c0", FlagIs(car.leave))
        .Do(Off(car.leave))
        .Do(Play(Keeper, AnimKeeperTalk, 100, Looped))
        .Do(Random(VarLineRoll, 1, 3))
        .Do(When(Var(VarLineRoll, "==", 1), Say(Keeper, {DepartLineA}, 2, Awaited)))
        .Do(When(Var(VarLineRoll, "==", 2), Say(Keeper, {DepartLineB}, 2, Awaited)))
        .Do(When(Var(VarLineRoll, "==", 3), Say(Keeper, {DepartLineC}, 4, Awaited)))
        .Do(Stop(Keeper))
        .Do(ImageEmpty(car.tag, Resized))
        .Do(MoveTo(car.tag, car.tagX, -100))
        .Do(ImageEmpty(Lamp1))
        .Do(Image(Lamp2, FrameLamp2Lit));
    // Cars 1 to 3 are hidden after a fixed wait equal to their number, whereas car4's exit is
    // awaited to its end.
    if (car.k < 4)
        t.Do(Play(car.name, AnimCarDepart, 100, Resized)).Do(Wait(car.k));
    else
        t.Do(Play(car.name, AnimCarDepart, 100, Resized | Awaited));
    // Both counters must drop before the steps below and the batchStep trigger test them.
    t.Do(Hide(car.name))
        .Do(Image(Lamp1, FrameLamp1Lit))
        .Do(ImageEmpty(Lamp2))
        .Do(Dec(VarCarsLeft, 1))
        .Do(Dec(VarGlyphsLeft, 1))
        .Do(Wait(1));
    // Cars 2 to 4 come only in full batches, so at least one glyph remains after each of them: the
    // eighth batch starts at 5 and ends at 1. Only car1 can bring the count to 0 and must tell the
    // two cases apart.
    if (car.k > 1)
        t.Do(On(FlagCarGone));
    else
        t.Do(When(Var(VarGlyphsLeft, ">", 0), On(FlagCarGone))).Do(When(Var(VarGlyphsLeft, "==", 0), On(FlagAllDone)));
    t.Add();
}

}  // namespace

// Entities are created before the triggers that refer to them by name.
BuiltInScene08::BuiltInScene08(Screens::ScreenManager* manager) : Scene(manager) {
    Building::ApplyBuiltInSceneSettings(*this, KeyPicture08);
    BuildEntities();
    BuildLogic();
}

void BuiltInScene08::BuildEntities() {
    // Lists each line that the triggers below make Keeper say, with the glyph names in between. A
    // new line for Keeper belongs here too.
    std::vector<std::string> keeperSounds{KeeperHelloA, KeeperHelloB};
    for (int k = 1; k <= 33; ++k) keeperSounds.push_back(GlyphSound(k));
    for (const char* line : {DepartLineA, DepartLineB, DepartLineC, PromptLineA, PromptLineB, RemarkLine, KeeperBye})
        keeperSounds.emplace_back(line);
    EntityBuilder::Drawable(*this, Keeper, 1, 2).Interactive().At(377, 220).AnimSprite({SheetKeeperTalk}).Sound(keeperSounds).Add();
    EntityBuilder::Drawable(*this, Lamp1, 9, 3).At(15, 328).Sprite(AtlasScene08, {FrameLamp1Lit}).Interactive().Add();
    EntityBuilder::Drawable(*this, Lamp2, 8, 3).At(15, 365).Sprite(AtlasScene08, {FrameLamp2Lit}).Interactive().Add();
    // The cars never move: they drive in and out by the offsets of their frames, which continue
    // from the arrival on.
    for (const Car& car : Cars) {
        EntityBuilder::Drawable(*this, car.name, car.drawOrder, 2)
            .Hook(car.hook, 0, 0)
            .At(car.x, 317)
            .Sprite(AtlasScene08, {FrameCarBody})
            .AnimSprite({{"s08Sheet02", false}, {"s08Sheet03", true}, {"s08Sheet04", true}, {"s08Sheet05", true},
                         {"s08Sheet06", true}})
            .Add();
        // The car entity stands at x 980 or beyond even while it is seen parked, so touches are
        // taken by this separate zone. For car1 it lies at 230.
        EntityBuilder::Plain(*this, car.zone, 3).At(car.zoneX, 330).Size(115, 300).Interactive().Add();
    }
    EntityBuilder::Plain(*this, TouchPad, 2).At(0, 0).Interactive().Add();
    // Starts above the scene at y -200 and returns to that height after each showing. Only its x
    // differs between the cars while it is shown.
    EntityBuilder::Drawable(*this, Photo, 10, 1).At(292, -200).Sprite(AtlasPhotos, PhotoImages()).Add();
    // The image follows the place in the strip, not the entity's name, so the 23rd entry takes
    // strip image 23.
    for (std::size_t i = 0; i < Strip.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        EntityBuilder::Drawable(*this, Strip[i], 4, 1)
            .At(static_cast<float>(StripX[i]), k == 7 ? 10.0f : 12.0f)
            .Sprite(AtlasStrip, {StripImage(k)})
            .Add();
    }
    // Parked at y -100 until the whole batch has arrived. Departure sends each tag back there with
    // its image emptied.
    for (const Car& car : Cars)
        EntityBuilder::Drawable(*this, car.tag, car.tagDrawOrder, 1).At(car.tagX, -100).Sprite(AtlasTags, TagImages()).Add();
    EntityBuilder::Drawable(*this, EntityBackground, 0, 1)
        .At(0, 0)
        .Song(Song08)
        .Sprite(AtlasBackground08, {FrameBlankImage})
        .Add();
    EntityBuilder::Drawable(*this, Foreground, 9, 1).At(0, 512).Sprite(AtlasForeground08, {FrameForeground08}).Add();
}

void BuiltInScene08::BuildLogic() {
    for (const char* name : {VarDrawnGlyph, VarChosenGlyph})
        RegisterVariable(*this, name, -1, Scope::Scene);
    for (const Car& car : Cars) RegisterVariable(*this, car.glyphVar, -1, Scope::Scene);
    for (const char* name : {VarRareRoll, VarPictureIndex, VarLineRoll, VarShowingsLeft})
        RegisterVariable(*this, name, -1, Scope::Scene);
    // Doubles as the batch size: it is copied into the count of cars left, so it must be back at 4
    // whenever that copy is made.
    RegisterVariable(*this, VarDrawsLeft, 4, Scope::Scene);
    RegisterVariable(*this, VarCarsLeft, -1, Scope::Scene);
    // Must equal the number of strip glyphs and the range of the glyph draw, or the scene would
    // end too early or run out of glyphs.
    RegisterVariable(*this, VarGlyphsLeft, 33, Scope::Scene);
    RegisterVariable(*this, VarChosenCar, -1, Scope::Scene);
    // Constants in variable form, never changed here, so that a plain variable copy can load the
    // number of showings for the chosen glyph.
    for (int k = 1; k <= 33; ++k) RegisterVariable(*this, PicsOf(k), GlyphTable[static_cast<std::size_t>(k - 1)].showings, Scope::Scene);
    RegisterFlag(*this, FlagCarGone, false, Scope::Scene);
    for (const Car& car : Cars)
        for (const char* flag : {car.call, car.leave, car.show}) RegisterFlag(*this, flag, false, Scope::Scene);
    for (const char* flag : {FlagAllDone, FlagDrawNext, FlagTakeDue}) RegisterFlag(*this, flag, false, Scope::Scene);
    for (const char* flag : PickDues) RegisterFlag(*this, flag, false, Scope::Scene);
    RegisterFlag(*this, FlagRareDue, false, Scope::Scene);
    for (const Car& car : Cars) RegisterFlag(*this, car.photoAt, false, Scope::Scene);
    RegisterFlag(*this, FlagPhotoOffDue, false, Scope::Scene);
    RegisterFlag(*this, FlagTagsDue, false, Scope::Scene);
    for (const Car& car : Cars) RegisterFlag(*this, car.tagDue, false, Scope::Scene);
    // Input starts off, so touches on the zones do nothing until car4 of the first batch has
    // arrived.
    for (const char* flag : {FlagInputEnabled, FlagPromptDue, FlagRemarkDue, FlagNameDue})
        RegisterFlag(*this, flag, false, Scope::Scene);
    for (const Car& car : Cars) RegisterFlag(*this, car.chosen, false, Scope::Scene);
    RegisterGlobalFlags(*this, {FlagHudReset, FlagIntroDone, FlagHubModeA, FlagHubModeB, FlagHudOptionA,
                                FlagHudOptionB, FlagBackRequested, FlagNextRequested, FlagHubRequested,
                                FlagTalkRequested, FlagMenuRequested, FlagRewardShown, FlagRewardDone});
    RegisterVariable(*this, SavedChapterId, 10, Scope::Scene);
    RegisterVariable(*this, SavedPassed08, 0, Scope::Scene);

    // T1
    TriggerBuilder(*this, TriggerSceneStart, "", Runs::Once)
        .Do(AddScene(DocHudOverlay))
        .Do(Remark(16))
        .Do(SaveValue(SavedChapterId))
        .Do(LeafModeFlags())
        .Do(On(FlagHudReset))
        .Do(PlaySong(EntityBackground, Song08))
        .Do(ImageEmpty(Cars[0].name, Resized))
        .Do(ImageEmpty(Cars[0].tag, Resized))
        .Do(ImageEmpty(Photo, Resized))
        .Do(ImageEmpty(Cars[1].name, Resized))
        .Do(ImageEmpty(Cars[1].tag, Resized))
        .Do(ImageEmpty(Cars[2].name, Resized))
        .Do(ImageEmpty(Cars[2].tag, Resized))
        .Do(ImageEmpty(Cars[3].name, Resized))
        .Do(ImageEmpty(Cars[3].tag, Resized))
        .Do(Image(Lamp1, FrameLamp1Lit))
        .Do(ImageEmpty(Lamp2))
        .Do(Frame(Keeper, AnimKeeperTalk, 0))
        .Do(Wait(0.5))
        .Do(Ready())
        .Do(Play(Keeper, AnimKeeperTalk, 100, Looped))
        .Do(Say(Keeper, {KeeperHelloA}, 15, Awaited))
        .Do(Say(Keeper, {KeeperHelloB}, 11, Awaited))
        .Do(Stop(Keeper))
        .Do(CopyVar(VarCarsLeft, VarDrawsLeft))
        .Do(Wait(1))
        .Do(On(FlagDrawNext))
        .Add();
    // T2 to T5
    AddTalkTrigger(*this, {.hint = KeeperHelloA, .duration = 15, .frameMs = 100, .entity = Keeper, .animation = AnimKeeperTalk});
    AddMenuRequestTrigger(*this);
    // Leads to the same picture that the completion below names as its hub.
    AddHubRequestTrigger(*this, KeyPicture06);
    TriggerBuilder(*this, "onKeeperHush", SlotA, Runs::Repeat).If(SlotA, PressOn(Keeper)).Do(Hush(Keeper)).Add();
    // T6: the completion.
    TriggerBuilder(*this, "sharedRule10", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(FlagAllDone))
        .Do(Play(Keeper, AnimKeeperTalk, 100, Looped))
        .Do(Say(Keeper, {KeeperBye}, 6, Awaited))
        .Do(Stop(Keeper))
        .Do(Wait(1))
        .Do(LeafCompletion({.doneMarker = SavedPassed08, .hubKey = KeyPicture06, .exitAnimation = false, .remark = Remark(16)}))
        .Add();
    // T7: one glyph per run, for the car the draw count names (4: car1 ... 1: car4).
    TriggerBuilder pick(*this, "pickGlyph", "condA & !condB", Runs::Repeat);
    // The flag is cleared first because the trigger raises it again for the next draw. A single
    // action draws all glyphs, so none repeats. Eight batches use up 32; in the ninth, car1 gets
    // the last one and the other three draws give -1.
    pick.If(SlotA, FlagIs(FlagDrawNext)).If(SlotB, FlagIs(FlagAllDone)).Do(Off(FlagDrawNext)).Do(FreshRandom(VarDrawnGlyph, 1, 33));
    // The count runs 4, 3, 2, 1 while the cars run 1, 2, 3, 4, so the two always add up to 5. The
    // glyph must be copied before the count drops.
    for (const Car& car : Cars) pick.Do(When(Var(VarDrawsLeft, "==", 5 - car.k), CopyVar(car.glyphVar, VarDrawnGlyph)));
    pick.Do(Dec(VarDrawsLeft, 1)).Do(When(Var(VarDrawsLeft, ">", 0), On(FlagDrawNext)));
    // All four cars are called together after the fourth draw. Their arrival triggers decide by
    // the glyphs left whether they really come.
    for (const Car& car : Cars) pick.Do(When(Var(VarDrawsLeft, "==", 0), On(car.call)));
    // The reset to 4 has to be the final step: the calls and the remark test for 0 and would not
    // fire after it.
    pick.Do(When(Var(VarDrawsLeft, "==", 0), On(FlagRemarkDue))).Do(When(Var(VarDrawsLeft, "==", 0), SetVar(VarDrawsLeft, 4)));
    pick.Add();
    // T8 to T11
    for (const Car& car : Cars) AddArrival(*this, car);
    // T12
    TriggerBuilder(*this, "prompt", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(FlagPromptDue))
        .Do(Off(FlagPromptDue))
        .Do(Play(Keeper, AnimKeeperTalk, 100, Looped))
        .Do(Random(VarLineRoll, 1, 2))
        .Do(When(Var(VarLineRoll, "==", 1), Say(Keeper, {PromptLineA}, 5, Awaited)))
        .Do(When(Var(VarLineRoll, "==", 2), Say(Keeper, {PromptLineB}, 4, Awaited)))
        .Do(Stop(Keeper))
        .Do(On(FlagInputEnabled))
        .Add();
    // T13: from the second batch on.
    TriggerBuilder(*this, "remark", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(FlagRemarkDue))
        .Do(Off(FlagRemarkDue))
        .Do(When(Var(VarGlyphsLeft, "<=", 29), Play(Keeper, AnimKeeperTalk, 100, Looped)))
        .Do(When(Var(VarGlyphsLeft, "<=", 29), Say(Keeper, {RemarkLine}, 2, Awaited)))
        .Do(When(Var(VarGlyphsLeft, "<=", 29), Stop(Keeper)))
        .Add();
    // T14
    TriggerBuilder place(*this, "placeTags", SlotA, Runs::Repeat);
    place.If(SlotA, FlagIs(FlagTagsDue)).Do(Off(FlagTagsDue));
    // All four tags move at once, even in the last batch. Those of cars 2 to 4 are then invisible,
    // as their images were emptied at departure and not set again.
    for (const Car& car : Cars) place.Do(MoveTo(car.tag, car.tagOnCarX, 445));
    place.Add();
    // T15 to T18
    for (const Car& car : Cars) AddTagging(*this, car);
    // T19 to T22
    for (const Car& car : Cars) AddChoice(*this, car);
    // T23: the chosen glyph leaves the strip and gets its number of showings.
    TriggerBuilder take(*this, "takeGlyph", SlotA, Runs::Repeat);
    take.If(SlotA, FlagIs(FlagTakeDue)).Do(Off(FlagTakeDue));
    // Emptying the image removes the glyph from the strip for good, so the strip shows the glyphs
    // not yet chosen.
    for (int k = 1; k <= 33; ++k) take.Do(When(Var(VarChosenGlyph, "==", k), ImageEmpty(Strip[static_cast<std::size_t>(k - 1)])));
    for (int k = 1; k <= 33; ++k) take.Do(When(Var(VarChosenGlyph, "==", k), CopyVar(VarShowingsLeft, PicsOf(k))));
    take.Add();
    // T24 to T26
    AddNaming(*this, Var(VarChosenGlyph, "<=", 11), 1, 11);
    // Together the three ranges cover 1 to 33 without overlap. A glyph outside them would leave
    // the naming request unanswered, and the round would stop with input off.
    AddNaming(*this, InRange(VarChosenGlyph, 12, 22), 12, 22);
    AddNaming(*this, Var(VarChosenGlyph, ">", 22), 23, 33);
    // T27 to T30
    AddPictureDraw(*this, {'A', 1, 8, Span(1, 21), false});
    // Bounds follow the glyph table: glyph 9 starts at picture 22 and glyph 18 ends at 45.
    // Changing a range there means changing it here.
    AddPictureDraw(*this, {'B', 9, 18, Span(22, 45), false});
    // Pictures 82 and 83 are those of glyph 25, added by hand because they lie outside the run
    // that ends at 64 with glyph 24.
    AddPictureDraw(*this, {'C', 19, 25, Joined(Span(46, 64), {82, 83}), true});
    AddPictureDraw(*this, {'D', 26, 33, Span(68, 81), false});
    // T31: picture 84 is rarely the rare one.
    TriggerBuilder(*this, "rollRare", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(FlagRareDue))
        .Do(Off(FlagRareDue))
        .Do(Random(VarRareRoll, 1, 100))
        .Do(When(Var(VarRareRoll, "<=", 5), Image(Photo, FrameRarePicture)))
        .Do(When(Var(VarRareRoll, ">", 5), Image(Photo, FrameUsualPicture)))
        .Add();
    // T32 to T35
    for (const Car& car : Cars) AddShowing(*this, car);
    // T36 to T39
    for (const Car& car : Cars)
        TriggerBuilder(*this, "photoToCar" + std::to_string(car.k), SlotB, Runs::Repeat)
            .If(SlotB, FlagIs(car.photoAt))
            .Do(Off(car.photoAt))
            .Do(MoveTo(Photo, car.photoX, 135))
            .Add();
    // T40
    TriggerBuilder(*this, "photoAway", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(FlagPhotoOffDue))
        .Do(Off(FlagPhotoOffDue))
        .Do(Wait(0.05))
        .Do(MoveTo(Photo, 0, -200))
        .Add();
    // T41 to T44
    for (const Car& car : Cars) AddDeparture(*this, car);
    // T45
    TriggerBuilder(*this, "batchStep", SlotA, Runs::Repeat)
        .If(SlotA, FlagIs(FlagCarGone))
        .Do(Off(FlagCarGone))
        .Do(When(Var(VarCarsLeft, ">", 0), On(FlagPromptDue)))
        .Do(When(Var(VarCarsLeft, "==", 0), On(FlagDrawNext)))
        .Do(When(Var(VarCarsLeft, "==", 0), CopyVar(VarCarsLeft, VarDrawsLeft)))
        .Add();
}

}  // namespace iPelmar::Scenes
