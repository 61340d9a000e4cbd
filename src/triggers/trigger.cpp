/*
 * Runs a scene rule as a small state machine. Loading parses the expression, which creates a named
 * slot for each condition, then fills the slots and collects the actions. Once initialized, an
 * enabled trigger evaluates its expression on each update until it holds, then copies its actions
 * into a run queue. Later updates move actions from that queue to the active list in groups and
 * step them until both are empty. Clearing or restarting the run changes a generation number,
 * which lets an update notice that one of its own actions did so.
 */
#include "triggers/trigger.h"

#include <algorithm>
#include <stdexcept>

#include "triggers/action_kinds.h"
#include "triggers/activation_context.h"
#include "triggers/condition_kinds.h"
#include "triggers/trigger_settings.h"
#include "util/diagnostics.h"
#include "util/text.h"
#include "util/xml_document.h"

namespace iPelmar::Triggers {

namespace {
// Deduces its result from the parser, so one helper serves both bool and int attributes and adds
// the attribute's name to any error.
template <class Parse>
auto ParseAttribute(const std::string& attribute, const std::string& text, Parse parse) {
    try {
        return parse(text);
    } catch (...) {
        // Must throw, as this branch has no value to return.
        Settings::RethrowWithContext("attribute " + attribute);
    }
}
}  // namespace

Trigger::Trigger() : Trigger(std::string(), std::string(), 0, false) {}

Trigger::Trigger(std::string name, const std::string& expression, int updateOrder, bool repeat)
    : name_(std::move(name)), repeat_(repeat), updateOrder_(updateOrder) {
    // Called from the body because parsing appends to conditionNames_ and conditions_, which are
    // declared after expression_ and would not yet be constructed in the initialiser list.
    SetExpression(expression);
}

Trigger::~Trigger() = default;

void Trigger::SetExpression(const std::string& text) {
    // Cleared before parsing, since the resolver below appends the new names to these lists.
    // Conditions stored for an earlier expression are dropped with them.
    conditionNames_.clear();
    conditions_.clear();
    expression_ = ConditionExpression(
        text, [this](int slot, const framework::GameTime& gameTime) { return IsConditionTrue(slot, gameTime); },
        [this](const std::string& name) { return GetConditionIndex(name); });
    if (expression_.TooDeep()) {
        Diagnostics::WriteLine("Trigger '" + name_ + "': its expression nests operators deeper than " +
                               std::to_string(ConditionExpression::MaxDepth) + " levels; it never holds");
    }
}

bool Trigger::AddCondition(std::shared_ptr<TriggerCondition> condition, const std::string& name) {
    if (!condition) throw std::invalid_argument("trigger '" + name_ + "': no condition given for '" + name + "'");
    auto it = std::find(conditionNames_.begin(), conditionNames_.end(), name);
    if (it == conditionNames_.end()) {
        Diagnostics::WriteLine("Trigger '" + name_ + "': its expression has no condition named '" + name +
                               "'; the condition is dropped");
        return false;
    }
    // The two lists grow together, so a name's position is also its condition's slot.
    conditions_[static_cast<std::size_t>(it - conditionNames_.begin())] = std::move(condition);
    return true;
}

void Trigger::AddAction(std::shared_ptr<TriggerAction> action) {
    if (!action) throw std::invalid_argument("trigger '" + name_ + "': no action given");
    actions_.push_back(std::move(action));
}

// Names that repeat share a slot: meeting a, b, a in turn gives 0, 1, 0. A new slot starts out
// empty and waits for AddCondition.
int Trigger::GetConditionIndex(const std::string& name) {
    if (name.empty()) return ExpressionNode::Unset;
    auto it = std::find(conditionNames_.begin(), conditionNames_.end(), name);
    if (it != conditionNames_.end()) return static_cast<int>(it - conditionNames_.begin());
    conditionNames_.push_back(name);
    conditions_.push_back(nullptr);
    return static_cast<int>(conditionNames_.size() - 1);
}

bool Trigger::IsConditionTrue(int slot, const framework::GameTime& gameTime) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= conditions_.size()) return false;
    // The local copy keeps the condition alive through Check even if its slot is refilled
    // meanwhile.
    const std::shared_ptr<TriggerCondition> condition = conditions_[static_cast<std::size_t>(slot)];
    return condition ? condition->Check(gameTime) : false;
}

void Trigger::Initialize(IScene& scene) {
    // Conditions and actions name what they fail to bind; the scope adds the trigger (and the
    // scene, when it opened one) to their errors and diagnostic lines.
    ActivationScope scope("trigger '" + name_ + "'");
    try {
        // Indexing with the size read each time, plus a local copy of the pointer, keeps this loop
        // valid if an initializer adds to the trigger.
        for (std::size_t i = 0; i < conditions_.size(); ++i) {
            const std::shared_ptr<TriggerCondition> condition = conditions_[i];
            if (condition) condition->Initialize(scene);
        }
        for (std::size_t i = 0; i < actions_.size(); ++i) {
            const std::shared_ptr<TriggerAction> action = actions_[i];
            action->Initialize(scene);
        }
    } catch (...) {
        Settings::RethrowWithContext(ActivationScope::Describe());
    }
}

void Trigger::Update(const framework::GameTime& gameTime) {
    if (!enabled_) return;
    if (!running_) {
        // The update that starts a run only fills the queue. The next one takes the first group,
        // and the one after that steps it for the first time.
        running_ = expression_.Evaluate(gameTime);
        if (running_) Start();
        return;
    }

    // Stepping goes over the actions active at its start. An action may clear or restart this
    // very run (re-enabling or firing its own trigger); the pass then ends there, because the
    // actions it was going through no longer belong to the run.
    if (!activeActions_.empty()) {
        // Stepped from a copy, because an action may empty activeActions_ while the loop is still
        // going through it.
        const std::vector<std::shared_ptr<TriggerAction>> pass = activeActions_;
        const unsigned generation = runGeneration_;
        std::vector<std::shared_ptr<TriggerAction>> finished;
        bool interrupted = false;
        for (const auto& action : pass) {
            if (action->Enabled()) {
                action->Update(gameTime);
                if (runGeneration_ != generation) {
                    interrupted = true;
                    break;
                }
                if (!action->Finished()) continue;
            }
            // A disabled action arrives here without being updated and counts as finished, so it
            // cannot hold up the queue.
            finished.push_back(action);
        }
        if (interrupted) {
            // A cleared run must stop here: enabling refills the queue without setting running_,
            // and going on would take actions before the expression holds. After a restart
            // running_ is true, and the new run's first group is taken below.
            if (!running_) return;
        } else {
            for (const auto& action : finished) {
                // Looked up again for each removal, as an earlier erase shifts positions. An
                // action queued twice loses one entry per finish.
                auto it = std::find(activeActions_.begin(), activeActions_.end(), action);
                if (it != activeActions_.end()) activeActions_.erase(it);
            }
        }
    }

    // Taking: the next group, up to and including the first waiting action.
    const bool blocked = !activeActions_.empty() && activeActions_.back()->Wait();
    // Taking stops at a waiting action, so that action is last in the list while active. With A, B
    // (waiting) and C queued, A and B are taken together and C is held back. Once B finishes, A is
    // last, and C is taken in that same update even if A is still active.
    if (!blocked) {
        while (!runQueue_.empty()) {
            std::shared_ptr<TriggerAction> action = std::move(runQueue_.front());
            runQueue_.pop_front();
            activeActions_.push_back(action);
            if (action->Wait()) break;
        }
    }

    if (runQueue_.empty() && activeActions_.empty()) {
        running_ = false;
        // A trigger that does not repeat switches itself off after one run, and SetEnabled(true)
        // is then needed to arm it again.
        if (!repeat_) enabled_ = false;
    }
}

void Trigger::Fire() {
    if (!enabled_) return;
    // Start refills the queue but leaves activeActions_ alone, so actions of an interrupted run
    // must be dropped here first.
    ClearRunState();
    running_ = true;
    Start();
}

void Trigger::SetEnabled(bool value) {
    // Enabling an already enabled trigger does nothing, so it does not disturb a run in progress.
    if (enabled_ == value) return;
    enabled_ = value;
    if (value) {
        ClearRunState();
        // Fills the queue and resets actions and conditions, but running_ stays false, so Update
        // still evaluates the expression first. The queue is filled anew when it holds.
        Start();
    }
}

void Trigger::Start() {
    // Raised before any Reset, so a pass that is stepping actions sees the change as soon as
    // control returns to it.
    ++runGeneration_;
    runQueue_.assign(actions_.begin(), actions_.end());
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        const std::shared_ptr<TriggerAction> action = actions_[i];
        action->Reset();
    }
    for (std::size_t i = 0; i < conditions_.size(); ++i) {
        const std::shared_ptr<TriggerCondition> condition = conditions_[i];
        if (condition) condition->Reset();
    }
}

void Trigger::ClearRunState() {
    ++runGeneration_;
    runQueue_.clear();
    activeActions_.clear();
    running_ = false;
}

std::shared_ptr<TriggerAction> Trigger::FindAction(const std::string& name) const {
    for (const auto& action : actions_)
        if (action->Name() == name) return action;
    return nullptr;
}

std::shared_ptr<TriggerCondition> Trigger::FindCondition(const std::string& name) const {
    auto it = std::find(conditionNames_.begin(), conditionNames_.end(), name);
    if (it == conditionNames_.end()) return nullptr;
    return conditions_[static_cast<std::size_t>(it - conditionNames_.begin())];
}

void Trigger::Load(pugi::xml_node element) {
    // Read without requiring it, so that the handler below can name the trigger whichever step
    // fails, and still has wording for an element with no name.
    const auto nameAttribute = Xml::Attribute(element, "name");
    try {
        name_ = Xml::RequiredAttribute(element, "name");
        // Must come before the conditions are read, because parsing creates the slots that
        // AddCondition looks for.
        SetExpression(Xml::RequiredAttribute(element, "expression"));
        repeat_ = ParseAttribute("repeat", Xml::RequiredAttribute(element, "repeat"), Text::ParseBool);
        const auto order = Xml::Attribute(element, "updateOrder");
        updateOrder_ = order ? ParseAttribute("updateOrder", *order, Text::ParseInt) : 0;
        // Set directly rather than through SetEnabled, so loading does not start or reset
        // anything.
        enabled_ = ParseAttribute("isEnabled", Xml::RequiredAttribute(element, "isEnabled"), Text::ParseBool);
        const pugi::xml_node conditions = element.child("Conditions");
        const pugi::xml_node actions = element.child("Actions");
        // Both lists are checked before either is read, so a missing Actions element fails before
        // any condition is created.
        if (!conditions) throw std::runtime_error("its 'Conditions' element is missing");
        if (!actions) throw std::runtime_error("its 'Actions' element is missing");
        ReadConditions(conditions);
        ReadActions(actions);
    } catch (...) {
        Settings::RethrowWithContext(nameAttribute ? "trigger '" + *nameAttribute + "'"
                                                   : std::string("trigger element"));
    }
}

void Trigger::ReadConditions(pugi::xml_node list) {
    for (pugi::xml_node e = list.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element) continue;
        const std::string type = Xml::RequiredAttribute(e, "type");
        std::shared_ptr<TriggerCondition> condition = ConditionKinds().Create(type);
        if (!condition) {
            // An index below 0 means the table lacks the name. Otherwise the name is listed but
            // its row has no factory to create the object.
            Diagnostics::WriteLine("Trigger '" + name_ + "': condition kind '" + type +
                                   (ConditionKinds().IndexOf(type) < 0 ? "' is unknown" : "' is not available") +
                                   "; the condition is skipped");
            continue;
        }
        condition->Load(e);
        // The name is asked for only after Load, and it decides which slot the condition goes
        // into. If two conditions share a name, the later one replaces the earlier.
        AddCondition(condition, condition->Name());
    }
    // A name of the expression that no condition filled is most likely a typing slip on
    // one side; the line names it, since the dropped condition alone does not show which.
    for (std::size_t i = 0; i < conditionNames_.size(); ++i) {
        if (conditions_[i]) continue;
        Diagnostics::WriteLine("Trigger '" + name_ + "': its expression names '" + conditionNames_[i] +
                               "', but no condition of the trigger has that name; that part never holds");
    }
}

void Trigger::ReadActions(pugi::xml_node list) {
    for (pugi::xml_node e = list.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element) continue;
        const std::string type = Xml::RequiredAttribute(e, "type");
        std::shared_ptr<TriggerAction> action = ActionKinds().Create(type);
        if (!action) {
            Diagnostics::WriteLine("Trigger '" + name_ + "': action kind '" + type +
                                   (ActionKinds().IndexOf(type) < 0 ? "' is unknown" : "' is not available") +
                                   "; the action is skipped");
            continue;
        }
        action->Load(e);
        // Document order becomes queue order, which decides the groups that waiting actions mark
        // off.
        AddAction(std::move(action));
    }
}

pugi::xml_node Trigger::ToXml(pugi::xml_node) const {
    throw NotImplementedError("trigger '" + name_ + "' cannot be written to a document");
}

std::shared_ptr<IXmlStorable> Trigger::Clone() const {
    throw NotImplementedError("trigger '" + name_ + "' cannot be copied");
}

const TriggerOrderComparer& TriggerOrderComparer::Instance() {
    static const TriggerOrderComparer instance;
    return instance;
}

// Two distinct triggers of order 5 give 1 whichever is passed first, so each claims to come after
// the other.
int TriggerOrderComparer::Compare(const Trigger* x, const Trigger* y) const {
    if (x == nullptr && y == nullptr) return 0;
    if (x == nullptr) return 1;
    if (y == nullptr) return -1;
    if (x == y) return 0;
    return x->UpdateOrder() < y->UpdateOrder() ? -1 : 1;
}

// Equal orders, or two absent triggers, give false both ways, so a stable sort keeps their
// existing sequence.
bool TriggerOrderComparer::Before(const std::shared_ptr<Trigger>& x, const std::shared_ptr<Trigger>& y) {
    if (!x) return false;
    if (!y) return true;
    return x->UpdateOrder() < y->UpdateOrder();
}

}  // namespace iPelmar::Triggers
