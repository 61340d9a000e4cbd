// Puts an entity's transformation at a position, absolute or offset from where the entity was
// when its scene was activated.
#pragma once
#include <memory>
#include <string>

#include "components/transformation_component.h"
#include "framework/vector2.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class SetPositionAction : public TriggerAction {
public:
    SetPositionAction();  // waits; empty name, (0, 0), absolute
    SetPositionAction(std::string entityName, float x, float y, bool relative);

    std::string_view KindName() const override { return "SetPositionAction"; }
    // Binds the entity's transformation (std::out_of_range when the entity or the component
    // is absent); relative adds the position it has now to the target, once.
    void Initialize(IScene& scene) override;
    // The transformation's position setter with the bound target (a disabled transformation
    // ignores it). Finishes.
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& EntityName() const { return entityName_; }
    framework::Vector2 Target() const { return target_; }
    bool Relative() const { return relative_; }
    // Where every run puts the entity; the target plus the activation position when relative.
    framework::Vector2 Destination() const { return destination_; }

protected:
    // entityName, newPosition ("x y", integers), relativePosition (Boolean).
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string entityName_;
    framework::Vector2 target_;
    bool relative_ = false;
    framework::Vector2 destination_;
    std::shared_ptr<Entities::Components::TransformationComponent> transformation_;
};

}  // namespace iPelmar::Triggers::Actions
