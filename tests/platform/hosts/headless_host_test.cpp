/*
 * Runs a recording game through the headless host with scripted touches, then checks the frames it
 * saw, the number of frames run and the screenshots on disk. The shared touch panel is reset
 * before and after.
 */
#include "platform/hosts/headless_host.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/touch_panel.h"
#include "touch_recording_game.h"

namespace {

using host_testing::TouchRecordingGame;

TEST(HeadlessHost, FeedsScriptedTouchesWritesScreenshotsAndStopsOnExit) {
    framework::TouchPanel::Reset();
    // The process id keeps test processes running at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("ipelmar-headless-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    platform::HeadlessHost::Options options;
    options.Frames = 10;
    options.Touches = platform::ParseInputScript(host_testing::SampleScript(), "t");
    // Frame 9 is within the limit of 10, but the game exits at frame 5, so its file must not
    // appear.
    options.Screenshots = {{2, (folder / "two.png").string()}, {9, (folder / "never.png").string()}};
    platform::HeadlessHost host(options);
    TouchRecordingGame game(/*exitAtFrame=*/5);
    host.RunGame(game);

    // The run ends after the frame that asked to exit.
    const std::vector<std::string> expected = host_testing::ExpectedFramesOfTheSampleScript();
    EXPECT_EQ(game.frames, expected);
    // Frames 0 to 5 make six.
    EXPECT_EQ(host.FramesRun(), 6);
    EXPECT_GT(std::filesystem::file_size(folder / "two.png"), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder / "never.png"));
    std::filesystem::remove_all(folder);
    framework::TouchPanel::Reset();
}

}  // namespace
