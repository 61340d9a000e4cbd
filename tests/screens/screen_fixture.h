// A headless game with one screen manager, a settings document in a fresh temporary folder,
// and a screen that records what the manager does to it.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/global_settings.h"
#include "framework/content_manager.h"
#include "framework/game.h"
#include "framework/graphics_device.h"
#include "framework/graphics_device_manager.h"
#include "screens/input_state.h"
#include "screens/screen.h"
#include "screens/screen_manager.h"

namespace iPelmar::Screens::Testing {

// What one update was given and what came of it: the two flags as passed in, and the screen's
// state once the base update was done.
struct UpdateRecord {
    int frame;
    bool focus;
    bool covered;
    ScreenState stateAfter;
};

// Records the calls and lets the base class do its work, except that Activate and Draw go no
// further and LoadContent reaches the base only when baseLoadContent is set. The frame counter
// belongs to the caller and must outlive the screen.
class RecordingScreen : public Screen {
public:
    RecordingScreen(ScreenManager* manager, std::string name, int* frame) : Screen(manager), frame_(frame) {
        SetName(std::move(name));
        SetDesignWidth(1024);
        SetDesignHeight(768);
    }
    void Initialize() override {
        calls.push_back("Initialize");
        Screen::Initialize();
    }
    void LoadContent() override {
        calls.push_back("LoadContent");
        if (baseLoadContent) Screen::LoadContent();
    }
    void Activate() override { calls.push_back("Activate"); }
    void UnloadContent() override {
        calls.push_back("UnloadContent");
        Screen::UnloadContent();
    }
    void Update(const framework::GameTime& t, bool focus, bool covered) override {
        // The base goes first so that the record holds the state this update led to. The record is
        // made before onUpdate, so what the callback changes shows only in later records.
        Screen::Update(t, focus, covered);
        updates.push_back({*frame_, focus, covered, GetScreenState()});
        if (onUpdate) onUpdate(*this);
    }
    void Draw(const framework::GameTime&) override { draws.push_back(*frame_); }

    std::vector<std::string> calls;
    std::vector<UpdateRecord> updates;
    std::vector<int> draws;
    std::function<void(RecordingScreen&)> onUpdate;
    bool baseLoadContent = false;  // the base resets the game's elapsed time

private:
    int* frame_;
};

// The settings must be loaded before construction, because the constructor reads contentDirectory
// from them. The manager is added as a component, so ticking the game also runs the manager.
class TestGame : public framework::Game {
public:
    TestGame(int backBufferWidth, int backBufferHeight) : graphics_(this) {
        graphics_.PreferredBackBufferWidth = backBufferWidth;
        graphics_.PreferredBackBufferHeight = backBufferHeight;
        Content().SetRootDirectory(GlobalSettings::GetString("contentDirectory"));
        manager = std::make_shared<ScreenManager>(this);
        Components().Add(manager);
    }
    std::shared_ptr<ScreenManager> manager;

private:
    framework::GraphicsDeviceManager graphics_;
};

// Bars are off here, so a game can start without a bar picture on disk.
inline const char* kDefaultSettings = R"(<settings>
  <contentDirectory>Content</contentDirectory>
  <scenesRoot>Scenes</scenesRoot>
  <graphicsAssetsFolder>Graphics/</graphicsAssetsFolder>
  <pillarBars>false</pillarBars>
  <keepAspectRatioOnScreen>true</keepAspectRatioOnScreen>
  <aspectRatioRef>1.3333</aspectRatioRef>
</settings>)";

class ScreenFixture : public ::testing::Test {
protected:
    // The random folder name keeps test runs from sharing files. Settings are global to the
    // process, so they are reset both here and in TearDown.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("screens-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        framework::ContentManager::SetApplicationFolder(dir_.string());
        GlobalSettings::Reset();
    }
    void TearDown() override {
        // The game goes first, while its settings and its folder still exist.
        game.reset();
        GlobalSettings::Reset();
        std::filesystem::remove_all(dir_);
    }
    void WriteFile(const std::string& relative, const std::string& text) {
        auto p = dir_ / relative;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream is closed at the end of the statement, so the file is complete when
        // it is loaded next.
        std::ofstream(p) << text;
    }
    void LoadSettings(const std::string& text = kDefaultSettings) {
        WriteFile("config.xml", text);
        GlobalSettings::Load((dir_ / "config.xml").string());
    }
    // Settings, a game of that back-buffer size, started (the manager is initialised).
    void Start(int backBufferWidth = 768, int backBufferHeight = 1024, const std::string& settings = kDefaultSettings) {
        LoadSettings(settings);
        game = std::make_unique<TestGame>(backBufferWidth, backBufferHeight);
        game->StartUp();
    }
    // Valid only once a game has been made, as by Start; before that the pointer is null.
    ScreenManager& Manager() { return *game->manager; }
    // The screen is not on the stack until the test adds it. It shares the fixture's counter, so
    // its records carry the frame in progress.
    std::shared_ptr<RecordingScreen> MakeScreen(const std::string& name) {
        return std::make_shared<RecordingScreen>(game->manager.get(), name, &frame);
    }
    // One frame: the manager's update, then the game's draw.
    void Tick() {
        // Counted first, so callbacks in the first tick see frame 1. Start does not set the
        // counter back; a test that starts several games and relies on frame numbers does so
        // itself.
        ++frame;
        game->Tick();
    }
    std::vector<std::string> StackNames() {
        std::vector<std::string> names;
        for (const auto& s : Manager().GetScreens()) names.push_back(s->Name());
        return names;
    }

    std::filesystem::path dir_;
    std::unique_ptr<TestGame> game;
    int frame = 0;
};

}  // namespace iPelmar::Screens::Testing
