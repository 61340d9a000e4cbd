// Counting on ten spots: a touched spot sends a figure onto it, as many items fall as its
// number and are counted; all ten spots played complete it.
#pragma once
#include "scenes/scene.h"

namespace iPelmar::Scenes {

class BuiltInScene13 : public Scene {
public:
    explicit BuiltInScene13(Screens::ScreenManager* manager);

private:
    void BuildEntities();
    void BuildLogic();
};

}  // namespace iPelmar::Scenes
