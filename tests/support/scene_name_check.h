// Finds the names a scene's actions use that do not exist where the action will look for them
// when it runs: sounds and songs (the entity's sound or song component), animations and frame
// indexes (the entity's animated sprite, after its content is loaded), hooks (the entity's parent,
// or a parent an attach action gives it), awaited flags (the scene's or the global list), started
// keys (the built-in table) and documents gone to or added (a file in the scenes root). Those
// actions bind without them and fail, or silently do nothing, only once their branch runs, and a
// sound never shows while sounds are off. Inner actions of "when" actions are checked too.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace iPelmar::Scenes {
class Scene;
}

namespace iPelmar::Testing {

struct NameFault {
    std::string trigger;  // the trigger whose queue holds the action
    std::string kind;     // the action's kind
    std::string name;     // the name that finds nothing
    std::string what;     // where it was looked for
};
std::ostream& operator<<(std::ostream& out, const NameFault& fault);

// Checks every action of every trigger of an added (loaded and activated) scene.
std::vector<NameFault> CheckActionNames(const Scenes::Scene& scene);

}  // namespace iPelmar::Testing
