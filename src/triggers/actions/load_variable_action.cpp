/*
 * Restores a scene variable from the file saved under its name. Initialize binds the variable;
 * Update builds the file's path from the documents folder, the scenes root and the variable's
 * name, then reads it. Failures while locating, reading or parsing the file are reported and leave
 * the value alone, whereas an unbound variable or a failing settings lookup throws out of Update.
 */
#include "triggers/actions/load_variable_action.h"

#include <exception>
#include <stdexcept>

#include "app/global_settings.h"
#include "platform/services.h"
#include "scenes/iscene.h"
#include "triggers/action_kinds.h"
#include "triggers/actions/action_targets.h"
#include "triggers/actions/saved_value_file.h"
#include "triggers/trigger_settings.h"
#include "util/diagnostics.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<LoadVariableAction> registration("LoadVariableAction");
}

LoadVariableAction::LoadVariableAction() : TriggerAction(true) {}

LoadVariableAction::LoadVariableAction(std::string variableName)
    : TriggerAction(true), variableName_(std::move(variableName)) {}

void LoadVariableAction::Initialize(IScene& scene) {
    variable_ = scene.FindVariable(variableName_);
    if (!variable_)
        throw std::out_of_range(DescribeAction(*this) + ": the scene has no variable named '" + variableName_ + "'");
}

bool LoadVariableAction::Update(const framework::GameTime&) {
    // Set first so that the early return and the exceptions below also leave the action finished.
    SetFinished(true);
    if (!variable_) throw std::logic_error(DescribeAction(*this) + " runs before its scene was activated");
    // Read outside the try block, so an error from the settings store reaches the caller instead
    // of becoming a diagnostic line.
    const std::string scenesRoot = GlobalSettings::GetString("scenesRoot");
    try {
        const SavedValues::SavedValueFile file(platform::DocumentsFolder(), SavedValues::RelativeScenesRoot(scenesRoot),
                                               variable_->Name());
        const SavedValues::SavedValueFile::Content content = file.Read();
        if (!content.Exists) return true;
        if (content.FirstLine) {
            // Parsed into a local first, so the variable is touched only after success: a first
            // line of 42 sets 42, while abc throws and the old value stays.
            std::int32_t value;
            try {
                value = Text::ParseInt(*content.FirstLine);
            } catch (const std::exception& e) {
                // Rethrown to add the file's path to the message; the outer handler catches it and
                // writes the line.
                throw std::runtime_error("saved value '" + file.Path().string() +
                                         "' does not start with a 32-bit integer (" + e.what() + ")");
            }
            variable_->SetValue(value);
        }
        Diagnostics::WriteLine("Value read from " + file.Path().string() + ", value is " +
                               SavedValues::Printable(content.FirstLine.value_or("")));
    } catch (const std::exception& e) {
        // The file's text may be anything: no control byte of it reaches the console.
        Diagnostics::WriteLine(DescribeAction(*this) + ": '" + SavedValues::Printable(variable_->Name()) +
                               "' keeps its value " + std::to_string(variable_->Value()) + ": " +
                               SavedValues::Printable(e.what()));
    }
    return true;
}

void LoadVariableAction::LoadSettings(pugi::xml_node element) {
    static const SettingTable<LoadVariableAction> table{
        {"variableName",
         [](LoadVariableAction& a, const std::string& t) {
             // Checked before the assignment, so a refused name is never stored.
             SavedValues::CheckVariableName(t);
             a.variableName_ = t;
         }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
