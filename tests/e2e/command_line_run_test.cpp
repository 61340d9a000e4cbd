// The command line as a person meets it: help, the line of a run without a display, refused
// arguments and scripts, a window that plays the script and takes the screenshots, and the
// sample script that plays the demo.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "program_run.h"

namespace e2e {
namespace {

using framework::Color;

std::size_t Lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

std::string ShippedDemoScript() {
    std::ifstream in(std::string(IPELMAR_SOURCE_DIR) + "/content/demo-input.txt");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The run options every test passes, with the app's own folders.
std::vector<std::string> Folders(const SampleApp& app) {
    return {"--app", app.AppFolder().string(), "--documents", app.DocumentsFolder().string()};
}

// No display at all: neither a desktop nor a driver asked for by name.
const std::vector<std::string> kNoDisplay = {"-u DISPLAY", "-u WAYLAND_DISPLAY", "-u SDL_VIDEODRIVER"};

TEST(CommandLineRun, HelpPrintsTheUsageAndSucceeds) {
    SampleApp app;
    for (const char* help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        const RunResult run = app.RunArgs({help});
        EXPECT_EQ(run.ExitStatus, 0);
        EXPECT_EQ(run.Out.rfind("usage: ipelmar", 0), 0u) << run.Out;
        EXPECT_NE(run.Out.find("design units"), std::string::npos);
        EXPECT_EQ(run.Err, "");
    }
}

TEST(CommandLineRun, WithoutADisplayOneLineSaysItRunsHeadlessAndForHowLong) {
    SampleApp app;
    auto args = Folders(app);
    args.insert(args.end(), {"--frames", "30"});
    const RunResult run = app.RunArgs(args, kNoDisplay);
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(Lines(run.Err), 1u) << run.Err;
    EXPECT_NE(run.Err.find("headless for 30 frames"), std::string::npos) << run.Err;

    // Asked for, a headless run needs no word.
    EXPECT_EQ(app.Run(30).Err, "");
}

TEST(CommandLineRun, AScreenshotPastTheRunAndAScriptOutOfOrderAreRefused) {
    SampleApp app;
    const RunResult late = app.Run(30, "", {"--screenshot", "30:" + app.Screenshot("late").string()});
    EXPECT_EQ(late.ExitStatus, 2);
    EXPECT_NE(late.Err.find("30:"), std::string::npos) << late.Err;

    // The headless default of 600 frames counts as the run's length too.
    auto args = Folders(app);
    args.insert(args.end(), {"--screenshot", "600:" + app.Screenshot("late").string()});
    EXPECT_EQ(app.RunArgs(args, kNoDisplay).ExitStatus, 2);

    const RunResult script = app.Run(30, "5 1 pressed 10 10\n3 1 released 10 10\n");
    EXPECT_EQ(script.ExitStatus, 1);
    EXPECT_EQ(Lines(script.Err), 1u) << script.Err;
    EXPECT_NE(script.Err.find("touches.txt, line 2"), std::string::npos) << script.Err;
}

TEST(CommandLineRun, AWindowPlaysTheScriptTakesTheScreenshotsAndKeepsTheSoundLibrariesQuiet) {
    // A window once ignored --input and --screenshot; a missing sound device printed the
    // audio library's own lines besides the program's one.
    SampleApp app;
    const std::string shot = app.Screenshot("window").string();
    auto args = Folders(app);
    args.insert(args.end(), {"--frames", "160", "--screenshot", "150:" + shot, "--input",
                             app.WriteScript("tap.txt", "60 1 pressed 834 384\n63 1 released 834 384\n").string()});
    const RunResult run = app.RunArgs(args, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=alsa"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(Lines(run.Out), 1u) << run.Out;
    EXPECT_NE(run.Out.find("playing without sound"), std::string::npos) << run.Out;
    // The tap on the menu's demo button led to the demo: its basket is on the screenshot.
    EXPECT_EQ(ReadPicture(shot).At(470, 660), Color(150, 90, 40));
}

// The centre of the pixels of one colour within a square around (512, 384).
struct Centre {
    double X = 0, Y = 0;
    int Count = 0;
};
Centre CentreOfColour(const Picture& picture, Color colour) {
    Centre c;
    for (int y = 234; y < 534; ++y)
        for (int x = 362; x < 662; ++x)
            if (picture.At(x, y) == colour) {
                c.X += x;
                c.Y += y;
                ++c.Count;
            }
    if (c.Count > 0) {
        c.X /= c.Count;
        c.Y /= c.Count;
    }
    return c;
}

// Which way the bird looks: its eye lies on the side of its body it faces.
bool BirdFacesRight(const Picture& picture) {
    const Color body(240, 140, 30), eye(20, 20, 20);
    double bodyX = 0, eyeX = 0;
    int bodies = 0, eyes = 0;
    for (int y = 20; y < 160; ++y)
        for (int x = 0; x < 600; ++x) {
            const Color c = picture.At(x, y);
            if (c == body) bodyX += x, ++bodies;
            if (c == eye) eyeX += x, ++eyes;
        }
    EXPECT_GT(bodies, 0);
    EXPECT_GT(eyes, 0);
    return bodies > 0 && eyes > 0 && eyeX / eyes > bodyX / bodies;
}

TEST(CommandLineRun, TheShippedScriptPlaysTheDemoFromTheMenu) {
    SampleApp app;
    std::vector<std::string> shots;
    for (int frame : {330, 345, 360, 419, 600})
        for (const std::string& arg : {std::string("--screenshot"),
                                       std::to_string(frame) + ":" + app.Screenshot(std::to_string(frame)).string()})
            shots.push_back(arg);
    const RunResult run = app.Run(620, ShippedDemoScript(), shots);
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(app.SavedValue("completedTasks"), "3\n");

    // The star grows about the middle of the screen: it once drifted from below right of it.
    const Color starYellow(255, 200, 0);
    int lastCount = 0;
    for (const char* frame : {"345", "360", "419"}) {
        SCOPED_TRACE(frame);
        const Centre star = CentreOfColour(ReadPicture(app.Screenshot(frame)), starYellow);
        EXPECT_GT(star.Count, lastCount) << "the star grows";
        lastCount = star.Count;
        EXPECT_NEAR(star.X, 512, 3);
        EXPECT_NEAR(star.Y, 384, 6);  // a star's pixels weigh towards its upper points
    }

    // The bird flies out to the right first and home to the left later, facing the way it flies.
    EXPECT_TRUE(BirdFacesRight(ReadPicture(app.Screenshot("330"))));
    EXPECT_FALSE(BirdFacesRight(ReadPicture(app.Screenshot("600"))));
}

}  // namespace
}  // namespace e2e
