/*
 * Checks the window host from its parts up to whole runs: the letterbox arithmetic, the
 * translation of SDL events into touches and game state, and complete runs under SDL's dummy video
 * driver. The translator tests build events by hand and need no window; touches go from Handle
 * into the shared touch panel and are read back after a frame starts. Tests that read touches
 * reset the panel around their work.
 */
#include "platform/hosts/sdl_window_host.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/game.h"
#include "framework/graphics_device_manager.h"
#include "framework/touch_panel.h"
#include "touch_recording_game.h"

namespace {

using platform::ComputeLetterbox;
using platform::Letterbox;
using platform::SdlEventTranslator;
using framework::TouchLocationState;
using framework::TouchPanel;

TEST(Letterbox, FitsTheBufferShapeCentred) {
    struct Case {
        int ww, wh, bw, bh;
        Letterbox box;
    };
    // The smaller of the two scales wins and the spare space is halved. For 2048 by 768 the scales
    // are 2 and 1, so the box stays 1024 wide with (2048 - 1024) / 2 = 512 on the left; for a
    // height of 1000 the top bar is (1000 - 768) / 2 = 116. A zero-sized window gives an empty
    // box.
    const Case cases[] = {
        {1024, 768, 1024, 768, {0, 0, 1024, 768}},
        {2048, 768, 1024, 768, {512, 0, 1024, 768}},   // bars left and right
        {1024, 1000, 1024, 768, {0, 116, 1024, 768}},  // bars above and below
        {512, 384, 1024, 768, {0, 0, 512, 384}},
        {0, 384, 1024, 768, {}},                        // a minimised window
    };
    for (const auto& c : cases) EXPECT_EQ(ComputeLetterbox(c.ww, c.wh, c.bw, c.bh), c.box) << c.ww << "x" << c.wh;
}

// SDL_Event is a union, so only the member that matches the type may be filled in.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse, which
// reports pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float fx, float fy) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = fx;
    e.tfinger.y = fy;
    return e;
}

// Starts a new frame and copies its snapshot, so earlier results stay valid for comparison after
// later frames.
std::vector<framework::TouchLocation> NextFrame() {
    TouchPanel::HostBeginFrame();
    auto state = TouchPanel::GetState();
    return {state.begin(), state.end()};
}

TEST(SdlEventTranslator, MouseAndFingersBecomeTouchesInBufferPixels) {
    TouchPanel::Reset();
    // A 200 x 50 window over a 100 x 50 buffer: 50 pixels of bar on each side.
    SdlEventTranslator translator(200, 50, 100, 50);
    EXPECT_FALSE(translator.Handle(Mouse(SDL_MOUSEMOTION, 60, 10), nullptr));  // hovering is no touch
    // Window x 60 less the 50 pixel bar is buffer x 10.
    translator.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 60, 10), nullptr);
    // Neither of these two may add a touch. The right button does not count, and SDL_TOUCH_MOUSEID
    // marks a mouse event that SDL made from a finger, which would otherwise be counted twice.
    translator.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 70, 10, SDL_BUTTON_RIGHT), nullptr);
    translator.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 90, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), nullptr);
    // Half of 200 is 100, less the bar of 50 gives x 50; half of 50 gives y 25.
    translator.Handle(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), nullptr);
    auto first = NextFrame();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].State, TouchLocationState::Pressed);
    EXPECT_EQ(first[0].Position, framework::Vector2(10, 10));
    EXPECT_EQ(first[1].State, TouchLocationState::Pressed);
    EXPECT_EQ(first[1].Position, framework::Vector2(50, 25));
    EXPECT_NE(first[0].Id, first[1].Id);

    // Press and release of the mouse within one frame after a release: released, then a new id.
    translator.Handle(Mouse(SDL_MOUSEMOTION, 80, 30), nullptr);
    translator.Handle(Mouse(SDL_MOUSEBUTTONUP, 80, 30), nullptr);
    translator.Handle(Finger(SDL_FINGERUP, 3, 0.5f, 0.5f), nullptr);
    auto second = NextFrame();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].State, TouchLocationState::Released);
    EXPECT_EQ(second[0].Position, framework::Vector2(30, 30));
    EXPECT_EQ(second[1].State, TouchLocationState::Released);
    translator.Handle(Mouse(SDL_MOUSEMOTION, 90, 30), nullptr);  // not held: ignored
    EXPECT_TRUE(NextFrame().empty());

    // Resizing re-maps through the new letterbox.
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = 100;
    resized.window.data2 = 100;  // bars above and below: buffer at y 25..75
    // The scale is now the smaller of 1 and 2, so the buffer keeps its size and a bar of (100 -
    // 50) / 2 = 25 lies above it. The press at y 35 thus lands at 10.
    translator.Handle(resized, nullptr);
    translator.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 40, 35), nullptr);
    auto third = NextFrame();
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].Position, framework::Vector2(40, 10));
    EXPECT_NE(third[0].Id, first[0].Id);
    TouchPanel::Reset();
}

// Asks to exit during its third update, so a run that ends properly leaves the counter at 3.
class CountingGame : public framework::Game {
public:
    CountingGame() : manager_(this) {
        manager_.PreferredBackBufferWidth = 48;
        manager_.PreferredBackBufferHeight = 64;
    }
    int updates = 0;

protected:
    void Update(const framework::GameTime& time) override {
        framework::Game::Update(time);
        if (++updates == 3) Exit();
    }

private:
    framework::GraphicsDeviceManager manager_;
};

TEST(SdlEventTranslator, QuitEscapeAndFocus) {
    CountingGame game;
    SDL_Event e{};
    e.type = SDL_QUIT;
    SdlEventTranslator translator(10, 10, 10, 10);
    // True tells the caller to end the run; quit and Escape give it, other keys do not.
    EXPECT_TRUE(translator.Handle(e, &game));
    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(translator.Handle(e, &game));
    e.key.keysym.sym = SDLK_a;
    EXPECT_FALSE(translator.Handle(e, &game));
    // Cleared before the type changes, so that no key data is left in the union to be read as
    // window data.
    e = SDL_Event{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Focus changes act on the game passed in, not through the return value.
    translator.Handle(e, &game);
    EXPECT_FALSE(game.IsActive());
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    translator.Handle(e, &game);
    EXPECT_TRUE(game.IsActive());
}

TEST(SdlWindowHost, RunsUnderTheDummyDriverUntilExit) {
    // SDL reads this variable when its video system starts, so it has to be set before the host is
    // used.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_TRUE(platform::SdlWindowHost::DisplayAvailable());
    CountingGame game;
    platform::SdlWindowHost host;
    host.RunGame(game);
    EXPECT_EQ(game.updates, 3);  // ends after the frame that asked to exit
}

TEST(SdlWindowHost, PlaysTheInputScriptAndScreenshotsAsAHeadlessRunDoes) {
    // The window host once ignored both without a word.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    TouchPanel::Reset();
    const auto folder = std::filesystem::temp_directory_path() / ("ipelmar-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The exit frame lies far beyond the limit of 6 given to the host, so here the limit ends the
    // run. That still yields frames 0 to 5, the same list the headless test gets by exiting at
    // frame 5.
    host_testing::TouchRecordingGame game(/*exitAtFrame=*/100);
    platform::SdlWindowHost host(6, platform::FrameScript(platform::ParseInputScript(host_testing::SampleScript(), "t"),
                                                          {{2, (folder / "two.png").string()}}));
    host.RunGame(game);
    EXPECT_EQ(game.frames, host_testing::ExpectedFramesOfTheSampleScript());
    EXPECT_GT(std::filesystem::file_size(folder / "two.png"), 0u);
    std::filesystem::remove_all(folder);
    TouchPanel::Reset();
}

}  // namespace
