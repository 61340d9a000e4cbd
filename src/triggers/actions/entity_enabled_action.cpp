/*
 * Switches an entity's enabled state once per run and finishes in the same update. The settings or
 * the constructor supply name, mode and child flag; Initialize turns the name into an entity, and
 * Update works only on that binding. Without a binding, Update still finishes and changes nothing.
 */
#include "triggers/actions/entity_enabled_action.h"

#include "triggers/action_kinds.h"
#include "triggers/actions/action_targets.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<EntityEnabledAction> registration("EntityEnabledAction");
}

EntityEnabledAction::EntityEnabledAction() : TriggerAction(false) {}

EntityEnabledAction::EntityEnabledAction(std::string entityName, SwitchMode mode, bool affectChildren)
    : TriggerAction(false), entityName_(std::move(entityName)), mode_(mode), affectChildren_(affectChildren) {}

void EntityEnabledAction::Initialize(IScene& scene) { entity_ = RequireEntity(scene, *this, entityName_); }

bool EntityEnabledAction::Update(const framework::GameTime&) {
    // The mode can come from a number in the document, so the cast in LoadSettings may yield a
    // value outside the enumeration; this check stops it here.
    if (entity_ && IsKnownSwitchMode(mode_)) {
        // Computed once from the entity, so children follow it instead of toggling individually:
        // with Toggle, an enabled parent and a disabled child both get false.
        const bool value = ApplySwitchMode(mode_, entity_->Enabled());
        entity_->SetEnabled(value);
        if (affectChildren_) {
            const auto children = entity_->GetChildren();
            for (const auto& child : children) child->SetEnabled(value);
        }
    }
    SetFinished(true);
    return true;
}

void EntityEnabledAction::LoadSettings(pugi::xml_node element) {
    static const SettingTable<EntityEnabledAction> table{
        {"entityName", [](EntityEnabledAction& a, const std::string& t) { a.entityName_ = t; }},
        {"switchMode",
         [](EntityEnabledAction& a, const std::string& t) {
             a.mode_ = static_cast<SwitchMode>(Text::ParseEnum(t, SwitchModeNames()));
         }},
        {"affectChildren", [](EntityEnabledAction& a, const std::string& t) { a.affectChildren_ = Text::ParseBool(t); }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
