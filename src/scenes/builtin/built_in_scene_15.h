// The listening game: three figures each say a word, and the player touches the one whose word
// goes with the picture on the board; nine right answers complete it.
#pragma once
#include "scenes/scene.h"

namespace iPelmar::Scenes {

class BuiltInScene15 : public Scene {
public:
    explicit BuiltInScene15(Screens::ScreenManager* manager);

private:
    void BuildEntities();
    void BuildLogic();
};

}  // namespace iPelmar::Scenes
