/*
 * Adds narrower lookups on top of RequireComponent and RequireEntity, which already throw for a
 * missing name, and words the notice for names an action can do without. The Require functions
 * never return null, so an action can keep the pointer without checking it at binding.
 */
#include "triggers/actions/action_binding.h"

#include "triggers/activation_context.h"
#include "util/diagnostics.h"

namespace iPelmar::Triggers::Actions::Binding {

std::shared_ptr<Entities::Components::TransformationComponent> RequireTransformation(IScene& scene,
                                                                                     const TriggerAction& action,
                                                                                     const std::string& entityName) {
    return RequireComponent<Entities::Components::TransformationComponent>(
        scene, action, entityName, Entities::Components::TransformationComponent::Key);
}

std::shared_ptr<Entities::DrawableEntity> RequireDrawableEntity(IScene& scene, const TriggerAction& action,
                                                                const std::string& entityName) {
    auto entity = RequireEntity(scene, action, entityName);
    // The entity is known to exist here, so a null cast can only mean the wrong type. The cast
    // pointer shares ownership with the entity's.
    auto drawable = std::dynamic_pointer_cast<Entities::DrawableEntity>(entity);
    if (!drawable)
        throw Entities::TypeMismatchError(DescribeAction(action) + ": entity '" + entityName + "' is not drawable");
    return drawable;
}

void ReportInert(const TriggerAction& action, const std::string& what, const std::string& name) {
    std::string context = ActivationScope::Describe();
    // With an empty context the separator is left out, and the line starts directly with "action
    // '".
    if (!context.empty()) context += ", ";
    Diagnostics::WriteLine(context + DescribeAction(action) + ": no " + what + " named '" + name +
                           "'; it does nothing");
}

}  // namespace iPelmar::Triggers::Actions::Binding
