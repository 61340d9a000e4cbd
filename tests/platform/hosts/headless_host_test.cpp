#include "platform/hosts/headless_host.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/game.h"
#include "framework/graphics_device_manager.h"
#include "framework/touch_panel.h"

namespace {

using framework::TouchLocationState;

// Records each frame's touches as "id:state@x,y" and asks to exit at a chosen frame.
class TouchRecordingGame : public framework::Game {
public:
    explicit TouchRecordingGame(int exitAtFrame) : manager_(this), exitAt_(exitAtFrame) {
        manager_.PreferredBackBufferWidth = 6;
        manager_.PreferredBackBufferHeight = 8;
    }
    std::vector<std::string> frames;

protected:
    void Update(const framework::GameTime& time) override {
        framework::Game::Update(time);
        std::string seen;
        for (const auto& t : framework::TouchPanel::GetState())
            seen += std::to_string(static_cast<int>(t.State)) + "@" + std::to_string(static_cast<int>(t.Position.X)) +
                    "," + std::to_string(static_cast<int>(t.Position.Y)) + " ";
        frames.push_back(seen);
        if (static_cast<int>(frames.size()) - 1 == exitAt_) Exit();
    }

private:
    framework::GraphicsDeviceManager manager_;
    int exitAt_;
};

TEST(HeadlessHost, FeedsScriptedTouchesWritesScreenshotsAndStopsOnExit) {
    framework::TouchPanel::Reset();
    auto folder = std::filesystem::temp_directory_path() / ("ipelmar-headless-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    platform::HeadlessHost::Options options;
    options.Frames = 10;
    options.Touches = platform::ParseInputScript("1 5 pressed 2 3\n3 5 moved 4 5\n4 5 released 4 5\n", "t");
    options.Screenshots = {{2, (folder / "two.png").string()}, {9, (folder / "never.png").string()}};
    platform::HeadlessHost host(options);
    TouchRecordingGame game(/*exitAtFrame=*/5);
    host.RunGame(game);

    const std::string pressed = std::to_string(static_cast<int>(TouchLocationState::Pressed));
    const std::string moved = std::to_string(static_cast<int>(TouchLocationState::Moved));
    const std::string released = std::to_string(static_cast<int>(TouchLocationState::Released));
    // A touch with no line in a frame stays down at its last position; the run ends after the
    // frame that asked to exit.
    const std::vector<std::string> expected = {
        "", pressed + "@2,3 ", moved + "@2,3 ", moved + "@4,5 ", released + "@4,5 ", "",
    };
    EXPECT_EQ(game.frames, expected);
    EXPECT_EQ(host.FramesRun(), 6);
    EXPECT_GT(std::filesystem::file_size(folder / "two.png"), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder / "never.png"));
    std::filesystem::remove_all(folder);
    framework::TouchPanel::Reset();
}

}  // namespace
