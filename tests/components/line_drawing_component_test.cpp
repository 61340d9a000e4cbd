/*
 * Exercises line drawing from the bottom up: the signed angle helper, line equality, reading of
 * figure documents, then the component on a board in a fake scene. A component test builds the
 * board with Make, selects a figure, plays a press, hold and lift, and reads the outcome from the
 * drawn and remaining lines, two trigger flags and a completion count. Drawing tests render the
 * scene and sample single pixels. The figure document is read when the scene starts, so a test
 * that wants other figures must write them before calling Make.
 */
#include "components/line_drawing_component.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "framework/math_helper.h"
#include "graphics/figure_document.h"
#include "util/geometry.h"
#include "util/xml_document.h"

namespace {

using drawing_testing::Color;
using drawing_testing::DrawingFixture;
using framework::Vector2;
using iPelmar::Entities::Components::LineDrawingComponent;
using iPelmar::Graphics::Figure;
using iPelmar::Graphics::FigureDocument;
using iPelmar::Graphics::FigureLine;
using iPelmar::Graphics::FigurePoint;

// --- angle, lines and figure documents ----------------------------------------------------

TEST(GeometryTest, AngleBetweenIsSignedFromTheFirstToTheSecond) {
    // The sign tells the direction of the turn: (1,0) to (0,1) is +pi/2 and the swapped pair is
    // -pi/2. Opposite vectors give +pi rather than -pi, length plays no part, and a zero vector
    // yields 0 instead of a NaN.
    const float pi = framework::MathHelper::Pi;
    const struct {
        Vector2 a, b;
        float expected;
    } cases[] = {
        {{1, 0}, {0, 1}, pi / 2},   {{1, 0}, {0, -1}, -pi / 2}, {{0, 1}, {1, 0}, -pi / 2},
        {{1, 0}, {3, 3}, pi / 4},   {{1, 0}, {-2, 0}, pi},      {{2, 2}, {4, 4}, 0},
        {{1, 0}, {0, 0}, 0},        {{0, -1}, {-1, 0}, -pi / 2},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(iPelmar::Geometry::AngleBetween(c.a, c.b), c.expected, 1e-6f)
            << "(" << c.a.X << "," << c.a.Y << ") to (" << c.b.X << "," << c.b.Y << ")";
}

TEST(FigureLineTest, EqualByPointIdsInEitherOrder) {
    const FigureLine a{{1, 0, 0}, {2, 5, 5}};
    const FigureLine reversed{{2, 9, 9}, {1, 7, 7}};  // other coordinates, same ids
    EXPECT_EQ(a, reversed);
    // Equal lines must hash alike, or a hashed container would miss a line that was drawn
    // backwards.
    EXPECT_EQ(std::hash<FigureLine>{}(a), std::hash<FigureLine>{}(reversed));
    EXPECT_NE(a, (FigureLine{{1, 0, 0}, {3, 5, 5}}));
    // Points, unlike lines, compare their coordinates too: the same id with Y 0 and Y 1 makes two
    // different points.
    EXPECT_NE((FigurePoint{1, 0, 0}), (FigurePoint{1, 0, 1}));
}

// Parses from memory; "figures.xml" is only the name given for messages, which the malformed cases
// look for.
std::vector<Figure> ReadText(const std::string& text) {
    return FigureDocument::Read(iPelmar::XmlDocument::Parse(text, "figures.xml"));
}

TEST(FigureDocumentTest, ReadsFiguresPointsAndLinesInDocumentOrder) {
    // Packs the reader's tolerances into one document: free element names, a comment, a number
    // padded with spaces, a repeated point id, a line from a point to itself and a figure with
    // nothing in it.
    const auto figures = ReadText(R"(<picture version="2">
  <!-- any element names -->
  <figure ID="7"><points><p ID="1" X="10" Y="20"/><p ID="2" X=" 30 " Y="-4"/><p ID="1" X="99" Y="99"/></points>
    <lines><l pt1="1" pt2="2"/><l pt1="2" pt2="2"/></lines></figure>
  <star ID="3"><points/><lines/></star>
</picture>)");
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0].Id(), 7);
    // The repeated id 1 stays in the list, so there are three points; only the lookup made for a
    // line has to choose between them.
    ASSERT_EQ(figures[0].Points().size(), 3u);
    EXPECT_EQ(figures[0].Points()[1], (FigurePoint{2, 30, -4}));
    // The line from point 2 to itself is kept, not filtered out.
    ASSERT_EQ(figures[0].Lines().size(), 2u);
    // The first point of an id wins.
    EXPECT_EQ(figures[0].Lines()[0].P1, (FigurePoint{1, 10, 20}));
    EXPECT_EQ(figures[0].Lines()[0].P2, (FigurePoint{2, 30, -4}));
    EXPECT_EQ(figures[1].Id(), 3);
    EXPECT_TRUE(figures[1].Lines().empty());
}

TEST(FigureDocumentTest, MalformedDocumentsAreErrorsNamingWhatIsWrong) {
    // A valid point for the cases with a broken line, so that reading gets past the points and
    // fails at the line.
    const std::string point = R"(<p ID="1" X="1" Y="1"/>)";
    // Each document has a single fault, paired with the text its message must contain. Coordinates
    // are whole numbers, so Y="1.5" fails, and a line that names an undeclared point is reported
    // by that id, as in "point 9".
    const std::pair<std::string, std::string> cases[] = {
        {"<figures><f ID=\"1\"><points/><lines/></f></figures>", "'picture'"},
        {"<picture><f ID=\"1\"><lines/></f></picture>", "'points'"},
        {"<picture><f ID=\"1\"><points/></f></picture>", "'lines'"},
        {"<picture><f><points/><lines/></f></picture>", "'ID'"},
        {"<picture><f ID=\"one\"><points/><lines/></f></picture>", "'ID'"},
        {"<picture><f ID=\"1\"><points><p ID=\"1\" Y=\"1\"/></points><lines/></f></picture>", "'X'"},
        {"<picture><f ID=\"1\"><points><p ID=\"1\" X=\"1\" Y=\"1.5\"/></points><lines/></f></picture>", "'Y'"},
        {"<picture><f ID=\"1\"><points><p X=\"1\" Y=\"1\"/></points><lines/></f></picture>", "'ID'"},
        {"<picture><f ID=\"1\"><points>" + point + "</points><lines><l pt1=\"1\"/></lines></f></picture>", "'pt2'"},
        {"<picture><f ID=\"1\"><points>" + point + "</points><lines><l pt1=\"1\" pt2=\"9\"/></lines></f></picture>",
         "point 9"},
        {"<picture><f ID=\"1\"><points>" + point + "</points><lines><l pt1=\"x\" pt2=\"1\"/></lines></f></picture>",
         "'pt1'"},
    };
    for (const auto& [text, fault] : cases) {
        try {
            ReadText(text);
            // ADD_FAILURE records the miss and goes on, so one accepted document does not hide the
            // results of the remaining cases.
            ADD_FAILURE() << "no error for " << text;
        } catch (const std::exception& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(fault), std::string::npos) << message;
            EXPECT_NE(message.find("figures.xml"), std::string::npos) << message;
        }
    }
}

// --- the component in a scene -----------------------------------------------------------

const Color kRed(255, 0, 0, 255);

// Prepares the sheet and figures on disk, and holds the two flags and the count of raised
// completions that the tests read after an attempt.
class LineDrawingTest : public DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        // A one-pixel bar, a 6 x 6 guide dot and a 2 x 2 point marker, all white.
        WriteSheet("Lines", "lines", 16, 8, [](int, int) { return Color::White(); },
                   {{"lineSprite", 0, 0, 1, 1}, {"guideDot", 2, 0, 6, 6}, {"pointMarkerDot", 10, 0, 2, 2}});
        // Figure 1: a path 1-2-3. Figure 2: points 4 and 5 whose squares overlap, each joined
        // to 6. Figure 3: no lines.
        folder_.WriteFile("Graphics/Lines/figures.xml", R"(<picture>
  <figure ID="1"><points><p ID="1" X="10" Y="30"/><p ID="2" X="50" Y="30"/><p ID="3" X="50" Y="55"/></points>
    <lines><l pt1="1" pt2="2"/><l pt1="2" pt2="3"/></lines></figure>
  <figure ID="2"><points><p ID="4" X="100" Y="100"/><p ID="5" X="110" Y="100"/><p ID="6" X="300" Y="100"/></points>
    <lines><l pt1="4" pt2="6"/><l pt1="5" pt2="6"/></lines></figure>
  <figure ID="3"><points><p ID="7" X="10" Y="10"/><p ID="8" X="40" Y="10"/></points><lines/></figure>
  <figure ID="4"><points><p ID="9" X="100" Y="100"/></points><lines/></figure>
</picture>)");
    }

    // The default size of 10 keeps neighbouring points apart: the point at X 10 takes X 5 to 14
    // and the one at X 50 takes 45 to 54. Pass 75 to make the squares of points 4 and 5 overlap.
    std::shared_ptr<LineDrawingComponent> Make(int hitBoxSize = 10) {
        MakeEntity("board", 400, 300);
        auto c = std::make_shared<LineDrawingComponent>();
        pugi::xml_document doc;
        // The colour is written alpha first, so 255 255 0 0 is opaque red. One path has a
        // backslash and the other a forward slash, and both must lead to the files written in
        // SetUp.
        const std::string text =
            "<component name=\"LineDrawing\"><brushColor>255 255 0 0</brushColor>"
            "<figureDefinitions>Lines\\figures.xml</figureDefinitions><textures>Lines/lines.xml</textures>"
            "<doneFlag>complete</doneFlag><retryFlag>again</retryFlag><hitBoxSize>" +
            std::to_string(hitBoxSize) + "</hitBoxSize></component>";
        EXPECT_TRUE(doc.load_string(text.c_str()));
        c->Load(doc.first_child());
        entity_->AddComponent(c);
        done_ = AddFlag("complete");
        retry_ = AddFlag("again");
        Start();
        // Counts the event apart from the flag, so a test can tell one completion from a repeated
        // one even after it has cleared the flag.
        c->FigureCompleted().Subscribe([this] { ++completions_; });
        return c;
    }

    // Presses at from, holds at to, lifts the finger.
    void Attempt(Vector2 from, Vector2 to) {
        Press(from.X, from.Y);
        Hold(to.X, to.Y);
        Lift();
    }
    // Clears both flags, so that the next expectation sees only what the next attempt set.
    void ResetFlags() {
        done_->SetValue(false);
        retry_->SetValue(false);
    }

    std::shared_ptr<iPelmar::Triggers::TriggerFlag> done_, retry_;
    int completions_ = 0;
};

TEST_F(LineDrawingTest, LinesInEitherDirectionARepeatIsARetryCompletionIsRaisedOnce) {
    auto c = Make();
    EXPECT_EQ(c->Figures().size(), 4u);
    c->SelectFigure(1);
    ASSERT_EQ(c->RemainingLines().size(), 2u);

    // An accepted attempt moves a line from the remaining list to the drawn list. The match
    // ignores direction, but the drawn entry keeps the direction of the finger.
    Attempt({50, 30}, {10, 30});  // 2 to 1: the line 1-2, drawn backwards
    ASSERT_EQ(c->DrawnLines().size(), 1u);
    EXPECT_EQ(c->DrawnLines()[0].P1.Id, 2);  // in the order of the attempt
    EXPECT_EQ(c->DrawnLines()[0].P2.Id, 1);
    EXPECT_FALSE(retry_->Value());
    EXPECT_FALSE(c->SegmentActive());

    Attempt({10, 30}, {50, 30});  // 1-2 again
    EXPECT_TRUE(retry_->Value());
    EXPECT_EQ(c->DrawnLines().size(), 1u);
    ResetFlags();

    // Takes the last remaining line; emptying that list is what sets the done flag and raises the
    // event.
    Attempt({50, 55}, {50, 30});  // 3 to 2 completes the figure
    EXPECT_TRUE(done_->Value());
    EXPECT_FALSE(retry_->Value());
    EXPECT_EQ(completions_, 1);
    EXPECT_TRUE(c->RemainingLines().empty());

    done_->SetValue(false);
    Attempt({10, 30}, {50, 30});  // a complete figure draws nothing more
    EXPECT_TRUE(retry_->Value());
    EXPECT_FALSE(done_->Value());
    EXPECT_EQ(completions_, 1);

    c->SelectFigure(1);  // starts over
    EXPECT_TRUE(c->DrawnLines().empty());
    EXPECT_EQ(c->RemainingLines().size(), 2u);
}

TEST_F(LineDrawingTest, FailedAttempts) {
    auto c = Make();
    c->SelectFigure(1);

    // X 30 lies between the squares of points 1 and 2, which end at 14 and start at 45, so the
    // attempt has a start but no end point.
    Attempt({10, 30}, {30, 30});  // let go between points
    EXPECT_TRUE(retry_->Value());
    ResetFlags();

    // (11, 31) is still inside the square of point 1, so start and end are the same point and make
    // no line.
    Attempt({10, 30}, {11, 31});  // back on the start point
    EXPECT_TRUE(retry_->Value());
    ResetFlags();

    Attempt({10, 30}, {50, 55});  // 1-3 is not a line of the figure
    EXPECT_TRUE(retry_->Value());
    ResetFlags();

    // Without a start point there is no attempt to judge, so even a finger lifted on point 2
    // leaves the retry flag alone.
    Attempt({30, 30}, {50, 30});  // a press on no point starts nothing
    EXPECT_FALSE(retry_->Value());
    EXPECT_FALSE(done_->Value());
    EXPECT_FALSE(c->SegmentActive());
    EXPECT_TRUE(c->DrawnLines().empty());

    // The remaining list of this figure is empty from the outset; that alone must not count as
    // completion, which takes an accepted line.
    c->SelectFigure(3);  // no lines: never done
    Attempt({10, 10}, {40, 10});
    EXPECT_TRUE(retry_->Value());
    EXPECT_FALSE(done_->Value());
}

TEST_F(LineDrawingTest, TheEndIsWhereTheTouchWasLastHeldNotWhereItWasLifted) {
    auto c = Make();
    c->SelectFigure(1);
    Press(10, 30);
    Hold(50, 30);
    // Sends the release by hand so that it can carry a position of its own, far from point 2. Were
    // that position used, the attempt would end on no point and ask for a retry.
    Step({{touchId_, framework::TouchLocationState::Released, {200, 200}}});
    ++touchId_;
    EXPECT_EQ(c->DrawnLines().size(), 1u);
    EXPECT_FALSE(retry_->Value());
}

TEST_F(LineDrawingTest, HitSquareEdges) {
    auto c = Make(75);
    // With no figure there are no points to search, and the answer is empty rather than an error.
    EXPECT_FALSE(c->FindPointAt({100, 100}, 75));  // no figure selected
    c->SelectFigure(4);
    // The point at (100, 100): left and top are 62.5 truncated to 62; right and bottom, 137,
    // are outside; the position is truncated first.
    const struct {
        Vector2 at;
        bool hit;
    } cases[] = {
        {{62, 62}, true},    {{136.9f, 136.9f}, true}, {{62, 136}, true},   {{100, 100}, true},
        {{61.9f, 100}, false}, {{137, 100}, false},    {{100, 61.5f}, false}, {{100, 137}, false},
    };
    // Traced: 136.9 truncates to 136, which is below 137, and hits; 61.9 truncates to 61, which is
    // below 62, and misses.
    for (const auto& k : cases) {
        auto p = c->FindPointAt(k.at, 75);
        EXPECT_EQ(p.has_value(), k.hit) << k.at.X << ", " << k.at.Y;
        if (p) {
            EXPECT_EQ(p->Id, 9);
        }
    }
    // A square of size 0 has its right edge on its left one, so not even its own centre lies
    // inside.
    EXPECT_FALSE(c->FindPointAt({100, 100}, 0));
}

TEST_F(LineDrawingTest, TheFirstOfOverlappingPointsWinsAtBothEnds) {
    auto c = Make(75);
    c->SelectFigure(2);
    // Point 4 covers X 62 to 136 and point 5 covers 72 to 146. The finger at 106 is nearer to
    // point 5, yet 4 wins: document order decides, not distance.
    Press(106, 100);  // inside both squares
    EXPECT_TRUE(c->SegmentActive());
    EXPECT_EQ(c->SegmentStart().Id, 4);
    Hold(300, 100);
    Lift();
    ASSERT_EQ(c->DrawnLines().size(), 1u);
    EXPECT_EQ(c->DrawnLines()[0], (FigureLine{{4, 0, 0}, {6, 0, 0}}));

    Attempt({300, 100}, {106, 100});  // ends on 4 again, so 6-4 is a repeat, not 6-5
    EXPECT_TRUE(retry_->Value());
    EXPECT_EQ(c->RemainingLines().size(), 1u);
}

TEST_F(LineDrawingTest, SelectingAFigureKeepsTheAttemptInProgress) {
    auto c = Make();
    c->SelectFigure(3);
    // This is where point 2 of figure 1 lies, so the press shows that only the selected figure is
    // searched.
    Press(50, 30);  // no point of figure 3 here: nothing starts
    EXPECT_FALSE(c->SegmentActive());
    Lift();
    Press(10, 10);  // point 7 of figure 3
    ASSERT_TRUE(c->SegmentActive());
    // Selecting swaps the points and lines but not the start point already taken. The end is then
    // looked up in figure 1, where (50, 30) is point 2.
    c->SelectFigure(1);
    EXPECT_TRUE(c->SegmentActive());
    Hold(50, 30);
    Lift();
    EXPECT_TRUE(retry_->Value());  // 7-2 is no line of figure 1
    EXPECT_TRUE(c->DrawnLines().empty());
}

TEST_F(LineDrawingTest, AZeroScaleStartsNoAttemptAndKeepsThePointer) {
    auto c = Make();
    c->SelectFigure(1);
    Press(10, 30);
    Hold(50, 30);
    const Vector2 pointer = c->PointerPosition();
    // A zero scale cannot be inverted, so a touch has no local position on the board and the
    // pointer stays at its last good place, (50, 30).
    transformation_->SetScale(0);
    Hold(60, 40);
    EXPECT_EQ(c->PointerPosition(), pointer);
    Lift();
    EXPECT_EQ(c->DrawnLines().size(), 1u);  // ended where the touch was last placed

    // The press falls on point 2, but with the scale still 0 it cannot be mapped to it.
    Press(50, 30);
    EXPECT_FALSE(c->SegmentActive());
}

TEST_F(LineDrawingTest, AnUnknownFigureIsAnErrorNamingEntityAndFigure) {
    auto c = Make();
    try {
        c->SelectFigure(42);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("board"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("42"), std::string::npos) << e.what();
    }
    // The failed call leaves no half-selected figure behind.
    EXPECT_EQ(c->CurrentFigure(), nullptr);
}

TEST_F(LineDrawingTest, DrawsNothingWithoutAFigureThenLinesAndPoints) {
    auto c = Make();
    transformation_->SetPosition(0, 0);
    // Point 1 of figure 1 would show its marker here if a figure were drawn before one is
    // selected.
    EXPECT_EQ(PixelOf(DrawScene(), 10, 30), Color::Black());

    c->SelectFigure(1);
    // The touch helpers expect the board at (100, 100). For drawing it goes back to (0, 0), so
    // that image pixels equal the board's local coordinates.
    transformation_->SetPosition(100, 100);
    Attempt({10, 30}, {50, 30});
    transformation_->SetPosition(0, 0);
    const auto& image = DrawScene();
    EXPECT_EQ(PixelOf(image, 30, 30), kRed);    // on the bar
    EXPECT_EQ(PixelOf(image, 30, 29), kRed);    // five pixels thick
    EXPECT_EQ(PixelOf(image, 30, 36), Color::Black());
    EXPECT_EQ(PixelOf(image, 55, 30), Color::Black());  // past its end
    EXPECT_EQ(PixelOf(image, 50, 55), Color::White());  // a point's marker
    EXPECT_EQ(PixelOf(image, 50, 45), Color::Black());  // 2-3 not drawn
}

TEST_F(LineDrawingTest, ATurnedAndScaledPictureDrawsItsLinesBetweenThePointsAsShown) {
    // Replaces the document from SetUp; this has to come before Make, which starts the scene and
    // so reads it.
    folder_.WriteFile("Graphics/Lines/figures.xml", R"(<picture>
  <figure ID="1"><points><p ID="1" X="5" Y="5"/><p ID="2" X="5" Y="20"/></points><lines><l pt1="1" pt2="2"/></lines></figure>
</picture>)");
    auto c = Make();
    c->SelectFigure(1);
    // Local p shows at R(2 p) + (50, 0), R a quarter turn clockwise: point 1 at (40, 10),
    // point 2 at (10, 10).
    transformation_->SetPosition(50, 0);
    // Traced for point 2: (5, 20) doubled is (10, 40), a clockwise quarter turn makes that (-40,
    // 10), and adding (50, 0) gives (10, 10).
    transformation_->SetScale(2);
    transformation_->SetRotation(framework::MathHelper::Pi / 2);
    // Press and Hold count from (kLeft, kTop); taking that off lets the attempt be given in screen
    // coordinates.
    const Vector2 toScreen(-DrawingFixture::kLeft, -DrawingFixture::kTop);
    Attempt(Vector2(40, 10) + toScreen, Vector2(10, 10) + toScreen);
    ASSERT_EQ(c->DrawnLines().size(), 1u);

    // A bar from (40, 10) to (10, 10), 5 x 2 thick.
    const auto& image = DrawScene();
    // The thickness of 5 is scaled to 10 about row 10, so rows 6 and 14 are on the bar while 3 and
    // 17 are clear of it.
    for (auto [x, y] : {std::pair{25, 10}, {25, 6}, {25, 14}, {15, 10}, {36, 10}}) EXPECT_EQ(PixelOf(image, x, y), kRed) << x << "," << y;
    // (40, 25) would be covered if the bar left point 1 straight down, as it does in the unturned
    // figure.
    for (auto [x, y] : {std::pair{25, 3}, {25, 17}, {5, 10}, {45, 10}, {40, 25}})
        EXPECT_EQ(PixelOf(image, x, y), Color::Black()) << x << "," << y;
}

TEST_F(LineDrawingTest, TheGuideRunsFromTheStartToThePointer) {
    // Dots are 20 apart, counted in whole spacings from the start point: a pointer at 22 is 12
    // away and gives one dot, one at 50 is 40 away and gives three, at 10, 30 and 50.
    const struct {
        float pointer;                // local X of the finger, on the start point's row
        std::vector<int> dots;        // X of the dots expected
        std::vector<int> clear;       // X where no dot may be
    } cases[] = {
        {10, {10}, {30}},            // on the start point: one dot there
        {22, {10}, {22, 30}},        // closer than one spacing: one dot on the start point
        {50, {10, 30, 50}, {20}},    // two spacings: three dots
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.pointer);
        // Each case gets a new entity and scene, so the finger still held in the previous case
        // cannot carry over. The new scene must be handed the manager, content and batch again.
        entity_.reset();
        scene_ = iPelmar::Testing::FakeScene();
        scene_.SetScreenManager(manager_.get());
        scene_.SetContent(&folder_.Content());
        scene_.SetSpriteBatch(batch_.get());
        auto c = Make();
        c->SelectFigure(3);  // point 7 at (10, 10)
        // The finger stays down, because the guide belongs to an attempt in progress.
        Press(10, 10);
        Hold(k.pointer, 10);
        ASSERT_TRUE(c->SegmentActive());
        transformation_->SetPosition(0, 0);
        const auto& image = DrawScene();
        // A guide dot covers 3 pixels on each side of its centre; the marker only 1.
        for (int x : k.dots) EXPECT_EQ(PixelOf(image, x - 2, 10), kRed) << x;
        for (int x : k.clear) EXPECT_EQ(PixelOf(image, x, 10), Color::Black()) << x;
    }
}

TEST(LineDrawingSettingsTest, SettingsErrorsDefaultsAndTheWrittenElement) {
    // The caller supplies the document because the returned node is only a handle into it and
    // would dangle if the document ended with this lambda.
    auto parse = [](pugi::xml_document& doc, const std::string& inner) {
        const std::string text = "<component name=\"LineDrawing\">" + inner + "</component>";
        EXPECT_TRUE(doc.load_string(text.c_str()));
        return doc.first_child();
    };
    const std::string paths = "<figureDefinitions>f.xml</figureDefinitions><textures>t.xml</textures>";
    // Each entry omits or spoils one setting, and the message must name that element. A colour
    // needs four numbers, so "1 2 3" is refused.
    const std::pair<std::string, std::string> errors[] = {
        {paths, "brushColor"},
        {"<brushColor>1 2 3</brushColor>" + paths, "brushColor"},
        {"<brushColor>1 2 3 x</brushColor>" + paths, "brushColor"},
        {"<brushColor>255 0 0 0</brushColor><textures>t.xml</textures>", "figureDefinitions"},
        {"<brushColor>255 0 0 0</brushColor><figureDefinitions>f.xml</figureDefinitions>", "textures"},
        {"<brushColor>255 0 0 0</brushColor>" + paths + "<hitBoxSize>big</hitBoxSize>", "hitBoxSize"},
    };
    for (const auto& [inner, element] : errors) {
        pugi::xml_document doc;
        LineDrawingComponent c;
        try {
            c.Load(parse(doc, inner));
            ADD_FAILURE() << "no error for " << inner;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(element), std::string::npos) << e.what();
        }
    }

    // There are two defaults: 0 for a component that was never loaded, and 75 once Load finds no
    // hitBoxSize element.
    EXPECT_EQ(LineDrawingComponent().HitBoxSize(), 0);
    pugi::xml_document doc;
    LineDrawingComponent c;
    c.Load(parse(doc, "<brushColor>128 1 2 3</brushColor><figureDefinitions>Art\\dots.xml</figureDefinitions>"
                      "<textures>lines.xml</textures><retryFlag>r</retryFlag>"));
    EXPECT_EQ(c.HitBoxSize(), 75);
    // The text starts with alpha while the Color constructor ends with it, so 128 1 2 3 becomes
    // (1, 2, 3, 128).
    EXPECT_EQ(c.LineColor(), Color(1, 2, 3, 128));
    pugi::xml_document out;
    pugi::xml_node written = c.ToXml(out);
    std::vector<std::pair<std::string, std::string>> children;
    for (pugi::xml_node n : written.children()) children.emplace_back(n.name(), n.text().get());
    // Paths are written normalised: slashes turned forward, the extension dropped, and a leading
    // slash where there was no folder, so lines.xml becomes /lines. A flag that was not given is
    // still written, as an empty element.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"brushColor", "128 1 2 3"}, {"doneFlag", ""}, {"retryFlag", "r"}, {"figureDefinitions", "Art/dots"},
        {"textures", "/lines"}, {"hitBoxSize", "75"}};
    EXPECT_EQ(children, expected);

    // A clone keeps the colour but not the hit box size or the sheet path, so it cannot be taken
    // for a full copy of the settings.
    auto copy = std::dynamic_pointer_cast<LineDrawingComponent>(c.Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->LineColor(), c.LineColor());
    EXPECT_EQ(copy->HitBoxSize(), 0);
    EXPECT_TRUE(copy->TextureSheetPath().empty());
}

TEST_F(LineDrawingTest, CloneSharesTheFigures) {
    auto c = Make();
    auto copy = std::dynamic_pointer_cast<LineDrawingComponent>(c->Clone());
    ASSERT_TRUE(copy);
    // Comparing addresses proves that both components use one list, not two equal ones.
    EXPECT_EQ(&copy->Figures(), &c->Figures());
}

TEST_F(LineDrawingTest, ABadFigureDocumentIsAnErrorNamingEntityAndDocument) {
    // The figure lacks its lines element. Load only stores the paths, so the error comes up when
    // Make starts the scene, and its message must join the entity, the document and the reader's
    // own complaint.
    folder_.WriteFile("Graphics/Lines/figures.xml", "<picture><f ID=\"1\"><points/></f></picture>");
    try {
        Make();
        FAIL() << "no error";
    } catch (const std::exception& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("board"), std::string::npos) << message;
        EXPECT_NE(message.find("figures"), std::string::npos) << message;
        EXPECT_NE(message.find("'lines'"), std::string::npos) << message;
    }
}

}  // namespace
