// The glyph train, a leaf of the fourth picture: in five stages the player couples four wagons
// behind the locomotive in the order of the glyphs they carry, and each full train departs.
#pragma once
#include "scenes/scene.h"

namespace iPelmar::Scenes {

class BuiltInScene05 : public Scene {
public:
    explicit BuiltInScene05(Screens::ScreenManager* manager);

private:
    void BuildEntities();
    void BuildLogic();
};

}  // namespace iPelmar::Scenes
