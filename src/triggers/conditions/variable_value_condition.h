// Compares a variable with a fixed number.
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

// Keeps the settings apart from the binding: the name, limit and operator may be set without a
// scene, and only Initialize needs one.
class VariableValueCondition : public TriggerCondition {
public:
    // Leaves an empty name, limit 0 and Greater in place until LoadSettings replaces them.
    VariableValueCondition() = default;
    // The number comes before the operator.
    VariableValueCondition(std::string variableName, std::int32_t limit, ComparisonOperator op);

    std::string_view KindName() const override { return "VariableValueCondition"; }

    const std::string& VariableName() const { return variableName_; }
    std::int32_t Limit() const { return limit_; }
    ComparisonOperator Operator() const { return operator_; }

    void Initialize(IScene& scene) override;
    // variable <op> Limit.
    bool Check(const framework::GameTime& gameTime) override;

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    // Null until Initialize binds it, and Check is false while it is. Holding a share keeps the
    // variable alive as long as this condition refers to it.
    std::shared_ptr<TriggerVariable> variable_;
    std::string variableName_;
    std::int32_t limit_ = 0;
    ComparisonOperator operator_ = ComparisonOperator::Greater;
};

}  // namespace iPelmar::Triggers::Conditions
