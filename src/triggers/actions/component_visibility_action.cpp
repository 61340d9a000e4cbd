/*
 * Sets the visibility of one drawing component in a single Update. Initialize finds the component
 * by entity name and type key and requires it to be drawable, since only that type offers the
 * Visible flag used here. Update computes the new flag from the mode and the present one.
 */
#include "triggers/actions/component_visibility_action.h"

#include "triggers/action_kinds.h"
#include "triggers/actions/action_targets.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<ComponentVisibilityAction> registration("ComponentVisibilityAction");
}

ComponentVisibilityAction::ComponentVisibilityAction() : TriggerAction(false) {}

ComponentVisibilityAction::ComponentVisibilityAction(std::string entityName, std::string componentName, SwitchMode mode)
    : TriggerAction(false), entityName_(std::move(entityName)), componentName_(std::move(componentName)), mode_(mode) {}

void ComponentVisibilityAction::Initialize(IScene& scene) {
    component_ = RequireComponent<Entities::DrawableEntityComponent>(scene, *this, entityName_, componentName_);
}

bool ComponentVisibilityAction::Update(const framework::GameTime&) {
    // Reads the flag at run time, so a toggle run twice with no other change in between restores
    // the first state. Without a bound component nothing is set and the action still finishes.
    if (component_) component_->SetVisible(ApplySwitchMode(mode_, component_->Visible()));
    SetFinished(true);
    return true;
}

void ComponentVisibilityAction::LoadSettings(pugi::xml_node element) {
    static const SettingTable<ComponentVisibilityAction> table{
        {"entityName", [](ComponentVisibilityAction& a, const std::string& t) { a.entityName_ = t; }},
        {"componentId", [](ComponentVisibilityAction& a, const std::string& t) { a.componentName_ = t; }},
        {"switchMode",
         [](ComponentVisibilityAction& a, const std::string& t) {
             a.mode_ = static_cast<SwitchMode>(Text::ParseEnum(t, SwitchModeNames()));
         }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
