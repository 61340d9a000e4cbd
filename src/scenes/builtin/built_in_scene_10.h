// The second hub of the second group: the guide, a blinking figure under an invisible touch
// area that leads to the counting game, and the forward and back ways of the chain.
#pragma once
#include "scenes/scene.h"

namespace iPelmar::Scenes {

class BuiltInScene10 : public Scene {
public:
    explicit BuiltInScene10(Screens::ScreenManager* manager);

private:
    void BuildEntities();
    void BuildLogic();
};

}  // namespace iPelmar::Scenes
