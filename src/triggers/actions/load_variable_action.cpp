#include "triggers/actions/load_variable_action.h"

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>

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
    SetFinished(true);
    if (!variable_) throw std::logic_error(DescribeAction(*this) + " runs before its scene was activated");
    const std::string scenesRoot = GlobalSettings::GetString("scenesRoot");
    try {
        SavedValues::CheckVariableName(variable_->Name());
        const std::filesystem::path root = SavedValues::RelativeScenesRoot(scenesRoot);
        const std::filesystem::path file =
            SavedValues::File(SavedValues::Folder(platform::DocumentsFolder(), root), variable_->Name());
        std::error_code error;
        const bool exists = std::filesystem::exists(file, error);
        if (error)
            throw std::runtime_error("saved value '" + file.string() + "' cannot be looked at: " + error.message());
        if (!exists) return true;
        const std::optional<std::string> line = SavedValues::ReadFirstLine(file);
        if (line) {
            std::int32_t value;
            try {
                value = Text::ParseInt(*line);
            } catch (const std::exception& e) {
                throw std::runtime_error("saved value '" + file.string() + "' does not start with a 32-bit integer (" +
                                         e.what() + ")");
            }
            variable_->SetValue(value);
        }
        Diagnostics::WriteLine("Value read from " + file.string() + ", value is " + line.value_or(""));
    } catch (const std::exception& e) {
        Diagnostics::WriteLine(DescribeAction(*this) + ": '" + variable_->Name() + "' keeps its value " +
                               std::to_string(variable_->Value()) + ": " + e.what());
    }
    return true;
}

void LoadVariableAction::LoadSettings(pugi::xml_node element) {
    static const SettingTable<LoadVariableAction> table{
        {"variableName", [](LoadVariableAction& a, const std::string& t) { a.variableName_ = t; }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
