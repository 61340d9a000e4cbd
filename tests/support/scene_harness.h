// A started headless game for the tests of whole scenes, built-in ones above all: the build's
// generated sample content, silent audio, a temporary documents folder, fresh global flags and
// variables, fixed 1/60 s frames, touches given in design units, and what the scene asked for,
// played and saved.
//
//     SceneHarness h;                            // one per test; everything is undone at its end
//     h.RegisterGlobalVariable("solvedGoal", 2);
//     auto scene = h.AddBuiltIn("picture03");    // Create by key, then ScreenManager::AddScreen
//     h.RunSeconds(1.0);
//     h.TapEntity("mascot");
//     ASSERT_TRUE(h.RunUntilFlag("rewardShown", 30));
//     h.SetGlobalFlag("rewardDone", true);
//     h.RunUntil([&] { return !h.RequestedScenes().empty(); }, 5);
//     EXPECT_EQ(h.RequestedScenes().back(), "picture02");
//     EXPECT_EQ(h.SavedValue("done03"), "1");
//
// Content. The application folder is a temporary one: its settings are the generated
// config.xml with the sound and music options of SceneHarnessOptions; the content directory is
// a link into the build folder (IPELMAR_BINARY_DIR), where the build writes the generated
// content, and the scenes root mirrors the generated one with real folders and links to its
// files. WriteSceneDocument and WriteSceneFile put a file of a test's own in place of (or
// beside) the generated ones; the build folder itself is never written.
//
// Frames. Step runs TouchPanel::HostBeginFrame and Game::Tick, so every frame is one fixed game
// step of 1/60 s; the "Seconds" forms step ceil(seconds * 60) frames. Exceptions of a frame
// (a binding error at activation, a missing asset played) reach the test unchanged.
//
// Touches. Positions are design units of the current scene (1024 x 768), mapped to back-buffer
// pixels with that scene's scale matrix. A trigger reads the touch state of the frame before, is
// started in the frame its expression holds, takes its first actions in the next and runs them in
// the one after. So Tap holds the finger for three frames (a new press, then a hold), lets go and
// steps four more frames: afterwards a "press on" and a "release of" trigger of the entity have
// both run their first actions up to the first one that waits.
//
// Scene requests. After every frame the harness looks for a loading screen it has not seen yet
// and records the names of the screens it is about to add: the key of a start-scene action or the
// document of a go-to action, in the order they were asked for. A request that changes nothing
// (a key without a class, a document that cannot be read) writes its diagnostic line instead.
// The loading then goes on as in the game: the requested scene is added and runs.
//
// Stand-ins. StandIn puts a factory of the test's own in the row of a built-in key for the
// harness's life, so that a scene can be left for a key whose class has not landed or whose real
// scene the test does not want to run.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/audio_device.h"
#include "framework/vector2.h"
#include "scenes/builtin/builtin_scene_registry.h"

namespace iPelmar::Scenes {
class Scene;
}
namespace iPelmar::Screens {
class Screen;
class ScreenManager;
}  // namespace iPelmar::Screens

namespace iPelmar::Testing {

struct SceneHarnessOptions {
    bool playSounds = true;  // the `playSounds` setting
    bool playMusic = true;   // the `playMusic` setting
    std::uint64_t seed = 17;  // the scripts' random seed
};

class SceneHarness {
public:
    explicit SceneHarness(SceneHarnessOptions options = {});
    ~SceneHarness();
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;

    // --- content -------------------------------------------------------------------------------
    // Where the build writes the generated content (config.xml, the content directory, Scenes/).
    static std::filesystem::path GeneratedContent();
    const std::filesystem::path& AppFolder() const { return app_; }
    const std::filesystem::path& DocumentsFolder() const { return documents_; }
    // Writes scenesRoot/name.xml, replacing a generated document of that name for this harness.
    // The name is a plain file name (no folders): std::invalid_argument otherwise.
    void WriteSceneDocument(const std::string& name, const std::string& text);
    // Writes any file below the scenes root (a sheet, a picture, a sound) and returns its path;
    // a path leading out of it is std::invalid_argument.
    std::filesystem::path WriteSceneFile(const std::string& relative, const std::string& bytes);
    const std::filesystem::path& ScenesFolder() const { return scenesFolder_; }
    // A valid document with no entities, triggers, variables or flags.
    static std::string EmptySceneDocument(const std::string& name, bool popup = false);
    // The game's overlay (a popup) and menu as empty documents, so a built-in scene runs without
    // their pictures, sounds and triggers.
    void QuietGameDocuments();

    // --- scenes --------------------------------------------------------------------------------
    // The factory (or none) in the key's row until the harness ends.
    void StandIn(std::string_view key, Scenes::BuiltInSceneRegistry::Factory factory);
    // A stand-in that builds an empty scene named after the key.
    void StandInEmpty(std::string_view key);
    // BuiltInSceneRegistry::Create and then Add; nullptr (and a test failure) when the key's class
    // has not landed.
    std::shared_ptr<Scenes::Scene> AddBuiltIn(std::string_view key);
    // ScreenManager::AddScreen: the scene is initialised, loaded and activated at once, and its
    // triggers run from the next frame on.
    void Add(const std::shared_ptr<Scenes::Scene>& scene);
    // A plain scene of that name and the design size 1024 x 768, not yet added.
    std::shared_ptr<Scenes::Scene> MakeScene(const std::string& name);
    Screens::ScreenManager& Manager() const;
    // The lowest scene on the stack (the built-in scene under its overlay), or nullptr.
    std::shared_ptr<Scenes::Scene> Current() const;
    // The lowest scene of that name on the stack, or nullptr.
    std::shared_ptr<Scenes::Scene> SceneNamed(const std::string& name) const;
    std::vector<std::string> StackNames() const;

    // --- time ----------------------------------------------------------------------------------
    static constexpr int kFramesPerSecond = 60;
    // The frames Tap and Drag step after letting go (see Touches above).
    static constexpr int kFramesToReactToARelease = 4;
    void Step(int frames = 1);
    void RunSeconds(double seconds);
    // Steps until done() holds after a frame, at most maxSeconds; true when it held. done() is
    // also asked before the first frame.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);
    // RunUntil the flag (global, or of the current scene) is on.
    bool RunUntilFlag(const std::string& flag, double maxSeconds);
    // RunUntil the first scene is asked for.
    bool RunUntilASceneIsRequested(double maxSeconds);
    int FrameCount() const { return frame_; }

    // --- touch ---------------------------------------------------------------------------------
    // The centre of the entity's transformation bounds in the current scene; a test failure and
    // (0, 0) when there is no such entity or it has no transformation.
    framework::Vector2 CentreOf(const std::string& entity) const;
    // Design units to back-buffer pixels through the current scene's scale matrix.
    framework::Vector2 ToPixels(framework::Vector2 design) const;
    // One finger down at a design point (seen from the next frame on); Move and Release act on
    // the finger that is down.
    void Press(framework::Vector2 design);
    void Move(framework::Vector2 design);
    void Release();
    void Tap(framework::Vector2 design);
    void TapEntity(const std::string& entity) { Tap(CentreOf(entity)); }
    // Press, hold two frames, move in `steps` frames, hold two frames, let go, four more frames.
    void Drag(framework::Vector2 from, framework::Vector2 to, int steps = 10);
    void DragEntity(const std::string& entity, framework::Vector2 to, int steps = 10) {
        Drag(CentreOf(entity), to, steps);
    }

    // --- flags and variables -------------------------------------------------------------------
    // The global flag's value; nullopt when no scene registered it.
    std::optional<bool> GlobalFlag(const std::string& name) const;
    // Sets a registered global flag (a test failure when there is none).
    void SetGlobalFlag(const std::string& name, bool value);
    // A flag or variable as the current scene finds it (global first, then its own); nullopt
    // when it finds none.
    std::optional<bool> Flag(const std::string& name) const;
    std::optional<std::int32_t> Variable(const std::string& name) const;
    // A global variable, as a scene document registers one (a second registration keeps the
    // first, as in the game).
    void RegisterGlobalVariable(const std::string& name, std::int32_t value);

    // --- what happened -------------------------------------------------------------------------
    // The scenes asked for by start-scene and go-to actions, in order.
    const std::vector<std::string>& RequestedScenes() const { return requests_; }
    // The sound assets started, in order ("play" events of the silent device).
    std::vector<std::string> PlayedSounds() const;
    // The song playing (or paused); empty when none.
    std::string Music() const;
    framework::SilentAudioDevice& Audio() const { return *audio_; }
    // The variables with a saved-value file, sorted; and one file's first line (nullopt: no file).
    std::vector<std::string> SavedFiles() const;
    std::optional<std::string> SavedValue(const std::string& variable) const;
    std::filesystem::path SavedValuePath(const std::string& variable) const;
    // A saved value as an earlier run left it (the text of the file).
    void WriteSavedValue(const std::string& variable, const std::string& text);
    // Every diagnostic and console line, in order; Faults leaves out the reports of values saved
    // and read, which a working scene writes too.
    const std::vector<std::string>& DiagnosticLines() const { return lines_; }
    std::vector<std::string> Faults() const;
    // Forgets the requests, sounds and lines recorded so far.
    void ClearRecords();

private:
    class Game;
    void RecordRequests();

    SceneHarnessOptions options_;
    std::filesystem::path root_, app_, documents_, scenesFolder_;
    std::unique_ptr<Game> game_;
    framework::SilentAudioDevice* audio_ = nullptr;
    std::vector<std::pair<std::string, Scenes::BuiltInSceneRegistry::Factory>> replacedRows_;
    std::vector<std::weak_ptr<Screens::Screen>> seenLoadingScreens_;
    std::vector<std::string> requests_;
    std::vector<std::string> lines_;
    std::function<void(std::string_view)> oldSink_;
    std::int64_t finger_ = 0;
    bool fingerDown_ = false;
    framework::Vector2 fingerAt_;
    int frame_ = 0;
};

}  // namespace iPelmar::Testing
