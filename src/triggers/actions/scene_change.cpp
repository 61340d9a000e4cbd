/*
 * Guards the way from an action to its scene's screen manager and turns a failed scene load into a
 * null result. The two functions treat failure differently: a missing scene or manager throws,
 * while a load failure is logged and the caller must test the returned pointer.
 */
#include "triggers/actions/scene_change.h"

#include <exception>
#include <stdexcept>

#include "scenes/iscene.h"
#include "scenes/scene.h"
#include "triggers/actions/action_targets.h"
#include "util/diagnostics.h"

namespace iPelmar::Triggers::Actions::SceneChange {

Screens::ScreenManager& RequireManager(const TriggerAction& action, IScene* scene) {
    if (scene == nullptr) throw std::logic_error(DescribeAction(action) + " runs before its scene was activated");
    Screens::ScreenManager* manager = scene->GetScreenManager();
    if (manager == nullptr) throw std::logic_error(DescribeAction(action) + ": its scene has no screen manager");
    return *manager;
}

std::shared_ptr<Scenes::Scene> LoadOrReport(const TriggerAction& action, const std::string& sceneName,
                                            Screens::ScreenManager& manager) {
    // Only exceptions derived from std::exception become nullptr; others pass through to the
    // caller.
    try {
        return Scenes::Scene::Load(sceneName, &manager);
    } catch (const std::exception& e) {
        Diagnostics::WriteLine(DescribeAction(action) + ": scene '" + sceneName + "' cannot be loaded (" + e.what() +
                               "); the current scene keeps running");
        return nullptr;
    }
}

}  // namespace iPelmar::Triggers::Actions::SceneChange
