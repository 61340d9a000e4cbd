/*
 * Swaps the whole set of screens for a new one in steps spread over frames. Load asks the current
 * screens to exit and adds a loading screen that holds the new ones. Draw notices when it is
 * active and alone and sets a flag; the next Update sees the flag, adds the waiting screens and
 * removes the loading screen.
 */
#include "screens/loading_screen.h"

#include "app/global_settings.h"
#include "framework/game.h"
#include "screens/screen_manager.h"

namespace iPelmar::Screens {

LoadingScreen::LoadingScreen(ScreenManager* manager, bool slow, std::vector<std::shared_ptr<Screen>> screensToLoad)
    : Screen(manager), screensToLoad_(std::move(screensToLoad)), slow_(slow) {
    Content()->SetRootDirectory(GlobalSettings::GetString("scenesRoot"));
    SetTransitionOnTime(framework::TimeSpan::FromSeconds(0.5));
    SetDesignWidth(1024);
    SetDesignHeight(768);
}

void LoadingScreen::Load(ScreenManager& manager, bool /*slow: has no effect*/, std::optional<int> controllingPlayer,
                         std::vector<std::shared_ptr<Screen>> screensToLoad) {
    for (const auto& screen : manager.GetScreens()) screen->ExitScreen();
    auto loading = std::make_shared<LoadingScreen>(&manager, false, std::move(screensToLoad));
    manager.AddScreen(std::move(loading), controllingPlayer);
}

void LoadingScreen::Update(const framework::GameTime& gameTime, bool otherScreenHasFocus, bool coveredByOtherScreen) {
    Screen::Update(gameTime, otherScreenHasFocus, coveredByOtherScreen);
    // The flag is set only in Draw, so the swap waits until a frame has been drawn.
    if (!otherScreensAreGone_) return;
    ScreenManager& manager = *GetScreenManager();
    for (const auto& screen : screensToLoad_)
        if (screen) manager.AddScreen(screen, ControllingPlayer());
    // Holds a reference so that removal from the manager cannot destroy this object while Update
    // is still running.
    std::shared_ptr<Screen> self = weak_from_this().lock();
    manager.RemoveScreen(*this);
    manager.GetGame()->ResetElapsedTime();
}

void LoadingScreen::Draw(const framework::GameTime&) {
    if (GetScreenState() != ScreenState::Active) return;
    auto screens = GetScreenManager()->GetScreens();
    if (screens.size() == 1 && screens.front().get() == this) otherScreensAreGone_ = true;
}

}  // namespace iPelmar::Screens
