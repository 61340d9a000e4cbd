// The game object: loads the settings, sets up the back buffer, creates the one screen
// manager and hands the first scene to the loading screen; each frame starts on black.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/game.h"
#include "framework/graphics_device_manager.h"

namespace iPelmar {

namespace Screens {
class ScreenManager;
}

class PelmarGame : public framework::Game {
public:
    // The launch arguments are not used: the first scene is the `defaultScene` setting.
    explicit PelmarGame(std::vector<std::string> launchArguments = {});
    ~PelmarGame() override;

    framework::GraphicsDeviceManager& Graphics() { return *graphics_; }
    const std::shared_ptr<Screens::ScreenManager>& GetScreenManager() const { return screenManager_; }

    // The settings document, relative to the application folder.
    static std::string SettingsPath();

protected:
    void LoadContent() override;
    void Draw(const framework::GameTime& gameTime) override;

private:
    std::unique_ptr<framework::GraphicsDeviceManager> graphics_;
    std::shared_ptr<Screens::ScreenManager> screenManager_;
};

}  // namespace iPelmar
