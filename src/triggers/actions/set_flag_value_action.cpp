/*
 * Changes a scene flag through a switch mode and can write itself back to XML. Initialize looks
 * the flag up by name, and Update computes the new value from the mode and the current one. ToXml
 * and LoadSettings use the same two element names, so a change to one must be made in the other.
 */
#include "triggers/actions/set_flag_value_action.h"

#include "scenes/iscene.h"
#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<SetFlagValueAction> registration("SetFlagValueAction");

std::string ModeText(SwitchMode mode) {
    const auto& names = SwitchModeNames();
    const int value = static_cast<int>(mode);
    // A mode outside the name list is written as its number, which keeps the value instead of
    // losing it: with three names, 7 becomes "7". The lower bound must be tested before the cast,
    // since a negative value would turn into a huge index.
    if (value >= 0 && value < static_cast<int>(names.size())) return std::string(names[static_cast<std::size_t>(value)]);
    return std::to_string(value);
}
}  // namespace

SetFlagValueAction::SetFlagValueAction() : TriggerAction(false) {}

SetFlagValueAction::SetFlagValueAction(std::string flagName, SwitchMode mode)
    : TriggerAction(false), flagName_(std::move(flagName)), mode_(mode) {}

void SetFlagValueAction::Initialize(IScene& scene) {
    flag_ = scene.FindFlag(flagName_);
    if (!flag_) Binding::ReportInert(*this, "flag", flagName_);
}

bool SetFlagValueAction::Update(const framework::GameTime&) {
    // The current value is passed in because a toggle depends on it.
    if (flag_) flag_->SetValue(ApplySwitchMode(mode_, flag_->Value()));
    SetFinished(true);
    return true;
}

pugi::xml_node SetFlagValueAction::ToXml(pugi::xml_node parent) const {
    pugi::xml_node e = TriggerAction::ToXml(parent);
    e.append_child("triggerFlagName").text().set(flagName_.c_str());
    e.append_child("switchMode").text().set(ModeText(mode_).c_str());
    return e;
}

std::shared_ptr<IXmlStorable> SetFlagValueAction::Clone() const {
    // The copy gets the name and mode but not the bound flag, so it needs its own Initialize
    // before it can change anything.
    return std::make_shared<SetFlagValueAction>(flagName_, mode_);
}

void SetFlagValueAction::LoadSettings(pugi::xml_node element) {
    static const SettingTable<SetFlagValueAction> table{
        {"triggerFlagName", [](SetFlagValueAction& a, const std::string& t) { a.flagName_ = t; }},
        {"switchMode",
         [](SetFlagValueAction& a, const std::string& t) {
             a.mode_ = static_cast<SwitchMode>(Text::ParseEnum(t, SwitchModeNames()));
         }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
