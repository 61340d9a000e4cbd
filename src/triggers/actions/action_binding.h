// Binding the entities, components, flags, variables and triggers an action names when its
// scene is activated: missing names the action needs are errors, and those it can do without
// leave it inert with one diagnostic line.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "components/transformation_component.h"
#include "entities/entity.h"
#include "scenes/iscene.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions::Binding {

// "action 'name' (Kind)" for messages; Trigger::Initialize puts scene and trigger before it.
std::string Describe(const TriggerAction& action);

// The entity of that name; std::out_of_range naming the action and the name when absent.
std::shared_ptr<Entities::Entity> RequireEntity(IScene& scene, const TriggerAction& action,
                                                const std::string& entityName);

// The entity's component under the type key as T: std::out_of_range when the entity or the
// component is absent, Entities::TypeMismatchError when the component is not a T.
template <class T>
std::shared_ptr<T> RequireComponent(IScene& scene, const TriggerAction& action, const std::string& entityName,
                                    const std::string& key) {
    auto entity = RequireEntity(scene, action, entityName);
    auto component = entity->GetComponent<T>(key);
    if (!component)
        throw std::out_of_range(Describe(action) + ": entity '" + entityName + "' has no component '" + key + "'");
    return component;
}

// The entity's Transformation component, as RequireComponent.
std::shared_ptr<Entities::Components::TransformationComponent> RequireTransformation(IScene& scene,
                                                                                     const TriggerAction& action,
                                                                                     const std::string& entityName);

// The entity as a drawable entity: std::out_of_range when absent, Entities::TypeMismatchError
// when it does not draw.
std::shared_ptr<Entities::DrawableEntity> RequireDrawableEntity(IScene& scene, const TriggerAction& action,
                                                                const std::string& entityName);

// Writes one diagnostic line: "<context>, action 'name' (Kind): no <what> named '<name>'; it
// does nothing". For the names an action tolerates missing.
void ReportInert(const TriggerAction& action, const std::string& what, const std::string& name);

}  // namespace iPelmar::Triggers::Actions::Binding
