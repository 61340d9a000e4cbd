// The window host: an SDL2 window showing the back buffer letterboxed, mouse and finger events
// as touches, the fixed 1/60 s step with catch-up.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <utility>

#include "framework/game_host.h"
#include "platform/hosts/frame_script.h"

namespace framework {
class Game;
}

namespace platform {

struct Letterbox {
    int X = 0, Y = 0, Width = 0, Height = 0;
    friend bool operator==(const Letterbox&, const Letterbox&) = default;
};

// The largest rectangle of the buffer's shape centred in the window.
Letterbox ComputeLetterbox(int windowWidth, int windowHeight, int bufferWidth, int bufferHeight);

// Turns SDL events into touch-panel finger events and game state; needs no display.
class SdlEventTranslator {
public:
    SdlEventTranslator(int windowWidth, int windowHeight, int bufferWidth, int bufferHeight);
    // Returns true when the event asks to end the run (window closed, Escape).
    bool Handle(const SDL_Event& event, framework::Game* game);
    // Window pixels to back-buffer pixels through the letterbox (may lie outside the buffer).
    void MapToBuffer(float windowX, float windowY, float& bufferX, float& bufferY) const;
    const Letterbox& Box() const { return box_; }

private:
    int windowWidth_, windowHeight_, bufferWidth_, bufferHeight_;
    Letterbox box_;
    bool mouseDown_ = false;
};

class SdlWindowHost : public framework::GameHost {
public:
    // Frames: none runs until the window is closed. The script plays as in a headless run,
    // its touches beside those of the mouse and the fingers.
    explicit SdlWindowHost(std::optional<int> frames = std::nullopt, FrameScript script = {})
        : frames_(frames), script_(std::move(script)) {}
    // Whether a window can be shown: SDL's video starts and reports a display, on a real driver
    // or on one that SDL_VIDEODRIVER names.
    static bool DisplayAvailable();
    void RunGame(framework::Game& game) override;

private:
    std::optional<int> frames_;
    FrameScript script_;
};

}  // namespace platform
