#include "screens/screen_manager.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "app/global_settings.h"
#include "framework/game.h"
#include "framework/graphics_device.h"
#include "framework/math_helper.h"
#include "framework/sprite_batch.h"
#include "framework/texture2d.h"
#include "triggers/trigger_flag.h"

namespace iPelmar::Screens {

namespace {

void Erase(std::vector<std::shared_ptr<Screen>>& list, const Screen& screen) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.get() == &screen; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

ScreenManager::ScreenManager(framework::Game* game) : framework::DrawableGameComponent(game) {
    // Only raw touch locations are used.
    framework::TouchPanel::SetEnabledGestures(framework::NoGestures);
}

ScreenManager::~ScreenManager() = default;

void ScreenManager::Initialize() {
    framework::DrawableGameComponent::Initialize();
    isInitialized_ = true;
}

void ScreenManager::LoadContent() {
    spriteBatch_ = std::make_unique<framework::SpriteBatch>(GetGraphicsDevice());
    if (GlobalSettings::GetBool("pillarBars") && GlobalSettings::GetBool("keepAspectRatioOnScreen")) {
        barTexture_ = GetGame()->Content().Load<framework::Texture2D>(GlobalSettings::GetString("graphicsAssetsFolder") +
                                                                      "pillarBarTexture");
        pillarBoxActive_ = ComputePillarBox();
    }
    for (const auto& screen : GetScreens()) screen->LoadContent();
}

void ScreenManager::UnloadContent() {
    for (const auto& screen : GetScreens()) screen->UnloadContent();
}

void ScreenManager::Update(const framework::GameTime& gameTime) {
    input_.Update();
    screensToUpdate_ = screens_;
    bool otherScreenHasFocus = !GetGame()->IsActive();
    bool coveredByOtherScreen = false;
    dragClaimed_ = touchClaimed_ = pressClaimed_ = false;
    while (!screensToUpdate_.empty()) {
        // Held here, so a screen that removes itself lives until its update returns.
        std::shared_ptr<Screen> screen = screensToUpdate_.back();
        screensToUpdate_.pop_back();
        screen->Update(gameTime, otherScreenHasFocus, coveredByOtherScreen);
        ScreenState state = screen->GetScreenState();
        if (state == ScreenState::TransitionOn || state == ScreenState::Active) {
            if (screen->HandleInput(input_) && !screen->IsPopup()) {
                otherScreenHasFocus = true;
                coveredByOtherScreen = true;
            }
        }
    }
}

void ScreenManager::Draw(const framework::GameTime& gameTime) {
    if (!spriteBatch_) return;
    std::lock_guard lock(spriteBatch_->SyncRoot());
    for (const auto& screen : GetScreens()) {
        if (screen->GetScreenState() == ScreenState::Hidden || !screen->IsReady()) continue;
        screen->Draw(gameTime);
    }
    DrawPillarBox();
}

void ScreenManager::AddScreen(std::shared_ptr<Screen> screen, std::optional<int> controllingPlayer) {
    if (!screen) throw std::invalid_argument("ScreenManager::AddScreen: no screen given");
    screen->SetControllingPlayer(controllingPlayer);
    screen->SetIsExiting(false);
    if (isInitialized_) {
        screen->Initialize();
        screen->LoadContent();
        screen->Activate();
    }
    screens_.push_back(std::move(screen));
}

void ScreenManager::RemoveScreen(Screen& screen) {
    if (isInitialized_) screen.UnloadContent();
    Erase(screens_, screen);
    Erase(screensToUpdate_, screen);
}

std::shared_ptr<Screen> ScreenManager::FindScreen(const std::string& name) const {
    for (const auto& screen : screens_)
        if (screen->Name() == name) return screen;
    return nullptr;
}

bool ScreenManager::ComputePillarBox() {
    framework::Viewport viewport = GetGraphicsDevice()->GetViewport();
    const int w = viewport.Width;   // vertical extent
    const int h = viewport.Height;  // horizontal extent
    const float ratio = GlobalSettings::GetFloat("aspectRatioRef");
    const double a = framework::RoundHalfEven(ratio, 3);
    const double b = framework::RoundHalfEven(static_cast<float>(h) / static_cast<float>(w), 3);
    if (a == b) return false;
    const int barWidth = barTexture_ ? barTexture_->Width() : 0;
    const float cw = static_cast<float>(w) * ratio;
    const double c = std::ceil((static_cast<float>(h) - cw) / 2);
    leftBar_ = framework::Rectangle(framework::TruncateToInt(c) - barWidth, 0, barWidth, w);
    rightBar_ = framework::Rectangle(framework::TruncateToInt(cw + c), 0, barWidth, w);
    return true;
}

void ScreenManager::DrawPillarBox() {
    if (!barTexture_ || !pillarBoxActive_ || !spriteBatch_) return;
    spriteBatch_->Begin();
    spriteBatch_->Draw(*barTexture_, leftBar_, framework::Color::White());
    spriteBatch_->Draw(*barTexture_, rightBar_, barTexture_->Bounds(), framework::Color::White(), 0,
                       framework::Vector2(0, 0), framework::FlipHorizontally, 0.5f);
    spriteBatch_->End();
}

}  // namespace iPelmar::Screens
