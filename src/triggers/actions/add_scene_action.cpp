/*
 * Loads a scene by name when the action runs and hands it to the screen manager. Initialize only
 * keeps the scene it was activated in, through which Update reaches the manager; the document
 * itself is not looked at until then.
 */
#include "triggers/actions/add_scene_action.h"

#include "scenes/scene.h"
#include "screens/screen_manager.h"
#include "triggers/action_kinds.h"
#include "triggers/actions/scene_change.h"
#include "triggers/trigger_settings.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<AddSceneAction> registration("AddSceneAction");
}

AddSceneAction::AddSceneAction() : TriggerAction(true) {}

AddSceneAction::AddSceneAction(std::string sceneName) : TriggerAction(true), sceneName_(std::move(sceneName)) {}

// A plain pointer without ownership: the scene must outlive the action's updates.
void AddSceneAction::Initialize(IScene& scene) { scene_ = &scene; }

bool AddSceneAction::Update(const framework::GameTime&) {
    Screens::ScreenManager& manager = SceneChange::RequireManager(*this, scene_);
    if (std::shared_ptr<Scenes::Scene> added = SceneChange::LoadOrReport(*this, sceneName_, manager))
        manager.AddScreen(added, std::nullopt);
    // Reached with or without a loaded scene, so a document that failed to load does not leave the
    // action unfinished.
    SetFinished(true);
    return true;
}

void AddSceneAction::LoadSettings(pugi::xml_node element) {
    static const SettingTable<AddSceneAction> table{
        {"sceneName", [](AddSceneAction& a, const std::string& t) { a.sceneName_ = t; }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
