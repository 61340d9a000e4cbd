// Binding what a condition names when its scene is activated. A name that does not resolve is
// an error naming the condition (slot and kind) and the name; Trigger::Initialize puts the
// scene and the trigger before it.
#pragma once
#include <memory>
#include <string>

#include "entities/entity.h"
#include "triggers/trigger_condition.h"

namespace iPelmar {
class IScene;
}
namespace iPelmar::Triggers {
class TriggerFlag;
class TriggerVariable;
}  // namespace iPelmar::Triggers

namespace iPelmar::Triggers::Conditions {

// "condition 'slot' (Kind)" for messages, or the kind alone when the condition has no name
// (built in code and put into its slot without one).
std::string Describe(const TriggerCondition& condition);

// The entity of that name; std::out_of_range when the scene has none.
std::shared_ptr<Entities::Entity> RequireEntity(const TriggerCondition& condition, const IScene& scene,
                                                const std::string& name);

// The entity's component under key as T; std::out_of_range when it has none, and the entity's
// TypeMismatchError (with the kind before its message) when it is of another type.
template <class T>
std::shared_ptr<T> RequireComponent(const TriggerCondition& condition, const Entities::Entity& entity,
                                    const std::string& key);

std::shared_ptr<TriggerFlag> RequireFlag(const TriggerCondition& condition, const IScene& scene,
                                         const std::string& name);
std::shared_ptr<TriggerVariable> RequireVariable(const TriggerCondition& condition, const IScene& scene,
                                                 const std::string& name);

// Shared by RequireComponent: the two failures, thrown with the kind's name in front.
[[noreturn]] void ThrowMissingComponent(const TriggerCondition& condition, const Entities::Entity& entity,
                                        const std::string& key);
[[noreturn]] void RethrowForCondition(const TriggerCondition& condition);

template <class T>
std::shared_ptr<T> RequireComponent(const TriggerCondition& condition, const Entities::Entity& entity,
                                    const std::string& key) {
    std::shared_ptr<T> component;
    try {
        component = entity.GetComponent<T>(key);
    } catch (...) {
        RethrowForCondition(condition);
    }
    if (!component) ThrowMissingComponent(condition, entity, key);
    return component;
}

}  // namespace iPelmar::Triggers::Conditions
