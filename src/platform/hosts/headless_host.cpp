/*
 * Runs a game for a set number of ticks, without a clock to pace them.
 */
#include "platform/hosts/headless_host.h"

#include "framework/game.h"
#include "framework/touch_panel.h"
#include "platform/hosts/frame_script.h"

namespace platform {

void HeadlessHost::RunGame(framework::Game& game) {
    game.StartUp();
    FrameScript script(options_.Touches, options_.Screenshots);
    for (int frame = 0; frame < options_.Frames; ++frame) {
        script.FeedTouches(frame);
        framework::TouchPanel::HostBeginFrame();
        game.Tick();
        ++framesRun_;
        script.TakeScreenshots(frame, game);
        // Tested last, so the frame in which the game asks to exit still gets its screenshots and
        // counts in framesRun_.
        if (game.ExitRequested()) break;
    }
}

}  // namespace platform
