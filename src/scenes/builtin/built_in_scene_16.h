// The picture-pair question game: the guide asks a question, two pictures are shown and the
// player touches the one that answers it; seven right answers complete it.
#pragma once
#include "scenes/scene.h"

namespace iPelmar::Scenes {

class BuiltInScene16 : public Scene {
public:
    explicit BuiltInScene16(Screens::ScreenManager* manager);

private:
    void BuildEntities();
    void BuildLogic();
};

}  // namespace iPelmar::Scenes
