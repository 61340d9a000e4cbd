// Opens a web address in the system browser.
#pragma once
#include <string>

#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class OpenUrlAction : public TriggerAction {
public:
    OpenUrlAction();
    explicit OpenUrlAction(std::string url);

    std::string_view KindName() const override { return "OpenUrlAction"; }
    // Hands an http or https address to the platform's opener (never to a shell). Any other
    // address writes one diagnostic line and opens nothing. Finishes either way.
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& Url() const { return url_; }

protected:
    // `url`: the address.
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string url_;
};

}  // namespace iPelmar::Triggers::Actions
