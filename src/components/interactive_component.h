// Gives an entity a touch area (grown to a minimum size) and reports each frame whether a touch
// lies in it, has just arrived or is still held, with its position and movement in design units.
#pragma once
#include <memory>

#include "entities/entity_component.h"
#include "framework/rectangle.h"
#include "framework/touch_panel.h"
#include "framework/vector2.h"

namespace iPelmar::Entities::Components {

class TransformationComponent;

class InteractiveComponent : public EntityComponent {
public:
    static constexpr const char* Key = "Interactive";

    InteractiveComponent();

    bool Touched() const { return touched_; }
    bool JustPressed() const { return justPressed_; }
    bool Held() const { return held_; }
    framework::Vector2 Delta() const { return delta_; }
    // The last touch examined, in design units; (0, 0) after a frame without touches.
    framework::Vector2 Position() const { return position_; }
    framework::Rectangle TouchArea() const { return touchArea_; }
    framework::Rectangle LastBounds() const { return lastBounds_; }
    // The last touch accepted inside the area (screen pixels).
    const framework::TouchLocation& LastTouch() const { return lastTouch_; }
    int MinimumWidth() const { return minimumWidth_; }
    int MinimumHeight() const { return minimumHeight_; }

    // Takes the transformation's bounds, widened and heightened about their centre to the
    // minimum size (half the shortfall on each side, rounded down).
    void UpdateTouchArea();

    // Every call clears the frame's flags and Delta, even with an unchanged value: a parent
    // entity passes its state on each frame, which clears a child's report.
    void SetEnabled(bool value) override;
    // A press on an entity disabled in that frame would otherwise stay reported, and count
    // again, every frame until the entity is enabled.
    void OnEntityDisabled() override { ClearFrame(); }
    void Initialize(IScene& scene) override;
    void Update(const framework::GameTime& gameTime) override;
    std::shared_ptr<IXmlStorable> Clone() const override;

private:
    void ClearFrame();
    // A screen point in design units through the scene's scale matrix.
    framework::Vector2 ToDesign(framework::Vector2 screen) const;
    bool AreaHolds(framework::Vector2 design) const;

    TransformationComponent* transformation_ = nullptr;
    framework::TouchLocation lastTouch_;
    int minimumWidth_ = 130;
    int minimumHeight_ = 130;
    framework::Rectangle lastBounds_;
    framework::Rectangle touchArea_;
    bool touched_ = false;
    bool justPressed_ = false;
    bool held_ = false;
    framework::Vector2 delta_;
    framework::Vector2 position_;
};

}  // namespace iPelmar::Entities::Components
