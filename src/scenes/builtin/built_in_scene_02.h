// The second hub of the first group's ring: the guide with its once-a-run welcome, and `buddy`,
// who blinks to invite a touch that leads to the figure guessing game.
#pragma once
#include "scenes/scene.h"

namespace iPelmar::Scenes {

class BuiltInScene02 : public Scene {
public:
    explicit BuiltInScene02(Screens::ScreenManager* manager);

private:
    void BuildEntities();
    void BuildLogic();
};

}  // namespace iPelmar::Scenes
