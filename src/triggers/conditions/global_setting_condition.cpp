/*
 * Fetches the setting by key on every check and compares its text, so a changed setting counts
 * from the next check. Nothing is bound beforehand; the key and the expected text come from the
 * constructor or the settings.
 */
#include "triggers/conditions/global_setting_condition.h"

#include <stdexcept>

#include "app/global_settings.h"
#include "triggers/condition_kinds.h"
#include "triggers/conditions/condition_binding.h"
#include "triggers/trigger_settings.h"
#include "util/diagnostics.h"

namespace iPelmar::Triggers::Conditions {

namespace {
const ConditionKindRegistration<GlobalSettingCondition> registration("GlobalSettingCondition");
}

GlobalSettingCondition::GlobalSettingCondition(std::string settingKey, std::string settingValueText)
    : settingValueText_(std::move(settingValueText)), settingKey_(std::move(settingKey)) {}

void GlobalSettingCondition::LoadSettings(pugi::xml_node element) {
    using C = GlobalSettingCondition;
    static const SettingTable<C> table{
        {"settingValueText", [](C& c, const std::string& t) { c.settingValueText_ = t; }},
        {"settingKey", [](C& c, const std::string& t) { c.settingKey_ = t; }},
    };
    table.Apply(*this, element);
}

bool GlobalSettingCondition::Check(const framework::GameTime&) {
    std::string value;
    try {
        value = GlobalSettings::GetString(settingKey_);
    } catch (const std::out_of_range& e) {
        // Nothing clears this flag, even if the key turns up later, so a check repeated every
        // frame writes one line per condition object.
        if (!reportedMissing_) {
            reportedMissing_ = true;
            Diagnostics::WriteLine(Describe(*this) + ": " + e.what() + "; the condition is false");
        }
        return false;
    }
    // The comparison is of text, not of numbers: an expected "1" does not match a stored "1.0".
    return value == settingValueText_;
}

}  // namespace iPelmar::Triggers::Conditions
