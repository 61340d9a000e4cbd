/*
 * Completes on its first Update without touching the scene, and needs no settings or binding of
 * its own.
 */
#include "triggers/actions/empty_trigger_action.h"

#include "triggers/action_kinds.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<EmptyTriggerAction> registration("EmptyTriggerAction");
}

EmptyTriggerAction::EmptyTriggerAction() : TriggerAction(false) {}

bool EmptyTriggerAction::Update(const framework::GameTime&) {
    SetFinished(true);
    return true;
}

}  // namespace iPelmar::Triggers::Actions
