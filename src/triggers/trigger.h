// A named rule of a scene: a condition expression over named condition slots, the conditions
// in those slots, and a queue of actions run in groups held back by waiting actions.
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "entities/ixml_storable.h"
#include "framework/game_time.h"
#include "triggers/condition_expression.h"
#include "triggers/trigger_action.h"
#include "triggers/trigger_condition.h"

namespace iPelmar {
class IScene;
}

namespace iPelmar::Triggers {

class Trigger : public IXmlStorable {
public:
    // Empty name, empty expression (always true), order 0, no repeat; for Load.
    Trigger();
    // Parses the expression at once: every name in it owns an empty slot from here on.
    Trigger(std::string name, const std::string& expression, int updateOrder, bool repeat);
    ~Trigger() override;
    // The expression's callbacks point at this trigger.
    Trigger(const Trigger&) = delete;
    Trigger& operator=(const Trigger&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int UpdateOrder() const { return updateOrder_; }
    bool Repeat() const { return repeat_; }
    bool Enabled() const { return enabled_; }
    bool Running() const { return running_; }

    // Stores the condition in the slot of that name (replacing an earlier one) and returns true;
    // false, keeping nothing, when the expression has no such name.
    bool AddCondition(std::shared_ptr<TriggerCondition> condition, const std::string& name);
    // Appends to the queue; taken from the next start on.
    void AddAction(std::shared_ptr<TriggerAction> action);

    // The expression's resolver: -4 for an empty name, else the slot (appended when new).
    int GetConditionIndex(const std::string& name);
    // The expression's evaluator: false for a slot out of range or empty, else the condition's
    // Check. The condition's Enabled flag is not consulted.
    bool IsConditionTrue(int slot, const framework::GameTime& gameTime);

    // Initializes the filled slots in slot order, then the actions in queue order, inside an
    // ActivationScope naming this trigger. An error from one of them leaves at once, of the
    // same type, with the activation context ("scene 'a', trigger 'b': ") before its message.
    void Initialize(IScene& scene);
    // Once per frame while the scene is active: wait for the expression, or step, take and
    // finish the run.
    void Update(const framework::GameTime& gameTime);
    // Starts a run now when enabled, without the expression. On a running trigger this is a
    // clean restart: the active actions are dropped first.
    void Fire();
    // Enabling a disabled trigger clears its run state and re-arms it (it waits for its
    // expression again); disabling only freezes it.
    void SetEnabled(bool value);
    // A fresh run queue from the action queue; resets every action, then every filled slot.
    void Start();
    // Empties the run queue and the active actions; not running.
    void ClearRunState();

    // The first action of the queue with that name, or nullptr.
    std::shared_ptr<TriggerAction> FindAction(const std::string& name) const;
    // The condition in the slot of that name, or nullptr (no such slot, or empty).
    std::shared_ptr<TriggerCondition> FindCondition(const std::string& name) const;

    const ConditionExpression& Expression() const { return expression_; }
    // Slot names in the order the parser met them; parallel to Conditions().
    const std::vector<std::string>& ConditionNames() const { return conditionNames_; }
    // One entry per slot; nullptr for an empty slot.
    const std::vector<std::shared_ptr<TriggerCondition>>& Conditions() const { return conditions_; }
    const std::vector<std::shared_ptr<TriggerAction>>& Actions() const { return actions_; }
    const std::deque<std::shared_ptr<TriggerAction>>& RunQueue() const { return runQueue_; }
    const std::vector<std::shared_ptr<TriggerAction>>& ActiveActions() const { return activeActions_; }

    // Reads a trigger element: attributes name, expression, repeat, updateOrder (optional),
    // isEnabled; then the required children Conditions and Actions, each child of which is one
    // condition or action named by its `type` through the kind tables. Unknown kinds and
    // conditions for names the expression lacks are dropped with a diagnostic line. A missing
    // attribute or element, or a value that does not convert, throws naming the trigger.
    void Load(pugi::xml_node element) override;
    // Triggers are never written or copied: NotImplementedError.
    pugi::xml_node ToXml(pugi::xml_node parent) const override;
    std::shared_ptr<IXmlStorable> Clone() const override;

private:
    void SetExpression(const std::string& text);
    void ReadConditions(pugi::xml_node list);
    void ReadActions(pugi::xml_node list);

    std::vector<std::shared_ptr<TriggerAction>> actions_;
    std::deque<std::shared_ptr<TriggerAction>> runQueue_;
    std::vector<std::shared_ptr<TriggerAction>> activeActions_;
    ConditionExpression expression_;
    std::vector<std::string> conditionNames_;
    std::vector<std::shared_ptr<TriggerCondition>> conditions_;
    std::string name_;
    bool repeat_ = false;
    bool enabled_ = true;
    bool running_ = false;
    int updateOrder_ = 0;
    // Changes whenever the run state is cleared or restarted, so a stepping pass can tell that
    // one of its actions did so.
    unsigned runGeneration_ = 0;
};

// Compares triggers for the scene's list: absent ones last, the same trigger equal, otherwise
// by UpdateOrder with distinct triggers of equal order never equal. That answer is not a
// consistent ordering; sort with Before instead.
class TriggerOrderComparer {
public:
    static const TriggerOrderComparer& Instance();
    int Compare(const Trigger* x, const Trigger* y) const;
    // A strict weak ordering for std::stable_sort: ascending UpdateOrder, absent ones last.
    static bool Before(const std::shared_ptr<Trigger>& x, const std::shared_ptr<Trigger>& y);
};

}  // namespace iPelmar::Triggers
