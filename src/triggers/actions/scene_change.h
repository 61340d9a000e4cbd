// What the scene and application actions share: reaching the screen manager of the scene they
// were activated in, and loading a scene document without ending the running scene.
#pragma once
#include <memory>
#include <string>

#include "triggers/trigger_action.h"

namespace iPelmar {
class IScene;
namespace Scenes {
class Scene;
}
namespace Screens {
class ScreenManager;
}
}  // namespace iPelmar

namespace iPelmar::Triggers::Actions::SceneChange {

// The bound scene's screen manager. std::logic_error naming the action when it runs before its
// scene was activated or the scene has no screen manager.
Screens::ScreenManager& RequireManager(const TriggerAction& action, IScene* scene);

// Scene::Load of the document; when it fails, one diagnostic line naming the action, the scene
// and the error, and nullptr.
std::shared_ptr<Scenes::Scene> LoadOrReport(const TriggerAction& action, const std::string& sceneName,
                                            Screens::ScreenManager& manager);

}  // namespace iPelmar::Triggers::Actions::SceneChange
