// Switches one component of an entity on or off, or toggles it, through the component's own
// enabled setter.
#pragma once
#include <memory>
#include <string>

#include "entities/entity_component.h"
#include "triggers/switch_mode.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class ComponentSwitchAction : public TriggerAction {
public:
    ComponentSwitchAction();  // does not wait; empty names, mode On
    ComponentSwitchAction(std::string entityName, std::string componentName, SwitchMode mode);

    std::string_view KindName() const override { return "ComponentSwitchAction"; }
    // Binds the entity's component under the type key; a missing entity or component is an
    // error (std::out_of_range).
    void Initialize(IScene& scene) override;
    // EntityComponent::SetEnabled with the mode's value, so the component's reaction runs; an
    // unknown mode calls nothing. Finishes.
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
    std::shared_ptr<Entities::EntityComponent> component_;
};

}  // namespace iPelmar::Triggers::Actions
