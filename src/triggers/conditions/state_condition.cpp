/*
 * Reads a shared flag at each check and, with resetState, lowers it in the same step. Initialize
 * must bind the flag first; an unbound condition is false.
 */
#include "triggers/conditions/state_condition.h"

#include "triggers/condition_kinds.h"
#include "triggers/conditions/condition_binding.h"
#include "triggers/trigger_flag.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Conditions {

namespace {
const ConditionKindRegistration<StateCondition> registration("StateCondition");
}

StateCondition::StateCondition(std::string flagName, bool resetState)
    : flagName_(std::move(flagName)), resetState_(resetState) {}

void StateCondition::LoadSettings(pugi::xml_node element) {
    using C = StateCondition;
    static const SettingTable<C> table{
        {"triggerFlagName", [](C& c, const std::string& t) { c.flagName_ = t; }},
        {"resetState", [](C& c, const std::string& t) { c.resetState_ = Text::ParseBool(t); }},
    };
    table.Apply(*this, element);
}

void StateCondition::Initialize(IScene& scene) { flag_ = RequireFlag(*this, scene, flagName_); }

bool StateCondition::Check(const framework::GameTime&) {
    if (!flag_) return false;
    // Lowering the flag acts on the shared object, so another condition on the same flag that is
    // checked afterwards sees it down. The order of checks therefore matters when resetState is
    // on.
    if (flag_->Value() && resetState_) {
        flag_->SetValue(false);
        return true;
    }
    return flag_->Value();
}

}  // namespace iPelmar::Triggers::Conditions
