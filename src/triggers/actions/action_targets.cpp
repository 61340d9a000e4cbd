/*
 * Turns a failed name lookup during binding into an exception whose text starts with
 * DescribeAction, so the message leads back to the action in the document.
 */
#include "triggers/actions/action_targets.h"

#include <stdexcept>

namespace iPelmar::Triggers::Actions {

std::string DescribeAction(const TriggerAction& action) {
    return "action '" + action.Name() + "' (" + std::string(action.KindName()) + ")";
}

std::shared_ptr<Entities::Entity> RequireEntity(IScene& scene, const TriggerAction& action,
                                                const std::string& entityName) {
    auto entity = scene.FindEntity(entityName);
    // RequireComponent dereferences the result unchecked, so null must not get past this line.
    if (!entity) throw std::out_of_range(DescribeAction(action) + ": no entity '" + entityName + "' in the scene");
    return entity;
}

}  // namespace iPelmar::Triggers::Actions
