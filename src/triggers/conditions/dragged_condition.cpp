/*
 * Reports dragging of one entity, using a latch that carries over from one Check to the next.
 * While the entity moves, Check returns the expected state and sets the latch; the first check
 * without movement returns the latch and clears it. Since Check changes the latch, an extra call
 * can use up the final true.
 */
#include "triggers/conditions/dragged_condition.h"

#include "components/draggable_component.h"
#include "triggers/condition_kinds.h"
#include "triggers/conditions/condition_binding.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Conditions {

namespace {
const ConditionKindRegistration<DraggedCondition> registration("DraggedCondition");
}

using Entities::Components::DraggableComponent;

DraggedCondition::DraggedCondition(std::string entityName, bool expectedState)
    : entityName_(std::move(entityName)), expectedState_(expectedState) {}

void DraggedCondition::LoadSettings(pugi::xml_node element) {
    using C = DraggedCondition;
    static const SettingTable<C> table{
        {"entityName", [](C& c, const std::string& t) { c.entityName_ = t; }},
        {"expectedStateValue", [](C& c, const std::string& t) { c.expectedState_ = Text::ParseBool(t); }},
    };
    table.Apply(*this, element);
}

void DraggedCondition::Initialize(IScene& scene) {
    const auto entity = RequireEntity(*this, scene, entityName_);
    draggable_ = RequireComponent<DraggableComponent>(*this, *entity, DraggableComponent::Key);
}

bool DraggedCondition::Check(const framework::GameTime&) {
    // Grabbing alone is not enough: a held entity with zero travel counts as not moving.
    const bool moving = draggable_ && draggable_->IsGrabbed() && draggable_->Travel().Length() > 0.0f;
    if (moving) {
        latched_ = true;
        return expectedState_;
    }
    // With two moving checks and then a release, an expected state of true gives true, true, true,
    // false, and false gives false, false, true, false. An entity never dragged gives false in
    // both cases.
    const bool result = latched_;
    latched_ = false;
    return result;
}

}  // namespace iPelmar::Triggers::Conditions
