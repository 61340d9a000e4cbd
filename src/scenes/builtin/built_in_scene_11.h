// The counting game with number tiles: a figure counts out a number step by step and the
// player touches its tile; ten right answers complete it.
#pragma once
#include "scenes/scene.h"

namespace iPelmar::Scenes {

class BuiltInScene11 : public Scene {
public:
    explicit BuiltInScene11(Screens::ScreenManager* manager);

private:
    void BuildEntities();
    void BuildLogic();
};

}  // namespace iPelmar::Scenes
