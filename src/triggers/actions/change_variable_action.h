// Changes an integer variable by arithmetic, assignment or a random draw from a range.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "triggers/trigger_action.h"
#include "triggers/trigger_variable.h"
#include "triggers/variable_operation.h"

namespace iPelmar::Triggers::Actions {

class ChangeVariableAction : public TriggerAction {
public:
    ChangeVariableAction();  // does not wait; operands (0, 0), Add
    // At least one operand, two for the random operations: std::invalid_argument otherwise.
    ChangeVariableAction(std::string variableName, VariableOperation operation, std::vector<std::int32_t> operands);

    std::string_view KindName() const override { return "ChangeVariableAction"; }
    // RandomNew and RandomUnique first make every operand absolute and need two operands
    // (std::out_of_range otherwise) with the first not above the second (std::out_of_range).
    // Then binds the variable: a missing one is an error (std::out_of_range).
    void Initialize(IScene& scene) override;
    // ApplyVariableOperation, then finishes.
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& VariableName() const { return variableName_; }
    VariableOperation Operation() const { return operation_; }
    const std::vector<std::int32_t>& Operands() const { return operands_; }
    // The draws so far; starts as {0} and lasts as long as the action (across runs).
    const std::vector<std::int32_t>& History() const { return history_; }
    const std::shared_ptr<TriggerVariable>& Variable() const { return variable_; }

protected:
    // variableName, changeType (member name or number), value1 and value2 (integers).
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string variableName_;
    VariableOperation operation_ = VariableOperation::Add;
    std::vector<std::int32_t> operands_{0, 0};
    std::vector<std::int32_t> history_{0};
    std::shared_ptr<TriggerVariable> variable_;
};

}  // namespace iPelmar::Triggers::Actions
