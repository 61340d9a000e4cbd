/*
 * Replaces the running scene with a built-in one chosen by key. Initialize only remembers the
 * scene; Update gets the screen manager through it, creates the new scene and passes it to the
 * loading screen. When no scene comes back, it writes a diagnostic line and leaves the screens
 * alone.
 */
#include "triggers/actions/start_scene_action.h"

#include <stdexcept>

#include "scenes/builtin/builtin_scene_registry.h"
#include "scenes/iscene.h"
#include "scenes/scene.h"
#include "screens/loading_screen.h"
#include "screens/screen_manager.h"
#include "triggers/action_kinds.h"
#include "triggers/actions/action_targets.h"
#include "triggers/actions/scene_change.h"
#include "triggers/trigger_settings.h"
#include "util/diagnostics.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<StartSceneAction> registration("StartSceneAction");
}

StartSceneAction::StartSceneAction() : TriggerAction(true) {}

StartSceneAction::StartSceneAction(std::string sceneName, bool keptFlag)
    : TriggerAction(true), sceneName_(std::move(sceneName)), keptFlag_(keptFlag) {}

// A plain pointer that owns nothing: the scene must outlive every later Update of this action.
void StartSceneAction::Initialize(IScene& scene) { scene_ = &scene; }

bool StartSceneAction::Update(const framework::GameTime&) {
    Screens::ScreenManager& manager = SceneChange::RequireManager(*this, scene_);
    // The scene is created before the loading screen is involved, so a failed creation has nothing
    // to undo.
    std::shared_ptr<Scenes::Scene> next = Scenes::BuiltInSceneRegistry::Create(sceneName_, &manager);
    if (!next) {
        // Leaving the running scene for nothing would end on a black screen with no way out.
        const bool known = Scenes::BuiltInSceneRegistry::IndexOf(sceneName_) >= 0;
        // A null result has two causes, told apart by the index: a listed key without a class, or
        // a key that is not listed.
        Diagnostics::WriteLine(DescribeAction(*this) + ": '" + sceneName_ +
                               (known ? "' has no built-in scene class" : "' is not a built-in scene key") +
                               "; the current scene keeps running");
    } else {
        Screens::LoadingScreen::Load(manager, true, std::nullopt, {next});
    }
    // Reached from both branches, so a bad key is reported once per run rather than on each frame.
    SetFinished(true);
    return true;
}

void StartSceneAction::LoadSettings(pugi::xml_node element) {
    static const SettingTable<StartSceneAction> table{
        {"target", [](StartSceneAction& a, const std::string& t) { a.sceneName_ = t; }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
