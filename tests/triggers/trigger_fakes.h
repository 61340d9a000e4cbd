// Conditions and actions that record what their trigger does with them, for the trigger tests.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "triggers/kind_table.h"
#include "triggers/trigger_action.h"
#include "triggers/trigger_condition.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Testing {

using Triggers::KindTable;
using Triggers::SettingTable;
using Triggers::TriggerAction;
using Triggers::TriggerCondition;

// Holds a settable value; counts what the trigger calls. Its `value` setting is read from
// documents.
class FakeCondition : public TriggerCondition {
public:
    explicit FakeCondition(bool value = false, std::vector<std::string>* log = nullptr) : value(value), log(log) {}
    std::string_view KindName() const override { return "FakeCondition"; }
    bool Check(const framework::GameTime&) override {
        ++checks;
        if (log) log->push_back(Name());
        return value;
    }
    void Reset() override { ++resets; }
    void Initialize(IScene&) override {
        ++initializes;
        if (log) log->push_back("init " + Name());
    }

    bool value;
    std::vector<std::string>* log;
    int checks = 0, resets = 0, initializes = 0;

protected:
    void LoadSettings(pugi::xml_node element) override {
        static const SettingTable<FakeCondition> table{
            {"value", [](FakeCondition& c, const std::string& t) { c.value = Text::ParseBool(t); }},
        };
        table.Apply(*this, element);
    }
};

// Finishes after a set number of updates since its last reset; logs its name on every update
// and runs an optional side effect first.
class ScriptedAction : public TriggerAction {
public:
    ScriptedAction(std::string name, bool wait, int updatesToFinish, std::vector<std::string>* log = nullptr)
        : TriggerAction(wait), updatesToFinish(updatesToFinish), log(log) {
        SetName(std::move(name));
    }
    ScriptedAction() : ScriptedAction("", false, 1) {}
    std::string_view KindName() const override { return "ScriptedAction"; }
    bool Update(const framework::GameTime&) override {
        ++updates;
        ++totalUpdates;
        if (log) log->push_back(Name());
        if (onUpdate) onUpdate();
        if (updates >= updatesToFinish) SetFinished(true);
        return true;
    }
    void Reset() override {
        TriggerAction::Reset();
        updates = 0;
        ++resets;
    }
    void Initialize(IScene&) override {
        ++initializes;
        if (log) log->push_back("init " + Name());
    }

    int updatesToFinish;
    std::vector<std::string>* log;
    std::function<void()> onUpdate;
    int updates = 0, totalUpdates = 0, resets = 0, initializes = 0;

protected:
    void LoadSettings(pugi::xml_node element) override {
        static const SettingTable<ScriptedAction> table{
            {"updates", [](ScriptedAction& a, const std::string& t) { a.updatesToFinish = Text::ParseInt(t); }},
            {"wait", [](ScriptedAction& a, const std::string& t) { a.SetWait(Text::ParseBool(t)); }},
        };
        table.Apply(*this, element);
    }
};

// Puts a factory in a kind table's row for the scope of a test, then restores the row.
template <class Base>
class ScopedKind {
public:
    ScopedKind(KindTable<Base>& table, std::string_view name, typename KindTable<Base>::Factory factory)
        : table_(table), name_(name), previous_(table.Swap(name, std::move(factory))) {}
    ~ScopedKind() { table_.Swap(name_, std::move(previous_)); }
    ScopedKind(const ScopedKind&) = delete;
    ScopedKind& operator=(const ScopedKind&) = delete;

private:
    KindTable<Base>& table_;
    std::string_view name_;
    typename KindTable<Base>::Factory previous_;
};

}  // namespace iPelmar::Testing
