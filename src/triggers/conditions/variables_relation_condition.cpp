/*
 * Compares the current values of two scene variables with a configured operator. Loading or the
 * constructor supplies both names, Initialize turns them into variables, and Check reads them anew
 * each time. The two sides differ: without the first variable the condition is false, while
 * without the second the comparison still takes place.
 */
#include "triggers/conditions/variables_relation_condition.h"

#include "scenes/iscene.h"
#include "triggers/condition_kinds.h"
#include "triggers/conditions/condition_binding.h"
#include "triggers/trigger_settings.h"
#include "triggers/trigger_variable.h"
#include "util/text.h"

namespace iPelmar::Triggers::Conditions {

namespace {
const ConditionKindRegistration<VariablesRelationCondition> registration("VariablesRelationCondition");
}

VariablesRelationCondition::VariablesRelationCondition(std::string firstVariableName, std::string secondVariableName,
                                                       ComparisonOperator op)
    : firstVariableName_(std::move(firstVariableName)), secondVariableName_(std::move(secondVariableName)), operator_(op) {}

void VariablesRelationCondition::LoadSettings(pugi::xml_node element) {
    using C = VariablesRelationCondition;
    static const SettingTable<C> table{
        {"firstVariableName", [](C& c, const std::string& t) { c.firstVariableName_ = t; }},
        {"secondVariableName", [](C& c, const std::string& t) { c.secondVariableName_ = t; }},
        {"relationOperator",
         [](C& c, const std::string& t) {
             c.operator_ = static_cast<ComparisonOperator>(Text::ParseEnum(t, ComparisonOperatorNames()));
         }},
    };
    table.Apply(*this, element);
}

void VariablesRelationCondition::Initialize(IScene& scene) {
    // Goes through RequireVariable, unlike the plain lookup below, because Check has no substitute
    // for a missing left operand.
    variableA_ = RequireVariable(*this, scene, firstVariableName_);
    // Scenes compare with a second variable that may never be registered; it then counts as 0.
    variableB_ = scene.FindVariable(secondVariableName_);
}

bool VariablesRelationCondition::Check(const framework::GameTime&) {
    if (!variableA_) return false;
    // With no second variable bound, the stored number is used as it stands. If none was ever
    // read, a first value of 5 with Greater is compared as 5 against 0.
    if (variableB_) lastSecondValue_ = variableB_->Value();
    return Compare(operator_, variableA_->Value(), lastSecondValue_);
}

}  // namespace iPelmar::Triggers::Conditions
