// Reads an integer variable's value back from its saved-value file, when there is one.
#pragma once
#include <memory>
#include <string>

#include "triggers/trigger_action.h"
#include "triggers/trigger_variable.h"

namespace iPelmar::Triggers::Actions {

class LoadVariableAction : public TriggerAction {
public:
    LoadVariableAction();
    explicit LoadVariableAction(std::string variableName);

    std::string_view KindName() const override { return "LoadVariableAction"; }
    // The variable (global first, then the scene's); a missing one is an error naming it.
    void Initialize(IScene& scene) override;
    // With no file, nothing happens and nothing is written. Otherwise the first line becomes
    // the value and one console line gives the path and the line (an empty file leaves the
    // value). A first line that is not a 32-bit integer counts as no file, with a diagnostic
    // line; so do a refused name or `scenesRoot`, a link, FIFO or folder in the file's place and
    // a file-system failure. Creates no folder. Finishes in every case. A missing `scenesRoot`
    // setting is the settings store's error.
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
