// The game: owns the components, the services, the content manager and the graphics device
// manager, and runs the fixed-step (1/60 s) frame loop: Update, then Draw, once per step.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "framework/content_manager.h"
#include "framework/game_component.h"
#include "framework/game_time.h"

namespace framework {

class GraphicsDevice;
class GraphicsDeviceManager;

class GameComponentCollection {
public:
    void Add(std::shared_ptr<GameComponent> component) { items_.push_back(std::move(component)); }
    std::size_t Count() const { return items_.size(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::shared_ptr<GameComponent>> items_;
};

// The two boolean properties of the game's window view that the start-up sets.
struct GameWindow {
    bool HideStatusBar = false;
    bool AllowUserResizing = true;
};

class Game {
public:
    Game();
    virtual ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    GameComponentCollection& Components() { return components_; }
    GameServiceContainer& Services() { return services_; }
    ContentManager& Content() { return *content_; }
    GraphicsDevice* GetGraphicsDevice() const;
    GameWindow& Window() { return window_; }

    bool IsActive() const { return isActive_; }
    void SetIsActive(bool active) { isActive_ = active; }  // host: background / foreground
    void Exit() { exitRequested_ = true; }  // the run ends after the current frame
    bool ExitRequested() const { return exitRequested_; }
    void ResetElapsedTime() { resetElapsed_ = true; }  // the next step is one target step, no catch-up
    bool ConsumeElapsedTimeReset();
    static constexpr TimeSpan TargetElapsedTime() { return TimeSpan::FromTicks(166667); }

    // Hands the loop to the process's host (headless or window); returns when the run ends.
    void Run();
    // Starts the game without a host: creates the device, initialises. Hosts and tests call it,
    // then Tick once per frame.
    void StartUp();
    // One fixed step: advances the audio device by the step, then Update, then Draw. Starts
    // the game first if StartUp has not run. The host builds the touch snapshot before it.
    void Tick();
    const GameTime& CurrentGameTime() const { return time_; }

    void SetGraphicsDeviceManager(GraphicsDeviceManager* manager) { deviceManager_ = manager; }
    GraphicsDeviceManager* GetGraphicsDeviceManager() const { return deviceManager_; }

protected:
    virtual void Initialize();  // initialises the components, then LoadContent
    virtual void LoadContent() {}
    virtual void UnloadContent() {}
    virtual void Update(const GameTime& gameTime);  // enabled components, by update order
    virtual void Draw(const GameTime& gameTime);    // visible drawable components, by draw order

private:
    GameComponentCollection components_;
    GameServiceContainer services_;
    std::unique_ptr<ContentManager> content_;
    GraphicsDeviceManager* deviceManager_ = nullptr;
    GameWindow window_;
    GameTime time_;
    bool started_ = false;
    bool isActive_ = true;
    bool exitRequested_ = false;
    bool resetElapsed_ = false;
};

}  // namespace framework
