// Holds its trigger's queue until a flag is true, optionally clearing the flag then.
#pragma once
#include <memory>
#include <string>

#include "triggers/trigger_action.h"
#include "triggers/trigger_flag.h"

namespace iPelmar::Triggers::Actions {

class WaitFlagTrueAction : public TriggerAction {
public:
    WaitFlagTrueAction();  // waits; no flag name, ClearFlag false
    WaitFlagTrueAction(std::string flagName, bool clearFlag);

    std::string_view KindName() const override { return "WaitFlagTrueAction"; }
    // Binds the flag; a missing one leaves the action inert (it finishes at its first update)
    // with a diagnostic line.
    void Initialize(IScene& scene) override;
    // Finishes in the first update that finds the flag true, clearing it when asked.
    bool Update(const framework::GameTime& gameTime) override;

    // The base element with stateName and reset.
    pugi::xml_node ToXml(pugi::xml_node parent) const override;
    std::shared_ptr<IXmlStorable> Clone() const override;

    const std::string& FlagName() const { return flagName_; }
    bool ClearFlag() const { return clearFlag_; }
    const std::shared_ptr<TriggerFlag>& Flag() const { return flag_; }

protected:
    // stateName (the flag's name), reset (Boolean).
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string flagName_;
    bool clearFlag_ = false;
    std::shared_ptr<TriggerFlag> flag_;
};

}  // namespace iPelmar::Triggers::Actions
