// Adds, subtracts or assigns another variable's current value to an integer variable.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "triggers/trigger_action.h"
#include "triggers/trigger_variable.h"
#include "triggers/variable_operation.h"

namespace iPelmar::Triggers::Actions {

class ChangeVariableByAnotherVariableAction : public TriggerAction {
public:
    ChangeVariableByAnotherVariableAction();  // does not wait; Add
    // RandomNew and RandomUnique are refused (std::out_of_range): one operand cannot give a
    // range.
    ChangeVariableByAnotherVariableAction(std::string variableName, VariableOperation operation,
                                          std::string sourceVariableName);

    std::string_view KindName() const override { return "ChangeVariableByAnotherVariableAction"; }
    // Binds the target (a missing one is an error, std::out_of_range) and the source (a
    // missing one leaves the action inert with a diagnostic line).
    void Initialize(IScene& scene) override;
    // With a source: the operands become its value alone, then ApplyVariableOperation (so the
    // random operations change nothing). Finishes.
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& VariableName() const { return variableName_; }
    const std::string& SourceVariableName() const { return sourceVariableName_; }
    VariableOperation Operation() const { return operation_; }
    const std::vector<std::int32_t>& Operands() const { return operands_; }
    const std::shared_ptr<TriggerVariable>& Variable() const { return variable_; }
    const std::shared_ptr<TriggerVariable>& SourceVariable() const { return source_; }

protected:
    // variableName, operandVariableName, changeType (member name or number).
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string variableName_;
    std::string sourceVariableName_;
    VariableOperation operation_ = VariableOperation::Add;
    std::vector<std::int32_t> operands_;
    std::vector<std::int32_t> history_{0};
    std::shared_ptr<TriggerVariable> variable_;
    std::shared_ptr<TriggerVariable> source_;
};

}  // namespace iPelmar::Triggers::Actions
