/*
 * Starts a headless game in a temporary folder and drives it frame by frame, so that a test can
 * load scenes, touch them and read back what they did. The constructor builds the folder from the
 * generated content, points process-wide services at it and then creates the game; the destructor
 * takes this down again. Game time moves through Step, which ticks the game and then looks for new
 * scene requests; the run, tap and drag helpers are built on it. Results gather in requests_,
 * lines_ and the silent audio device's log until ClearRecords empties them. Settings, sinks, audio
 * device and built-in scene rows are shared by the whole process, so two harnesses must not live
 * at once.
 */
#include "support/scene_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "app/global_settings.h"
#include "components/transformation_component.h"
#include "entities/entity.h"
#include "framework/content_manager.h"
#include "framework/game.h"
#include "framework/graphics_device_manager.h"
#include "framework/media_player.h"
#include "framework/touch_panel.h"
#include "platform/services.h"
#include "scenes/scene.h"
#include "screens/loading_screen.h"
#include "screens/screen_manager.h"
#include "triggers/random_source.h"
#include "triggers/trigger_flag.h"
#include "triggers/trigger_variable.h"
#include "util/diagnostics.h"

namespace iPelmar::Testing {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives "", just as an empty one does. The constructor relies on this
// to notice missing settings.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text of a setting, or "" when the document has none.
std::string SettingOf(const std::string& settings, const std::string& key) {
    // This is a plain text search, not an XML parse: the first exact <key> counts, and a tag with
    // attributes is not found. For the key playMusic, "<playMusic>true</playMusic>" gives "true".
    const std::string open = "<" + key + ">", close = "</" + key + ">";
    const std::size_t from = settings.find(open);
    if (from == std::string::npos) return {};
    const std::size_t inner = from + open.size();
    const std::size_t to = settings.find(close, inner);
    return to == std::string::npos ? std::string() : settings.substr(inner, to - inner);
}

// Replaces a setting's text, or adds the setting when the document lacks it.
void PutSetting(std::string& settings, const std::string& key, const std::string& value) {
    const std::string open = "<" + key + ">", close = "</" + key + ">";
    const std::size_t from = settings.find(open);
    if (from != std::string::npos) {
        // Only the text between the tags is replaced. With "<playMusic>true</playMusic>" and the
        // value "false", inner is 11 and the 4 characters of "true" give way to "false".
        const std::size_t inner = from + open.size();
        const std::size_t to = settings.find(close, inner);
        if (to != std::string::npos) {
            settings.replace(inner, to - inner, value);
            return;
        }
    }
    // Reached when the setting is absent or its tag is not closed. The last closing tag is taken,
    // so the new line lands just inside the end of the document.
    const std::size_t end = settings.rfind("</settings>");
    if (end == std::string::npos) throw std::runtime_error("the generated settings have no </settings>");
    settings.insert(end, "  " + open + value + close + "\n");
}

// A saved value's report line, which every working start trigger writes.
bool IsSavedValueReport(const std::string& line) {
    // rfind with position 0 can match only at the start of the line, so the same words further
    // along do not count.
    return line.rfind("Value saved to ", 0) == 0 || line.rfind("Value read from ", 0) == 0;
}

}  // namespace

// The game of the harness: the back buffer of the settings and one screen manager.
class SceneHarness::Game : public framework::Game {
public:
    // Reads the back buffer size and the content directory from GlobalSettings, so the settings
    // must be loaded before a Game is made.
    Game() : graphics_(this) {
        graphics_.PreferredBackBufferWidth = GlobalSettings::GetInt("screenWidth");
        graphics_.PreferredBackBufferHeight = GlobalSettings::GetInt("screenHeight");
        Content().SetRootDirectory(GlobalSettings::GetString("contentDirectory"));
        manager = std::make_shared<Screens::ScreenManager>(this);
        Components().Add(manager);
    }
    // Shared with the game's component list; the harness reaches the screen stack through this
    // pointer.
    std::shared_ptr<Screens::ScreenManager> manager;

private:
    framework::GraphicsDeviceManager graphics_;
};

fs::path SceneHarness::GeneratedContent() { return fs::path(IPELMAR_BINARY_DIR); }

SceneHarness::SceneHarness(SceneHarnessOptions options) : options_(options) {
    const fs::path generated = GeneratedContent();
    std::string settings = ReadAll(generated / "config.xml");
    // Checked before any folder is made or service changed. The destructor does not run for a
    // constructor that throws, so a throw here leaves nothing to undo.
    if (settings.empty())
        throw std::runtime_error("no generated settings at " + (generated / "config.xml").string() +
                                 " (build the sample_content target)");

    // The random suffix keeps test processes that run at the same time out of each other's
    // folders.
    root_ = fs::temp_directory_path() / ("scene-harness-" + std::to_string(std::random_device{}()));
    app_ = root_ / "app";
    documents_ = root_ / "documents";
    fs::create_directories(app_);
    fs::create_directories(documents_);

    // The options go into the text in memory, and only the copy in the temporary folder is
    // written. The generated config.xml stays as the build left it.
    PutSetting(settings, "playSounds", options_.playSounds ? "true" : "false");
    PutSetting(settings, "playMusic", options_.playMusic ? "true" : "false");
    std::ofstream(app_ / "config.xml", std::ios::binary) << settings;

    // The content directory is linked whole. The scenes root is mirrored: real folders holding
    // links to the generated files, so that a test can put files of its own anywhere in it
    // without ever writing into the build folder.
    const std::string content = SettingOf(settings, "contentDirectory");
    // The setting may name a nested folder, and a link can be created only where its parent folder
    // already exists.
    if (!content.empty() && fs::exists(generated / content)) {
        fs::create_directories((app_ / content).parent_path());
        fs::create_directory_symlink(generated / content, app_ / content);
    }
    std::string scenesRoot = SettingOf(settings, "scenesRoot");
    // A backslash is an ordinary file name character on POSIX systems, so a setting like a\b would
    // otherwise become one folder name instead of two levels.
    std::replace(scenesRoot.begin(), scenesRoot.end(), '\\', '/');
    scenesFolder_ = app_ / scenesRoot;
    fs::create_directories(scenesFolder_);
    if (fs::is_directory(generated / scenesRoot)) {
        // The iterator yields a folder before what lies in it, so the real folder is there when
        // the links to its files are made. A generated file a/b.xml ends up as a link at a/b.xml
        // below scenesFolder_.
        for (const auto& entry : fs::recursive_directory_iterator(generated / scenesRoot)) {
            const fs::path mirror = scenesFolder_ / fs::relative(entry.path(), generated / scenesRoot);
            if (entry.is_directory())
                fs::create_directories(mirror);
            else
                fs::create_symlink(entry.path(), mirror);
        }
    }

    // From here on process-wide state changes, and each of these settings has its counterpart in
    // the destructor. Add one there too when adding a service here.
    framework::ContentManager::SetApplicationFolder(app_.string());
    GlobalSettings::Reset();
    GlobalSettings::Load((app_ / "config.xml").string());
    Scenes::Scene::ResetGlobalVariablesForTests();
    Scenes::Scene::SetEntityLoadPause(std::chrono::milliseconds(0));
    // Both sinks append to the same vector, which keeps diagnostic and console lines in the order
    // they came. They capture this, so they must be taken out before the harness dies. The former
    // diagnostics sink is kept for the destructor to put back.
    oldSink_ = Diagnostics::SetSink([this](std::string_view line) { lines_.emplace_back(line); });
    platform::SetConsoleSink([this](std::string_view line) { lines_.emplace_back(line); });
    platform::SetDocumentsFolder(documents_.string());
    platform::SetRecordAddresses(true);
    platform::ClearRecordedAddresses();
    Triggers::RandomSource::Seed(options_.seed);
    auto device = std::make_unique<framework::SilentAudioDevice>();
    // The raw pointer is taken before the move, because ownership passes to the framework. It
    // stays usable until the destructor installs another device.
    audio_ = device.get();
    framework::SetAudioDevice(std::move(device));
    framework::MediaPlayer::Reset();
    framework::TouchPanel::Reset();

    // The game comes last, since its constructor reads the settings loaded above and its start-up
    // should meet the services already in place.
    game_ = std::make_unique<Game>();
    game_->StartUp();
}

SceneHarness::~SceneHarness() {
    // The game goes first, while the sinks, the audio device and the folders it may still use are
    // in place.
    game_.reset();
    for (auto it = replacedRows_.rbegin(); it != replacedRows_.rend(); ++it)
        Scenes::BuiltInSceneRegistry::Swap(it->first, std::move(it->second));
    framework::TouchPanel::Reset();
    framework::MediaPlayer::Reset();
    // This replaces the device audio_ points to, so audio_ must not be used after this line.
    framework::SetAudioDevice(std::make_unique<framework::SilentAudioDevice>());
    platform::ClearRecordedAddresses();
    platform::SetRecordAddresses(false);
    platform::SetDocumentsFolder("");
    // Both sinks write to lines_, a member of this object, so neither may stay installed once the
    // destructor is done.
    platform::SetConsoleSink({});
    Diagnostics::SetSink(std::move(oldSink_));
    Scenes::Scene::ResetGlobalVariablesForTests();
    Scenes::Scene::SetEntityLoadPause(std::chrono::milliseconds(30));
    GlobalSettings::Reset();
    framework::ContentManager::SetApplicationFolder("");
    // The error_code form reports a failed removal without throwing, which a destructor must not
    // do. remove_all deletes links themselves and does not follow them, so the build folder keeps
    // its content.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

// --- content -----------------------------------------------------------------------------------

void SceneHarness::WriteSceneDocument(const std::string& name, const std::string& text) {
    // Folders are refused here because the name becomes a file directly in the scenes root;
    // WriteSceneFile is the way to write into subfolders.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos)
        throw std::invalid_argument("WriteSceneDocument takes a plain document name, not '" + name + "'");
    WriteSceneFile(name + ".xml", text);
}

fs::path SceneHarness::WriteSceneFile(const std::string& relative, const std::string& bytes) {
    // Normalising first resolves the ".." parts hidden inside a path. For "sub/../../x.xml" the
    // file lands one level above the scenes root, its relative form is "../x.xml", and the check
    // below throws. An absolute path replaces the root when joined and is refused the same way.
    const fs::path file = (scenesFolder_ / relative).lexically_normal();
    const fs::path inside = file.lexically_relative(scenesFolder_);
    if (relative.empty() || inside.empty() || *inside.begin() == "..")
        throw std::invalid_argument("WriteSceneFile: '" + relative + "' lies outside the scenes root");
    fs::create_directories(file.parent_path());
    // Opening a link for writing would follow it and change the generated file in the build
    // folder, so the link has to go first. When there is nothing to remove, that is no error.
    std::error_code ignored;
    fs::remove(file, ignored);  // a link to a generated file, never the file itself
    // The temporary stream is closed at the end of this statement, so the bytes are handed over
    // before the path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

void SceneHarness::QuietGameDocuments() {
    WriteSceneDocument("hudOverlay", EmptySceneDocument("hudOverlay", true));
    WriteSceneDocument("mainMenu", EmptySceneDocument("mainMenu"));
}

std::string SceneHarness::EmptySceneDocument(const std::string& name, bool popup) {
    const std::string properties =
        popup ? R"(<property name="isPopup" value="true"/><property name="timeout" value="0"/>)" : "";
    return "<scene name=\"" + name + "\" comment=\"\" width=\"1024\" height=\"768\"><properties>" + properties +
           "</properties><entities/><triggerSet/><variables/><states/></scene>";
}

// --- scenes ------------------------------------------------------------------------------------

void SceneHarness::StandIn(std::string_view key, Scenes::BuiltInSceneRegistry::Factory factory) {
    // Swap hands back the factory that was in the row. It is saved with its key, in order of
    // replacement, for the destructor.
    auto old = Scenes::BuiltInSceneRegistry::Swap(key, std::move(factory));
    replacedRows_.emplace_back(std::string(key), std::move(old));
}

void SceneHarness::StandInEmpty(std::string_view key) {
    // The factory runs later, when the characters behind the string_view may be gone, so it
    // captures a string of its own.
    const std::string name(key);
    StandIn(key, [name](Screens::ScreenManager* manager) -> std::shared_ptr<Scenes::Scene> {
        auto scene = std::make_shared<Scenes::Scene>(manager);
        scene->SetName(name);
        scene->SetDesignWidth(1024);
        scene->SetDesignHeight(768);
        return scene;
    });
}

std::shared_ptr<Scenes::Scene> SceneHarness::AddBuiltIn(std::string_view key) {
    auto scene = Scenes::BuiltInSceneRegistry::Create(key, game_->manager.get());
    if (!scene) {
        // The failure is recorded but does not end the test, so a caller must check for nullptr
        // before using the scene.
        ADD_FAILURE() << "no built-in scene class for '" << key << "'";
        return nullptr;
    }
    Add(scene);
    return scene;
}

void SceneHarness::Add(const std::shared_ptr<Scenes::Scene>& scene) { game_->manager->AddScreen(scene); }

std::shared_ptr<Scenes::Scene> SceneHarness::MakeScene(const std::string& name) {
    auto scene = std::make_shared<Scenes::Scene>(game_->manager.get());
    scene->SetName(name);
    scene->SetDesignWidth(1024);
    scene->SetDesignHeight(768);
    return scene;
}

Screens::ScreenManager& SceneHarness::Manager() const { return *game_->manager; }

std::shared_ptr<Scenes::Scene> SceneHarness::Current() const {
    // The stack is walked from its first entry, and screens that are not scenes are passed over.
    // While only other screens are on it, the result is nullptr.
    for (const auto& screen : game_->manager->GetScreens())
        if (auto scene = std::dynamic_pointer_cast<Scenes::Scene>(screen)) return scene;
    return nullptr;
}

std::shared_ptr<Scenes::Scene> SceneHarness::SceneNamed(const std::string& name) const {
    for (const auto& screen : game_->manager->GetScreens())
        if (auto scene = std::dynamic_pointer_cast<Scenes::Scene>(screen); scene && scene->Name() == name) return scene;
    return nullptr;
}

std::vector<std::string> SceneHarness::StackNames() const {
    std::vector<std::string> names;
    for (const auto& screen : game_->manager->GetScreens()) names.push_back(screen->Name());
    return names;
}

// --- time --------------------------------------------------------------------------------------

void SceneHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The touch panel must start its frame before the tick, so that the game sees the touches
        // reported since the last one. Requests are looked for after the tick, when a loading
        // screen added by it is on the stack.
        framework::TouchPanel::HostBeginFrame();
        ++frame_;
        game_->Tick();
        RecordRequests();
    }
}

void SceneHarness::RecordRequests() {
    for (const auto& screen : game_->manager->GetScreens()) {
        auto loading = std::dynamic_pointer_cast<Screens::LoadingScreen>(screen);
        if (!loading) continue;
        // Weak pointers let finished loading screens die. An expired entry locks to null and
        // matches no live screen, so a new loading screen that reuses an old address still counts
        // as new.
        const bool seen = std::any_of(seenLoadingScreens_.begin(), seenLoadingScreens_.end(),
                                      [&](const std::weak_ptr<Screens::Screen>& s) { return s.lock() == screen; });
        if (seen) continue;
        seenLoadingScreens_.push_back(screen);
        for (const auto& next : loading->ScreensToLoad())
            if (next) requests_.push_back(next->Name());
    }
}

// Rounding up means that any positive time runs at least one frame: 0.01 s is 0.6 of a frame and
// gives 1.
void SceneHarness::RunSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds * kFramesPerSecond))); }

bool SceneHarness::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const int limit = static_cast<int>(std::ceil(maxSeconds * kFramesPerSecond));
    // Asking before the first frame lets a condition that already holds return without moving
    // time. With maxSeconds 0.5 the loop steps at most 30 frames and done is asked up to 31 times;
    // with 0 it is asked once.
    if (done()) return true;
    for (int i = 0; i < limit; ++i) {
        Step();
        if (done()) return true;
    }
    return false;
}

bool SceneHarness::RunUntilFlag(const std::string& flag, double maxSeconds) {
    // A flag nobody has registered counts as off, so the wait can begin before the flag exists. A
    // misspelt name therefore shows only as a false result after maxSeconds.
    return RunUntil([&] { return Flag(flag).value_or(false); }, maxSeconds);
}

bool SceneHarness::RunUntilASceneIsRequested(double maxSeconds) {
    // Requests recorded earlier count too, and then no frame runs. Call ClearRecords first to wait
    // for a further request.
    return RunUntil([&] { return !requests_.empty(); }, maxSeconds);
}

// --- touch -------------------------------------------------------------------------------------

framework::Vector2 SceneHarness::CentreOf(const std::string& entity) const {
    auto scene = Current();
    auto found = scene ? scene->FindEntity(entity) : nullptr;
    if (!found) {
        ADD_FAILURE() << "no entity '" << entity << "' in the current scene";
        return {};
    }
    using Entities::Components::TransformationComponent;
    auto transformation = found->GetComponent<TransformationComponent>(TransformationComponent::Key);
    if (!transformation) {
        ADD_FAILURE() << "entity '" << entity << "' has no transformation";
        return {};
    }
    // Dividing by 2.0 keeps the half unit: X 10 and Width 5 give 12.5.
    const framework::Rectangle b = transformation->Bounds();
    return {static_cast<float>(b.X + b.Width / 2.0), static_cast<float>(b.Y + b.Height / 2.0)};
}

framework::Vector2 SceneHarness::ToPixels(framework::Vector2 design) const {
    auto scene = Current();
    if (!scene) {
        ADD_FAILURE() << "no scene to touch";
        return design;
    }
    const framework::Matrix m = scene->ScaleMatrix();
    // Only the scale and offset of the matrix are used. With M11 0.5 and M41 20, a design X of 100
    // becomes pixel 70.
    return {design.X * m.M11 + m.M41, design.Y * m.M22 + m.M42};
}

void SceneHarness::Press(framework::Vector2 design) {
    // A finger still down is lifted first, so the harness has at most one down. Each press then
    // takes a new id, starting with 1, and the panel sees a separate touch.
    if (fingerDown_) Release();
    fingerAt_ = ToPixels(design);
    framework::TouchPanel::HostFingerDown(++finger_, fingerAt_);
    fingerDown_ = true;
}

void SceneHarness::Move(framework::Vector2 design) {
    if (!fingerDown_) {
        ADD_FAILURE() << "Move without a finger down";
        return;
    }
    // The pixel position is remembered because Release lifts the finger where it last was.
    fingerAt_ = ToPixels(design);
    framework::TouchPanel::HostFingerMove(finger_, fingerAt_);
}

void SceneHarness::Release() {
    if (!fingerDown_) return;
    framework::TouchPanel::HostFingerUp(finger_, fingerAt_);
    fingerDown_ = false;
}

void SceneHarness::Tap(framework::Vector2 design) {
    Press(design);
    Step(3);
    Release();
    Step(kFramesToReactToARelease);
}

void SceneHarness::Drag(framework::Vector2 from, framework::Vector2 to, int steps) {
    Press(from);
    Step(2);
    // At least one step, which also keeps the division below from dividing by zero. With 4 steps
    // from X 0 to 100 the finger goes to 25, 50, 75 and 100, one frame each.
    const int n = std::max(steps, 1);
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        Move({from.X + (to.X - from.X) * t, from.Y + (to.Y - from.Y) * t});
        Step();
    }
    Step(2);
    Release();
    Step(kFramesToReactToARelease);
}

// --- flags and variables -----------------------------------------------------------------------

std::optional<bool> SceneHarness::GlobalFlag(const std::string& name) const {
    for (const auto& flag : game_->manager->GlobalFlags())
        if (flag && flag->Name() == name) return flag->Value();
    return std::nullopt;
}

void SceneHarness::SetGlobalFlag(const std::string& name, bool value) {
    for (const auto& flag : game_->manager->GlobalFlags()) {
        if (flag && flag->Name() == name) {
            flag->SetValue(value);
            return;
        }
    }
    ADD_FAILURE() << "no global flag '" << name << "' is registered";
}

std::optional<bool> SceneHarness::Flag(const std::string& name) const {
    // The manager's list is the fallback, which also answers when no scene is on the stack.
    if (auto scene = Current())
        if (auto flag = scene->FindFlag(name)) return flag->Value();
    return GlobalFlag(name);
}

std::optional<std::int32_t> SceneHarness::Variable(const std::string& name) const {
    if (auto scene = Current())
        if (auto variable = scene->FindVariable(name)) return variable->Value();
    for (const auto& variable : Scenes::Scene::GlobalVariables())
        if (variable && variable->Name() == name) return variable->Value();
    return std::nullopt;
}

void SceneHarness::RegisterGlobalVariable(const std::string& name, std::int32_t value) {
    auto& globals = Scenes::Scene::GlobalVariables();
    // An existing variable keeps its value: registering a name with 2 and then with 5 leaves 2.
    for (const auto& variable : globals)
        if (variable && variable->Name() == name) return;
    globals.push_back(std::make_shared<Triggers::TriggerVariable>(name, value));
}

// --- what happened -----------------------------------------------------------------------------

std::vector<std::string> SceneHarness::PlayedSounds() const {
    std::vector<std::string> sounds;
    for (const auto& event : audio_->Log())
        if (event.What == "play") sounds.push_back(event.Asset);
    return sounds;
}

std::string SceneHarness::Music() const { return audio_->Music(); }

fs::path SceneHarness::SavedValuePath(const std::string& variable) const {
    // The saved-value layout: documents / mascot / save / (scenesRoot) / (name).txt.
    std::string scenesRoot = GlobalSettings::GetString("scenesRoot");
    std::replace(scenesRoot.begin(), scenesRoot.end(), '\\', '/');
    // Joining an absolute path would throw away the documents folder in front of it. relative_path
    // drops the root, so "/Scenes" joins as "Scenes".
    return documents_ / "mascot" / "save" / fs::path(scenesRoot).relative_path() / (variable + ".txt");
}

void SceneHarness::WriteSavedValue(const std::string& variable, const std::string& text) {
    const fs::path file = SavedValuePath(variable);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> SceneHarness::SavedFiles() const {
    std::vector<std::string> names;
    // The name "x" is a placeholder; only its folder is wanted. That folder may not exist until a
    // value has been saved, and then the list is empty.
    const fs::path folder = SavedValuePath("x").parent_path();
    if (!fs::is_directory(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    // A directory is listed in no particular order, so sorting makes the result fit for
    // comparison.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> SceneHarness::SavedValue(const std::string& variable) const {
    const fs::path file = SavedValuePath(variable);
    if (!fs::is_regular_file(file)) return std::nullopt;
    std::string text = ReadAll(file);
    // Cut at the first line break of either kind, so "1\r\n" gives "1". An empty file gives "",
    // which differs from nullopt for no file.
    if (const std::size_t end = text.find_first_of("\r\n"); end != std::string::npos) text.resize(end);
    return text;
}

std::vector<std::string> SceneHarness::Faults() const {
    std::vector<std::string> faults;
    for (const auto& line : lines_)
        if (!IsSavedValueReport(line)) faults.push_back(line);
    return faults;
}

// seenLoadingScreens_ is kept on purpose: a loading screen still on the stack would otherwise be
// recorded a second time in the next frame.
void SceneHarness::ClearRecords() {
    requests_.clear();
    lines_.clear();
    audio_->ClearLog();
}

}  // namespace iPelmar::Testing
