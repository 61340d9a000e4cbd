/*
 * Fires another trigger, found by name, from within a trigger's run. Initialize looks the trigger
 * up in the scene and Update fires it if it still exists. The name is the part that is stored and
 * cloned; the binding belongs to one initialised action.
 */
#include "triggers/actions/force_trigger_fire_action.h"

#include "scenes/iscene.h"
#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/trigger_settings.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<ForceTriggerFireAction> registration("ForceTriggerFireAction");
}

ForceTriggerFireAction::ForceTriggerFireAction() : TriggerAction(false) {}

ForceTriggerFireAction::ForceTriggerFireAction(std::string triggerName)
    : TriggerAction(false), triggerName_(std::move(triggerName)) {}

void ForceTriggerFireAction::Initialize(IScene& scene) {
    auto trigger = scene.FindTrigger(triggerName_);
    if (!trigger) Binding::ReportInert(*this, "trigger", triggerName_);
    // Assigned even when the search failed, so a binding from an earlier Initialize does not
    // survive.
    target_ = trigger;
}

bool ForceTriggerFireAction::Update(const framework::GameTime&) {
    // Must come before Fire: if the target is this action's own trigger, Fire resets the action,
    // and marking it finished afterwards would end the fresh run's copy of this step.
    SetFinished(true);
    // Held for the call: firing its own trigger resets this action and drops it from the run.
    if (std::shared_ptr<Trigger> trigger = target_.lock()) trigger->Fire();
    return true;
}

pugi::xml_node ForceTriggerFireAction::ToXml(pugi::xml_node parent) const {
    pugi::xml_node e = TriggerAction::ToXml(parent);
    // Uses the same element name that LoadSettings reads, so a saved action loads back with its
    // target name.
    e.append_child("otherTrigger").text().set(triggerName_.c_str());
    return e;
}

std::shared_ptr<IXmlStorable> ForceTriggerFireAction::Clone() const {
    // The copy has no target until its own Initialize runs.
    return std::make_shared<ForceTriggerFireAction>(triggerName_);
}

void ForceTriggerFireAction::LoadSettings(pugi::xml_node element) {
    static const SettingTable<ForceTriggerFireAction> table{
        {"otherTrigger", [](ForceTriggerFireAction& a, const std::string& t) { a.triggerName_ = t; }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
