// True once the game (not the scene) has run for a given time.
#pragma once
#include "triggers/trigger_condition.h"

namespace iPelmar::Triggers::Conditions {

class TimeCondition : public TriggerCondition {
public:
    TimeCondition() = default;
    explicit TimeCondition(float seconds) : atGameTime_(seconds) {}

    std::string_view KindName() const override { return "TimeCondition"; }

    float AtGameTime() const { return atGameTime_; }  // seconds

    // Total game time >= AtGameTime.
    bool Check(const framework::GameTime& gameTime) override;

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    float atGameTime_ = 0.0f;
};

}  // namespace iPelmar::Triggers::Conditions
