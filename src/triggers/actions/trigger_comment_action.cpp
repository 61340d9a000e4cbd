/*
 * Carries a text from the settings and has no effect on the scene; it needs no binding, so
 * Initialize is not overridden.
 */
#include "triggers/actions/trigger_comment_action.h"

#include "triggers/action_kinds.h"
#include "triggers/trigger_settings.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<TriggerCommentAction> registration("TriggerCommentAction");
}

TriggerCommentAction::TriggerCommentAction() : TriggerAction(false) {}

TriggerCommentAction::TriggerCommentAction(std::string text) : TriggerAction(false), text_(std::move(text)) {}

bool TriggerCommentAction::Update(const framework::GameTime&) {
    // Finishes on the first update, so the note adds no waiting of its own to a script.
    SetFinished(true);
    return true;
}

void TriggerCommentAction::LoadSettings(pugi::xml_node element) {
    static const SettingTable<TriggerCommentAction> table{
        {"annotation", [](TriggerCommentAction& a, const std::string& t) { a.text_ = t; }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
