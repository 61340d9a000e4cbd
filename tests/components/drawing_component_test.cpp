/*
 * Checks a painting component, from its plain geometry up to a running scene. The static helpers
 * come first: brush offsets, the pixel line between two points and power-of-two sizes. The scene
 * tests then write small sprite sheets, load the component from XML and drive it with Clear,
 * Press, Hold and Lift. Clear selects a region whose state is 1 for an opaque pixel and 2 for a
 * painted one; hits lower the score, misses raise it, and the end of a stroke judges what is left.
 * The last tests cover settings, cloning and errors.
 */
#include "components/drawing_component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "entities/component_registry.h"
#include "framework/math_helper.h"
#include "framework/render_target2d.h"
#include "util/diagnostics.h"

namespace {

using drawing_testing::Color;
using drawing_testing::DrawingFixture;
using drawing_testing::Frame;
using drawing_testing::Vector2;
using iPelmar::Entities::Components::DrawingComponent;
using iPelmar::Entities::Components::PixelCoords;

// Drops order and duplicates, so a caller that cares about repeated offsets has to compare the
// sizes as well.
std::set<std::pair<int, int>> AsSet(const std::vector<PixelCoords>& v) {
    std::set<std::pair<int, int>> s;
    for (const auto& p : v) s.emplace(p.X, p.Y);
    return s;
}

// --- brush shape and lines ---------------------------------------------------------------

TEST(DrawingBrushTest, DiscOfEachSize) {
    // Entry [1][1] is the step (0, 0) and holds the whole disc. The disc is not symmetric: for
    // size 3 the offsets (-1, 0) and (0, -1) belong to it, while (1, 0) and (0, 1) do not.
    EXPECT_EQ(DrawingComponent::BuildBrushOffsets(3)[1][1], (std::vector<PixelCoords>{{-1, 0}, {0, -1}, {0, 0}}));
    EXPECT_EQ(DrawingComponent::BuildBrushOffsets(2)[1][1], (std::vector<PixelCoords>{{0, 0}}));
    EXPECT_TRUE(DrawingComponent::BuildBrushOffsets(1)[1][1].empty());
    EXPECT_TRUE(DrawingComponent::BuildBrushOffsets(0)[1][1].empty());
    EXPECT_TRUE(DrawingComponent::BuildBrushOffsets(-4)[1][1].empty());
    // The smallest int cannot be negated or squared without overflow, so it has to be turned away
    // like the other sizes below 2, with an empty disc and no error.
    EXPECT_TRUE(DrawingComponent::BuildBrushOffsets(std::numeric_limits<int>::min())[1][1].empty());
    EXPECT_THROW(DrawingComponent::BuildBrushOffsets(DrawingComponent::MaxBrushSize + 1), std::out_of_range);

    const auto disc = DrawingComponent::BuildBrushOffsets(10)[1][1];
    // Radius 5 takes the whole-number points with x * x + y * y below 25, and there are 69 of
    // them.
    EXPECT_EQ(disc.size(), 69u);
    for (const auto& p : disc) {
        EXPECT_GE(std::min(p.X, p.Y), -5);
        EXPECT_LE(std::max(p.X, p.Y), 4);
        EXPECT_LT(p.X * p.X + p.Y * p.Y, 25);
    }
    // X is the outer loop: the first offsets share the leftmost column.
    EXPECT_EQ(disc.front(), PixelCoords(-4, -2));
    EXPECT_EQ(disc.back(), PixelCoords(4, 2));
    const auto set = AsSet(disc);
    EXPECT_FALSE(set.count({-5, 0}));  // 25 is not below 25
    EXPECT_FALSE(set.count({4, 3}));
    EXPECT_TRUE(set.count({3, 3}));
    EXPECT_TRUE(set.count({-4, 0}));
}

TEST(DrawingBrushTest, EdgeListIsTheMovedDiscMinusTheDisc) {
    for (int size : {10, 7, 3, 2, 1}) {
        // The other eight entries hold the pixels that the brush newly covers when it moves by one
        // step, so a stroke need not stamp the full disc at each point.
        const auto table = DrawingComponent::BuildBrushOffsets(size);
        const auto disc = AsSet(table[1][1]);
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (dx == 0 && dy == 0) continue;
                SCOPED_TRACE("size " + std::to_string(size) + " step (" + std::to_string(dx) + ", " + std::to_string(dy) + ")");
                std::set<std::pair<int, int>> expected;
                // For size 3 and the step (1, 0) the moved disc is (0, 0), (1, -1), (1, 0). Since
                // (0, 0) was covered before, the edge is (1, -1), (1, 0).
                for (const auto& [x, y] : disc)
                    if (!disc.count({x + dx, y + dy})) expected.emplace(x + dx, y + dy);
                // Steps run from -1 to 1 and are shifted by one to serve as indices.
                const auto& edge = table[static_cast<std::size_t>(dx + 1)][static_cast<std::size_t>(dy + 1)];
                EXPECT_EQ(AsSet(edge), expected);
                // The set comparison above hides repeats. An offset listed twice would make the
                // stroke handle the same pixel twice in one step.
                EXPECT_EQ(edge.size(), expected.size()) << "duplicates";
            }
        }
    }
}

TEST(DrawingLineTest, BresenhamInEveryOctant) {
    // The shallow first-octant line, by hand.
    EXPECT_EQ(DrawingComponent::LinePoints({0, 0}, {5, 2}),
              (std::vector<PixelCoords>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}));
    EXPECT_EQ(DrawingComponent::LinePoints({3, 3}, {3, 3}), (std::vector<PixelCoords>{{3, 3}}));

    // One end lies in each of the eight octants, followed by the four axis directions and two
    // diagonals.
    const PixelCoords ends[] = {{7, 3}, {3, 7}, {-3, 7}, {-7, 3}, {-7, -3}, {-3, -7}, {3, -7}, {7, -3},
                                {6, 0}, {0, 6}, {-6, 0}, {0, -6}, {5, 5}, {-5, -5}};
    const PixelCoords a{10, 20};
    for (const PixelCoords& d : ends) {
        const PixelCoords b{a.X + d.X, a.Y + d.Y};
        SCOPED_TRACE("to (" + std::to_string(d.X) + ", " + std::to_string(d.Y) + ")");
        const auto points = DrawingComponent::LinePoints(a, b);
        // The line advances one pixel per point along its longer axis and includes both ends, so
        // (7, 3) gives 8 points.
        ASSERT_EQ(points.size(), static_cast<std::size_t>(std::max(std::abs(d.X), std::abs(d.Y)) + 1));
        EXPECT_EQ(points.front(), a);
        EXPECT_EQ(points.back(), b);
        const double major = std::max(std::abs(d.X), std::abs(d.Y));
        for (std::size_t k = 0; k < points.size(); ++k) {
            if (k > 0) {
                const int sx = points[k].X - points[k - 1].X, sy = points[k].Y - points[k - 1].Y;
                // A step of at most one pixel on each axis, and not (0, 0), is what lets
                // consecutive points select an edge list from the brush table.
                EXPECT_LE(std::abs(sx), 1);
                EXPECT_LE(std::abs(sy), 1);
                EXPECT_TRUE(sx != 0 || sy != 0);
                // Always towards the end, never back.
                EXPECT_GE(sx * d.X, 0);
                EXPECT_GE(sy * d.Y, 0);
            }
            // Within half a pixel of the true line along the minor axis.
            const double cross = static_cast<double>(points[k].X - a.X) * d.Y - static_cast<double>(points[k].Y - a.Y) * d.X;
            // Dividing the cross product by the longer side gives the gap along the shorter axis.
            // For the line to (5, 2), the point (2, 1) gives |2 * 2 - 1 * 5| / 5 = 0.2. The small
            // tolerance absorbs rounding when the gap is exactly one half.
            EXPECT_LE(std::abs(cross) / major, 0.5 + 1e-9);
        }
    }
}

TEST(DrawingLineTest, NextPowerOfTwo) {
    // The result is never below 2 in these cases, not even for 1, zero or a negative number. An
    // exact power stays as it is: 32 gives 32, while 33 gives 64.
    const std::pair<int, int> cases[] = {{-5, 2}, {0, 2}, {1, 2}, {2, 2}, {3, 4}, {32, 32}, {33, 64}, {1000, 1024}};
    for (auto [n, expected] : cases) EXPECT_EQ(DrawingComponent::NextPowerOfTwo(n), expected) << n;
}

// --- the component in a scene -----------------------------------------------------------

const Color kRed(255, 0, 0, 255);
const Color kHalfBlue(0, 0, 128, 128);  // premultiplied: one stamp and two stamps differ

// Writes the brush, picture and mask sheets that the component loads. A test that needs another
// mask calls SetMask before Make, because Make starts the scene and the content is loaded then.
class DrawingTest : public DrawingFixture {
protected:
    void SetUp() override {
        // The base fixture is set up before any sheet is written through it.
        DrawingFixture::SetUp();
        // A hard-edged white disc filling its 16 x 16 page.
        WriteSheet("Drawing", "brush", 16, 16,
                   [](int x, int y) {
                       // Half a pixel is added to measure from pixel centres. The corner pixel is
                       // 7.5 from the middle on both axes, and 112.5 is not below 64, so it stays
                       // clear.
                       const double dx = x + 0.5 - 8, dy = y + 0.5 - 8;
                       return dx * dx + dy * dy < 64 ? Color::White() : Color::Transparent();
                   },
                   {{"brush", 0, 0, 16, 16}});
        // Regions: "strip" 5 x 2 and "block" 20 x 12, both opaque; "half" stores 4 x 2 (two
        // opaque columns, two clear) shown at 8 x 2; "empty" has no opaque pixel.
        WriteSheet("Paint", "picture", 32, 32,
                   [](int x, int y) {
                       // The second part fills columns 20 and 21, the opaque half of the "half"
                       // frame. The corner at (24, 24) stays clear for "empty".
                       const bool opaque = (x < 20 && y < 12) || (x >= 20 && x < 22 && y < 2);
                       return opaque ? Color(0, 255, 0, 255) : Color::Transparent();
                   },
                   {{"strip", 0, 0, 5, 2}, {"block", 0, 0, 20, 12}, {"half", 20, 0, 4, 2, 8, 2}, {"empty", 24, 24, 4, 4}});
        SetMask([](int, int) { return true; });
    }

    // The paintable area: a 32 x 32 frame (or narrower) whose pixels are paintable where asked.
    void SetMask(const std::function<bool(int, int)>& paintable, int width = 32) {
        // Writing the sheet again replaces the one from SetUp, so the last call before Make
        // counts.
        WriteSheet("Paint", "mask", width, 32, [&](int x, int y) { return paintable(x, y) ? Color::White() : Color::Transparent(); },
                   {{"paintableArea", 0, 0, width, 32}});
    }

    // Builds the entity, loads the component from XML as a document would give it, adds the flags
    // and starts the scene. It does not call Clear, so no region is selected yet when it returns.
    std::shared_ptr<DrawingComponent> Make(int brushSize, Color colour, const std::string& extra = "") {
        MakeEntity("easel", 32, 32);
        auto drawing = std::make_shared<DrawingComponent>();
        pugi::xml_document doc;
        // The colour is written alpha first, the order in which brushColor is read. The two sheet
        // paths use different slashes on purpose of the later checks, which expect forward slashes
        // and no extension for both.
        const std::string text = "<component name=\"Drawing\"><brushColor>" + std::to_string(colour.A) + " " +
                                 std::to_string(colour.R) + " " + std::to_string(colour.G) + " " + std::to_string(colour.B) +
                                 "</brushColor><brushSize>" + std::to_string(brushSize) +
                                 "</brushSize><maskSheet>Paint\\mask.xml</maskSheet><picture>Paint/picture.xml</picture>"
                                 "<doneFlag>painted</doneFlag><retryFlag>again</retryFlag>" + extra + "</component>";
        EXPECT_TRUE(doc.load_string(text.c_str()));
        drawing->Load(doc.first_child());
        entity_->AddComponent(drawing);
        // The flag names must match doneFlag and retryFlag in the XML, and the flags must exist
        // before Start for the component to find them.
        done_ = AddFlag("painted");
        retry_ = AddFlag("again");
        Start();
        return drawing;
    }

    Color CanvasAt(const DrawingComponent& d, int x, int y) { return PixelOf(*d.Canvas(), x, y); }
    int CanvasPaintedCount(const DrawingComponent& d) {
        const auto& c = *d.Canvas();
        // Counts the pixels with any alpha at all, so a faint edge of a stamp counts as painted.
        return static_cast<int>(std::count_if(c.Pixels(), c.Pixels() + c.Width() * c.Height(), [](Color p) { return p.A != 0; }));
    }

    // Both are null until Make fills them, so tests that build their own component must not use
    // them.
    std::shared_ptr<iPelmar::Triggers::TriggerFlag> done_, retry_;
};

TEST_F(DrawingTest, LoadsBrushMaskAndCanvas) {
    auto d = Make(10, kRed);
    EXPECT_TRUE(d->ContentLoaded());
    EXPECT_EQ(d->BrushBounds(), framework::Rectangle(0, 0, 16, 16));
    EXPECT_EQ(d->MaskBounds(), framework::Rectangle(0, 0, 32, 32));
    // The canvas has the width of the mask, not that of the selected region, which does not exist
    // yet.
    EXPECT_EQ(d->Canvas()->Width(), 32);
    EXPECT_EQ(d->MaskSheetPath(), "Paint/mask");
    EXPECT_EQ(d->PictureSheetPath(), "Paint/picture");
    EXPECT_EQ(d->DoneFlag(), done_);
    EXPECT_EQ(d->RetryFlag(), retry_);
    EXPECT_EQ(d->BrushOffsets()[1][1].size(), 69u);
}

TEST_F(DrawingTest, NothingHappensBeforeTheFirstClear) {
    auto d = Make(4, kRed);
    Press(2, 1);
    Hold(2, 1);
    Hold(10, 10);
    Lift();
    // The region name stays empty until Clear is called, and with no region the stroke is neither
    // drawn nor judged: both flags stay false after Lift.
    EXPECT_FALSE(d->RegionName());
    EXPECT_EQ(CanvasPaintedCount(*d), 0);
    EXPECT_FALSE(done_->Value());
    EXPECT_FALSE(retry_->Value());
    transformation_->SetPosition(0, 0);
    const auto& image = DrawScene();
    // The picture is opaque at this point, so black shows that it is not drawn before a region has
    // been chosen.
    EXPECT_EQ(PixelOf(image, 2, 1), Color::Black());
}

TEST_F(DrawingTest, ClearSelectsTheRegionAndScoresItsOpaquePixels) {
    auto d = Make(2, kRed);
    d->Clear("half");
    ASSERT_EQ(d->RegionState().size(), 16u);
    EXPECT_EQ(d->RegionWidth(), 8);
    // The stored 4 x 2 frame stretched to 8 x 2 by nearest neighbour.
    const std::vector<std::uint8_t> expected{1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0};
    EXPECT_EQ(d->RegionState(), expected);
    EXPECT_EQ(d->InitialRegionState(), expected);
    // Eight opaque pixels count two points each, the amount that a hit takes off by default. The
    // score starts at the total that a full painting would remove.
    EXPECT_EQ(d->InitialScore(), 16);
    EXPECT_EQ(d->Score(), 16);
}

TEST_F(DrawingTest, PaintingStartsOnTheHeldUpdateNotOnTheFirstContact) {
    auto d = Make(2, kRed);
    d->Clear("strip");
    // The press alone must leave score, stroke and canvas unchanged.
    Press(0, 0);
    EXPECT_EQ(d->Score(), d->InitialScore());
    EXPECT_FALSE(d->StrokeActive());
    EXPECT_EQ(CanvasPaintedCount(*d), 0);
    Hold(3, 1);  // the first held point is stamped alone, no line from the press
    EXPECT_TRUE(d->StrokeActive());
    EXPECT_EQ(d->Score(), d->InitialScore() - 2);
    EXPECT_EQ(d->RegionState()[0], 1);
    // The state is stored row by row with the region's width, so (3, 1) is at 3 + 1 * 5 = 8.
    EXPECT_EQ(d->RegionState()[3 + 5], 2);
    EXPECT_EQ(d->LastPoint(), PixelCoords(3, 1));
}

TEST_F(DrawingTest, FortyPercentPaintedAsksForARetryOneMorePixelIsDone) {
    auto d = Make(2, kRed);  // one pixel per stamp
    d->Clear("strip");       // 10 region pixels, initial score 20
    Press(0, 0);
    Hold(0, 0);
    // The line from (0, 0) to (3, 0) adds three pixels to the first one. Four hits take 8 off 20,
    // and 12 / 20 equals the threshold of 0.6, which is not enough because the share left has to
    // be below it.
    Hold(3, 0);  // four pixels: score 12, ratio 0.6, not below the threshold
    Lift();
    EXPECT_EQ(d->Score(), 12);
    EXPECT_TRUE(retry_->Value());
    EXPECT_FALSE(done_->Value());
    EXPECT_FALSE(d->LastPoint());

    int doneEvents = 0, retryEvents = 0;
    // Subscribed after the first stroke, so the counts cover the second stroke alone.
    d->RegionDone().Subscribe([&] { ++doneEvents; });
    d->RegionNotDone().Subscribe([&] { ++retryEvents; });
    Press(4, 0);
    // The score carries on between strokes without a Clear. The fifth pixel brings it to 10, and
    // 10 / 20 = 0.5 is below 0.6, so this stroke ends as done.
    Hold(4, 0);
    Lift();
    EXPECT_EQ(d->Score(), 10);
    EXPECT_TRUE(done_->Value());
    EXPECT_EQ(doneEvents, 1);
    EXPECT_EQ(retryEvents, 0);
}

TEST_F(DrawingTest, AStrokeThatNeverLeavesItsFirstPixelIsScoredAndDrawnOnce) {
    auto d = Make(4, kHalfBlue);
    d->Clear("block");
    // The disc around (8, 6) lies wholly within the 20 x 12 region, so its size times two is the
    // exact cost of one stamp.
    const auto disc = d->BrushOffsets()[1][1].size();
    Press(8, 6);
    // Fractions are cut off, so (8.7, 6.2) is the pixel (8, 6). The first Hold stamps the disc and
    // the three after it must add nothing.
    for (int i = 0; i < 4; ++i) Hold(8.7f, 6.2f);  // the same pixel each time
    EXPECT_EQ(d->Score(), d->InitialScore() - 2 * static_cast<std::int64_t>(disc));
    EXPECT_EQ(CanvasAt(*d, 8, 6), kHalfBlue);
    Lift();
    EXPECT_FALSE(d->StrokeActive());
}

TEST_F(DrawingTest, AStraightBrushColourIsPremultipliedOnTheCanvas) {
    auto d = Make(4, Color(255, 0, 0, 128));  // half-transparent red as a document gives it
    d->Clear("block");
    Press(8, 6);
    Hold(8, 6);
    EXPECT_EQ(CanvasAt(*d, 8, 6), Color(128, 0, 0, 128));
}

TEST_F(DrawingTest, StampsLandOnTheCanvasPixelsOfTheirPicturePixels) {
    auto d = Make(10, kRed);
    d->Clear("block");
    Press(16, 16);
    // Row 16 lies below the 12 rows of the region but inside the mask. The stamp is drawn all the
    // same, because the mask decides about drawing and the region about scoring.
    Hold(16, 16);
    Lift();
    // Around the centre the stamp is the brush colour; beyond its radius nothing is drawn.
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            if (dx * dx + dy * dy <= 9) {
                // The check stops at radius 3, well inside the brush radius of 5, so the rim of
                // the scaled brush texture is left open.
                EXPECT_EQ(CanvasAt(*d, 16 + dx, 16 + dy), kRed) << dx << "," << dy;
            }
    // These points are 7 or more pixels from the centre, clearly beyond the radius of 5.
    for (auto [x, y] : {std::pair{16, 9}, {16, 23}, {9, 16}, {23, 16}, {10, 10}}) EXPECT_EQ(CanvasAt(*d, x, y).A, 0) << x << "," << y;

    // Drawn over the picture, the canvas pixel covers the same picture pixel.
    transformation_->SetPosition(0, 0);
    const auto& image = DrawScene();
    EXPECT_EQ(PixelOf(image, 16, 16), kRed);
    EXPECT_EQ(PixelOf(image, 2, 2), Color(0, 255, 0, 255));   // picture, unpainted
    EXPECT_EQ(PixelOf(image, 2, 20), Color::Black());         // below the region
}

TEST_F(DrawingTest, ATouchOutsideTheMaskIsScoredButNotDrawn) {
    // Has to come before Make, which loads the mask.
    SetMask([](int x, int) { return x < 10; });
    auto d = Make(4, kRed);
    d->Clear("block");
    const auto disc = static_cast<std::int64_t>(d->BrushOffsets()[1][1].size());
    Press(15, 5);
    Hold(15, 5);  // in the region, outside the mask
    Lift();
    // The pixel (15, 5) belongs to the region but not to the mask, which ends at x = 9. The region
    // loses its two points per pixel while the canvas stays empty.
    EXPECT_EQ(d->Score(), d->InitialScore() - 2 * disc);
    EXPECT_EQ(CanvasPaintedCount(*d), 0);

    Press(25, 20);
    Hold(25, 20);  // outside both: every brush pixel is a miss
    Lift();
    // Each brush pixel outside the region adds one point, so a miss gives back half of what a hit
    // takes.
    EXPECT_EQ(d->Score(), d->InitialScore() - 2 * disc + disc);
    EXPECT_EQ(CanvasPaintedCount(*d), 0);

    Press(5, 5);
    Hold(5, 5);
    Lift();
    // Shows that the canvas stayed empty above because of the mask and not because drawing had
    // failed.
    EXPECT_EQ(CanvasAt(*d, 5, 5), kRed);
}

TEST_F(DrawingTest, PixelsBeyondTheRightOrLeftEdgeMissInsteadOfWrappingToTheNextRow) {
    // With a mask as wide as the region, both edges fall together, so a wrapped index would show
    // up in the state as well as on the canvas.
    SetMask([](int, int) { return true; }, 5);  // as wide as the strip
    auto d = Make(2, kRed);
    d->Clear("strip");
    Press(5, 0);
    Hold(5, 0);  // flat index 5 would be (0, 1)
    Lift();
    // The brush of size 2 covers one pixel, so a touch beside the region costs exactly one miss.
    // Checking the flat index alone would accept it: 5 + 0 * 5 = 5 is a valid index.
    EXPECT_EQ(d->Score(), d->InitialScore() + 1);
    EXPECT_EQ(d->RegionState()[5], 1);
    EXPECT_EQ(CanvasPaintedCount(*d), 0);

    Press(-1, 1);
    // The same on the left side: -1 + 1 * 5 = 4 would also pass a check on the index alone, so x
    // has to be checked by itself.
    Hold(-1, 1);  // flat index 4 would be (4, 0)
    Lift();
    EXPECT_EQ(d->Score(), d->InitialScore() + 2);
    EXPECT_EQ(d->RegionState()[4], 1);
    EXPECT_EQ(CanvasPaintedCount(*d), 0);
}

TEST_F(DrawingTest, ALongMoveScoresEveryPixelTheBrushCrossesOnce) {
    auto d = Make(3, kRed);  // disc (-1, 0), (0, -1), (0, 0)
    // The first stamp covers three pixels and each of the ten steps to the right adds two, (1, -1)
    // and (1, 0) from the new centre's predecessor. That makes 3 + 10 * 2 = 23.
    d->Clear("block");
    Press(2, 5);
    Hold(2, 5);
    Hold(12, 5);  // a horizontal line of eleven centres
    // Covered: rows 4 and 5 from x = 1 (row 5 only) to 12.
    std::set<std::pair<int, int>> covered;
    for (int x = 1; x <= 12; ++x) covered.emplace(x, 5);
    // Row 4 starts one pixel later than row 5, because the offset (0, -1) has no partner at (-1,
    // -1). With 12 and 11 pixels the score goes from 480 to 480 - 46 = 434.
    for (int x = 2; x <= 12; ++x) covered.emplace(x, 4);
    EXPECT_EQ(d->Score(), d->InitialScore() - 2 * static_cast<std::int64_t>(covered.size()));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(d->RegionState()[static_cast<std::size_t>(x + y * 20)], covered.count({x, y}) ? 2 : 1) << x << "," << y;
    EXPECT_EQ(CanvasAt(*d, 7, 5), kRed);
}

TEST_F(DrawingTest, AMoveInAnyDirectionCoversTheDiscAtEveryLinePointOnce) {
    // An asymmetric disc shows an edge list taken for the wrong direction.
    auto d = Make(5, kRed);
    // The expected area is built from the full disc, while a moving stroke uses the edge lists.
    // The two must give the same set of pixels.
    const auto disc = d->BrushOffsets()[1][1];
    const PixelCoords start{9, 6};
    const PixelCoords ends[] = {{15, 6}, {3, 6}, {9, 10}, {9, 2}, {13, 10}, {5, 2},
                                {14, 3}, {4, 9},  {16, 8}, {3, 4}, {11, 10}, {7, 2}};
    for (const PixelCoords& end : ends) {
        SCOPED_TRACE("to (" + std::to_string(end.X) + ", " + std::to_string(end.Y) + ")");
        // Resets score, state and canvas for each direction. The Lift at the end of the loop also
        // drops the last point, so the next stroke does not draw a line from the previous end.
        d->Clear("block");
        Press(static_cast<float>(start.X), static_cast<float>(start.Y));
        Hold(static_cast<float>(start.X), static_cast<float>(start.Y));
        Hold(static_cast<float>(end.X), static_cast<float>(end.Y));
        std::set<std::pair<int, int>> covered;
        for (const PixelCoords& p : DrawingComponent::LinePoints(start, end))
            for (const PixelCoords& o : disc) covered.emplace(p.X + o.X, p.Y + o.Y);
        // Every covered pixel lies in the 20 x 12 region: no misses, two points each.
        EXPECT_EQ(d->Score(), d->InitialScore() - 2 * static_cast<std::int64_t>(covered.size()));
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(d->RegionState()[static_cast<std::size_t>(x + y * 20)], covered.count({x, y}) ? 2 : 1)
                    << x << "," << y;
        // The centres must be drawn in full colour; the pixels at the rim are checked through the
        // state alone.
        for (const PixelCoords& p : DrawingComponent::LinePoints(start, end)) EXPECT_EQ(CanvasAt(*d, p.X, p.Y), kRed);
        Lift();
    }
}

TEST_F(DrawingTest, ATurnedAndScaledPictureIsPaintedWhereTheFingerTouchesIt) {
    auto d = Make(10, kRed);
    d->Clear("block");
    // Local p shows at R(2 (p - (16, 16))) + (32, 32), R a quarter turn clockwise.
    transformation_->SetPosition(32, 32);
    // Rotation and scale turn about the origin, the middle of the 32 x 32 picture, so that point
    // stays at the position (32, 32).
    transformation_->SetOrigin({16, 16});
    transformation_->SetScale(2);
    transformation_->SetRotation(framework::MathHelper::Pi / 2);
    // Screen pixel (53, 21) is local (10.5, 5.5): the picture pixel (10, 5).
    const Vector2 screen(53, 21);
    // Press and Hold take offsets from (kLeft, kTop), so the screen point is converted into such
    // an offset first.
    const Vector2 offset = screen - Vector2(DrawingFixture::kLeft, DrawingFixture::kTop);
    Press(offset.X, offset.Y);
    Hold(offset.X, offset.Y);
    Lift();
    EXPECT_FALSE(d->LastPoint());
    EXPECT_EQ(d->RegionState()[10 + 5 * 20], 2);
    // The pixel (18, 5) is 8 away from the touched one, outside the brush radius of 5. It would be
    // painted if scale or rotation were left out of the mapping in a way that widened the stamp.
    EXPECT_EQ(d->RegionState()[18 + 5 * 20], 1);
    EXPECT_EQ(CanvasAt(*d, 10, 5), kRed);

    const auto& image = DrawScene();
    EXPECT_EQ(PixelOf(image, 53, 21), kRed);                 // the stamp's centre, where it was touched
    EXPECT_EQ(PixelOf(image, 53, 37), Color(0, 255, 0, 255));  // local (18, 5): picture, unpainted
    // Mapped back, this point is local (10.5, 27), below the 12 rows of the region.
    EXPECT_EQ(PixelOf(image, 10, 21), Color::Black());        // beyond the turned region
}

TEST_F(DrawingTest, ClearAgainResetsAndRegionsOfOtherSizesRebuildTheState) {
    auto d = Make(4, kRed);
    d->Clear("block");
    // The region has 20 * 12 = 240 opaque pixels at two points each.
    EXPECT_EQ(d->InitialScore(), 480);
    Press(5, 5);
    Hold(5, 5);
    Hold(9, 9);
    // Makes sure that there is something to reset; otherwise the checks after the second Clear
    // would pass without proving anything.
    ASSERT_NE(d->Score(), d->InitialScore());
    ASSERT_GT(CanvasPaintedCount(*d), 0);

    d->Clear("block");
    EXPECT_EQ(d->Score(), 480);
    EXPECT_EQ(d->RegionState(), d->InitialRegionState());
    EXPECT_EQ(CanvasPaintedCount(*d), 0);
    EXPECT_FALSE(d->StrokeActive());
    // A Clear during a stroke keeps the last point: the stroke goes on from it.
    EXPECT_EQ(d->LastPoint(), PixelCoords(9, 9));

    d->Clear("strip");
    // The state must take the new region's size; with the old 240 entries and width 20, the
    // indices of the 5 x 2 strip would be wrong.
    EXPECT_EQ(d->RegionState().size(), 10u);
    EXPECT_EQ(d->RegionWidth(), 5);
    EXPECT_EQ(d->RegionHeight(), 2);
    EXPECT_EQ(d->InitialScore(), 20);
    EXPECT_EQ(*d->RegionName(), "strip");
}

TEST_F(DrawingTest, ARegionWithoutOpaquePixelsIsReportedAndNeverPainted) {
    auto d = Make(4, kRed);
    std::vector<std::string> lines;
    auto old = iPelmar::Diagnostics::SetSink([&](std::string_view l) { lines.emplace_back(l); });
    d->Clear("empty");
    // The old sink is put back before the first assertion. A failing ASSERT leaves the test at
    // once, and the sink would then still refer to the local list.
    iPelmar::Diagnostics::SetSink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("easel"), std::string::npos);
    EXPECT_NE(lines[0].find("'empty'"), std::string::npos);
    EXPECT_EQ(d->InitialScore(), 0);
    Press(1, 1);
    Hold(1, 1);
    Lift();
    // An initial score of 0 gives no share to compare with the threshold, so the stroke has to end
    // as a retry and not as done.
    EXPECT_TRUE(retry_->Value());
    EXPECT_FALSE(done_->Value());
}

TEST_F(DrawingTest, AnUnknownRegionIsAnErrorNamingEntityAndRegion) {
    auto d = Make(4, kRed);
    try {
        d->Clear("nowhere");
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("easel"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("'nowhere'"), std::string::npos) << e.what();
    }
    // A Clear that fails leaves no region selected.
    EXPECT_FALSE(d->RegionName());
}

TEST_F(DrawingTest, AZeroScaleSkipsPaintingAndTheStrokeStillEnds) {
    auto d = Make(4, kRed);
    d->Clear("block");
    Press(5, 5);
    Hold(5, 5);
    const auto score = d->Score();
    // A scale of 0 has no inverse, so the finger cannot be mapped to a picture pixel. The update
    // is skipped, and the last point stays at the last valid place.
    transformation_->SetScale(0);
    Hold(9, 9);
    EXPECT_EQ(d->Score(), score);
    EXPECT_EQ(d->LastPoint(), PixelCoords(5, 5));
    Lift();
    EXPECT_FALSE(d->StrokeActive());
    // One stamp leaves far more than the threshold, so the end is a retry. The judgement needs no
    // position, which is why it still works at scale 0.
    EXPECT_TRUE(retry_->Value());
}

TEST_F(DrawingTest, AnInactiveSceneFreezesTheStroke) {
    auto d = Make(4, kRed);
    d->Clear("block");
    Press(5, 5);
    Hold(5, 5);
    scene_.SetActive(false);
    // The lift happens while the scene is inactive, so the component does not notice it yet.
    Lift();
    EXPECT_TRUE(d->StrokeActive());
    EXPECT_FALSE(retry_->Value());
    scene_.SetActive(true);
    // The first active frame without a touch ends the stroke and judges it.
    Step({});
    EXPECT_FALSE(d->StrokeActive());
    EXPECT_TRUE(retry_->Value());
}

// --- settings ---------------------------------------------------------------------------

pugi::xml_node Parse(pugi::xml_document& doc, const std::string& inner) {
    // The returned node is a handle into doc, so the caller must keep doc alive while it uses the
    // node.
    const std::string text = "<component name=\"Drawing\">" + inner + "</component>";
    EXPECT_TRUE(doc.load_string(text.c_str())) << text;
    return doc.first_child();
}

TEST(DrawingSettingsTest, MalformedSettingsAreErrorsNamingTheElement) {
    // Holds the required settings alone. A bad optional value is appended to it, so that this
    // value is the sole fault of its case.
    const std::string good = "<brushColor>255 1 2 3</brushColor><brushSize>8</brushSize><picture>p.xml</picture>";
    const std::pair<std::string, std::string> cases[] = {
        {"<brushSize>8</brushSize><picture>p.xml</picture>", "brushColor"},
        {"<brushColor>255 1 2</brushColor><brushSize>8</brushSize><picture>p.xml</picture>", "brushColor"},
        {"<brushColor>255  1 2 3</brushColor><brushSize>8</brushSize><picture>p.xml</picture>", "brushColor"},
        {"<brushColor>255 1 256 3</brushColor><brushSize>8</brushSize><picture>p.xml</picture>", "brushColor"},
        {"<brushColor>255 1 2 3</brushColor><picture>p.xml</picture>", "brushSize"},
        {"<brushColor>255 1 2 3</brushColor><brushSize>eight</brushSize><picture>p.xml</picture>", "brushSize"},
        {"<brushColor>255 1 2 3</brushColor><brushSize>8</brushSize>", "picture"},
        {good + "<hitScore>-2.5</hitScore>", "hitScore"},
        {good + "<missScore>x</missScore>", "missScore"},
        {good + "<leftoverPercent>99999999999</leftoverPercent>", "leftoverPercent"},
    };
    for (const auto& [inner, element] : cases) {
        pugi::xml_document doc;
        DrawingComponent d;
        try {
            // Numbers are read strictly: two blanks in a row, the channel 256, a fraction and a
            // value beyond the range of a 32-bit int are all errors.
            d.Load(Parse(doc, inner));
            ADD_FAILURE() << "no error for " << inner;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(element), std::string::npos) << e.what();
        }
    }
}

TEST(DrawingSettingsTest, DefaultsStoredPathsAndTheWrittenElement) {
    pugi::xml_document doc;
    DrawingComponent d;
    d.Load(Parse(doc, "<brushColor>200 10 20 30 99</brushColor><brushSize>12</brushSize><picture>Paint\\pics\\flower.xml</picture>"));
    // The document gives alpha first, so 200 is the alpha, and the fifth number is ignored.
    EXPECT_EQ(d.BrushColor(), Color(10, 20, 30, 200));
    EXPECT_EQ(d.PictureSheetPath(), "Paint/pics/flower");
    // An absent maskSheet is not an error at this stage; it is stored as "/".
    EXPECT_EQ(d.MaskSheetPath(), "/");
    EXPECT_EQ(d.HitScore(), -2);
    EXPECT_EQ(d.MissScore(), 1);
    // With no leftoverPercent given, the threshold is 60 percent.
    EXPECT_DOUBLE_EQ(d.LeftoverThreshold(), 0.6);
    EXPECT_TRUE(d.DoneFlagName().empty());

    pugi::xml_document doc2;
    DrawingComponent e;
    e.Load(Parse(doc2, "<brushColor>255 1 2 3</brushColor><brushSize>8</brushSize><maskSheet>mask.png</maskSheet>"
                       "<picture>p.xml</picture><doneFlag>d</doneFlag><retryFlag>r</retryFlag><hitScore>-5</hitScore>"
                       "<missScore>3</missScore><leftoverPercent>29</leftoverPercent>"));
    // Any extension is dropped, not just .xml, and a name without a folder gets a leading slash.
    EXPECT_EQ(e.MaskSheetPath(), "/mask");
    pugi::xml_document out;
    pugi::xml_node written = e.ToXml(out);
    std::vector<std::pair<std::string, std::string>> children;
    // Collected in document order, because the comparison below also fixes the order in which the
    // elements are written.
    for (pugi::xml_node c : written.children()) children.emplace_back(c.name(), c.text().get());
    const std::vector<std::pair<std::string, std::string>> expected{
        {"brushColor", "255 1 2 3"}, {"brushSize", "8"}, {"maskSheet", "/mask"}, {"doneFlag", "d"}, {"retryFlag", "r"},
        {"picture", "/p"}, {"hitScore", "-5"}, {"missScore", "3"}, {"leftoverPercent", "29"}};
    // The percentage must come back as 29. Going through 0.29 * 100 gives slightly less than 29 in
    // double arithmetic, and cutting off the fraction would write 28.
    EXPECT_EQ(children, expected);
    EXPECT_STREQ(written.attribute("name").value(), "Drawing");

    auto copy = std::dynamic_pointer_cast<DrawingComponent>(e.Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->BrushSize(), 8);
    EXPECT_EQ(copy->BrushColor(), e.BrushColor());
    // A clone keeps brush size and colour but not the sheet path, and its hit score is back at the
    // default of -2 instead of -5. Whoever clones the component has to set these again.
    EXPECT_TRUE(copy->PictureSheetPath().empty());
    EXPECT_EQ(copy->HitScore(), -2);
}

TEST(DrawingSettingsTest, BothComponentsJoinTheRegistry) {
    EXPECT_TRUE(std::dynamic_pointer_cast<DrawingComponent>(iPelmar::Entities::ComponentRegistry::Create("Drawing")));
    EXPECT_TRUE(iPelmar::Entities::ComponentRegistry::IsRegistered("LineDrawing"));
    DrawingComponent d;
    EXPECT_EQ(d.Name(), "Drawing");
    EXPECT_EQ(d.Order(), 3);
    EXPECT_EQ(d.DrawPriority(), 2);
    EXPECT_EQ(d.RequiredComponents(), (std::vector<std::string>{"Transformation", "Interactive"}));
}

TEST_F(DrawingTest, InitializeNamesTheEntityAndTheMissingTouchComponent) {
    entity_ = std::make_shared<iPelmar::Entities::DrawableEntity>("bare", 0, 1);
    entity_->AddComponent(std::make_shared<iPelmar::Entities::Components::TransformationComponent>());
    auto d = std::make_shared<DrawingComponent>();
    entity_->AddComponent(d);
    try {
        // Called directly on the component of an entity that has a Transformation but no
        // Interactive, so the error comes from Initialize itself.
        d->Initialize(scene_);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("bare"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Interactive"), std::string::npos) << e.what();
    }
}

TEST_F(DrawingTest, MissingContentIsAnErrorNamingTheEntity) {
    MakeEntity("easel", 32, 32);
    auto d = std::make_shared<DrawingComponent>();
    d->SetBrushSize(4);
    // The mask path names a sheet that SetUp has written, so the picture is the one sheet that
    // cannot be found.
    d->SetPictureSheetPath("Paint/nothing");
    d->SetMaskSheetPath("Paint/mask");
    entity_->AddComponent(d);
    scene_.AddEntity(entity_);
    try {
        // Setting the path raised no error; the sheets are opened when the entities are
        // initialized.
        scene_.InitializeEntities();
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("easel"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Paint/nothing"), std::string::npos) << e.what();
    }
}

TEST_F(DrawingTest, AMissingMaskSheetIsNamedAtLoading) {
    MakeEntity("easel", 32, 32);
    auto d = std::make_shared<DrawingComponent>();
    pugi::xml_document doc;
    // Load accepts settings without a maskSheet, so the error has to come later, from
    // InitializeEntities, and it must name the setting because there is no useful path to show.
    d->Load(Parse(doc, "<brushColor>255 1 2 3</brushColor><brushSize>8</brushSize><picture>Paint/picture.xml</picture>"));
    entity_->AddComponent(d);
    scene_.AddEntity(entity_);
    try {
        scene_.InitializeEntities();
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("maskSheet"), std::string::npos) << e.what();
    }
}

}  // namespace
