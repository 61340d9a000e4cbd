// Writes an integer variable's value to its saved-value file, so it survives the run.
#pragma once
#include <memory>
#include <string>

#include "triggers/trigger_action.h"
#include "triggers/trigger_variable.h"

namespace iPelmar::Triggers::Actions {

class SaveVariableAction : public TriggerAction {
public:
    SaveVariableAction();
    explicit SaveVariableAction(std::string variableName);

    std::string_view KindName() const override { return "SaveVariableAction"; }
    // The variable (global first, then the scene's); a missing one is an error naming it.
    void Initialize(IScene& scene) override;
    // Creates the folder when missing, replaces the file and writes one console line with the
    // path and the value. A refused name or `scenesRoot` and a file-system failure are one
    // diagnostic line each, with no file touched; the action finishes in every case. A missing
    // `scenesRoot` setting is the settings store's error.
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& VariableName() const { return variableName_; }

protected:
    // `variableName`; a name that can never be a file name (SavedValues::CheckVariableName)
    // fails the load.
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string variableName_;
    std::shared_ptr<TriggerVariable> variable_;
};

}  // namespace iPelmar::Triggers::Actions
