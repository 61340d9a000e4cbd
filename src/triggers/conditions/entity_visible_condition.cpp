/*
 * Reports a drawable entity's own visibility and keeps no state beyond the bound pointer. Settings
 * supply the entity name, Initialize turns it into a shared pointer, and Check reads through that
 * pointer each time, returning false until binding has succeeded.
 */
#include "triggers/conditions/entity_visible_condition.h"

#include <stdexcept>

#include "entities/drawable_entity.h"
#include "triggers/condition_kinds.h"
#include "triggers/conditions/condition_binding.h"
#include "triggers/trigger_settings.h"

namespace iPelmar::Triggers::Conditions {

namespace {
const ConditionKindRegistration<EntityVisibleCondition> registration("EntityVisibleCondition");
}

EntityVisibleCondition::EntityVisibleCondition(std::string entityName) : entityName_(std::move(entityName)) {}

void EntityVisibleCondition::LoadSettings(pugi::xml_node element) {
    using C = EntityVisibleCondition;
    // Built at the first call and shared by later ones. The lambdas sit inside a member function,
    // which lets them write private fields.
    static const SettingTable<C> table{
        {"entityName", [](C& c, const std::string& t) { c.entityName_ = t; }},
    };
    table.Apply(*this, element);
}

void EntityVisibleCondition::Initialize(IScene& scene) {
    const auto entity = RequireEntity(*this, scene, entityName_);
    entity_ = std::dynamic_pointer_cast<Entities::DrawableEntity>(entity);
    // The cast gives null for an entity of another type; throwing here keeps the condition from
    // staying silently false at every check.
    if (!entity_) {
        throw std::invalid_argument(Describe(*this) + ": entity '" + entityName_ +
                                    "' is not a drawable entity, so it has no visibility");
    }
}

bool EntityVisibleCondition::Check(const framework::GameTime&) { return entity_ && entity_->Visible(); }

}  // namespace iPelmar::Triggers::Conditions
