/*
 * Ties the graphics device's life to its manager: the constructor registers with the game,
 * CreateDevice publishes a non-owning pointer in the game's services, and the destructor withdraws
 * both.
 */
#include "framework/graphics_device_manager.h"

#include "framework/game.h"

namespace framework {

GraphicsDeviceManager::GraphicsDeviceManager(Game* game) : game_(game) {
    if (game_ != nullptr) game_->SetGraphicsDeviceManager(this);
}

GraphicsDeviceManager::~GraphicsDeviceManager() {
    if (game_ == nullptr) return;
    // Another manager may have registered since; its entry has to stay.
    if (game_->GetGraphicsDeviceManager() == this) game_->SetGraphicsDeviceManager(nullptr);
    if (device_ != nullptr && game_->Services().GetGraphicsDevice() == device_.get()) {
        game_->Services().SetGraphicsDevice(nullptr);
    }
}

void GraphicsDeviceManager::CreateDevice() {
    device_ = std::make_unique<GraphicsDevice>(PreferredBackBufferWidth, PreferredBackBufferHeight);
    if (game_ != nullptr) game_->Services().SetGraphicsDevice(device_.get());
}

}  // namespace framework
