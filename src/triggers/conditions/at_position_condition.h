// True while an entity stands exactly at a point.
#pragma once
#include <memory>
#include <string>

#include "framework/vector2.h"
#include "triggers/trigger_condition.h"

namespace iPelmar::Entities::Components {
class TransformationComponent;
}

namespace iPelmar::Triggers::Conditions {

class AtPositionCondition : public TriggerCondition {
public:
    AtPositionCondition() = default;
    AtPositionCondition(std::string entityName, framework::Vector2 position);

    std::string_view KindName() const override { return "AtPositionCondition"; }

    const std::string& EntityName() const { return entityName_; }
    framework::Vector2 TargetPosition() const { return targetPosition_; }

    // Binds the entity's Transformation component.
    void Initialize(IScene& scene) override;
    // Both coordinates equal, as floats.
    bool Check(const framework::GameTime& gameTime) override;

protected:
    // `position` is two integers separated by a space.
    void LoadSettings(pugi::xml_node element) override;

private:
    std::shared_ptr<Entities::Components::TransformationComponent> transformation_;
    std::string entityName_;
    framework::Vector2 targetPosition_;
};

}  // namespace iPelmar::Triggers::Conditions
