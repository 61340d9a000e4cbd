// The last hub of the first group's ring: the gate keeper and the doorway blink and lead to their
// two games, a critter walks about, and the wall frame shows one of eight pictures, drawn anew on
// each visit.
#pragma once
#include "scenes/scene.h"

namespace iPelmar::Scenes {

class BuiltInScene06 : public Scene {
public:
    explicit BuiltInScene06(Screens::ScreenManager* manager);

private:
    void BuildEntities();
    void BuildLogic();
};

}  // namespace iPelmar::Scenes
