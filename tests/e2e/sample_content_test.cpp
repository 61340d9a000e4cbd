// Plays the sample content through the ipelmar program, headless, with scripted touches, and
// checks what a player would see and what the program keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "program_run.h"

namespace e2e {
namespace {

using framework::Color;

::testing::AssertionResult PixelIs(const Picture& picture, int x, int y, Color expected) {
    const Color c = picture.At(x, y);
    if (c == expected) return ::testing::AssertionSuccess();
    // The casts to int matter for the message: a byte-sized channel streamed as it is would print
    // as a character, not as a number.
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(c.R) << " " << int(c.G)
                                         << " " << int(c.B) << " " << int(c.A) << ", expected " << int(expected.R)
                                         << " " << int(expected.G) << " " << int(expected.B) << " "
                                         << int(expected.A);
}

// Colours of the generated pictures and of the demo's brush and lines.
const Color BallRed(220, 40, 40);
const Color BrushRed(200, 30, 40);
const Color LineBlue(30, 60, 200);
const Color StarYellow(255, 200, 0);
const Color PanelWhite(240, 240, 255);
const Color SunYellow(255, 230, 90);
const Color BasketBrown(150, 90, 40);

// The game starts with its menu; these runs start with the demo instead.
void StartWithTheDemo(const SampleApp& app) {
    // Has to happen before app.Run, because the scene to begin with is chosen from config.xml when
    // the program starts.
    app.Replace("config.xml", "<defaultScene>mainMenu</defaultScene>", "<defaultScene>demo</defaultScene>");
}

// The three tasks of the demo, done one after the other from frame 90 on.
std::string PlayAllTasks() {
    // The frame number that Drag returns is carried on from stroke to stroke, which keeps the
    // tasks one after the other. Each stroke has a touch id of its own: 1 for the ball, 2 for the
    // brush, 3 to 5 for the lines.
    TouchScript script;
    // The ball (centre 168, 608) into the basket (centre 460, 656).
    int frame = script.Drag(90, 1, 168, 608, 460, 656, 30);
    // One zig-zag stroke over the apple of the paint picture at (420, 120).
    frame += 10;
    script.Touch(frame++, 2, "pressed", 444, 160);
    int x = 0, y = 0;
    for (int row = 0; row < 8; ++row) {
        // Eight rows, 18 pixels apart, run from y = 160 down to y = 286.
        y = 120 + 40 + row * 18;
        for (int side : {0, 1}) {
            // Even rows go left to right and odd rows right to left: row 0 visits x = 444 then
            // 588, row 1 visits 588 then 444. Each row therefore starts below the point where the
            // last one ended, and the stroke never jumps across the picture.
            x = 420 + ((row % 2 == 0) == (side == 0) ? 24 : 168);
            script.Touch(frame++, 2, "moved", x, y);
        }
    }
    // Repeats the last point, (444, 286), so the touch rests for a frame before it is lifted
    // there. This is why x and y are declared outside the loops.
    script.Touch(frame++, 2, "moved", x, y);
    script.Touch(frame++, 2, "released", x, y);
    // The triangle on the board at (720, 120): 1-2, 2-3, 3-1.
    const int px[] = {816, 884, 748};
    const int py[] = {148, 276, 276};
    frame += 10;
    for (int line = 0; line < 3; ++line) {
        const int a = line, b = (line + 1) % 3;
        frame = script.Drag(frame, 3 + line, px[a], py[a], px[b], py[b], 10) + 2;
    }
    return script.Text();
}

// Both runs use the same SampleApp, and so the same saved data; a fresh app for the second run
// would leave nothing to count on from.
TEST(SampleContent, PlayingTheDemoFinishesEveryTaskAndKeepsTheCounterAcrossRuns) {
    SampleApp app;
    StartWithTheDemo(app);
    const std::string touches = PlayAllTasks();
    // A screenshot is asked for as frame:path. Counted from 0, frame 519 is the last of a run of
    // 520, so the end picture shows the state after all the strokes.
    const RunResult first = app.Run(520, touches,
                                    {"--screenshot", "150:" + app.Screenshot("early").string(), "--screenshot",
                                     "519:" + app.Screenshot("end").string()});
    ASSERT_EQ(first.ExitStatus, 0) << first.Err;
    EXPECT_EQ(first.Err, "");
    EXPECT_EQ(app.SavedValue("completedTasks"), "3\n");

    const Picture early = ReadPicture(app.Screenshot("early"));
    const Picture end = ReadPicture(app.Screenshot("end"));
    EXPECT_TRUE(PixelIs(end, 470, 670, BallRed)) << "the ball sits centred on the basket";
    // This point is 18 left of and 22 below the ball's starting centre (168, 608), so it would be
    // red if the ball had stayed.
    EXPECT_FALSE(PixelIs(end, 150, 630, BallRed)) << "the ball left its start";
    EXPECT_TRUE(PixelIs(end, 516, 224, BrushRed)) << "the apple is coloured";
    // The probe is the midpoint of points 1 and 2: (816 + 884) / 2 = 850 and (148 + 276) / 2 =
    // 212. The next one is the midpoint of points 2 and 3, (816, 276).
    EXPECT_TRUE(PixelIs(end, 850, 212, LineBlue)) << "line 1-2 is drawn";
    EXPECT_TRUE(PixelIs(end, 816, 276, LineBlue)) << "line 2-3 is drawn";
    EXPECT_TRUE(PixelIs(end, 512, 384, StarYellow)) << "the reward shows once all three are done";
    EXPECT_FALSE(PixelIs(early, 512, 384, StarYellow)) << "no reward before the tasks are done";

    // The counter is read back at the start of the next run and grows from there.
    const RunResult second = app.Run(520, touches);
    ASSERT_EQ(second.ExitStatus, 0) << second.Err;
    EXPECT_EQ(app.SavedValue("completedTasks"), "6\n");
}

TEST(SampleContent, PopupOpensClosesAndReopensAndTheSecondSceneLeadsBack) {
    SampleApp app;
    StartWithTheDemo(app);
    TouchScript script;
    // A tap is a press and a release at the same spot three frames later; the tap at frame 90
    // lifts at frame 93.
    auto tap = [&](int frame, int id, int x, int y) {
        script.Touch(frame, id, "pressed", x, y).Touch(frame + 3, id, "released", x, y);
    };
    tap(90, 1, 832, 712);    // info
    tap(170, 2, 704, 272);   // close
    tap(210, 3, 832, 712);   // info again
    tap(260, 4, 704, 272);   // close
    tap(290, 5, 972, 712);   // to the meadow
    tap(410, 6, 72, 712);    // back to the demo
    std::vector<std::string> shots;
    // The shots fall between the taps: 160 after the opening at 90 and before the closing at 170,
    // 200 after that closing, 250 while the popup is open again, 400 in the meadow, 520 after the
    // way back. Moving a tap means moving its shot as well.
    for (int frame : {160, 200, 250, 400, 520})
        for (const std::string& arg : {std::string("--screenshot"),
                                       std::to_string(frame) + ":" + app.Screenshot(std::to_string(frame)).string()})
            shots.push_back(arg);
    const RunResult run = app.Run(521, script.Text(), shots);
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Err, "");

    EXPECT_TRUE(PixelIs(ReadPicture(app.Screenshot("160")), 300, 480, PanelWhite)) << "popup shown";
    EXPECT_FALSE(PixelIs(ReadPicture(app.Screenshot("200")), 300, 480, PanelWhite)) << "popup closed";
    EXPECT_TRUE(PixelIs(ReadPicture(app.Screenshot("250")), 300, 480, PanelWhite)) << "popup shown again";
    const Picture meadow = ReadPicture(app.Screenshot("400"));
    EXPECT_TRUE(PixelIs(meadow, 840, 120, SunYellow)) << "the meadow's sun";
    // The same point is probed in both scenes: it must not be basket brown here and must be so
    // again at frame 520, which shows that the scene really changed twice.
    EXPECT_FALSE(PixelIs(meadow, 470, 660, BasketBrown)) << "the demo is gone";
    EXPECT_TRUE(PixelIs(ReadPicture(app.Screenshot("520")), 470, 660, BasketBrown)) << "back in the demo";
}

TEST(SampleContent, KindsSceneRunsThreeHundredFramesWithoutADiagnosticLine) {
    SampleApp app;
    // copy_file throws if the target exists, so the sample content must not hold a kinds.xml of
    // its own.
    std::filesystem::copy_file(std::filesystem::path(IPELMAR_SOURCE_DIR) / "tests" / "data" / "kinds" / "kinds.xml",
                               app.AppFolder() / "Scenes" / "kinds.xml");
    app.Replace("config.xml", "<defaultScene>mainMenu</defaultScene>", "<defaultScene>kinds</defaultScene>");
    const RunResult run = app.Run(300);
    EXPECT_EQ(run.ExitStatus, 0);
    // Standard output is checked as well as the error stream, so a stray print from any kind in
    // the scene fails the test.
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "");
}

// One way to break the content, applied to an app that already starts with the demo, and what the
// program must say about it.
struct BadInput {
    const char* Name;
    std::function<void(const SampleApp&)> Spoil;
    std::vector<std::string> Named;  // texts the error line must hold
};

TEST(SampleContent, BadInputStopsWithOneErrorLineNamingTheFileAndTheFault) {
    const BadInput cases[] = {
        {"settings without a key",
         [](const SampleApp& app) { app.Replace("config.xml", "<scenesRoot>Scenes</scenesRoot>", ""); },
         {"config.xml", "scenesRoot"}},
        {"scene without a section",
         [](const SampleApp& app) {
             // The opening and the closing tag are renamed together so that the XML stays well
             // formed; the fault is then the absent section and not a parse error.
             app.Replace("Scenes/demo.xml", "<variables>", "<numbers>");
             app.Replace("Scenes/demo.xml", "</variables>", "</numbers>");
         },
         {"demo.xml", "variables"}},
        {"sheet naming a missing page",
         [](const SampleApp& app) {
             app.Replace("Scenes/Graphics/demoSheet.xml", "source=\"demoSheet.png\"", "source=\"lostPage.png\"");
         },
         {"lostPage.png"}},
        {"corrupt picture",
         [](const SampleApp& app) {
             // The text starts with the PNG signature, so a check of the first bytes alone would
             // not catch it; the fault lies in what follows.
             app.WriteText("Scenes/Graphics/background.png", "\x89PNG\r\n\x1a\nthis is not a picture");
         },
         {"background.png"}},
    };
    for (const BadInput& bad : cases) {
        SCOPED_TRACE(bad.Name);
        // Every case gets a new app, so the damage done by one does not reach the next.
        SampleApp app;
        StartWithTheDemo(app);
        bad.Spoil(app);
        const RunResult run = app.Run(60);
        EXPECT_EQ(run.ExitStatus, 1);
        // Exactly one newline means exactly one error line; the full text is shown when the count
        // differs.
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
        for (const std::string& text : bad.Named) EXPECT_NE(run.Err.find(text), std::string::npos) << run.Err;
    }
}

}  // namespace
}  // namespace e2e
