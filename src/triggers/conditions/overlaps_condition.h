// True while two entities overlap by more than a percentage of the smaller one (by rectangle,
// or by opaque pixel pairs), and once more at the first check after they part.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/rectangle.h"
#include "triggers/conditions/sprite_pixels.h"
#include "triggers/trigger_condition.h"

namespace iPelmar::Entities::Components {
class SpriteComponent;
class TransformationComponent;
}  // namespace iPelmar::Entities::Components

namespace iPelmar::Triggers::Conditions {

class OverlapsCondition : public TriggerCondition {
public:
    OverlapsCondition() = default;
    OverlapsCondition(std::string firstEntityName, std::string secondEntityName, int percent, bool perPixel,
                      bool expectedState);

    std::string_view KindName() const override { return "OverlapsCondition"; }

    const std::string& FirstEntityName() const { return firstEntityName_; }
    const std::string& SecondEntityName() const { return secondEntityName_; }
    int Percent() const { return percent_; }
    bool PerPixel() const { return perPixel_; }
    bool ExpectedState() const { return expectedState_; }
    bool Latched() const { return latched_; }
    // The areas MinimumArea was computed from; (0, 0, 0, 0) before the first check.
    framework::Rectangle AreaA() const { return areaA_; }
    framework::Rectangle AreaB() const { return areaB_; }
    // Intersection area to exceed in rectangle mode: the smaller area's width and height,
    // each times Percent / 100 in integers, multiplied.
    std::int64_t MinimumArea() const { return minimumArea_; }
    // Opaque pixel pairs needed in per-pixel mode.
    std::int64_t PixelThreshold() const { return pixelThreshold_; }
    const SpritePixels& PixelsA() const { return pixelsA_; }
    const SpritePixels& PixelsB() const { return pixelsB_; }

    // Binds both entities' Transformation components, and with perPixel their Sprites.
    void Initialize(IScene& scene) override;
    void Reset() override { latched_ = false; }
    bool Check(const framework::GameTime& gameTime) override;

    // Copies both transformations' areas and recomputes MinimumArea from the smaller (the
    // first only when its area is below the second's).
    void RecomputeArea();

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    bool RectanglesHit() const;
    bool PixelsHit();

    std::shared_ptr<Entities::Components::TransformationComponent> transformationA_, transformationB_;
    std::shared_ptr<Entities::Components::SpriteComponent> spriteA_, spriteB_;
    SpritePixels pixelsA_, pixelsB_;
    std::string firstEntityName_;
    std::string secondEntityName_;
    std::int64_t pixelThreshold_ = 0;
    framework::Rectangle areaA_, areaB_;
    std::int64_t minimumArea_ = 0;
    bool expectedState_ = false;
    bool latched_ = false;
    int percent_ = 0;
    bool perPixel_ = false;
};

}  // namespace iPelmar::Triggers::Conditions
