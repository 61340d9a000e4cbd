// The glyph cars, a leaf of the sixth picture: cars drive in tagged with glyphs of the strip at
// the top; a touched car's glyph leaves the strip, the keeper names it and the car shows that
// glyph's pictures before it drives off, until every glyph has been shown once.
#pragma once
#include "scenes/scene.h"

namespace iPelmar::Scenes {

class BuiltInScene08 : public Scene {
public:
    explicit BuiltInScene08(Screens::ScreenManager* manager);

private:
    void BuildEntities();
    void BuildLogic();
};

}  // namespace iPelmar::Scenes
