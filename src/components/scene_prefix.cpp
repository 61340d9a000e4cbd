#include "components/scene_prefix.h"

#include "scenes/iscene.h"
#include "screens/screen.h"

namespace iPelmar::Entities::Components {

std::string ScenePrefix(const IScene* scene) {
    // Every scene of the system is a screen as well; the interface itself carries no name.
    const auto* screen = dynamic_cast<const Screens::Screen*>(scene);
    return screen != nullptr ? "scene '" + screen->Name() + "', " : std::string();
}

}  // namespace iPelmar::Entities::Components
