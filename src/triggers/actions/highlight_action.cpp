/*
 * Restarts an entity's highlight and, if asked to wait, stays unfinished while the glow runs.
 * Initialize binds the component, the first Update of a run restarts it, and later updates only
 * watch its state. Reset makes the next run start a new glow.
 */
#include "triggers/actions/highlight_action.h"

#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<HighlightAction> registration("HighlightAction");
}

using Entities::Components::HighlightComponent;

HighlightAction::HighlightAction() : TriggerAction(false) {}

HighlightAction::HighlightAction(std::string entityName, bool wait)
    : TriggerAction(wait), entityName_(std::move(entityName)) {}

void HighlightAction::Initialize(IScene& scene) {
    component_ = RequireComponent<HighlightComponent>(scene, *this, entityName_, HighlightComponent::Key);
}

void HighlightAction::Reset() {
    TriggerAction::Reset();
    started_ = false;
}

bool HighlightAction::Update(const framework::GameTime&) {
    if (!component_) {
        SetFinished(true);
        return true;
    }
    // Restarts the component once per run; doing so in every update would keep a waiting action
    // from ever seeing the glow end.
    if (!started_) {
        component_->Reset();
        started_ = true;
    }
    // Tested after the restart, so the state left by an earlier glow does not end the wait.
    // Without Wait the action finishes in its first update.
    if (!Wait() || !component_->Enabled() || component_->State() == HighlightComponent::Idle) SetFinished(true);
    return true;
}

void HighlightAction::LoadSettings(pugi::xml_node element) {
    using A = HighlightAction;
    static const SettingTable<A> table{
        {"entityName", [](A& a, const std::string& t) { a.entityName_ = t; }},
        {"waitForEnd", [](A& a, const std::string& t) { a.SetWait(Text::ParseBool(t)); }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
