#include "app/pelmar_game.h"

#include <filesystem>

#include "app/global_settings.h"
#include "framework/content_manager.h"
#include "framework/graphics_device.h"
#include "framework/math_helper.h"
#include "platform/main_screen.h"
#include "scenes/scene.h"
#include "screens/loading_screen.h"
#include "screens/screen_manager.h"

namespace iPelmar {

namespace {
// The longest side the framework's textures, and so the back buffer, can have.
constexpr int kMaxBackBufferSide = 16384;
}  // namespace

std::string PelmarGame::SettingsPath() {
    const std::string& folder = framework::ContentManager::ApplicationFolder();
    if (folder.empty()) return "config.xml";
    return (std::filesystem::path(folder) / "config.xml").string();
}

PelmarGame::PelmarGame(std::vector<std::string> /*launchArguments*/) {
    GlobalSettings::Load(SettingsPath());
    graphics_ = std::make_unique<framework::GraphicsDeviceManager>(this);
    // Both keys are read on every start, also when the native resolution replaces them; a
    // side outside what a back buffer can have is the settings document's error.
    graphics_->PreferredBackBufferWidth = GlobalSettings::GetInt("screenWidth", 1, kMaxBackBufferSide);
    graphics_->PreferredBackBufferHeight = GlobalSettings::GetInt("screenHeight", 1, kMaxBackBufferSide);
    graphics_->SupportedOrientations =
        static_cast<framework::DisplayOrientation>(framework::LandscapeLeft | framework::LandscapeRight);
    Window().HideStatusBar = true;
    Window().AllowUserResizing = false;
    if (GlobalSettings::GetBool("useNativeScreenResolution")) {
        int s = 1;
        if (platform::MainScreen::RespondsToScale()) s = framework::TruncateToInt(platform::MainScreen::Scale());
        platform::SizeF bounds = platform::MainScreen::Bounds();
        graphics_->PreferredBackBufferWidth = framework::TruncateToInt(bounds.Width) * s;
        graphics_->PreferredBackBufferHeight = framework::TruncateToInt(bounds.Height) * s;
    }
    Content().SetRootDirectory(GlobalSettings::GetString("contentDirectory"));
    graphics_->LinearTextureFiltering = true;
    screenManager_ = std::make_shared<Screens::ScreenManager>(this);
    Components().Add(screenManager_);

    // The scene's objects are built now; its content loads once the loading screen adds it.
    std::vector<std::shared_ptr<Screens::Screen>> first{
        Scenes::Scene::Load(GlobalSettings::GetString("defaultScene"), screenManager_.get())};
    Screens::LoadingScreen::Load(*screenManager_, false, std::nullopt, std::move(first));
}

PelmarGame::~PelmarGame() = default;

void PelmarGame::LoadContent() {}

void PelmarGame::Draw(const framework::GameTime& gameTime) {
    GetGraphicsDevice()->Clear(framework::Color(0, 0, 0, 255));
    framework::Game::Draw(gameTime);
}

}  // namespace iPelmar
