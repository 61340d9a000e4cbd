// A note for the reader of a script; does nothing and finishes at once.
#pragma once
#include <string>

#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class TriggerCommentAction : public TriggerAction {
public:
    TriggerCommentAction();
    explicit TriggerCommentAction(std::string text);

    std::string_view KindName() const override { return "TriggerCommentAction"; }
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& GetText() const { return text_; }

protected:
    // `annotation`: the text.
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string text_;
};

}  // namespace iPelmar::Triggers::Actions
