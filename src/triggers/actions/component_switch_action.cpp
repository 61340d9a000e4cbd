/*
 * Sets the enabled state of one entity component in a single Update. Initialize binds the
 * component from the entity name and type key, which must be set by then; Update derives the new
 * state from the mode and the current state.
 */
#include "triggers/actions/component_switch_action.h"

#include "triggers/action_kinds.h"
#include "triggers/actions/action_targets.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<ComponentSwitchAction> registration("ComponentSwitchAction");
}

ComponentSwitchAction::ComponentSwitchAction() : TriggerAction(false) {}

ComponentSwitchAction::ComponentSwitchAction(std::string entityName, std::string componentName, SwitchMode mode)
    : TriggerAction(false), entityName_(std::move(entityName)), componentName_(std::move(componentName)), mode_(mode) {}

void ComponentSwitchAction::Initialize(IScene& scene) {
    component_ = RequireComponent<Entities::EntityComponent>(scene, *this, entityName_, componentName_);
}

bool ComponentSwitchAction::Update(const framework::GameTime&) {
    // The current state is passed in because a toggle depends on it: enabled becomes disabled and
    // the reverse. The mode is tested first so that an unknown one does not reach SetEnabled and
    // set off the component's reaction.
    if (component_ && IsKnownSwitchMode(mode_)) component_->SetEnabled(ApplySwitchMode(mode_, component_->Enabled()));
    SetFinished(true);
    return true;
}

void ComponentSwitchAction::LoadSettings(pugi::xml_node element) {
    static const SettingTable<ComponentSwitchAction> table{
        {"entityName", [](ComponentSwitchAction& a, const std::string& t) { a.entityName_ = t; }},
        {"componentId", [](ComponentSwitchAction& a, const std::string& t) { a.componentName_ = t; }},
        {"switchMode",
         [](ComponentSwitchAction& a, const std::string& t) {
             a.mode_ = static_cast<SwitchMode>(Text::ParseEnum(t, SwitchModeNames()));
         }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
