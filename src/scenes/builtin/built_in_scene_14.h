// The last hub of the second group: the guide, an animated link to the listening game, six
// picture links to the picture-pair game, and ambient sound loops.
#pragma once
#include "scenes/scene.h"

namespace iPelmar::Scenes {

class BuiltInScene14 : public Scene {
public:
    explicit BuiltInScene14(Screens::ScreenManager* manager);

private:
    void BuildEntities();
    void BuildLogic();
};

}  // namespace iPelmar::Scenes
