/*
 * Compares the total game time with a threshold, keeping no state and needing no binding; the
 * default of 0 is already met at the start.
 */
#include "triggers/conditions/time_condition.h"

#include "triggers/condition_kinds.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Conditions {

namespace {
const ConditionKindRegistration<TimeCondition> registration("TimeCondition");
}

void TimeCondition::LoadSettings(pugi::xml_node element) {
    using C = TimeCondition;
    static const SettingTable<C> table{
        {"atGameTime", [](C& c, const std::string& t) { c.atGameTime_ = Text::ParseFloat(t); }},
    };
    table.Apply(*this, element);
}

bool TimeCondition::Check(const framework::GameTime& gameTime) {
    // Compared as double, so a threshold of 0.1 keeps its float rounding and lies slightly above
    // 0.1.
    return gameTime.TotalGameTime.TotalSeconds() >= static_cast<double>(atGameTime_);
}

}  // namespace iPelmar::Triggers::Conditions
