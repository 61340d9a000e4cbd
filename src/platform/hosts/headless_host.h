// The host of runs without a window: a fixed number of steps, scripted touches, PNG screenshots
// of the back buffer.
#pragma once
#include <vector>

#include "framework/game_host.h"
#include "platform/command_line.h"

namespace platform {

class HeadlessHost : public framework::GameHost {
public:
    struct Options {
        int Frames = DefaultHeadlessFrames;
        std::vector<ScriptedTouch> Touches;  // in frame order
        std::vector<ScreenshotRequest> Screenshots;
    };
    explicit HeadlessHost(Options options) : options_(std::move(options)) {}
    // Frame f feeds the touches of frame f, ticks, then writes frame f's screenshots. The run ends
    // after Frames frames, or after the frame in which the game asked to exit.
    void RunGame(framework::Game& game) override;
    int FramesRun() const { return framesRun_; }

private:
    Options options_;
    int framesRun_ = 0;
};

}  // namespace platform
