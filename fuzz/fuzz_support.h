// What several fuzz entries share: a scratch folder for inputs that only a file path can take,
// and a started headless game with settings for the scene entry.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace framework {
class Game;
}
namespace iPelmar::Screens {
class ScreenManager;
}

namespace iPelmar::Fuzz {

// This process's scratch folder, made on first use; also the application and documents folder
// of the scene entry, so nothing a fuzzed script saves lands anywhere else.
const std::filesystem::path& ScratchFolder();

struct SceneEnvironment {
    framework::Game* Game;
    Screens::ScreenManager* Manager;
};
// Loads the scratch settings again (another entry may have replaced them), resets the global
// lists and returns the game, started once per process.
SceneEnvironment PrepareSceneEnvironment();
// Removes every screen left on the manager.
void ClearScreens(Screens::ScreenManager& manager);

inline std::string AsText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace iPelmar::Fuzz
