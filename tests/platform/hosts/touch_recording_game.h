// A game for the host tests that records each frame's touches as "state@x,y" and asks to exit
// at a chosen frame.
#pragma once
#include <string>
#include <vector>

#include "framework/game.h"
#include "framework/graphics_device_manager.h"
#include "framework/touch_panel.h"

namespace host_testing {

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

// What TouchRecordingGame records for the script "1 5 pressed 2 3 / 3 5 moved 4 5 /
// 4 5 released 4 5" over six frames: a touch with no line in a frame stays down at its last
// position.
inline std::vector<std::string> ExpectedFramesOfTheSampleScript() {
    const std::string pressed = std::to_string(static_cast<int>(framework::TouchLocationState::Pressed));
    const std::string moved = std::to_string(static_cast<int>(framework::TouchLocationState::Moved));
    const std::string released = std::to_string(static_cast<int>(framework::TouchLocationState::Released));
    return {"", pressed + "@2,3 ", moved + "@2,3 ", moved + "@4,5 ", released + "@4,5 ", ""};
}

inline const char* SampleScript() { return "1 5 pressed 2 3\n3 5 moved 4 5\n4 5 released 4 5\n"; }

}  // namespace host_testing
