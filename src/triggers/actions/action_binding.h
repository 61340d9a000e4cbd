// Binding helpers beyond action_targets.h: the transformation and the drawable entity an
// action names, and the diagnostic line of an action left inert by a name it can do without.
#pragma once
#include <memory>
#include <string>

#include "components/transformation_component.h"
#include "entities/drawable_entity.h"
#include "scenes/iscene.h"
#include "triggers/actions/action_targets.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions::Binding {

// The entity's Transformation component, as RequireComponent (std::out_of_range when the
// entity or the component is absent).
std::shared_ptr<Entities::Components::TransformationComponent> RequireTransformation(IScene& scene,
                                                                                     const TriggerAction& action,
                                                                                     const std::string& entityName);

// The entity as a drawable entity: std::out_of_range when absent, Entities::TypeMismatchError
// when it does not draw.
std::shared_ptr<Entities::DrawableEntity> RequireDrawableEntity(IScene& scene, const TriggerAction& action,
                                                                const std::string& entityName);

// Writes one diagnostic line, "<activation context>, action 'name' (Kind): no <what> named
// '<name>'; it does nothing", for the names an action tolerates missing.
void ReportInert(const TriggerAction& action, const std::string& what, const std::string& name);

}  // namespace iPelmar::Triggers::Actions::Binding
