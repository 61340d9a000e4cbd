/*
 * Silences one entity's sound component. Initialize finds the component by entity name and shares
 * ownership, and Update stops it and finishes in the same call.
 */
#include "triggers/actions/stop_sound_action.h"

#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/trigger_settings.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<StopSoundAction> registration("StopSoundAction");
}

using Entities::Components::SoundComponent;

StopSoundAction::StopSoundAction() : TriggerAction(false) {}

StopSoundAction::StopSoundAction(std::string entityName) : TriggerAction(false), entityName_(std::move(entityName)) {}

void StopSoundAction::Initialize(IScene& scene) {
    component_ = RequireComponent<SoundComponent>(scene, *this, entityName_, SoundComponent::Key);
}

bool StopSoundAction::Update(const framework::GameTime&) {
    // Without a bound component there is nothing to stop, and the action still finishes below.
    if (component_) component_->Stop();
    SetFinished(true);
    return true;
}

void StopSoundAction::LoadSettings(pugi::xml_node element) {
    using A = StopSoundAction;
    // Shared by all instances after the first load; the action to fill comes in as the argument.
    static const SettingTable<A> table{
        {"entityName", [](A& a, const std::string& t) { a.entityName_ = t; }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
