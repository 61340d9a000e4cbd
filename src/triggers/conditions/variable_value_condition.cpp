/*
 * Loads a variable's name, a limit and an operator from XML, binds the name to a variable through
 * the scene, and compares that variable's value with the limit on each check. The name must be
 * set, by the constructor or by loading, before Initialize uses it.
 */
#include "triggers/conditions/variable_value_condition.h"

#include "triggers/condition_kinds.h"
#include "triggers/conditions/condition_binding.h"
#include "triggers/trigger_settings.h"
#include "triggers/trigger_variable.h"
#include "util/text.h"

namespace iPelmar::Triggers::Conditions {

namespace {
const ConditionKindRegistration<VariableValueCondition> registration("VariableValueCondition");
}

VariableValueCondition::VariableValueCondition(std::string variableName, std::int32_t limit, ComparisonOperator op)
    : variableName_(std::move(variableName)), limit_(limit), operator_(op) {}

void VariableValueCondition::LoadSettings(pugi::xml_node element) {
    using C = VariableValueCondition;
    // Built once and shared by all instances, so each setter takes the object as a parameter
    // instead of capturing it.
    static const SettingTable<C> table{
        {"variableName", [](C& c, const std::string& t) { c.variableName_ = t; }},
        {"limit", [](C& c, const std::string& t) { c.limit_ = Text::ParseInt(t); }},
        {"relationOperator",
         [](C& c, const std::string& t) {
             c.operator_ = static_cast<ComparisonOperator>(Text::ParseEnum(t, ComparisonOperatorNames()));
         }},
    };
    table.Apply(*this, element);
}

void VariableValueCondition::Initialize(IScene& scene) { variable_ = RequireVariable(*this, scene, variableName_); }

bool VariableValueCondition::Check(const framework::GameTime&) {
    // Reads the value afresh each time; an unbound condition is false whatever the operator.
    return variable_ && Compare(operator_, variable_->Value(), limit_);
}

}  // namespace iPelmar::Triggers::Conditions
