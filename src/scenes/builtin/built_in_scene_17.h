// The counting game: a row of items appears, the player touches the number tile that says
// how many there are; nine right answers complete it.
#pragma once
#include "scenes/scene.h"

namespace iPelmar::Scenes {

class BuiltInScene17 : public Scene {
public:
    explicit BuiltInScene17(Screens::ScreenManager* manager);

private:
    void BuildEntities();
    void BuildLogic();
};

}  // namespace iPelmar::Scenes
