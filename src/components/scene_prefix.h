// The start of a component's message that names its scene ("scene 'demo', "), so a fault in
// one of many loaded documents can be found.
#pragma once
#include <string>

namespace iPelmar {
class IScene;
}

namespace iPelmar::Entities::Components {

// Empty for no scene, or for a scene that is not a screen (a test double).
std::string ScenePrefix(const IScene* scene);

}  // namespace iPelmar::Entities::Components
