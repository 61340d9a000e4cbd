// True once when a touch lands on an entity, or once when a hold on it ends; optionally only
// over opaque pixels of its sprite.
#pragma once
#include <memory>
#include <string>

#include "triggers/conditions/sprite_pixels.h"
#include "triggers/trigger_condition.h"

namespace iPelmar::Entities::Components {
class InteractiveComponent;
class SpriteComponent;
class TransformationComponent;
}  // namespace iPelmar::Entities::Components

namespace iPelmar::Triggers::Conditions {

class EntityIsTouchedCondition : public TriggerCondition {
public:
    EntityIsTouchedCondition() = default;
    // expectedState true: report a new press; false: report the end of a hold.
    EntityIsTouchedCondition(std::string entityName, bool expectedState, bool pixelPerfect);

    std::string_view KindName() const override { return "EntityIsTouchedCondition"; }

    const std::string& EntityName() const { return entityName_; }
    bool ExpectedState() const { return expectedState_; }
    bool PixelPerfect() const { return pixelPerfect_; }
    bool Latched() const { return latched_; }
    const SpritePixels& Pixels() const { return pixels_; }

    // Binds the entity's Interactive component (std::invalid_argument naming the entity when
    // it has none), and with pixelPerfect its Sprite and Transformation.
    void Initialize(IScene& scene) override;
    void Reset() override { latched_ = false; }
    bool Check(const framework::GameTime& gameTime) override;

    // Whether the interactive component's touch position lies over an opaque pixel of the
    // sprite's current picture, undoing the scale about the sprite's destination corner. No
    // picture, or a point that is not finite, is no hit.
    bool PixelTest();

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    std::shared_ptr<Entities::Components::InteractiveComponent> interactive_;
    std::string entityName_;
    std::shared_ptr<Entities::Components::SpriteComponent> sprite_;
    std::shared_ptr<Entities::Components::TransformationComponent> transformation_;
    SpritePixels pixels_;
    bool expectedState_ = false;
    bool latched_ = false;
    bool pixelPerfect_ = false;
};

}  // namespace iPelmar::Triggers::Conditions
