/*
 * Binds the entity by name at activation but resolves its parent and hook only when the action
 * runs. Every path through Update finishes the action, so a missing hook costs one diagnostic line
 * and does not hold it open.
 */
#include "triggers/actions/attach_to_hook_action.h"

#include "triggers/actions/action_targets.h"
#include "util/diagnostics.h"

namespace iPelmar::Triggers::Actions {

AttachToHookAction::AttachToHookAction() : TriggerAction(true) {}

AttachToHookAction::AttachToHookAction(std::string entityName, std::string hookName)
    : TriggerAction(true), entityName_(std::move(entityName)), hookName_(std::move(hookName)) {}

void AttachToHookAction::Initialize(IScene& scene) { entity_ = RequireEntity(scene, *this, entityName_); }

bool AttachToHookAction::Update(const framework::GameTime&) {
    if (entity_) {
        // The hook is looked up now, not at binding: the entity may get its parent meanwhile.
        const std::shared_ptr<Entities::Entity> parent = entity_->Parent();
        // The hook is checked first, so HangOnParentHook is asked only for a hook the parent has.
        if (parent && parent->FindHook(hookName_)) {
            entity_->HangOnParentHook(hookName_);
        } else {
            // Both wordings share the ending: "has no parent hook named 'x'" or "has a parent 'p'
            // with no hook named 'x'".
            Diagnostics::WriteLine(DescribeAction(*this) + ": entity '" + entityName_ + "' " +
                                   (parent ? "has a parent '" + parent->Name() + "' with no hook" : "has no parent hook") +
                                   " named '" + hookName_ + "'; it does nothing");
        }
    }
    SetFinished(true);
    return true;
}

}  // namespace iPelmar::Triggers::Actions
