// A headless game with a screen manager in a fresh temporary application folder (settings,
// scene documents, documents folder), a scene class that records its frames, an action that
// records when it runs, and capture of the diagnostic lines and opened addresses.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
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
#include "framework/graphics_device_manager.h"
#include "platform/services.h"
#include "scenes/scene.h"
#include "screens/screen_manager.h"
#include "triggers/trigger.h"
#include "triggers/trigger_action.h"
#include "util/diagnostics.h"

namespace scene_actions {

using iPelmar::Scenes::Scene;
using iPelmar::Screens::ScreenManager;
using iPelmar::Triggers::Trigger;
using iPelmar::Triggers::TriggerAction;

// Logs "name@frame" each time it runs; never waits.
class RecordingAction : public TriggerAction {
public:
    // Log and frame counter are borrowed, so both must outlive the action. The fixture's Recorder
    // passes its own members.
    RecordingAction(std::string name, std::vector<std::string>* log, const int* frame)
        : TriggerAction(false), log_(log), frame_(frame) {
        SetName(std::move(name));
    }
    std::string_view KindName() const override { return "RecordingAction"; }
    bool Update(const framework::GameTime&) override {
        // The counter is read when the action runs and not when it is built: an action "a" that
        // runs in the third tick logs "a@3".
        log_->push_back(Name() + "@" + std::to_string(*frame_));
        SetFinished(true);
        return true;
    }

private:
    std::vector<std::string>* log_;
    const int* frame_;
};

// A scene built in code that records the frames of its updates and draws.
class RecordingScene : public Scene {
public:
    // The frame counter is borrowed here too and must outlive the scene. The design size is
    // landscape, while TestGame asks for a portrait back buffer of 768 by 1024.
    RecordingScene(ScreenManager* manager, std::string name, const int* frame) : Scene(manager), frame_(frame) {
        SetName(std::move(name));
        SetDesignWidth(1024);
        SetDesignHeight(768);
    }
    void Update(const framework::GameTime& t, bool focus, bool covered) override {
        Scene::Update(t, focus, covered);
        // Recorded after the base update and before the hook, so afterUpdate already finds the
        // current frame at the end of updates.
        updates.push_back(*frame_);
        if (afterUpdate) afterUpdate(*this);
    }
    void Draw(const framework::GameTime& t) override {
        draws.push_back(*frame_);
        Scene::Draw(t);
    }
    // A trigger that starts in its first update and runs the actions in this order.
    void AddScript(std::vector<std::shared_ptr<TriggerAction>> actions, const std::string& name = "script") {
        auto trigger = std::make_shared<Trigger>(name, "", 0, false);
        // The actions are moved out of the vector, which is the function's own copy; the caller's
        // pointers stay valid.
        for (auto& a : actions) trigger->AddAction(std::move(a));
        AddTrigger(trigger);
    }

    // One entry per call, holding the frame number, so a scene updated twice in one frame has that
    // number twice and a skipped frame leaves a gap.
    std::vector<int> updates, draws;
    // May be empty. It receives the scene, so a test can change it in the middle of a frame.
    std::function<void(RecordingScene&)> afterUpdate;

private:
    const int* frame_;
};

// Reads the content directory from the global settings in its constructor, so those must be loaded
// before a game is built; the fixture's SetUp takes care of that.
class TestGame : public framework::Game {
public:
    TestGame() : graphics_(this) {
        graphics_.PreferredBackBufferWidth = 768;
        graphics_.PreferredBackBufferHeight = 1024;
        Content().SetRootDirectory(iPelmar::GlobalSettings::GetString("contentDirectory"));
        manager = std::make_shared<ScreenManager>(this);
        Components().Add(manager);
    }
    // Shared with the component list, so tests can reach the manager while the game runs it as a
    // component.
    std::shared_ptr<ScreenManager> manager;

private:
    framework::GraphicsDeviceManager graphics_;
};

// The root goes into the XML as it is, so it must not contain markup characters; slashes,
// backslashes and dots pass through unchanged.
inline std::string Settings(const std::string& scenesRoot = "Scenes") {
    return "<settings><contentDirectory>Content</contentDirectory><scenesRoot>" + scenesRoot +
           "</scenesRoot><graphicsAssetsFolder>Graphics/</graphicsAssetsFolder><pillarBars>false</pillarBars>"
           "<keepAspectRatioOnScreen>true</keepAspectRatioOnScreen><aspectRatioRef>1.3333</aspectRatioRef>"
           "</settings>";
}

// A scene document with empty sections apart from the given triggers and properties.
inline std::string SceneDocument(const std::string& name, const std::string& triggers = "",
                                 const std::string& properties = "") {
    // The triggers and properties are inserted as raw XML and have to be well formed.
    return "<scene name=\"" + name + "\" comment=\"\" width=\"1024\" height=\"768\"><properties>" + properties +
           "</properties><entities/><triggerSet>" + triggers + "</triggerSet><variables/><states/></scene>";
}

// Owns all the process-wide state that scenes touch: application and documents folders, settings,
// global variables, diagnostic sink and recorded addresses. SetUp puts each in a known state and
// TearDown undoes it, so anything new that SetUp changes globally needs its counterpart there.
class SceneActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number keeps test programs that run at the same time out of each other's
        // folders.
        dir_ = std::filesystem::temp_directory_path() / ("scene-actions-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        framework::ContentManager::SetApplicationFolder(dir_.string());
        iPelmar::GlobalSettings::Reset();
        Scene::ResetGlobalVariablesForTests();
        Scene::SetEntityLoadPause(std::chrono::milliseconds(0));
        // The sink captures this fixture, so TearDown must put the old one back before the fixture
        // is destroyed.
        oldSink_ = iPelmar::Diagnostics::SetSink([this](std::string_view line) { lines.emplace_back(line); });
        platform::SetDocumentsFolder((dir_ / "Documents").string());
        platform::SetRecordAddresses(true);
        platform::ClearRecordedAddresses();
        LoadSettings(Settings());
    }
    void TearDown() override {
        // The game goes first, while the sink, settings and folders it may still use are in place;
        // the folder on disk goes last.
        game.reset();
        platform::ClearRecordedAddresses();
        platform::SetRecordAddresses(false);
        platform::SetDocumentsFolder("");
        iPelmar::Diagnostics::SetSink(oldSink_);
        Scene::ResetGlobalVariablesForTests();
        Scene::SetEntityLoadPause(std::chrono::milliseconds(30));
        iPelmar::GlobalSettings::Reset();
        framework::ContentManager::SetApplicationFolder("");
        std::filesystem::remove_all(dir_);
    }

    void WriteFile(const std::filesystem::path& relative, const std::string& text) {
        const auto p = dir_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    std::string ReadFile(const std::filesystem::path& relative) const {
        std::ifstream in(dir_ / relative, std::ios::binary);
        // A file that cannot be opened gives an empty string, so a test that must tell a missing
        // file from an empty one has to check for existence.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void LoadSettings(const std::string& text) {
        // The file stays in the temporary folder and is overwritten by the next call, so it
        // appears in any listing of that folder.
        WriteFile("config.xml", text);
        iPelmar::GlobalSettings::Load((dir_ / "config.xml").string());
    }
    void WriteScene(const std::string& name, const std::string& document) {
        WriteFile("Scenes/" + name + ".xml", document);
    }

    // A started game with the host scene on its stack; prepare gives it its scripts before it
    // is added (and so activated).
    std::shared_ptr<RecordingScene> StartWithHost(const std::function<void(RecordingScene&)>& prepare = {}) {
        // The game must exist before MakeScene or Manager is called, since both go through it.
        game = std::make_unique<TestGame>();
        game->StartUp();
        auto host = MakeScene("host");
        if (prepare) prepare(*host);
        Manager().AddScreen(host);
        return host;
    }
    std::shared_ptr<RecordingScene> MakeScene(const std::string& name) {
        return std::make_shared<RecordingScene>(game->manager.get(), name, &frame);
    }
    std::shared_ptr<RecordingAction> Recorder(const std::string& name) {
        return std::make_shared<RecordingAction>(name, &log, &frame);
    }
    ScreenManager& Manager() { return *game->manager; }
    void Tick() {
        // Counted up before the tick, so the first tick runs as frame 1, and whatever is logged
        // before any tick carries 0.
        ++frame;
        game->Tick();
    }
    // Ticks until the stack's names are exactly these, at most limit frames; true when reached.
    bool TickUntilStack(const std::vector<std::string>& names, int limit = 240) {
        for (int i = 0; i < limit; ++i) {
            // Ticks before it compares, so at least one frame passes even if the stack already
            // matches; a limit of 0 returns false without a tick.
            Tick();
            if (StackNames() == names) return true;
        }
        return false;
    }
    std::vector<std::string> StackNames() {
        std::vector<std::string> names;
        for (const auto& s : Manager().GetScreens()) names.push_back(s->Name());
        return names;
    }

    std::filesystem::path dir_;
    std::unique_ptr<TestGame> game;
    int frame = 0;
    std::vector<std::string> log;
    std::vector<std::string> lines;

private:
    // The sink that was active before SetUp, kept so that TearDown can restore it.
    std::function<void(std::string_view)> oldSink_;
};

}  // namespace scene_actions
