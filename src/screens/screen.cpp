/*
 * Runs the life of a screen: a start delay, then a transition on or off, then removal from the
 * manager. Update drives this each frame and derives the screen state from the transition
 * position, where 0 is fully on and 1 fully off. ExitScreen either removes the screen at once or
 * leaves a mark that a later Update acts on. The design size must be set before Initialize, which
 * turns it and the viewport into the scale matrix.
 */
#include "screens/screen.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

#include "app/global_settings.h"
#include "framework/game.h"
#include "framework/graphics_device.h"
#include "screens/input_state.h"
#include "screens/screen_manager.h"
#include "util/text.h"

namespace iPelmar::Screens {

Screen::Screen(ScreenManager* manager) : manager_(manager) {
    if (manager_ == nullptr) throw std::invalid_argument("a screen needs a screen manager");
    content_ = std::make_unique<framework::ContentManager>(&manager_->GetGame()->Services(),
                                                           GlobalSettings::GetString("contentDirectory"));
}

Screen::~Screen() = default;

void Screen::Draw(const framework::GameTime&) {}

bool Screen::HandleInput(InputState&) { return true; }

void Screen::Update(const framework::GameTime& gameTime, bool otherScreenHasFocus, bool coveredByOtherScreen) {
    // Until the delay has passed, nothing else happens, exits included. The update that reaches
    // the delay also returns, so the transition starts with the next one.
    if (!isReady_) {
        startElapsed_ += gameTime.ElapsedGameTime.TotalSeconds();
        if (startElapsed_ >= startDelay_) isReady_ = true;
        return;
    }
    otherScreenHasFocus_ = otherScreenHasFocus;
    if (isExiting_) {
        state_ = ScreenState::TransitionOff;
        // Keeps the object alive until this function returns, even if the manager held the last
        // reference.
        std::shared_ptr<Screen> self = weak_from_this().lock();
        manager_->RemoveScreen(*this);
    } else if (coveredByOtherScreen) {
        state_ = UpdateTransition(gameTime, transitionOffTime_, 1) ? ScreenState::TransitionOff : ScreenState::Hidden;
    } else {
        state_ = UpdateTransition(gameTime, transitionOnTime_, -1) ? ScreenState::TransitionOn : ScreenState::Active;
    }
}

// Direction 1 moves towards off, -1 towards on. With a 100 ms duration and 50 ms frames, going off
// from 0 gives 0.5 and true, then 1.0 and false. The end position is clamped, so overshoot does
// not build up.
bool Screen::UpdateTransition(const framework::GameTime& gameTime, framework::TimeSpan duration, int direction) {
    // A zero duration would divide by zero; a step of 1 covers the whole range in one update
    // instead.
    float delta = duration == framework::TimeSpan::Zero()
                      ? 1.0f
                      : static_cast<float>(gameTime.ElapsedGameTime.TotalMilliseconds() / duration.TotalMilliseconds());
    transitionPosition_ += delta * static_cast<float>(direction);
    if ((direction < 0 && transitionPosition_ <= 0) || (direction > 0 && transitionPosition_ >= 1)) {
        transitionPosition_ = std::clamp(transitionPosition_, 0.0f, 1.0f);
        return false;
    }
    return true;
}

void Screen::UnloadContent() { content_->Unload(); }

void Screen::LoadContent() { manager_->GetGame()->ResetElapsedTime(); }

void Screen::Initialize() {
    ComputeScaleMatrix();
    // Stays false if the matrix computation throws.
    isInitialized_ = true;
}

void Screen::ExitScreen() {
    if (transitionOffTime_ == framework::TimeSpan::Zero()) {
        // Keep this screen alive while the manager lets go of it.
        std::shared_ptr<Screen> self = weak_from_this().lock();
        manager_->RemoveScreen(*this);
    } else {
        isExiting_ = true;
    }
}

bool Screen::IsActive() const {
    return !otherScreenHasFocus_ && (state_ == ScreenState::TransitionOn || state_ == ScreenState::Active);
}

void Screen::ComputeScaleMatrix() {
    // A non-positive (or NaN) design size would give an infinite or meaningless matrix.
    if (!(designWidth_ > 0) || !(designHeight_ > 0))
        throw std::invalid_argument(Describe() + ": design size " + Text::FormatFloat(designWidth_) + " x " +
                                    Text::FormatFloat(designHeight_) + " must be positive");
    framework::GraphicsDevice* device = manager_->GetGraphicsDevice();
    if (device == nullptr) throw std::runtime_error(Describe() + ": the graphics device does not exist yet");
    // Held until the end of the function, so the viewport is read under the device's lock.
    std::lock_guard lock(device->SyncRoot());
    framework::Viewport viewport = device->GetViewport();
    const float w = static_cast<float>(viewport.Width);   // vertical extent
    const float h = static_cast<float>(viewport.Height);  // horizontal extent
    if (GlobalSettings::GetBool("keepAspectRatioOnScreen")) {
        // The smaller ratio fits both extents. A design of 800 x 600 on a viewport of Width 480
        // and Height 800 gives min(0.8, 1) = 0.8, so the picture is 640 x 480 and is shifted by 80
        // horizontally to centre it.
        float s = std::min(static_cast<float>(static_cast<double>(viewport.Width) / designHeight_),
                           static_cast<float>(static_cast<double>(viewport.Height) / designWidth_));
        float sw = s * designWidth_;
        float sh = s * designHeight_;
        scaleMatrix_ = framework::Matrix::CreateScale(sw / designWidth_, sh / designHeight_, 0) *
                       framework::Matrix::CreateTranslation((h - sw) / 2, (w - sh) / 2, 0);
    } else {
        // Each axis is scaled on its own to fill the viewport; the same numbers give 1 across and
        // 0.8 down.
        scaleMatrix_ = framework::Matrix::CreateScale(h / designWidth_, w / designHeight_, 0);
    }
}

std::string Screen::Describe() const { return name_.empty() ? std::string("unnamed screen") : "screen '" + name_ + "'"; }

}  // namespace iPelmar::Screens
