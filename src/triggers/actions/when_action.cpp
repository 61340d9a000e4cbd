/*
 * Puts a condition in front of an inner action: the condition decides once, at the start of a run,
 * and from then on updates go to the action alone. Reset clears entered_ and so lets the condition
 * decide again.
 */
#include "triggers/actions/when_action.h"

#include <stdexcept>

namespace iPelmar::Triggers::Actions {

WhenAction::WhenAction(std::shared_ptr<TriggerCondition> condition, std::shared_ptr<TriggerAction> action)
    : TriggerAction(true), condition_(std::move(condition)), action_(std::move(action)) {
    if (!condition_) throw std::invalid_argument("WhenAction: no condition given");
    if (!action_) throw std::invalid_argument("WhenAction: no action given");
}

void WhenAction::Initialize(IScene& scene) {
    condition_->Initialize(scene);
    action_->Initialize(scene);
}

void WhenAction::Reset() {
    entered_ = false;
    condition_->Reset();
    action_->Reset();
    TriggerAction::Reset();
}

bool WhenAction::Update(const framework::GameTime& gameTime) {
    if (!entered_) {
        // entered_ stays false on this path, and the inner action is never updated.
        if (!condition_->Check(gameTime)) {
            SetFinished(true);
            return true;
        }
        action_->Update(gameTime);
        entered_ = true;
        return true;
    }
    // Finishing is noticed one update late: an inner action that ends in its first update ends
    // this one in the second.
    if (action_->Finished())
        SetFinished(true);
    else
        action_->Update(gameTime);
    return true;
}

}  // namespace iPelmar::Triggers::Actions
