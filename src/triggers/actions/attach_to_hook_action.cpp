#include "triggers/actions/attach_to_hook_action.h"

#include "triggers/actions/action_targets.h"

namespace iPelmar::Triggers::Actions {

AttachToHookAction::AttachToHookAction() : TriggerAction(true) {}

AttachToHookAction::AttachToHookAction(std::string entityName, std::string hookName)
    : TriggerAction(true), entityName_(std::move(entityName)), hookName_(std::move(hookName)) {}

void AttachToHookAction::Initialize(IScene& scene) { entity_ = RequireEntity(scene, *this, entityName_); }

bool AttachToHookAction::Update(const framework::GameTime&) {
    if (entity_) entity_->HangOnParentHook(hookName_);
    SetFinished(true);
    return true;
}

}  // namespace iPelmar::Triggers::Actions
