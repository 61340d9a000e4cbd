// Holds the preferred back-buffer set-up and creates the game's graphics device when the
// game starts running.
#pragma once
#include <memory>

#include "framework/graphics_device.h"

namespace framework {

class Game;

class GraphicsDeviceManager {
public:
    explicit GraphicsDeviceManager(Game* game);  // registers itself with the game
    ~GraphicsDeviceManager();                    // and unregisters, with its device
    GraphicsDeviceManager(const GraphicsDeviceManager&) = delete;
    GraphicsDeviceManager& operator=(const GraphicsDeviceManager&) = delete;
    int PreferredBackBufferWidth = 800;
    int PreferredBackBufferHeight = 480;
    DisplayOrientation SupportedOrientations = DisplayOrientation::Default;
    // The platform's texture-filtering switch (linear rather than nearest); every sprite batch
    // names its own sampler, so it is only stored.
    bool LinearTextureFiltering = false;

    void CreateDevice();  // called by the game when it starts; publishes the device in the services
    GraphicsDevice* Device() const { return device_.get(); }

private:
    Game* game_;
    std::unique_ptr<GraphicsDevice> device_;
};

}  // namespace framework
