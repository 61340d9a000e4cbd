// The code-built scene: a figure that carries an item from one of its hooks to the other, and the
// sliding menu panel. Its content is built when it is added to the screen stack, not when it is
// constructed; nothing in the game creates it (it has no key in the built-in scene table).
#pragma once
#include "scenes/scene.h"

namespace iPelmar::Scenes {

class CodedScene : public Scene {
public:
    static constexpr const char* ScreenName = "codedScene";

    explicit CodedScene(Screens::ScreenManager* manager);

    // Builds the entities, the logic and the menu, then initialises the scene.
    void Initialize() override;

private:
    void BuildEntities();
    void BuildLogic();
    void BuildMenu();
};

}  // namespace iPelmar::Scenes
