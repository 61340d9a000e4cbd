// True while a global setting's text equals an expected text exactly.
#pragma once
#include <string>

#include "triggers/trigger_condition.h"

namespace iPelmar::Triggers::Conditions {

class GlobalSettingCondition : public TriggerCondition {
public:
    GlobalSettingCondition() = default;
    GlobalSettingCondition(std::string settingKey, std::string settingValueText);

    std::string_view KindName() const override { return "GlobalSettingCondition"; }

    const std::string& SettingKey() const { return settingKey_; }
    const std::string& SettingValueText() const { return settingValueText_; }

    // Ordinal comparison. A key the settings lack cannot equal the text: false, with one
    // diagnostic line at the first check that misses it.
    bool Check(const framework::GameTime& gameTime) override;

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string settingValueText_;
    std::string settingKey_;
    bool reportedMissing_ = false;
};

}  // namespace iPelmar::Triggers::Conditions
