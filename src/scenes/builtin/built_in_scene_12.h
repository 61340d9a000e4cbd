// The third hub of the second group: the guide among the props of its twin scene and two
// blinking figures that lead to the counting spots; forward and back after a farewell.
#pragma once
#include "scenes/scene.h"

namespace iPelmar::Scenes {

class BuiltInScene12 : public Scene {
public:
    explicit BuiltInScene12(Screens::ScreenManager* manager);

private:
    void BuildEntities();
    void BuildLogic();
};

}  // namespace iPelmar::Scenes
