// Binding the entity and the component an action names when its scene is activated; a name
// that finds nothing is an error naming the action, its kind and the name. The same rules as
// action_binding.h, under the names some actions use.
#pragma once
#include <memory>
#include <string>

#include "triggers/actions/action_binding.h"

namespace iPelmar::Triggers::Actions {

// "action 'name' (Kind)" for error messages and diagnostic lines.
inline std::string DescribeAction(const TriggerAction& action) { return Binding::Describe(action); }

// std::out_of_range when the scene has no entity of that name.
inline std::shared_ptr<Entities::Entity> RequireEntity(IScene& scene, const TriggerAction& action,
                                                       const std::string& entityName) {
    return Binding::RequireEntity(scene, action, entityName);
}

// The entity's component under the type key, as T. std::out_of_range when the entity or the
// component is missing; Entities::TypeMismatchError when the component is not a T.
template <class T>
std::shared_ptr<T> RequireComponent(IScene& scene, const TriggerAction& action, const std::string& entityName,
                                    const std::string& key) {
    return Binding::RequireComponent<T>(scene, action, entityName, key);
}

}  // namespace iPelmar::Triggers::Actions
