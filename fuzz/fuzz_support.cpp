/*
 * Gives the fuzz targets their shared surroundings: a scratch folder per process, a single game
 * that is reused, and the table of targets. ScratchFolder() creates the folder and its settings on
 * first use, and the other helpers build their paths from it. PrepareSceneEnvironment resets the
 * shared state before an input and hands out the game; ClearScreens empties the game again
 * afterwards.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <system_error>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "app/global_settings.h"
#include "framework/audio_device.h"
#include "framework/content_manager.h"
#include "framework/game.h"
#include "framework/graphics_device_manager.h"
#include "framework/media_player.h"
#include "framework/touch_panel.h"
#include "fuzz/fuzz_entries.h"
#include "platform/services.h"
#include "scenes/scene.h"
#include "screens/screen_manager.h"
#include "util/diagnostics.h"

namespace iPelmar::Fuzz {

namespace {

const char* kSettings = R"(<settings>
  <screenWidth>96</screenWidth>
  <screenHeight>128</screenHeight>
  <useNativeScreenResolution>false</useNativeScreenResolution>
  <contentDirectory>Content</contentDirectory>
  <scenesRoot>Scenes</scenesRoot>
  <defaultScene>none</defaultScene>
  <graphicsAssetsFolder>Graphics/</graphicsAssetsFolder>
  <pillarBars>false</pillarBars>
  <keepAspectRatioOnScreen>true</keepAspectRatioOnScreen>
  <aspectRatioRef>1.3333</aspectRatioRef>
  <playMusic>true</playMusic>
  <playSounds>true</playSounds>
</settings>)";

// The smallest game that can host scenes: a graphics manager and a screen manager. GlobalSettings
// must be loaded before construction, because the constructor reads the content directory from it.
class FuzzGame : public framework::Game {
public:
    FuzzGame() : graphics_(this) {
        // A small back buffer keeps each frame's drawing cheap; scenes work in design units.
        graphics_.PreferredBackBufferWidth = 96;
        graphics_.PreferredBackBufferHeight = 128;
        Content().SetRootDirectory(GlobalSettings::GetString("contentDirectory"));
        manager = std::make_shared<Screens::ScreenManager>(this);
        Components().Add(manager);
    }
    // Shared with the game's component list; kept here so that PrepareSceneEnvironment can hand it
    // out.
    std::shared_ptr<Screens::ScreenManager> manager;

private:
    framework::GraphicsDeviceManager graphics_;
};

std::filesystem::path SettingsPath() { return ScratchFolder() / "config.xml"; }

}  // namespace

const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        // The process id keeps fuzzers running side by side out of each other's files.
        auto path = std::filesystem::temp_directory_path() / ("ipelmar-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "Scenes" / "Graphics");
        std::ofstream(path / "config.xml") << kSettings;
        return path;
    }();
    // The exit handler is registered after the folder path is constructed, so it runs before that
    // path is destroyed and can still use it. The static makes the registration happen once.
    static const bool removedAtExit = [] {
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        return true;
    }();
    (void)removedAtExit;
    return folder;
}

// There is one file per extension, so the next call with the same extension overwrites the input
// and the returned path then names the new content.
std::string WriteScratchFile(const std::uint8_t* data, std::size_t size, const std::string& extension) {
    const auto path = ScratchFolder() / ("input" + extension);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing before the check flushes the buffer, so a write that fails late is noticed as well.
    out.close();
    if (!out) throw std::runtime_error("cannot write the fuzz input " + path.string());
    return path.string();
}

// The application folder, settings and global variables are set anew on every call, so one input
// cannot change them for the next. The returned pointers are borrowed; the game is never deleted.
SceneEnvironment PrepareSceneEnvironment() {
    static FuzzGame* game = nullptr;
    framework::ContentManager::SetApplicationFolder(ScratchFolder().string());
    GlobalSettings::Load(SettingsPath().string());
    Scenes::Scene::ResetGlobalVariablesForTests();
    // The hooks and the silent audio device go in before the game is built, so that it starts
    // without log output, real pauses or sound.
    if (game == nullptr) {
        Diagnostics::SetSink([](std::string_view) {});
        platform::SetDocumentsFolder((ScratchFolder() / "documents").string());
        platform::SetRecordAddresses(true);
        platform::SetSleepHook([](std::chrono::milliseconds) {});
        Scenes::Scene::SetEntityLoadPause(std::chrono::milliseconds(0));
        framework::SetAudioDevice(std::make_unique<framework::SilentAudioDevice>());
        framework::TouchPanel::Reset();
        // Kept for the whole process: building a game per input would dominate the run time.
        game = new FuzzGame();
        game->StartUp();
    }
    // Comes after the block above, so addresses recorded during start-up are dropped too and each
    // input begins with an empty record.
    platform::ClearRecordedAddresses();
    return {game, game->manager.get()};
}

// The game outlives the input, so screens or playback left behind would carry over into the next
// one.
void ClearScreens(Screens::ScreenManager& manager) {
    for (const auto& screen : manager.GetScreens()) manager.RemoveScreen(screen);
    framework::MediaPlayer::Reset();
}

// Returns a static array, so the pointer stays valid; count is derived from the array and follows
// when a row is added.
const Target* Targets(std::size_t& count) {
    static const Target targets[] = {
        {"settings", SettingsDocument},      {"scene", SceneDocument}, {"sprite_sheet", SpriteSheetDocument},
        {"trigger", TriggerElement},         {"fragment", CompressedFragment}, {"png", PngFile},
        {"wav", WavFile},                    {"figure", FigureDocument},
    };
    count = sizeof(targets) / sizeof(targets[0]);
    return targets;
}

}  // namespace iPelmar::Fuzz
