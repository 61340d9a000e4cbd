// The hub that opens the first group's ring: the chattering guide, `buddy`, who plays its one-time
// animation and leaves its end picture behind, a second figure looping on its own, and the way to
// the figure's scene document.
#pragma once
#include "scenes/scene.h"

namespace iPelmar::Scenes {

class BuiltInScene01 : public Scene {
public:
    explicit BuiltInScene01(Screens::ScreenManager* manager);

private:
    void BuildEntities();
    void BuildLogic();
};

}  // namespace iPelmar::Scenes
