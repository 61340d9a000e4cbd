/*
 * Makes a trigger wait on a named flag. Initialize looks the name up once and keeps a shared
 * pointer to the flag; Update then polls that object until it reads true. The name and the clear
 * option come from the constructor or from LoadSettings, and ToXml writes them under the same two
 * element names that LoadSettings reads.
 */
#include "triggers/actions/wait_flag_true_action.h"

#include "scenes/iscene.h"
#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<WaitFlagTrueAction> registration("WaitFlagTrueAction");
}

WaitFlagTrueAction::WaitFlagTrueAction() : TriggerAction(true) {}

WaitFlagTrueAction::WaitFlagTrueAction(std::string flagName, bool clearFlag)
    : TriggerAction(true), flagName_(std::move(flagName)), clearFlag_(clearFlag) {}

void WaitFlagTrueAction::Initialize(IScene& scene) {
    flag_ = scene.FindFlag(flagName_);
    if (!flag_) Binding::ReportInert(*this, "flag", flagName_);
}

bool WaitFlagTrueAction::Update(const framework::GameTime&) {
    // Without a bound flag nothing could ever end the wait, so the action finishes instead of
    // holding up its queue.
    if (!flag_) {
        SetFinished(true);
        return true;
    }
    if (flag_->Value()) {
        // The clearing happens in the same update that ends the wait, so a later reader of the
        // flag sees false until something sets it again.
        if (clearFlag_) flag_->SetValue(false);
        SetFinished(true);
    }
    return true;
}

pugi::xml_node WaitFlagTrueAction::ToXml(pugi::xml_node parent) const {
    pugi::xml_node e = TriggerAction::ToXml(parent);
    e.append_child("stateName").text().set(flagName_.c_str());
    e.append_child("reset").text().set(clearFlag_ ? "True" : "False");
    return e;
}

std::shared_ptr<IXmlStorable> WaitFlagTrueAction::Clone() const {
    // Only the settings go into the copy. Its flag is unbound, so it needs its own Initialize;
    // without one its first Update would finish at once.
    return std::make_shared<WaitFlagTrueAction>(flagName_, clearFlag_);
}

void WaitFlagTrueAction::LoadSettings(pugi::xml_node element) {
    static const SettingTable<WaitFlagTrueAction> table{
        {"stateName", [](WaitFlagTrueAction& a, const std::string& t) { a.flagName_ = t; }},
        {"reset", [](WaitFlagTrueAction& a, const std::string& t) { a.clearFlag_ = Text::ParseBool(t); }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
