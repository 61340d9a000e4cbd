/*
 * Times an uninterrupted touch by summing frame times in Check, which relies on Initialize for its
 * component and on being called once per frame. The previous check's touch state decides whether
 * the first touched frame counts.
 */
#include "triggers/conditions/tap_time_condition.h"

#include "components/interactive_component.h"
#include "triggers/condition_kinds.h"
#include "triggers/conditions/condition_binding.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Conditions {

namespace {
const ConditionKindRegistration<TapTimeCondition> registration("TapTimeCondition");
}

using Entities::Components::InteractiveComponent;

TapTimeCondition::TapTimeCondition(std::string entityName, float tapDuration, bool expectedState)
    : entityName_(std::move(entityName)), expectedState_(expectedState), tapDuration_(tapDuration) {}

void TapTimeCondition::LoadSettings(pugi::xml_node element) {
    using C = TapTimeCondition;
    static const SettingTable<C> table{
        {"entityName", [](C& c, const std::string& t) { c.entityName_ = t; }},
        {"expectedStateValue", [](C& c, const std::string& t) { c.expectedState_ = Text::ParseBool(t); }},
        {"tapDuration", [](C& c, const std::string& t) { c.tapDuration_ = Text::ParseFloat(t); }},
    };
    table.Apply(*this, element);
}

void TapTimeCondition::Initialize(IScene& scene) {
    const auto entity = RequireEntity(*this, scene, entityName_);
    interactive_ = RequireComponent<InteractiveComponent>(*this, *entity, InteractiveComponent::Key);
}

// Both fields are cleared, so a finger still down is treated as a new touch at the next check.
void TapTimeCondition::Reset() {
    wasTouched_ = false;
    touchedTime_ = 0.0f;
}

bool TapTimeCondition::Check(const framework::GameTime& gameTime) {
    const bool touched = interactive_ && interactive_->Touched();
    bool result = false;
    if (!touched) {
        touchedTime_ = 0.0f;
    } else if (expectedState_ || wasTouched_) {
        // With tapDuration 0.3 and frames of 0.2 s, expectedState true sums 0.2, 0.4 and is true
        // at the second touched check; false skips the first frame and is true at the third.
        touchedTime_ += static_cast<float>(gameTime.ElapsedGameTime.TotalSeconds());
        result = touchedTime_ > tapDuration_;
    }
    // Stored last, because the branch above needs the value from the previous check.
    wasTouched_ = touched;
    return result;
}

}  // namespace iPelmar::Triggers::Conditions
