// Runs the built program as a person would: a fixture application folder, the command line, the
// exit status, standard error and the screenshot it writes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "framework/color.h"
#include "framework/png_image.h"

// POSIX leaves this declaration to the program; the headers need not supply it.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// -1 lies outside the 0 to 255 that WEXITSTATUS yields, so a crash or a failed start cannot pass
// for a status a test expects.
struct Outcome {
    int Status = -1;  // exit status, or -1 when the program did not exit normally
    std::string Error;  // standard error
};

// The program is pointed at the app subfolder, while screenshots and captured standard error go
// beside it, so a run's output does not mix with its input.
class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ipelmar-run-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_ / "app" / "Scenes");
        // A portrait-shaped back buffer of an unusual size, so the screenshot's size shows it
        // follows the settings: 400 pixels wide and 300 high in landscape.
        std::ofstream(dir_ / "app" / "config.xml")
            << "<settings><screenWidth>300</screenWidth><screenHeight>400</screenHeight>"
            << "<useNativeScreenResolution>false</useNativeScreenResolution>"
            << "<contentDirectory>Content</contentDirectory><scenesRoot>Scenes</scenesRoot>"
            << "<defaultScene>first</defaultScene><graphicsAssetsFolder>Graphics/</graphicsAssetsFolder>"
            << "<pillarBars>false</pillarBars><keepAspectRatioOnScreen>true</keepAspectRatioOnScreen>"
            << "<aspectRatioRef>1.3333</aspectRatioRef></settings>";
        std::ofstream(dir_ / "app" / "Scenes" / "first.xml")
            << R"(<scene name="first" comment="" width="1024" height="768"><properties/><entities/>)"
            << R"(<triggerSet/><variables/><states/></scene>)";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the program with the arguments and the environment less the variables named in drop.
    Outcome Run(const std::vector<std::string>& args, const std::vector<std::string>& drop = {}) {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            std::string entry = *e;
            bool dropped = false;
            // rfind from position 0 tests only the start of the entry, and the equals sign ends
            // the name: dropping DISPLAY removes DISPLAY=:0 but keeps WAYLAND_DISPLAY=wayland-0.
            for (const auto& name : drop) dropped = dropped || entry.rfind(name + "=", 0) == 0;
            if (!dropped) env.push_back(entry);
        }
        std::vector<std::string> argv{IPELMAR_EXECUTABLE};
        argv.insert(argv.end(), args.begin(), args.end());
        // posix_spawn wants arrays of mutable char pointers, each closed by a null. The pointers
        // lead into the strings of argv and env, so neither vector may change until the child has
        // started.
        std::vector<char*> argvp, envp;
        for (auto& a : argv) argvp.push_back(a.data());
        argvp.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        const std::string errorFile = (dir_ / "stderr.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // Standard error goes to a file rather than a pipe, so a chatty child cannot block while
        // nobody reads. O_TRUNC drops what an earlier Run in the same test left, which the error
        // checks would otherwise see.
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t child = 0;
        // posix_spawn reports failure through its return value and, unlike posix_spawnp, does not
        // search PATH, so the executable macro has to hold a path.
        int rc = posix_spawn(&child, argvp[0], &actions, nullptr, argvp.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        Outcome outcome;
        if (rc != 0) {
            ADD_FAILURE() << "cannot start " << argvp[0];
            return outcome;
        }
        int status = 0;
        // The child has to be gone before the file is read, or the text could be cut short. One
        // ended by a signal fails WIFEXITED and leaves Status at -1.
        waitpid(child, &status, 0);
        if (WIFEXITED(status)) outcome.Status = WEXITSTATUS(status);
        std::ifstream in(errorFile);
        std::ostringstream text;
        text << in.rdbuf();
        outcome.Error = text.str();
        return outcome;
    }

    std::string App() const { return (dir_ / "app").string(); }
    std::string Shot(const char* name) const { return (dir_ / name).string(); }

    // Every pixel opaque black, at the landscape size of the fixture's back buffer.
    static void ExpectBlackScreenshot(const std::string& path) {
        ASSERT_TRUE(fs::exists(path)) << path;
        auto image = framework::Png::ReadFile(path);
        EXPECT_EQ(image.Width, 400);
        EXPECT_EQ(image.Height, 300);
        std::size_t notBlack = 0;
        // Adds 1 for each differing pixel, so a bad picture of 400 x 300 = 120000 pixels gives one
        // failure instead of thousands.
        for (auto c : image.Pixels) notBlack += c != framework::Color(0, 0, 0, 255);
        EXPECT_EQ(notBlack, 0u) << path;
    }

    fs::path dir_;
};

TEST_F(ProgramRun, HeadlessRunExitsCleanlyWithBlackScreenshots) {
    // Frame 0 shows the loading screen alone; by frame 59 the empty scene has replaced it.
    auto outcome = Run({"--app", App(), "--headless", "--frames", "60", "--seed", "7", "--documents",
                        Shot("documents"), "--screenshot", "0:" + Shot("first.png"), "--screenshot",
                        "59:" + Shot("last.png")});
    EXPECT_EQ(outcome.Status, 0) << outcome.Error;
    ExpectBlackScreenshot(Shot("first.png"));
    ExpectBlackScreenshot(Shot("last.png"));
}

// Without --headless the program has to find out by itself that there is no display; dropping the
// variables gives the same run on a desktop machine.
TEST_F(ProgramRun, RunsHeadlessWhenNoDisplayIsThere) {
    auto outcome = Run({"--app", App(), "--frames", "2", "--screenshot", "1:" + Shot("shot.png")},
                       {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_EQ(outcome.Status, 0) << outcome.Error;
    ExpectBlackScreenshot(Shot("shot.png"));
}

TEST_F(ProgramRun, BadArgumentsExitWithStatusTwoAndTheUsage) {
    // None of the rows names an application folder, so the arguments have to be refused before one
    // is needed. They cover an unknown option, a bad or absent value, a screenshot without its
    // frame or path, and an option given twice.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--frames", "ten"},
        {"--frames", "-1"},
        {"--frames"},
        {"--screenshot", "5"},
        {"--screenshot", "x:shot.png"},
        {"--seed", "1", "--seed", "2"},
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        SCOPED_TRACE(joined);
        auto outcome = Run(args);
        EXPECT_EQ(outcome.Status, 2);
        EXPECT_EQ(outcome.Error.rfind("ipelmar: ", 0), 0u) << outcome.Error;
        EXPECT_NE(outcome.Error.find("usage: ipelmar"), std::string::npos) << outcome.Error;
    }
}

TEST_F(ProgramRun, ErrorsEscapingTheRunExitWithStatusOneAndOneLine) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string named;  // the error line names this
    };
    // The scene is gone for the last two rows. The input script row must still name missing.txt,
    // so a missing script has to be noticed before the missing scene.
    fs::remove(dir_ / "app" / "Scenes" / "first.xml");
    fs::create_directories(dir_ / "empty");
    const std::vector<Case> cases = {
        {"no settings document", {"--app", (dir_ / "empty").string()}, "config.xml"},
        {"default scene missing", {"--app", App()}, "first"},
        {"input script missing", {"--app", App(), "--input", Shot("missing.txt")}, "missing.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto args = c.args;
        // Bounds the run, so a case that wrongly starts still ends.
        args.insert(args.end(), {"--headless", "--frames", "3"});
        auto outcome = Run(args);
        EXPECT_EQ(outcome.Status, 1) << outcome.Error;
        EXPECT_EQ(outcome.Error.rfind("ipelmar: error: ", 0), 0u) << outcome.Error;
        // Exactly one newline means no usage text follows, unlike the errors with status 2.
        EXPECT_EQ(std::count(outcome.Error.begin(), outcome.Error.end(), '\n'), 1) << outcome.Error;
        EXPECT_NE(outcome.Error.find(c.named), std::string::npos) << outcome.Error;
    }
}

}  // namespace
