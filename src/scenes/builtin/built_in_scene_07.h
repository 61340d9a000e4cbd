// The letter quiz, a leaf of the sixth picture: a glyph fades in, four picture cards fill a
// two-by-two grid, and the player touches the card that goes with the glyph; ten right answers
// complete the scene.
#pragma once
#include "scenes/scene.h"

namespace iPelmar::Scenes {

class BuiltInScene07 : public Scene {
public:
    explicit BuiltInScene07(Screens::ScreenManager* manager);

private:
    void BuildEntities();
    void BuildLogic();
};

}  // namespace iPelmar::Scenes
