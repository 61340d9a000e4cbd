// The glyph cars played as a player plays them: the glyph a car carries is read from its tag
// variable once the batch has arrived, then its zone is touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "components/sprite_component.h"
#include "components/transformation_component.h"
#include "entities/drawable_entity.h"
#include "entities/entity.h"
#include "scenes/scene.h"
#include "support/scene_harness.h"

namespace {

using iPelmar::Entities::DrawableEntity;
using iPelmar::Entities::Components::SpriteComponent;
using iPelmar::Entities::Components::TransformationComponent;
using iPelmar::Testing::SceneHarness;

// The key under which the scene is added; the fixture and the free-standing test at the end both
// load it.
constexpr char Key[] = "picture08";
// Expected x of the photo while it hangs above a car, indexed by car number minus one: car 3
// expects 686.
constexpr std::array<float, 4> PhotoX{286, 487, 686, 886};
// The scene variable holding each car's glyph number, in car order. The names follow no common
// pattern, so they are listed here and GlyphOf looks them up.
constexpr std::array<const char*, 4> GlyphVars{"sharedVar03", "sharedVar04", "sharedVar07", "glyphCar4"};
// The strip in creation order: glyph34 is the 23rd glyph.
std::string StripEntity(int k) {
    // Glyph 23 breaks the numbering, so no "glyph23" is ever asked for; the others are padded to
    // two digits, 9 giving "glyph09" and 24 giving "glyph24".
    if (k == 23) return "glyph34";
    return (k < 10 ? "glyph0" : "glyph") + std::to_string(k);
}
// The first picture of each glyph (the tag of glyph k shows picture k) and the picture images.
std::string PictureImage(int p) {
    // Pictures 1 to 11 have plain numeric names one lower than their number, so 1 is "0" and 11 is
    // "10". The names "11", "12" and "13" belong to pictures 45, 25 and 26, while picture 12 falls
    // through to "shot12".
    if (p <= 11) return std::to_string(p - 1);
    if (p == 25) return "12";
    if (p == 26) return "13";
    if (p == 45) return "11";
    if (p == 84) return "usualPicture";
    return "shot" + std::to_string(p);
}
// A run of picture numbers with both ends included; {17, 17} is a single picture.
struct Range {
    int first, last;
};
// Entry k - 1 holds the pictures of glyph k. The runs follow one another except at glyph 25, which
// takes 82 to 84; glyph 26 then resumes at 68, and 65 to 67 belong to no glyph.
constexpr std::array<Range, 33> Pictures{{{1, 3},   {4, 7},   {8, 10},  {11, 13}, {14, 16}, {17, 17}, {18, 19},
                                          {20, 21}, {22, 23}, {24, 25}, {26, 26}, {27, 30}, {31, 33}, {34, 35},
                                          {36, 37}, {38, 40}, {41, 42}, {43, 45}, {46, 49}, {50, 53}, {54, 56},
                                          {57, 58}, {59, 62}, {63, 64}, {82, 84}, {68, 70}, {71, 72}, {73, 73},
                                          {74, 74}, {75, 75}, {76, 77}, {78, 79}, {80, 81}}};
// The glyph must lie in 1 to 33, because it indexes the table unchecked. Glyph 25 may also show
// "rarePicture", which has no picture number and so cannot be found through its range.
bool IsPictureOf(int glyph, const std::string& image) {
    const Range r = Pictures[static_cast<std::size_t>(glyph - 1)];
    if (glyph == 25 && image == "rarePicture") return true;
    for (int p = r.first; p <= r.last; ++p)
        if (PictureImage(p) == image) return true;
    return false;
}

// The hub is replaced by an empty scene because finishing and "hubRequested" both lead there. The
// overlay is silent too, so a completed visit waits until a test sets "rewardDone" itself.
void Prepare(SceneHarness& h) {
    h.QuietGameDocuments();
    h.StandInEmpty("picture06");
}

// Loads the scene afresh for each test and reads its state by entity, variable and flag name. The
// helpers number cars from 1 to 4, as the scene's own names do.
class Scene08Test : public ::testing::Test {
protected:
    void SetUp() override {
        Prepare(h);
        ASSERT_NE(h.AddBuiltIn(Key), nullptr);
    }

    std::shared_ptr<iPelmar::Entities::Entity> Find(const std::string& name) { return h.Current()->FindEntity(name); }
    // The entity must exist and carry a sprite, since both lookups are used without a check. An
    // empty result means that no picture is set, which is how the tests recognise a cleared tag or
    // strip glyph.
    std::string ImageOf(const std::string& name) {
        return Find(name)->GetComponent<SpriteComponent>(SpriteComponent::Key)->CurrentImage();
    }
    framework::Vector2 PositionOf(const std::string& name) {
        return Find(name)->GetComponent<TransformationComponent>(TransformationComponent::Key)->Position();
    }
    // The cast is not checked at run time, so the name must belong to a drawable entity.
    bool Shown(const std::string& name) { return std::static_pointer_cast<DrawableEntity>(Find(name))->Visible(); }
    // Gives -1 when the variable has no value, which the callers' "at least 1" checks reject.
    int GlyphOf(int car) { return h.Variable(GlyphVars[static_cast<std::size_t>(car - 1)]).value_or(-1); }
    bool Chosen(int car) { return h.Flag("chosen" + std::to_string(car)) == true; }

    // Also stops waiting when the reward appears, so a scene that has already completed gives
    // false at once instead of using up the time limit. The second check tells the two endings
    // apart.
    bool AwaitInput(double seconds = 30) {
        return h.RunUntil([&] { return h.Flag("inputEnabled") == true || h.GlobalFlag("rewardShown") == true; },
                          seconds) &&
               h.Flag("inputEnabled") == true;
    }

    // Touches the car and follows it to its departure: the pictures it showed, in order.
    std::vector<std::string> PlayCar(int car) {
        const std::string photo = "photo";
        h.TapEntity("zone" + std::to_string(car));
        std::vector<std::string> shown;
        const std::string leave = "leave" + std::to_string(car);
        while (true) {
            // The photo hangs at y 135 while a picture is shown and rests at -200 in between. The
            // wait also ends on the leave flag, which marks that no more pictures will come; a
            // timeout ends the loop as well, without a failure of its own, so callers must judge
            // the returned list.
            const bool up = h.RunUntil([&] { return PositionOf(photo).Y == 135 || h.Flag(leave) == true; }, 20);
            if (!up || h.Flag(leave) == true) break;
            EXPECT_FLOAT_EQ(PositionOf(photo).X, PhotoX[static_cast<std::size_t>(car - 1)])
                << "the photo is not above car " << car;
            shown.push_back(ImageOf(photo));
            // Waiting for the photo to go away again keeps one showing from being recorded twice.
            // With two showings the loop records two images and its third wait ends on the leave
            // flag.
            if (!h.RunUntil([&] { return PositionOf(photo).Y == -200; }, 5)) break;
        }
        return shown;
    }

    SceneHarness h;
};

TEST_F(Scene08Test, TheFirstBatchArrivesWithFourDistinctTagsBeforeInputOpens) {
    // Catches the scene early in the arrival, by whichever sign of the first car comes first, so
    // that the closed input is checked before the batch is complete.
    ASSERT_TRUE(h.RunUntil([&] { return h.Flag("call1") == true || Shown("car1"); }, 20));
    EXPECT_EQ(h.Flag("inputEnabled"), false) << "input opens only once the fourth car stands";
    ASSERT_TRUE(AwaitInput());
    h.Step(10);  // the tags are moved one a frame
    std::set<int> glyphs;
    for (int car = 1; car <= 4; ++car) {
        SCOPED_TRACE(car);
        const int g = GlyphOf(car);
        // The range is asserted before the glyph is used to build entity and picture names.
        ASSERT_GE(g, 1);
        ASSERT_LE(g, 33);
        glyphs.insert(g);
        EXPECT_TRUE(Shown("car" + std::to_string(car)));
        const std::string tag = "tag" + std::to_string(car);
        // The tag is compared with the picture whose number equals the glyph, not with the glyph's
        // run in the table: glyph 12 expects "shot12", though its run starts at 27.
        EXPECT_EQ(ImageOf(tag), PictureImage(g));
        EXPECT_FLOAT_EQ(PositionOf(tag).Y, 445);
        EXPECT_FALSE(ImageOf(StripEntity(g)).empty()) << "the strip keeps the glyph until its car is chosen";
    }
    EXPECT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(ImageOf("lamp1"), "lamp1Lit");
    EXPECT_EQ(ImageOf("lamp2"), "");
    EXPECT_TRUE(h.Faults().empty());
}

TEST_F(Scene08Test, ATouchedCarNamesItsGlyphShowsItsPicturesAndDrivesOff) {
    ASSERT_TRUE(AwaitInput());
    const int glyph = GlyphOf(2);
    // Clearing here lets the sound counts below cover just this car, without the arrival of the
    // batch.
    h.ClearRecords();
    const auto shown = PlayCar(2);
    EXPECT_TRUE(ImageOf(StripEntity(glyph)).empty()) << "the glyph leaves the strip";
    const auto sounds = h.PlayedSounds();
    const std::string name = std::string(glyph < 10 ? "glyphSound0" : "glyphSound") + std::to_string(glyph);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), name), 1) << name;
    // The scene's own count of showings for this glyph, read from a variable with a two-digit
    // suffix such as "picsOf07", must match the number of times the photo came down.
    const int showings = h.Variable("picsOf" + std::string(glyph < 10 ? "0" : "") + std::to_string(glyph)).value_or(0);
    EXPECT_EQ(static_cast<int>(shown.size()), showings);
    for (const auto& image : shown) EXPECT_TRUE(IsPictureOf(glyph, image)) << image << " for glyph " << glyph;
    // Glyph 33 is exempt, so its two pictures may come up more than once in a visit to its car.
    if (glyph != 33) {
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size()) << "a picture repeated";
    }
    // Other zones are closed while the car shows its pictures and leaves.
    EXPECT_EQ(h.Flag("inputEnabled"), false);

    // PlayCar returns as soon as the leave flag is set, when the car can still be on screen, so
    // its disappearance is awaited separately.
    ASSERT_TRUE(h.RunUntil([&] { return !Shown("car2"); }, 20)) << "the car did not drive off";
    EXPECT_EQ(ImageOf("tag2"), "");
    EXPECT_FLOAT_EQ(PositionOf("tag2").Y, -100);
    ASSERT_TRUE(AwaitInput(10));
    // One of the 33 glyphs has been played.
    EXPECT_EQ(h.Variable("glyphsLeft"), 32);
    EXPECT_EQ(ImageOf("lamp1"), "lamp1Lit");
    const auto after = h.PlayedSounds();
    // Records have not been cleared since the touch, so the sum of 1 means that one of the two
    // prompt lines was played, once, and not both.
    EXPECT_EQ(std::count(after.begin(), after.end(), "promptLineA") + std::count(after.begin(), after.end(), "promptLineB"), 1);
    // The zone of a car already gone is inert.
    h.TapEntity("zone2");
    // A touch that started a car would have closed the input, as checked above, so an open input
    // shows that nothing began.
    EXPECT_EQ(h.Flag("inputEnabled"), true);
    EXPECT_TRUE(h.RequestedScenes().empty());
}

TEST_F(Scene08Test, AWholeVisitShowsEachGlyphOnceAndCompletes) {
    std::vector<int> played;
    // One car per pass, until all 33 glyphs are played. AwaitInput fails if the reward comes
    // early, so a visit that ends too soon stops here with the number of cars played.
    while (static_cast<int>(played.size()) < 33) {
        ASSERT_TRUE(AwaitInput()) << "input did not open after " << played.size() << " cars";
        int car = 0;
        // Takes the lowest-numbered car that is visible, not yet chosen and carrying a glyph; 0
        // means that none qualifies.
        for (int k = 1; k <= 4 && car == 0; ++k)
            if (!Chosen(k) && GlyphOf(k) >= 1 && Shown("car" + std::to_string(k))) car = k;
        ASSERT_NE(car, 0) << "no car to choose after " << played.size() << " cars";
        const int glyph = GlyphOf(car);
        played.push_back(glyph);
        const auto shown = PlayCar(car);
        EXPECT_FALSE(shown.empty()) << "glyph " << glyph;
        for (const auto& image : shown) EXPECT_TRUE(IsPictureOf(glyph, image)) << image << " for glyph " << glyph;
    }
    ASSERT_TRUE(h.RunUntil([&] { return h.GlobalFlag("rewardShown") == true; }, 30));
    // 33 plays giving 33 different numbers means that no glyph came twice.
    EXPECT_EQ(std::set<int>(played.begin(), played.end()).size(), 33u);
    for (int k = 1; k <= 33; ++k) EXPECT_TRUE(ImageOf(StripEntity(k)).empty()) << StripEntity(k);
    EXPECT_EQ(h.SavedValue("passed08"), "1");
    EXPECT_EQ(h.SavedValue("chapterId"), "10");
    // The last batch brings one car only.
    EXPECT_FALSE(Shown("car2"));
    // Two seconds without a request show that the scene waits for the acknowledgement before it
    // leaves.
    h.RunSeconds(2);
    EXPECT_TRUE(h.RequestedScenes().empty());
    h.SetGlobalFlag("rewardDone", true);
    ASSERT_TRUE(h.RunUntilASceneIsRequested(3));
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{"picture06"});
    EXPECT_TRUE(h.Faults().empty());
}

TEST(Scene08, OverlayRequestsLeaveMidBatchWithoutACompletion) {
    struct Case {
        const char* flag;
        const char* destination;
    };
    for (const Case& c : {Case{"hubRequested", "picture06"}, Case{"menuRequested", "mainMenu"}}) {
        SCOPED_TRACE(c.flag);
        // Each case needs its own harness, because the first one ends with the scene being left.
        SceneHarness fresh;
        Prepare(fresh);
        ASSERT_NE(fresh.AddBuiltIn(Key), nullptr);
        ASSERT_TRUE(fresh.RunUntil([&] { return fresh.Flag("inputEnabled") == true; }, 30));
        fresh.SetGlobalFlag(c.flag, true);
        ASSERT_TRUE(fresh.RunUntilASceneIsRequested(2));
        EXPECT_EQ(fresh.RequestedScenes(), std::vector<std::string>{c.destination});
        // Only the chapter was written, so leaving early does not store "passed08".
        EXPECT_EQ(fresh.SavedFiles(), std::vector<std::string>{"chapterId"});
    }
}

}  // namespace
