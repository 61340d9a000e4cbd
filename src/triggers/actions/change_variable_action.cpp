/*
 * Applies one operation to an integer scene variable in a single Update. Settings arrive through
 * the constructor or LoadSettings; Initialize then normalises the range of a random draw and binds
 * the variable, and Update hands operation, operands and history to ApplyVariableOperation.
 * Initialize has to run before Update, which otherwise finishes without changing anything.
 */
#include "triggers/actions/change_variable_action.h"

#include <limits>
#include <stdexcept>

#include "scenes/iscene.h"
#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<ChangeVariableAction> registration("ChangeVariableAction");

bool IsRandom(VariableOperation operation) {
    return operation == VariableOperation::RandomNew || operation == VariableOperation::RandomUnique ||
           operation == VariableOperation::RandomCycle;
}
}  // namespace

ChangeVariableAction::ChangeVariableAction() : TriggerAction(false) {}

ChangeVariableAction::ChangeVariableAction(std::string variableName, VariableOperation operation,
                                           std::vector<std::int32_t> operands)
    : TriggerAction(false), variableName_(std::move(variableName)), operation_(operation), operands_(std::move(operands)) {
    // The checks below read the members because the string and vector parameters have already been
    // moved from. Operands {5} are enough for Add, but throw for a random operation, which needs
    // 2.
    const std::size_t needed = IsRandom(operation_) ? 2 : 1;
    if (operands_.size() < needed)
        throw std::invalid_argument("ChangeVariableAction for '" + variableName_ + "': " + std::to_string(needed) +
                                    " operand(s) needed, " + std::to_string(operands_.size()) + " given");
}

void ChangeVariableAction::Initialize(IScene& scene) {
    if (operation_ == VariableOperation::RandomNew || operation_ == VariableOperation::RandomUnique) {
        for (auto& operand : operands_) {
            // Negating the lowest value, -2147483648, would overflow a 32-bit integer, so it is
            // refused before the sign is flipped.
            if (operand == std::numeric_limits<std::int32_t>::min())
                throw std::out_of_range(DescribeAction(*this) + ": operand " + std::to_string(operand) +
                                        " has no absolute value in the integer range");
            if (operand < 0) operand = -operand;
        }
        if (operands_.size() < 2)
            throw std::out_of_range(DescribeAction(*this) + ": a random draw needs two operands");
        // Compared after the signs are gone: -3 and 7 give the range 3 to 7, while -8 and 2 give 8
        // to 2 and throw. Equal bounds pass.
        if (operands_[0] > operands_[1])
            throw std::out_of_range(DescribeAction(*this) + ": the random range " + std::to_string(operands_[0]) +
                                    " to " + std::to_string(operands_[1]) + " is empty");
    }
    variable_ = scene.FindVariable(variableName_);
    if (!variable_)
        throw std::out_of_range(DescribeAction(*this) + ": the scene has no variable named '" + variableName_ + "'");
}

bool ChangeVariableAction::Update(const framework::GameTime&) {
    if (variable_) ApplyVariableOperation(operation_, operands_, history_, *variable_);
    SetFinished(true);
    return true;
}

void ChangeVariableAction::LoadSettings(pugi::xml_node element) {
    static const SettingTable<ChangeVariableAction> table{
        {"variableName", [](ChangeVariableAction& a, const std::string& t) { a.variableName_ = t; }},
        {"changeType",
         [](ChangeVariableAction& a, const std::string& t) {
             a.operation_ = static_cast<VariableOperation>(Text::ParseEnum(t, VariableOperationNames()));
         }},
        {"value1", [](ChangeVariableAction& a, const std::string& t) { a.operands_[0] = Text::ParseInt(t); }},
        {"value2", [](ChangeVariableAction& a, const std::string& t) { a.operands_[1] = Text::ParseInt(t); }},
    };
    // The value1 and value2 setters index slots 0 and 1 directly, so both must exist before the
    // table runs. An action built with {5} holds {5, 0} here.
    operands_.resize(2, 0);
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
