// Compares one variable with another; a second variable that is not registered counts as 0.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "triggers/conditions/comparison_operator.h"
#include "triggers/trigger_condition.h"

namespace iPelmar::Triggers {
class TriggerVariable;
}

namespace iPelmar::Triggers::Conditions {

class VariablesRelationCondition : public TriggerCondition {
public:
    VariablesRelationCondition() = default;
    VariablesRelationCondition(std::string firstVariableName, std::string secondVariableName, ComparisonOperator op);

    std::string_view KindName() const override { return "VariablesRelationCondition"; }

    const std::string& FirstVariableName() const { return firstVariableName_; }
    const std::string& SecondVariableName() const { return secondVariableName_; }
    ComparisonOperator Operator() const { return operator_; }
    // The value last read from the second variable; 0 until one is read.
    std::int32_t LastSecondValue() const { return lastSecondValue_; }

    // Binds the first variable (required) and the second (optional).
    void Initialize(IScene& scene) override;
    bool Check(const framework::GameTime& gameTime) override;

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    std::shared_ptr<TriggerVariable> variableA_, variableB_;
    std::string firstVariableName_;
    std::string secondVariableName_;
    std::int32_t lastSecondValue_ = 0;
    ComparisonOperator operator_ = ComparisonOperator::Greater;
};

}  // namespace iPelmar::Triggers::Conditions
