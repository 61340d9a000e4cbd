#include "triggers/actions/open_url_action.h"

#include "platform/services.h"
#include "triggers/action_kinds.h"
#include "triggers/actions/action_targets.h"
#include "triggers/trigger_settings.h"
#include "util/diagnostics.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<OpenUrlAction> registration("OpenUrlAction");
}

OpenUrlAction::OpenUrlAction() : TriggerAction(true) {}

OpenUrlAction::OpenUrlAction(std::string url) : TriggerAction(true), url_(std::move(url)) {}

bool OpenUrlAction::Update(const framework::GameTime&) {
    // Document text never reaches the opener unless it is a plain web address.
    if (platform::IsOpenableAddress(url_)) {
        platform::OpenUrl(url_);  // a failure to hand it on is the platform's console line
    } else {
        Diagnostics::WriteLine(DescribeAction(*this) + ": '" + url_ +
                               "' is not an http or https address; nothing is opened");
    }
    SetFinished(true);
    return true;
}

void OpenUrlAction::LoadSettings(pugi::xml_node element) {
    static const SettingTable<OpenUrlAction> table{
        {"url", [](OpenUrlAction& a, const std::string& t) { a.url_ = t; }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
