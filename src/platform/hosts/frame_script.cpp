/*
 * Plays a parsed script into a running game, with touches going in before a tick and screenshots
 * taken after it under the same frame number. A cursor walks the touches once, while the
 * screenshots are searched on each call and may be in any order.
 */
#include "platform/hosts/frame_script.h"

#include <stdexcept>

#include "framework/game.h"
#include "framework/graphics_device.h"
#include "framework/texture2d.h"
#include "framework/touch_panel.h"

namespace platform {

void FrameScript::FeedTouches(int frame) {
    using framework::TouchPanel;
    // Stopping at the first later frame is enough because the list is in frame order. A touch of
    // frame 5 goes out at the first call with 5 or more.
    for (; nextTouch_ < touches_.size() && touches_[nextTouch_].Frame <= frame; ++nextTouch_) {
        const ScriptedTouch& t = touches_[nextTouch_];
        const framework::Vector2 at(t.X, t.Y);
        switch (t.Change) {
            case TouchChange::Pressed: TouchPanel::HostFingerDown(t.Id, at); break;
            case TouchChange::Moved: TouchPanel::HostFingerMove(t.Id, at); break;
            case TouchChange::Released: TouchPanel::HostFingerUp(t.Id, at); break;
        }
    }
}

void FrameScript::TakeScreenshots(int frame, framework::Game& game) const {
    for (const auto& shot : screenshots_) {
        if (shot.Frame != frame) continue;
        framework::GraphicsDevice* device = game.GetGraphicsDevice();
        if (device == nullptr)
            throw std::runtime_error("screenshot \"" + shot.File + "\": the game has no graphics device");
        device->BackBuffer().SaveAsPng(shot.File);
    }
}

}  // namespace platform
