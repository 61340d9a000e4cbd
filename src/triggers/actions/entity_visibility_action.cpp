/*
 * Switches the visibility of a drawable entity once per run and finishes in the same update.
 * LoadSettings or the constructor fills in name, mode and child flag, Initialize binds the entity,
 * and Update applies the mode to it. An action that was never bound finishes without touching
 * anything.
 */
#include "triggers/actions/entity_visibility_action.h"

#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<EntityVisibilityAction> registration("EntityVisibilityAction");
}

EntityVisibilityAction::EntityVisibilityAction() : TriggerAction(false) {}

EntityVisibilityAction::EntityVisibilityAction(std::string entityName, SwitchMode mode, bool affectChildren)
    : TriggerAction(false), entityName_(std::move(entityName)), mode_(mode), affectChildren_(affectChildren) {}

void EntityVisibilityAction::Initialize(IScene& scene) {
    // The binding is already typed as drawable, so Update can read and set Visible without a cast;
    // only the children need one.
    entity_ = Binding::RequireDrawableEntity(scene, *this, entityName_);
}

bool EntityVisibilityAction::Update(const framework::GameTime&) {
    if (entity_ && IsKnownSwitchMode(mode_)) {
        // One value serves the entity and its children. With Toggle, a visible parent gives false,
        // so a child that was already hidden stays hidden rather than appearing.
        const bool value = ApplySwitchMode(mode_, entity_->Visible());
        entity_->SetVisible(value);
        if (affectChildren_) {
            // A child that does not draw has no visibility; it is skipped rather than leaving
            // the children half changed.
            const auto children = entity_->GetChildren();
            for (const auto& child : children) {
                if (auto drawable = std::dynamic_pointer_cast<Entities::DrawableEntity>(child))
                    drawable->SetVisible(value);
            }
        }
    }
    SetFinished(true);
    return true;
}

void EntityVisibilityAction::LoadSettings(pugi::xml_node element) {
    // Built on the first load and shared by all actions of this kind, which is why the setters
    // capture nothing and receive the action as a parameter.
    static const SettingTable<EntityVisibilityAction> table{
        {"entityName", [](EntityVisibilityAction& a, const std::string& t) { a.entityName_ = t; }},
        {"switchMode",
         [](EntityVisibilityAction& a, const std::string& t) {
             a.mode_ = static_cast<SwitchMode>(Text::ParseEnum(t, SwitchModeNames()));
         }},
        {"affectChildren",
         [](EntityVisibilityAction& a, const std::string& t) { a.affectChildren_ = Text::ParseBool(t); }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
