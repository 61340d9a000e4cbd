#include "screens/screen_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/global_settings.h"
#include "framework/content_manager.h"
#include "framework/game.h"
#include "framework/graphics_device.h"
#include "framework/math_helper.h"
#include "framework/sprite_batch.h"
#include "framework/texture2d.h"
#include "triggers/trigger_flag.h"
#include "util/diagnostics.h"

namespace iPelmar::Screens {

namespace {

void Erase(std::vector<std::shared_ptr<Screen>>& list, const Screen& screen) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.get() == &screen; });
    if (it != list.end()) list.erase(it);
}

// A bar position truncated toward zero and clamped to half the int range, so that a far edge
// (position plus a texture's width) is a whole number too; NaN gives 0.
int BarPosition(double v) {
    constexpr double limit = std::numeric_limits<int>::max() / 2;
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(v), -limit, limit));
}

// The message with the scene named in front, unless a part of the scene named it already.
std::string InScene(const Screen& screen, std::string_view what) {
    const std::string named = "scene '" + screen.Name() + "'";
    return what.starts_with(named) ? std::string(what) : named + ": " + std::string(what);
}

// A picture, sheet or sound missing from a scene's content names the file only; the error that
// stops the game also names the scene that asked for it, so it can be told which to mend.
void LoadContentOf(Screen& screen) {
    try {
        screen.LoadContent();
    } catch (const framework::ContentLoadError& e) {
        throw framework::ContentLoadError(InScene(screen, e.what()));
    } catch (const std::exception& e) {
        throw std::runtime_error(InScene(screen, e.what()));
    }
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
    for (const auto& screen : GetScreens()) LoadContentOf(*screen);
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
    // A document that adds a scene every frame would otherwise grow the stack without end.
    if (screens_.size() >= MaxScreens) {
        Diagnostics::WriteLine("screen '" + screen->Name() + "' is not added: " + std::to_string(MaxScreens) +
                               " screens are on the stack already");
        return;
    }
    screen->SetControllingPlayer(controllingPlayer);
    screen->SetIsExiting(false);
    if (isInitialized_) {
        screen->Initialize();
        LoadContentOf(*screen);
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
    const float ratio = GlobalSettings::GetPositiveFloat("aspectRatioRef");
    const double a = framework::RoundHalfEven(ratio, 3);
    const double b = framework::RoundHalfEven(static_cast<float>(h) / static_cast<float>(w), 3);
    if (a == b) return false;
    const int barWidth = barTexture_ ? barTexture_->Width() : 0;
    const float cw = static_cast<float>(w) * ratio;
    const double c = std::ceil((static_cast<float>(h) - cw) / 2);
    // A ratio far from the viewport's puts the bars far outside it, never past the int range.
    leftBar_ = framework::Rectangle(BarPosition(std::trunc(c) - barWidth), 0, barWidth, w);
    rightBar_ = framework::Rectangle(BarPosition(static_cast<double>(cw) + c), 0, barWidth, w);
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
