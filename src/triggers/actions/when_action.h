// Runs one action only when a condition holds at the action's first update of a run; built in
// code only (no document kind).
#pragma once
#include <memory>

#include "triggers/trigger_action.h"
#include "triggers/trigger_condition.h"

namespace iPelmar::Triggers::Actions {

class WhenAction : public TriggerAction {
public:
    // Waits. Both parts are required: std::invalid_argument for a null one.
    WhenAction(std::shared_ptr<TriggerCondition> condition, std::shared_ptr<TriggerAction> action);

    std::string_view KindName() const override { return "WhenAction"; }
    // The condition's Initialize, then the action's.
    void Initialize(IScene& scene) override;
    // Entered false, the condition's and the action's Reset, then the base.
    void Reset() override;
    // First update: tests the condition once; false finishes at once, true updates the inner
    // action. Later updates: finished once the inner action is, otherwise updates it. The
    // inner action's Enabled is not consulted.
    bool Update(const framework::GameTime& gameTime) override;

    const std::shared_ptr<TriggerCondition>& InnerCondition() const { return condition_; }
    const std::shared_ptr<TriggerAction>& InnerAction() const { return action_; }
    bool Entered() const { return entered_; }

private:
    std::shared_ptr<TriggerCondition> condition_;
    std::shared_ptr<TriggerAction> action_;
    bool entered_ = false;
};

}  // namespace iPelmar::Triggers::Actions
