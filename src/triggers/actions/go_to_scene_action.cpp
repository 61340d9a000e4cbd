/*
 * Replaces the running scene with one loaded by name. Update obtains the screen manager from the
 * scene bound in Initialize, loads the next scene and passes it to the loading screen. It finishes
 * whether or not the load succeeded.
 */
#include "triggers/actions/go_to_scene_action.h"

#include "scenes/scene.h"
#include "screens/loading_screen.h"
#include "screens/screen_manager.h"
#include "triggers/action_kinds.h"
#include "triggers/actions/scene_change.h"
#include "triggers/trigger_settings.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<GoToSceneAction> registration("GoToSceneAction");
}

GoToSceneAction::GoToSceneAction() : TriggerAction(true) {}

GoToSceneAction::GoToSceneAction(std::string sceneName, bool keptFlag)
    : TriggerAction(true), sceneName_(std::move(sceneName)), keptFlag_(keptFlag) {}

void GoToSceneAction::Initialize(IScene& scene) { scene_ = &scene; }

bool GoToSceneAction::Update(const framework::GameTime&) {
    // Fetched before the document is read, because both the load and the loading screen need it.
    Screens::ScreenManager& manager = SceneChange::RequireManager(*this, scene_);
    // A null result means the failure has already been reported, so there is no further message
    // here and the loading screen is not started.
    if (std::shared_ptr<Scenes::Scene> next = SceneChange::LoadOrReport(*this, sceneName_, manager))
        Screens::LoadingScreen::Load(manager, true, std::nullopt, {next});
    SetFinished(true);
    return true;
}

void GoToSceneAction::LoadSettings(pugi::xml_node element) {
    static const SettingTable<GoToSceneAction> table{
        {"sceneName", [](GoToSceneAction& a, const std::string& t) { a.sceneName_ = t; }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
