#include "platform/hosts/headless_host.h"

#include <stdexcept>

#include "framework/game.h"
#include "framework/graphics_device.h"
#include "framework/texture2d.h"
#include "framework/touch_panel.h"

namespace platform {

using framework::TouchPanel;

void HeadlessHost::RunGame(framework::Game& game) {
    game.StartUp();
    std::size_t nextTouch = 0;
    const auto& touches = options_.Touches;
    for (int frame = 0; frame < options_.Frames; ++frame) {
        for (; nextTouch < touches.size() && touches[nextTouch].Frame <= frame; ++nextTouch) {
            const auto& t = touches[nextTouch];
            const framework::Vector2 at(t.X, t.Y);
            switch (t.Change) {
                case TouchChange::Pressed: TouchPanel::HostFingerDown(t.Id, at); break;
                case TouchChange::Moved: TouchPanel::HostFingerMove(t.Id, at); break;
                case TouchChange::Released: TouchPanel::HostFingerUp(t.Id, at); break;
            }
        }
        TouchPanel::HostBeginFrame();
        game.Tick();
        ++framesRun_;
        for (const auto& shot : options_.Screenshots) {
            if (shot.Frame != frame) continue;
            framework::GraphicsDevice* device = game.GetGraphicsDevice();
            if (device == nullptr)
                throw std::runtime_error("screenshot \"" + shot.File + "\": the game has no graphics device");
            device->BackBuffer().SaveAsPng(shot.File);
        }
        if (game.ExitRequested()) break;
    }
}

}  // namespace platform
