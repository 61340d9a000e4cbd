/*
 * Loads a drawable component's content once, on its first Initialize, and finds its graphics
 * device through the owning game.
 */
#include "framework/game_component.h"

#include "framework/game.h"

namespace framework {

void DrawableGameComponent::Initialize() {
    GameComponent::Initialize();
    if (contentLoaded_) return;
    contentLoaded_ = true;
    LoadContent();
}

GraphicsDevice* DrawableGameComponent::GetGraphicsDevice() const {
    return GetGame() != nullptr ? GetGame()->GetGraphicsDevice() : nullptr;
}

}  // namespace framework
