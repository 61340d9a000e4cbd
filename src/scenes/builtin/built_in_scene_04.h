// The third hub of the first group's ring: the guide, the blinking gate keeper and two critters
// idling on their own beats; a touch on any of the three leads to the gate's scene document.
#pragma once
#include "scenes/scene.h"

namespace iPelmar::Scenes {

class BuiltInScene04 : public Scene {
public:
    explicit BuiltInScene04(Screens::ScreenManager* manager);

private:
    void BuildEntities();
    void BuildLogic();
};

}  // namespace iPelmar::Scenes
