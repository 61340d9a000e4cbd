// Shows or hides one drawing component of an entity, or toggles it; the entity's other
// components stay as they are.
#pragma once
#include <memory>
#include <string>

#include "entities/drawable_entity_component.h"
#include "triggers/switch_mode.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class ComponentVisibilityAction : public TriggerAction {
public:
    ComponentVisibilityAction();  // does not wait; empty names, mode On
    ComponentVisibilityAction(std::string entityName, std::string componentName, SwitchMode mode);

    std::string_view KindName() const override { return "ComponentVisibilityAction"; }
    // Binds the entity's component under the type key: a missing entity or component is an
    // error (std::out_of_range), one that does not draw Entities::TypeMismatchError.
    void Initialize(IScene& scene) override;
    // Sets the component's Visible by the mode (an unknown one changes nothing). Finishes.
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& EntityName() const { return entityName_; }
    const std::string& ComponentName() const { return componentName_; }
    SwitchMode Mode() const { return mode_; }

protected:
    // entityName, componentId (the type key), switchMode (member name or number).
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string entityName_;
    std::string componentName_;
    SwitchMode mode_ = SwitchMode::On;
    std::shared_ptr<Entities::DrawableEntityComponent> component_;
};

}  // namespace iPelmar::Triggers::Actions
