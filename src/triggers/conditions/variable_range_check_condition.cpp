/*
 * Tests a variable's current value against two bounds, with the mode choosing inside or outside.
 * Initialize binds the variable by name and Check reads it afresh each time, so changes count from
 * the next check. The constructor and the settings are two separate ways to supply the bounds.
 */
#include "triggers/conditions/variable_range_check_condition.h"

#include <stdexcept>

#include "triggers/condition_kinds.h"
#include "triggers/conditions/condition_binding.h"
#include "triggers/trigger_settings.h"
#include "triggers/trigger_variable.h"
#include "util/text.h"

namespace iPelmar::Triggers::Conditions {

namespace {
const ConditionKindRegistration<VariableRangeCheckCondition> registration("VariableRangeCheckCondition");
}

VariableRangeCheckCondition::VariableRangeCheckCondition(std::string variableName, RangeCheckMode mode,
                                                         std::int32_t rangeStart, std::int32_t rangeEnd)
    : variableName_(std::move(variableName)), rangeStart_(rangeStart), rangeEnd_(rangeEnd), mode_(mode) {
    // Equal bounds are accepted and make a range of one value. The message uses the field
    // variableName_, since the parameter has already been moved from.
    if (rangeEnd < rangeStart) {
        throw std::invalid_argument("VariableRangeCheckCondition on '" + variableName_ + "': the range ends at " +
                                    std::to_string(rangeEnd) + ", before its start " + std::to_string(rangeStart));
    }
}

void VariableRangeCheckCondition::LoadSettings(pugi::xml_node element) {
    using C = VariableRangeCheckCondition;
    static const SettingTable<C> table{
        {"variableName", [](C& c, const std::string& t) { c.variableName_ = t; }},
        {"rangeStart", [](C& c, const std::string& t) { c.rangeStart_ = Text::ParseInt(t); }},
        {"rangeEnd", [](C& c, const std::string& t) { c.rangeEnd_ = Text::ParseInt(t); }},
        {"relationOperator",
         [](C& c, const std::string& t) {
             // The parser works with plain integers, so its result is cast to the mode type.
             c.mode_ = static_cast<RangeCheckMode>(Text::ParseEnum(t, RangeCheckModeNames()));
         }},
    };
    table.Apply(*this, element);
}

void VariableRangeCheckCondition::Initialize(IScene& scene) { variable_ = RequireVariable(*this, scene, variableName_); }

bool VariableRangeCheckCondition::Check(const framework::GameTime&) {
    // An unbound variable gives false in both modes, outside included. With bounds 3 and 5, the
    // value 5 is inside and 6 is outside.
    return variable_ && InRangeCheck(mode_, variable_->Value(), rangeStart_, rangeEnd_);
}

}  // namespace iPelmar::Triggers::Conditions
