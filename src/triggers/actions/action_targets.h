// Binding the entity and the component an action names when its scene is activated; a name
// that finds nothing is an error naming the action, its kind and the name.
#pragma once
#include <memory>
#include <string>

#include "entities/entity.h"
#include "entities/entity_component.h"
#include "scenes/iscene.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

// "action 'name' (Kind)" for error messages and diagnostic lines.
std::string DescribeAction(const TriggerAction& action);

// std::out_of_range when the scene has no entity of that name.
std::shared_ptr<Entities::Entity> RequireEntity(IScene& scene, const TriggerAction& action,
                                                const std::string& entityName);

// The entity's component under the type key, as T. std::out_of_range when the entity or the
// component is missing; Entities::TypeMismatchError when the component is not a T.
template <class T>
std::shared_ptr<T> RequireComponent(IScene& scene, const TriggerAction& action, const std::string& entityName,
                                    const std::string& key) {
    auto entity = RequireEntity(scene, action, entityName);
    std::shared_ptr<T> component;
    try {
        component = entity->GetComponent<T>(key);
    } catch (const Entities::TypeMismatchError& e) {
        // The entity's message names it and the key; the action's kind says what was expected.
        throw Entities::TypeMismatchError(DescribeAction(action) + ": " + e.what());
    }
    if (!component)
        throw std::out_of_range(DescribeAction(action) + ": entity '" + entityName + "' has no component '" + key +
                                "'");
    return component;
}

}  // namespace iPelmar::Triggers::Actions
