/*
 * Runs the game in fixed steps: start-up happens once, then each tick advances the clock, the
 * audio device, the update and the drawing in that order. Components are visited through copies of
 * the collection, so they may add or remove others during a pass without disturbing the iteration.
 */
#include "framework/game.h"

#include <algorithm>

#include "framework/audio_device.h"
#include "framework/game_host.h"
#include "framework/graphics_device_manager.h"

namespace framework {

Game::Game() : content_(std::make_unique<ContentManager>(&services_, std::string())) {}

Game::~Game() = default;

GraphicsDevice* Game::GetGraphicsDevice() const {
    // The device manager's device takes precedence; the one registered in the services is the
    // fallback.
    if (deviceManager_ != nullptr && deviceManager_->Device() != nullptr) return deviceManager_->Device();
    return services_.GetGraphicsDevice();
}

bool Game::ConsumeElapsedTimeReset() {
    const bool was = resetElapsed_;
    // Reading clears the request, so each reset is reported once.
    resetElapsed_ = false;
    return was;
}

void Game::Run() { CurrentGameHost().RunGame(*this); }

void Game::StartUp() {
    if (started_) return;
    // Set before the work starts, so a Tick made during initialisation does not start the game
    // again.
    started_ = true;
    // The device has to exist before Initialize, which ends by loading content.
    if (deviceManager_ != nullptr) deviceManager_->CreateDevice();
    Initialize();
}

void Game::Tick() {
    if (!started_) StartUp();
    const TimeSpan step = TargetElapsedTime();
    // A fixed step always lasts one target step, so a pending reset changes nothing here; the
    // window host reads it to drop real-time lag.
    time_ = GameTime(time_.TotalGameTime + step, step);
    // Audio moves first, so Update already sees voices that ran out during this step when the
    // silent device is in use.
    CurrentAudioDevice().Advance(step);
    Update(time_);
    Draw(time_);
}

void Game::Initialize() {
    // Index walk over a snapshot: a component may add others while it initialises.
    const std::vector<std::shared_ptr<GameComponent>> components(components_.begin(), components_.end());
    for (const auto& component : components) component->Initialize();
    LoadContent();
}

void Game::Update(const GameTime& gameTime) {
    std::vector<std::shared_ptr<GameComponent>> ordered(components_.begin(), components_.end());
    // The stable sort keeps components of equal order in collection order. Enabled is read just
    // before each call, so an earlier component can still switch off a later one in the same
    // frame.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->UpdateOrder() < b->UpdateOrder(); });
    for (const auto& component : ordered) {
        if (component->Enabled()) component->Update(gameTime);
    }
}

void Game::Draw(const GameTime& gameTime) {
    std::vector<std::shared_ptr<DrawableGameComponent>> ordered;
    for (const auto& component : components_) {
        if (auto drawable = std::dynamic_pointer_cast<DrawableGameComponent>(component)) ordered.push_back(drawable);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->DrawOrder() < b->DrawOrder(); });
    for (const auto& component : ordered) {
        if (component->Visible()) component->Draw(gameTime);
    }
}

}  // namespace framework
