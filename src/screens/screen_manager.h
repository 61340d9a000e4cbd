// The game's one drawable component: the stack of screens (updated top down with focus and
// cover, drawn bottom up under the sprite-batch lock), the pillar-box bars, and what every
// scene shares: the sprite batch, the global flags and the three per-frame touch claims.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/game_component.h"
#include "framework/rectangle.h"
#include "screens/input_state.h"
#include "screens/screen.h"

namespace framework {
class Game;
class SpriteBatch;
class Texture2D;
}  // namespace framework

namespace iPelmar::Triggers {
class TriggerFlag;
}

namespace iPelmar::Screens {

class ScreenManager : public framework::DrawableGameComponent {
public:
    explicit ScreenManager(framework::Game* game);
    ~ScreenManager() override;

    void Initialize() override;
    void LoadContent() override;
    void UnloadContent() override;
    void Update(const framework::GameTime& gameTime) override;
    void Draw(const framework::GameTime& gameTime) override;

    // The most screens the stack holds.
    static constexpr std::size_t MaxScreens = 32;

    // Initialises, loads and activates the screen first when the manager is initialised, then
    // puts it on top. A failure leaves the screen off the stack. With MaxScreens on the stack the
    // screen is refused, untouched, with one diagnostic line naming it.
    void AddScreen(std::shared_ptr<Screen> screen, std::optional<int> controllingPlayer = std::nullopt);
    // Unloads the screen (when initialised) and takes it off the stack and out of this
    // frame's update walk.
    void RemoveScreen(Screen& screen);
    void RemoveScreen(const std::shared_ptr<Screen>& screen) { RemoveScreen(*screen); }
    // Bottom first.
    std::vector<std::shared_ptr<Screen>> GetScreens() const { return screens_; }
    // The lowest screen with exactly this name, or nullptr.
    std::shared_ptr<Screen> FindScreen(const std::string& name) const;

    // Computes the bar rectangles from the viewport; false when the viewport's ratio equals
    // the reference at three decimals.
    bool ComputePillarBox();
    void DrawPillarBox();

    framework::SpriteBatch* GetSpriteBatch() const { return spriteBatch_.get(); }
    std::vector<std::shared_ptr<Triggers::TriggerFlag>>& GlobalFlags() { return globalFlags_; }
    const std::vector<std::shared_ptr<Triggers::TriggerFlag>>& GlobalFlags() const { return globalFlags_; }
    const InputState& Input() const { return input_; }
    bool IsInitialized() const { return isInitialized_; }
    bool PillarBoxActive() const { return pillarBoxActive_; }
    framework::Rectangle LeftBar() const { return leftBar_; }
    framework::Rectangle RightBar() const { return rightBar_; }
    const std::shared_ptr<framework::Texture2D>& BarTexture() const { return barTexture_; }

    bool DragClaimed() const { return dragClaimed_; }
    void SetDragClaimed(bool v) { dragClaimed_ = v; }
    bool TouchClaimed() const { return touchClaimed_; }
    void SetTouchClaimed(bool v) { touchClaimed_ = v; }
    bool PressClaimed() const { return pressClaimed_; }
    void SetPressClaimed(bool v) { pressClaimed_ = v; }

private:
    std::vector<std::shared_ptr<Screen>> screens_;
    std::vector<std::shared_ptr<Screen>> screensToUpdate_;
    std::vector<std::shared_ptr<Triggers::TriggerFlag>> globalFlags_;
    InputState input_;
    std::unique_ptr<framework::SpriteBatch> spriteBatch_;
    std::shared_ptr<framework::Texture2D> barTexture_;
    framework::Rectangle leftBar_, rightBar_;
    bool pillarBoxActive_ = false;
    bool isInitialized_ = false;
    bool dragClaimed_ = false, touchClaimed_ = false, pressClaimed_ = false;
};

}  // namespace iPelmar::Screens
