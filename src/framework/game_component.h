// Components the game updates (and draws) every frame.
#pragma once
#include "framework/game_time.h"

namespace framework {

class Game;
class GraphicsDevice;

// Base for whatever takes part in the game's updates; the virtual defaults do nothing, so a
// subclass overrides just what it needs.
class GameComponent {
public:
    explicit GameComponent(Game* game) : game_(game) {}
    virtual ~GameComponent() = default;
    virtual void Initialize() {}
    virtual void Update(const GameTime& gameTime) { (void)gameTime; }
    Game* GetGame() const { return game_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    int UpdateOrder() const { return updateOrder_; }
    void SetUpdateOrder(int order) { updateOrder_ = order; }

private:
    // Not owned, and may be null: GetGraphicsDevice tests for that.
    Game* game_;
    bool enabled_ = true;
    int updateOrder_ = 0;
};

// Content loading hangs on Initialize, so a subclass that overrides Initialize has to call this
// one for LoadContent to run.
class DrawableGameComponent : public GameComponent {
public:
    explicit DrawableGameComponent(Game* game) : GameComponent(game) {}
    void Initialize() override;  // calls LoadContent once
    virtual void LoadContent() {}
    virtual void UnloadContent() {}
    virtual void Draw(const GameTime& gameTime) { (void)gameTime; }
    GraphicsDevice* GetGraphicsDevice() const;
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    int DrawOrder() const { return drawOrder_; }
    void SetDrawOrder(int order) { drawOrder_ = order; }

private:
    bool visible_ = true;
    // Set before LoadContent is called and not cleared here, so a later Initialize skips the load
    // even if the first one threw.
    bool contentLoaded_ = false;
    int drawOrder_ = 0;
};

}  // namespace framework
