// True while a flag is set; with resetState it consumes the flag, reporting each raising once.
#pragma once
#include <memory>
#include <string>

#include "triggers/trigger_condition.h"

namespace iPelmar::Triggers {
class TriggerFlag;
}

namespace iPelmar::Triggers::Conditions {

class StateCondition : public TriggerCondition {
public:
    StateCondition() = default;
    StateCondition(std::string flagName, bool resetState);

    std::string_view KindName() const override { return "StateCondition"; }

    const std::string& FlagName() const { return flagName_; }
    bool ResetState() const { return resetState_; }

    // Binds the flag (the scene's lookup: global flags first).
    void Initialize(IScene& scene) override;
    bool Check(const framework::GameTime& gameTime) override;

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    std::shared_ptr<TriggerFlag> flag_;
    std::string flagName_;
    bool resetState_ = false;
};

}  // namespace iPelmar::Triggers::Conditions
