/*
 * Changes the enabled flag of a trigger found by name. Initialize stores a weak reference, and
 * Update locks it, computes the new flag from the mode and the trigger's present one, and finishes
 * in the same call. A trigger that has been destroyed since binding is skipped silently.
 */
#include "triggers/actions/set_trigger_state_action.h"

#include "scenes/iscene.h"
#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<SetTriggerStateAction> registration("SetTriggerStateAction");
}

SetTriggerStateAction::SetTriggerStateAction() : TriggerAction(false) {}

SetTriggerStateAction::SetTriggerStateAction(std::string triggerName, SwitchMode mode)
    : TriggerAction(false), triggerName_(std::move(triggerName)), mode_(mode) {}

void SetTriggerStateAction::Initialize(IScene& scene) {
    auto trigger = scene.FindTrigger(triggerName_);
    if (!trigger) Binding::ReportInert(*this, "trigger", triggerName_);
    // Assigned even when the lookup failed: this clears an earlier binding, and lock() in Update
    // then yields null.
    target_ = trigger;
}

bool SetTriggerStateAction::Update(const framework::GameTime&) {
    // Held for the call: the trigger may be this action's own.
    if (std::shared_ptr<Trigger> trigger = target_.lock(); trigger && IsKnownSwitchMode(mode_))
        trigger->SetEnabled(ApplySwitchMode(mode_, trigger->Enabled()));
    SetFinished(true);
    return true;
}

void SetTriggerStateAction::LoadSettings(pugi::xml_node element) {
    static const SettingTable<SetTriggerStateAction> table{
        {"otherTrigger", [](SetTriggerStateAction& a, const std::string& t) { a.triggerName_ = t; }},
        {"switchMode",
         [](SetTriggerStateAction& a, const std::string& t) {
             // The cast does not check the range, so mode_ can hold a number that is no member;
             // Update tests for that before using it.
             a.mode_ = static_cast<SwitchMode>(Text::ParseEnum(t, SwitchModeNames()));
         }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
