// Enables, disables or toggles another trigger of the scene (or its own).
#pragma once
#include <memory>
#include <string>

#include "triggers/switch_mode.h"
#include "triggers/trigger.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class SetTriggerStateAction : public TriggerAction {
public:
    SetTriggerStateAction();  // does not wait; no trigger name, mode On
    SetTriggerStateAction(std::string triggerName, SwitchMode mode);

    std::string_view KindName() const override { return "SetTriggerStateAction"; }
    // Binds the first trigger of that name; a missing one leaves the action inert with a
    // diagnostic line. The trigger is held weakly: it may be the action's own.
    void Initialize(IScene& scene) override;
    // Trigger::SetEnabled with the mode's value (an unknown mode changes nothing); finishes.
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& TriggerName() const { return triggerName_; }
    SwitchMode Mode() const { return mode_; }
    std::shared_ptr<Trigger> TargetTrigger() const { return target_.lock(); }

protected:
    // otherTrigger, switchMode (member name or number).
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string triggerName_;
    SwitchMode mode_ = SwitchMode::On;
    std::weak_ptr<Trigger> target_;
};

}  // namespace iPelmar::Triggers::Actions
