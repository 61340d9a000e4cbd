/*
 * Looks up the things a condition refers to by name and turns a failed lookup into an exception
 * that says which condition asked for what. The Require functions share one pattern: ask the
 * scene, throw on null, otherwise return the pointer. Describe supplies the start of each message,
 * and the component template in the header relies on the two throwing functions at the end.
 */
#include "triggers/conditions/condition_binding.h"

#include <stdexcept>

#include "scenes/iscene.h"
#include "triggers/trigger_flag.h"
#include "triggers/trigger_settings.h"
#include "triggers/trigger_variable.h"

namespace iPelmar::Triggers::Conditions {

std::string Describe(const TriggerCondition& condition) {
    const std::string kind(condition.KindName());
    return condition.Name().empty() ? kind : "condition '" + condition.Name() + "' (" + kind + ")";
}

std::shared_ptr<Entities::Entity> RequireEntity(const TriggerCondition& condition, const IScene& scene,
                                                const std::string& name) {
    auto entity = scene.FindEntity(name);
    // Because null never gets out, callers such as AtPositionCondition::Initialize dereference the
    // result without a test.
    if (!entity) throw std::out_of_range(Describe(condition) + ": the scene has no entity named '" + name + "'");
    return entity;
}

std::shared_ptr<TriggerFlag> RequireFlag(const TriggerCondition& condition, const IScene& scene,
                                         const std::string& name) {
    auto flag = scene.FindFlag(name);
    if (!flag) throw std::out_of_range(Describe(condition) + ": no flag named '" + name + "' is registered");
    return flag;
}

std::shared_ptr<TriggerVariable> RequireVariable(const TriggerCondition& condition, const IScene& scene,
                                                 const std::string& name) {
    auto variable = scene.FindVariable(name);
    if (!variable) throw std::out_of_range(Describe(condition) + ": no variable named '" + name + "' is registered");
    return variable;
}

// Takes no template parameter, so the message is built in one place for all component types.
void ThrowMissingComponent(const TriggerCondition& condition, const Entities::Entity& entity, const std::string& key) {
    throw std::out_of_range(Describe(condition) + ": entity '" + entity.Name() + "' has no " + key + " component");
}

// RequireComponent and EntityIsTouchedCondition call this inside a catch handler, while the
// exception being handled is still the current one.
void RethrowForCondition(const TriggerCondition& condition) { Settings::RethrowWithContext(Describe(condition)); }

}  // namespace iPelmar::Triggers::Conditions
