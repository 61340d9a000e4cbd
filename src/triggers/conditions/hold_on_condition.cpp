/*
 * Adds up frame times while the bound component reports a hold, and compares the sum with the
 * required time. The sum grows only inside Check, so it matches real time only if Check runs once
 * per frame after Initialize.
 */
#include "triggers/conditions/hold_on_condition.h"

#include "components/interactive_component.h"
#include "triggers/condition_kinds.h"
#include "triggers/conditions/condition_binding.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Conditions {

namespace {
const ConditionKindRegistration<HoldOnCondition> registration("HoldOnCondition");
}

using Entities::Components::InteractiveComponent;

HoldOnCondition::HoldOnCondition(std::string entityName, float holdTime)
    : entityName_(std::move(entityName)), holdTime_(holdTime) {}

void HoldOnCondition::LoadSettings(pugi::xml_node element) {
    using C = HoldOnCondition;
    static const SettingTable<C> table{
        {"entityName", [](C& c, const std::string& t) { c.entityName_ = t; }},
        {"holdTime", [](C& c, const std::string& t) { c.holdTime_ = Text::ParseFloat(t); }},
    };
    table.Apply(*this, element);
}

void HoldOnCondition::Initialize(IScene& scene) {
    const auto entity = RequireEntity(*this, scene, entityName_);
    interactive_ = RequireComponent<InteractiveComponent>(*this, *entity, InteractiveComponent::Key);
}

bool HoldOnCondition::Check(const framework::GameTime& gameTime) {
    // Any check without a hold discards the sum, so separate short holds never add up.
    if (!interactive_ || !interactive_->Held()) {
        heldTime_ = 0.0f;
        return false;
    }
    // The first held check already counts its frame: with holdTime 0.5 and frames of 0.2 s the
    // sums are 0.2, 0.4 and 0.6, true at the third.
    heldTime_ += static_cast<float>(gameTime.ElapsedGameTime.TotalSeconds());
    return heldTime_ >= holdTime_;
}

}  // namespace iPelmar::Triggers::Conditions
