// An action that does nothing and finishes at once.
#pragma once
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class EmptyTriggerAction : public TriggerAction {
public:
    EmptyTriggerAction();

    std::string_view KindName() const override { return "EmptyTriggerAction"; }
    bool Update(const framework::GameTime& gameTime) override;
};

}  // namespace iPelmar::Triggers::Actions
