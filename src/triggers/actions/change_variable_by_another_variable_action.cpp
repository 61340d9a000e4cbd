/*
 * Changes one scene variable using the value another holds at the moment of the run. Initialize
 * binds both variables by name, and Update copies the source's value into a one-element operand
 * list for ApplyVariableOperation. The two bindings differ in strictness: the target is required,
 * while an absent source merely leaves Update with nothing to apply.
 */
#include "triggers/actions/change_variable_by_another_variable_action.h"

#include <stdexcept>

#include "scenes/iscene.h"
#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<ChangeVariableByAnotherVariableAction> registration(
    "ChangeVariableByAnotherVariableAction");
}

ChangeVariableByAnotherVariableAction::ChangeVariableByAnotherVariableAction() : TriggerAction(false) {}

ChangeVariableByAnotherVariableAction::ChangeVariableByAnotherVariableAction(std::string variableName,
                                                                             VariableOperation operation,
                                                                             std::string sourceVariableName)
    : TriggerAction(false),
      variableName_(std::move(variableName)),
      sourceVariableName_(std::move(sourceVariableName)),
      operation_(operation) {
    if (operation_ == VariableOperation::RandomNew || operation_ == VariableOperation::RandomUnique)
        throw std::out_of_range("ChangeVariableByAnotherVariableAction for '" + variableName_ +
                                "': a random draw needs a range, not one variable");
}

void ChangeVariableByAnotherVariableAction::Initialize(IScene& scene) {
    // The target is resolved first, so when it is missing the exception leaves before the source
    // is looked up or reported.
    variable_ = scene.FindVariable(variableName_);
    if (!variable_)
        throw std::out_of_range(DescribeAction(*this) + ": the scene has no variable named '" + variableName_ + "'");
    source_ = scene.FindVariable(sourceVariableName_);
    // No exception here: source_ stays null, and the test in Update turns the run into a plain
    // finish.
    if (!source_) Binding::ReportInert(*this, "variable", sourceVariableName_);
}

bool ChangeVariableByAnotherVariableAction::Update(const framework::GameTime&) {
    if (variable_ && source_) {
        // Replaces the operand of the previous run instead of appending to it. With the source at
        // 5 an Add raises the target by 5; if the source holds 8 at the next run, that run adds 8.
        // The copy is taken before the target is written, so a variable may also be its own
        // source.
        operands_.assign(1, source_->Value());
        ApplyVariableOperation(operation_, operands_, history_, *variable_);
    }
    SetFinished(true);
    return true;
}

void ChangeVariableByAnotherVariableAction::LoadSettings(pugi::xml_node element) {
    static const SettingTable<ChangeVariableByAnotherVariableAction> table{
        {"variableName", [](ChangeVariableByAnotherVariableAction& a, const std::string& t) { a.variableName_ = t; }},
        {"operandVariableName",
         [](ChangeVariableByAnotherVariableAction& a, const std::string& t) { a.sourceVariableName_ = t; }},
        {"changeType",
         [](ChangeVariableByAnotherVariableAction& a, const std::string& t) {
             a.operation_ = static_cast<VariableOperation>(Text::ParseEnum(t, VariableOperationNames()));
         }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
