/*
 * Saves the current value of a scene variable to disk in a single update. Initialize looks the
 * variable up and keeps a shared pointer, so Update writes the value it holds at that moment. The
 * folder and file work is left to SavedValues::SavedValueFile. Errors split in two: a missing
 * variable or missing binding is thrown, while a failed save is logged and the triggers go on.
 */
#include "triggers/actions/save_variable_action.h"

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

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<SaveVariableAction> registration("SaveVariableAction");
}

SaveVariableAction::SaveVariableAction() : TriggerAction(true) {}

SaveVariableAction::SaveVariableAction(std::string variableName)
    : TriggerAction(true), variableName_(std::move(variableName)) {}

void SaveVariableAction::Initialize(IScene& scene) {
    variable_ = scene.FindVariable(variableName_);
    if (!variable_)
        throw std::out_of_range(DescribeAction(*this) + ": the scene has no variable named '" + variableName_ + "'");
}

bool SaveVariableAction::Update(const framework::GameTime&) {
    // Set before anything that can throw, so the action counts as finished on the error paths too.
    SetFinished(true);
    if (!variable_) throw std::logic_error(DescribeAction(*this) + " runs before its scene was activated");
    // Read outside the try block, so an error from the settings store reaches the caller and does
    // not become a "not saved" line.
    const std::string scenesRoot = GlobalSettings::GetString("scenesRoot");
    const std::int32_t value = variable_->Value();
    try {
        // Both names are checked before anything on disk is looked at.
        const SavedValues::SavedValueFile file(platform::DocumentsFolder(), SavedValues::RelativeScenesRoot(scenesRoot),
                                               variable_->Name());
        file.Write(value);
        Diagnostics::WriteLine("Value saved to " + file.Path().string() + ", value is " + std::to_string(value));
    } catch (const std::exception& e) {
        // Both the name and the error text go through Printable, so a control character in them
        // cannot break the console line.
        Diagnostics::WriteLine(DescribeAction(*this) + ": the value of '" + SavedValues::Printable(variable_->Name()) +
                               "' is not saved: " + SavedValues::Printable(e.what()));
    }
    return true;
}

void SaveVariableAction::LoadSettings(pugi::xml_node element) {
    static const SettingTable<SaveVariableAction> table{
        {"variableName",
         [](SaveVariableAction& a, const std::string& t) {
             // A name that can never be a file name is the document's fault, found when it is read.
             SavedValues::CheckVariableName(t);
             // Not reached when the check throws, so variableName_ keeps its former value.
             a.variableName_ = t;
         }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
