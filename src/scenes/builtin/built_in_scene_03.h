// The figure guessing game, a leaf of the second picture: a figure calls from under a veil, the
// buddy's clue says which one it was, and the player touches it; nine right answers complete it.
#pragma once
#include "scenes/scene.h"

namespace iPelmar::Scenes {

class BuiltInScene03 : public Scene {
public:
    explicit BuiltInScene03(Screens::ScreenManager* manager);

private:
    void BuildEntities();
    void BuildLogic();
};

}  // namespace iPelmar::Scenes
