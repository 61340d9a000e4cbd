/*
 * Compares an entity's position with a fixed target point. Initialize resolves the entity by name
 * and keeps only its transformation component, from which Check reads the current position each
 * time. An entity or component that cannot be found makes Initialize throw.
 */
#include "triggers/conditions/at_position_condition.h"

#include "components/transformation_component.h"
#include "triggers/condition_kinds.h"
#include "triggers/conditions/condition_binding.h"
#include "triggers/trigger_settings.h"

namespace iPelmar::Triggers::Conditions {

namespace {
const ConditionKindRegistration<AtPositionCondition> registration("AtPositionCondition");
}

using Entities::Components::TransformationComponent;

AtPositionCondition::AtPositionCondition(std::string entityName, framework::Vector2 position)
    : entityName_(std::move(entityName)), targetPosition_(position) {}

void AtPositionCondition::LoadSettings(pugi::xml_node element) {
    using C = AtPositionCondition;
    static const SettingTable<C> table{
        {"entityName", [](C& c, const std::string& t) { c.entityName_ = t; }},
        {"position",
         [](C& c, const std::string& t) {
             // Settings give whole numbers only; a fractional target can come only from the
             // constructor.
             const auto xy = Settings::IntPair(t);
             c.targetPosition_ = framework::Vector2(static_cast<float>(xy[0]), static_cast<float>(xy[1]));
         }},
    };
    table.Apply(*this, element);
}

void AtPositionCondition::Initialize(IScene& scene) {
    const auto entity = RequireEntity(*this, scene, entityName_);
    transformation_ = RequireComponent<TransformationComponent>(*this, *entity, TransformationComponent::Key);
}

bool AtPositionCondition::Check(const framework::GameTime&) {
    // Before a successful Initialize the condition simply does not hold.
    if (!transformation_) return false;
    const framework::Vector2 p = transformation_->Position();
    // There is no tolerance: with a target X of 100, a position of 100.5 fails, and an entity that
    // passes over the point between two checks goes unnoticed.
    return p.X == targetPosition_.X && p.Y == targetPosition_.Y;
}

}  // namespace iPelmar::Triggers::Conditions
