// The first hub of the second group: the guide, a highlighted picture that leads to the counting
// task, a figure idling on its own, and the forward and back ways of the chain.
#pragma once
#include "scenes/scene.h"

namespace iPelmar::Scenes {

class BuiltInScene09 : public Scene {
public:
    explicit BuiltInScene09(Screens::ScreenManager* manager);

private:
    void BuildEntities();
    void BuildLogic();
};

}  // namespace iPelmar::Scenes
