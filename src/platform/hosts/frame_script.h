// What the command line scripts into a run, frame by frame: the touches of the input script and
// the screenshots. Both hosts play it the same way, so a script plays alike in a window.
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/command_line.h"

namespace framework {
class Game;
}

namespace platform {

class FrameScript {
public:
    FrameScript() = default;
    // Touches in frame order.
    FrameScript(std::vector<ScriptedTouch> touches, std::vector<ScreenshotRequest> screenshots)
        : touches_(std::move(touches)), screenshots_(std::move(screenshots)) {}

    // Hands the touch panel every scripted change of frames up to this one not handed yet;
    // called before the frame begins.
    void FeedTouches(int frame);
    // Writes the back buffer to each screenshot file of this frame; called after its draw.
    // A game without a graphics device is a std::runtime_error naming the file.
    void TakeScreenshots(int frame, framework::Game& game) const;

private:
    std::vector<ScriptedTouch> touches_;
    std::vector<ScreenshotRequest> screenshots_;
    std::size_t nextTouch_ = 0;
};

}  // namespace platform
