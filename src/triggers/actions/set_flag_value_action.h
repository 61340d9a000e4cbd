// Sets a flag on or off, or toggles it.
#pragma once
#include <memory>
#include <string>

#include "triggers/switch_mode.h"
#include "triggers/trigger_action.h"
#include "triggers/trigger_flag.h"

namespace iPelmar::Triggers::Actions {

class SetFlagValueAction : public TriggerAction {
public:
    SetFlagValueAction();  // does not wait; no flag name, mode On
    SetFlagValueAction(std::string flagName, SwitchMode mode);

    std::string_view KindName() const override { return "SetFlagValueAction"; }
    // Binds the flag; a missing one leaves the action inert with a diagnostic line.
    void Initialize(IScene& scene) override;
    // Applies the mode (an unknown one changes nothing) and finishes.
    bool Update(const framework::GameTime& gameTime) override;

    // The base element with triggerFlagName and switchMode.
    pugi::xml_node ToXml(pugi::xml_node parent) const override;
    std::shared_ptr<IXmlStorable> Clone() const override;

    const std::string& FlagName() const { return flagName_; }
    SwitchMode Mode() const { return mode_; }
    const std::shared_ptr<TriggerFlag>& Flag() const { return flag_; }

protected:
    // triggerFlagName, switchMode (member name or number).
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string flagName_;
    SwitchMode mode_ = SwitchMode::On;
    std::shared_ptr<TriggerFlag> flag_;
};

}  // namespace iPelmar::Triggers::Actions
