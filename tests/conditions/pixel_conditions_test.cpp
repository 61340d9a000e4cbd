// Pixel-accurate touches and overlaps, by rectangle and by opaque pixel pairs.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/global_settings.h"
#include "components/interactive_component.h"
#include "components/sprite_component.h"
#include "components/transformation_component.h"
#include "conditions/touch_test_scene.h"
#include "entities/drawable_entity.h"
#include "framework/color.h"
#include "support/fake_scene.h"
#include "support/sprite_sheet_files.h"
#include "triggers/conditions/entity_is_touched_condition.h"
#include "triggers/conditions/overlaps_condition.h"

namespace {

using namespace condition_testing;
using namespace iPelmar::Triggers::Conditions;
using iPelmar::Entities::DrawableEntity;
using iPelmar::Entities::Components::InteractiveComponent;
using iPelmar::Entities::Components::SpriteComponent;
using iPelmar::Entities::Components::TransformationComponent;
using framework::Color;

// An empty optional stands for a frame with no finger on the screen.
const std::optional<Finger> NoTouch;
const Color Clear(0, 0, 0, 0);
const Color Solid(255, 255, 255, 255);

// An 8 x 8 picture: opaque where the column passes the test, transparent elsewhere.
template <class Opaque>
void Paint(const SpriteComponent& sprite, Opaque opaque) {
    // Pixels are stored row by row, so column x of row y sits at y * 8 + x. The test sees only x,
    // which makes each picture a set of vertical stripes.
    std::vector<Color> pixels(64);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) pixels[static_cast<std::size_t>(y * 8 + x)] = opaque(x) ? Solid : Clear;
    // Overwrites the loaded texture, so callers paint after Start. Painting must also come before
    // the first check, because a condition keeps the pixels it has read for a picture.
    sprite.Texture()->SetData(pixels);
}

// Pictures "a" and "b" (8 x 8, distinct files) for sprites, in a fresh content folder.
class PictureScene : public TouchScene {
protected:
    void SetUp() override {
        // The folder named in the settings has to match the one the pictures are written to below,
        // and the settings are loaded before any sprite is created.
        folder_.WriteFile("config.xml", "<settings><graphicsAssetsFolder>Graphics</graphicsAssetsFolder></settings>");
        iPelmar::GlobalSettings::Load((folder_.Root() / "config.xml").string());
        // Every file starts fully opaque; a picture gets clear columns only when a test paints it.
        for (const char* name : {"a", "b", "c", "d"}) folder_.WritePng(std::string("Graphics/") + name + ".png", 8, 8, Solid);
        // A fresh FakeScene has no content yet. Tests that replace scene_ in a loop therefore do
        // so before calling SetUp, not after.
        scene_.SetContent(&folder_.Content());
    }
    // The settings are global to the process and would otherwise carry over into the next test.
    void TearDown() override { iPelmar::GlobalSettings::Reset(); }

    // Images are added with a leading slash but later selected and reported without it, as "a" or
    // "b". The first one listed is the one showing at the start.
    std::shared_ptr<SpriteComponent> AddSprite(DrawableEntity& entity, const std::vector<std::string>& pictures) {
        auto sprite = std::make_shared<SpriteComponent>();
        for (const auto& p : pictures) sprite->AddImage("/" + p);
        entity.AddComponent(sprite);
        return sprite;
    }

    testing_support::ContentFolder folder_;
};

class PixelTouchTest : public PictureScene {
protected:
    // "hero" at (100, 100) showing "a" (left half clear, right half opaque) or "b" (opaque).
    void SetUp() override {
        // The settings and the content folder must be in place before the hero gets its sprite.
        PictureScene::SetUp();
        hero_ = std::make_shared<DrawableEntity>("hero", 1, 1);
        transformation_ = std::make_shared<TransformationComponent>(framework::Vector2(100, 100));
        hero_->AddComponent(transformation_);
        sprite_ = AddSprite(*hero_, {"a", "b"});
        hero_->AddComponent(std::make_shared<InteractiveComponent>());
    }
    // Start comes first so that the texture exists. Picture "a" then becomes opaque from column 4
    // on, which at position 100 means from x = 104.
    void StartPainted(EntityIsTouchedCondition& condition) {
        Start(condition);
        Paint(*sprite_, [](int x) { return x >= 4; });
    }
    std::shared_ptr<SpriteComponent> sprite_;
};

// Presses at one point per case and expects a report only if that point falls on an opaque pixel
// of the drawn picture.
TEST_F(PixelTouchTest, APressCountsOnlyOnOpaquePixels) {
    struct Case {
        std::string what;
        float x, y, scale;
        bool reported;
    };
    // At scale 1 the column is x - 100, so 101 gives column 1 (clear) and 105 gives column 5
    // (opaque). At scale 2 the distance from 96 is halved and added back to 96 before 100 is taken
    // off: 106 becomes 101, column 1; 114 becomes 105, column 5; 99 becomes 97.5, left of the
    // picture. Scale 0 would divide by zero, so the point must be rejected before it turns into an
    // index.
    const std::vector<Case> cases{
        {"transparent pixel", 101, 103, 1, false},
        {"opaque pixel", 105, 103, 1, true},
        {"last opaque column", 107.9f, 107.9f, 1, true},
        {"beyond the picture, inside the touch area", 108, 103, 1, false},
        // Scale 2 draws 16 x 16 from (96, 96); the touch is mapped back about that corner.
        {"scaled: mapped onto a clear column", 106, 106, 2, false},
        {"scaled: mapped onto an opaque column", 114, 106, 2, true},
        {"scaled: mapped before the picture", 99, 106, 2, false},
        {"scale 0 maps to no finite point", 105, 103, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the fixture by hand for each case. The order matters: settings reset, new
        // scene, then SetUp, which fills that scene. The framework's own final TearDown pairs with
        // the last SetUp.
        TearDown();
        scene_ = iPelmar::Testing::FakeScene();
        SetUp();
        transformation_->SetScale(c.scale);
        EntityIsTouchedCondition condition("hero", true, true);
        StartPainted(condition);
        Step(condition, NoTouch);
        Step(condition, Press(c.x, c.y));
        // The answer is taken from the frame after the press; what the press frame itself returns
        // is ignored.
        EXPECT_EQ(Step(condition, Move(c.x, c.y)), c.reported);
    }
}

// With an expected state of false the condition reports the release of a hold. It does so in a
// single frame, and only for x = 105, which lies over an opaque column; at 101 nothing is ever
// reported.
TEST_F(PixelTouchTest, TheEndOfAHoldCountsOnlyWhenHeldOverOpaquePixels) {
    for (const auto& [x, reported] : std::vector<std::pair<float, bool>>{{101, false}, {105, true}}) {
        TearDown();
        scene_ = iPelmar::Testing::FakeScene();
        SetUp();
        EntityIsTouchedCondition condition("hero", false, true);
        StartPainted(condition);
        std::vector<bool> results = Run(condition, {Press(x, 103), Move(x, 103), Move(x, 103), Lift(x, 103), NoTouch});
        // The expected list is one entry longer than the list of touches, so keep that difference
        // when changing the sequence.
        EXPECT_EQ(results, (std::vector<bool>{false, false, false, false, reported, false})) << "x " << x;
    }
}

TEST_F(PixelTouchTest, ReadsThePixelsOncePerPictureAndNothingWithoutAPicture) {
    EntityIsTouchedCondition condition("hero", true, true);
    StartPainted(condition);
    // One complete tap. The closing frame without a touch ends it, so that the next call starts a
    // new press.
    auto tap = [&](float x) {
        Step(condition, Press(x, 103));
        const bool seen = Step(condition, Lift(x, 103));
        Step(condition, NoTouch);
        return seen;
    };
    EXPECT_TRUE(tap(105));
    EXPECT_FALSE(tap(101));
    // Two taps on different pixels cost one read of the texture; the second is answered from the
    // kept pixels.
    EXPECT_EQ(condition.Pixels().ReadCount(), 1);
    EXPECT_EQ(condition.Pixels().ImageName(), "a");

    sprite_->SetImage("b", true, iPelmar::Entities::FlipMode::None);
    // Column 1 is clear in "a" but opaque in "b", so a hit here proves that the pixels were
    // replaced along with the picture.
    EXPECT_TRUE(tap(101)) << "b is opaque everywhere";
    EXPECT_EQ(condition.Pixels().ReadCount(), 2);

    sprite_->SetImage("", true, iPelmar::Entities::FlipMode::None);
    EXPECT_FALSE(tap(105)) << "no picture, no hit";
    // Without a picture the check gives up before reading anything, and the kept pixels still
    // belong to "b".
    EXPECT_EQ(condition.Pixels().ReadCount(), 2);
    EXPECT_EQ(condition.Pixels().ImageName(), "b");
}

// Two entities with transformations (and sprites in per-pixel mode).
class OverlapTest : public PictureScene {
protected:
    void SetUp() override {
        PictureScene::SetUp();
        // Loops over the addresses of both members, which lets the body replace each pointer and
        // choose its name. Every SetUp makes new entities, so references into the old ones must
        // not be carried across it.
        for (auto* e : {&first_, &second_}) {
            *e = std::make_shared<DrawableEntity>(e == &first_ ? "first" : "second", 1, 1);
            (*e)->AddComponent(std::make_shared<TransformationComponent>());
        }
    }
    // Returns the entity's own component, so a test can move the entity between checks. The
    // reference is good for as long as the entity lives.
    TransformationComponent& Place(DrawableEntity& e, int x, int y, int w, int h) {
        auto t = e.GetComponent<TransformationComponent>(TransformationComponent::Key);
        t->SetPosition(static_cast<float>(x), static_cast<float>(y));
        t->SetWidth(w);
        t->SetHeight(h);
        return *t;
    }
    // The entities must be in the scene and initialized before the condition looks them up by
    // name.
    void Start(OverlapsCondition& condition) {
        scene_.AddEntity(first_);
        scene_.AddEntity(second_);
        scene_.InitializeEntities();
        condition.Initialize(scene_);
    }
    bool Check(OverlapsCondition& condition) { return condition.Check(framework::GameTime()); }

    std::shared_ptr<DrawableEntity> first_, second_;
};

// The minimum is the percentage of each side of the smaller rectangle, multiplied together, and
// the shared area must exceed it. For 50 x 40 at 50 % that is 25 x 20 = 500: at y = 90 the overlap
// is 50 x 10 = 500 and misses, at y = 89 it is 50 x 11 = 550 and hits.
TEST_F(OverlapTest, RectanglesMustShareMoreThanThePercentageOfTheSmaller) {
    struct Case {
        std::string what;
        int bx, by, bw, bh, percent;
        bool hit;
    };
    // The first rectangle is (0, 0, 100, 100) throughout.
    const std::vector<Case> cases{
        {"50 x 40 at 50 %: 500 is not more than 25 x 20", 0, 90, 50, 40, 50, false},
        {"50 x 40 at 50 %: 550 is", 0, 89, 50, 40, 50, true},
        {"60 x 60 at 50 %: 900 is not more than 30 x 30", 70, 70, 60, 60, 50, false},
        {"60 x 60 at 50 %: 53 x 17 = 901 is", 47, 83, 60, 60, 50, true},
        {"a shared edge at 0 %", 100, 0, 50, 40, 0, true},
        {"a shared corner at 0 %", 100, 100, 50, 40, 0, true},
        {"a shared edge at 1 %", 100, 0, 50, 40, 1, false},
        {"a gap of one unit at 0 %", 101, 0, 50, 40, 0, false},
        {"negative percentages need no area", 99, 99, 50, 40, -5, true},
        {"inside, at 100 %", 10, 10, 50, 40, 100, false},
        {"inside, at 99 %", 10, 10, 50, 40, 99, true},
    };
    // Zero percent is a case of its own, where merely touching is enough. At 1 % the sides 50 and
    // 40 round down to 0 as well, yet a shared edge fails, because an area of 0 is not more than
    // 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        scene_ = iPelmar::Testing::FakeScene();
        SetUp();
        Place(*first_, 0, 0, 100, 100);
        Place(*second_, c.bx, c.by, c.bw, c.bh);
        OverlapsCondition condition("first", "second", c.percent, false, true);
        Start(condition);
        EXPECT_EQ(Check(condition), c.hit);
        EXPECT_EQ(condition.AreaB(), framework::Rectangle(c.bx, c.by, c.bw, c.bh));
    }
}

TEST_F(OverlapTest, TheMinimumAreaComesFromTheSmallerAndFromTheSecondWhenEqual) {
    struct Case {
        int aw, ah, bw, bh;
        std::int64_t minimum;
    };
    // Each side is rounded down before multiplying: half of 4 x 25 is 2 x 12 = 24, not 25. That
    // rounding is what lets the tie rows tell which rectangle was used.
    const std::vector<Case> cases{
        {100, 100, 50, 40, 500},  // second smaller: 25 x 20
        {50, 40, 100, 100, 500},  // first smaller
        {10, 10, 4, 25, 24},      // equal areas: the second, 2 x 12 (the first would give 5 x 5)
        {4, 25, 10, 10, 25},
    };
    for (const Case& c : cases) {
        TearDown();
        scene_ = iPelmar::Testing::FakeScene();
        SetUp();
        Place(*first_, 0, 0, c.aw, c.ah);
        // Far away from the first, so the minimum must be available even when nothing overlaps.
        Place(*second_, 500, 500, c.bw, c.bh);
        OverlapsCondition condition("first", "second", 50, false, true);
        Start(condition);
        Check(condition);
        EXPECT_EQ(condition.MinimumArea(), c.minimum) << c.aw << "x" << c.ah << " and " << c.bw << "x" << c.bh;
    }
}

// While the rectangles overlap, each check returns the expected value. The first check after they
// part returns true whichever value was expected, and later ones return false until they meet
// again.
TEST_F(OverlapTest, ReportsTheEndOfAnOverlapOnceAndForgetsItOnReset) {
    for (const bool expected : {true, false}) {
        SCOPED_TRACE(expected ? "expected true" : "expected false");
        TearDown();
        scene_ = iPelmar::Testing::FakeScene();
        SetUp();
        Place(*first_, 0, 0, 100, 100);
        auto& moving = Place(*second_, 200, 0, 50, 50);
        OverlapsCondition condition("first", "second", 0, false, expected);
        Start(condition);
        std::vector<bool> results;
        // The first rectangle ends at x = 100, so the second meets it at 80 and 60 and is clear of
        // it at 200.
        for (int x : {200, 80, 60, 200, 200, 80}) {
            moving.SetPosition(static_cast<float>(x), 0.0f);
            results.push_back(Check(condition));
        }
        EXPECT_EQ(results, (std::vector<bool>{false, expected, expected, true, false, expected}));
        // The last check saw an overlap at 80, so without this Reset the move to 200 would be
        // reported as its end.
        condition.Reset();
        moving.SetPosition(200.0f, 0.0f);
        EXPECT_FALSE(Check(condition)) << "the overlap ended while the trigger was running";
    }
}

// Columns 4 to 7 of the first picture lie over columns 0 to 3 of the second. The threshold is 64 *
// percent / 100 in whole numbers: 32 at 50 and at 51, which 32 pairs reach, and 38 at 60, which
// they do not. A threshold of 0 still needs one pair.
TEST_F(OverlapTest, PerPixelCountsOpaquePairsUpToTheThreshold) {
    struct Case {
        std::string what;
        int percent;
        bool secondOpaqueOnLeft;
        bool hit;
    };
    // The first picture is opaque in its right half, the second is 4 units further right:
    // the 4 x 8 overlap holds 32 opaque pairs when the second is opaque on its left.
    const std::vector<Case> cases{
        {"32 pairs needed", 50, true, true},
        {"32 of 64 x 51 / 100 = 32", 51, true, true},
        {"39 pairs needed", 60, true, false},
        {"no pairs, any pixel needed", 0, false, false},
        {"no threshold, one pair is enough", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        scene_ = iPelmar::Testing::FakeScene();
        SetUp();
        auto spriteA = AddSprite(*first_, {"a"});
        auto spriteB = AddSprite(*second_, {"b"});
        Place(*first_, 0, 0, 8, 8);
        Place(*second_, 4, 0, 8, 8);
        OverlapsCondition condition("first", "second", c.percent, true, true);
        Start(condition);
        // Painted between Start and the first Check: the textures exist by now and the condition
        // has not yet read them.
        Paint(*spriteA, [](int x) { return x >= 4; });
        Paint(*spriteB, [&](int x) { return c.secondOpaqueOnLeft ? x < 4 : x >= 4; });
        EXPECT_EQ(Check(condition), c.hit);
        EXPECT_EQ(condition.PixelThreshold(), 64 * c.percent / 100);
    }
}

// Follows one condition through five checks and counts how often each picture is read while
// positions and pictures change.
TEST_F(OverlapTest, PerPixelWithoutAPictureIsNoOverlapAndPixelsBeyondTheirArrayAreClear) {
    auto spriteA = AddSprite(*first_, {"a"});
    auto spriteB = AddSprite(*second_, {"b", "c"});
    OverlapsCondition condition("first", "second", 0, true, true);
    Start(condition);
    // The areas are twice the pictures' size: the pixels past the 64 read lie beyond the arrays.
    Place(*first_, 0, 0, 16, 16);
    // The overlap begins at row 8 of the first area. Whether rows are counted 8 or 16 wide, that
    // starts at index 64 or later, past the last pixel held, and such pixels must count as clear
    // instead of being read.
    Place(*second_, 0, 8, 16, 16);
    EXPECT_FALSE(Check(condition)) << "the overlap lies past the end of the first array";
    Place(*second_, 0, 0, 16, 16);
    EXPECT_TRUE(Check(condition));
    EXPECT_EQ(condition.PixelsA().ReadCount(), 1);

    spriteB->SetImage("", false, iPelmar::Entities::FlipMode::None);
    // Losing the picture ends the overlap, so this true is the one-time report of the end, not a
    // hit.
    EXPECT_TRUE(Check(condition)) << "the first check after the overlap ends";
    EXPECT_FALSE(Check(condition));
    EXPECT_EQ(condition.PixelsB().ReadCount(), 1);
    spriteB->SetImage("c", false, iPelmar::Entities::FlipMode::None);
    EXPECT_TRUE(Check(condition));
    EXPECT_EQ(condition.PixelsB().ReadCount(), 2);
    // The first sprite kept its picture throughout, so its pixels were read once for all the
    // checks, although it was moved and the other picture changed.
    EXPECT_EQ(condition.PixelsA().ReadCount(), 1);
}

}  // namespace
