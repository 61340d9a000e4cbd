/*
 * Steps triggers frame by frame and checks when they start, take actions, update them, wait and
 * stop. Frames turns each update into a short text made of the updated actions and the trigger's
 * state, so a whole run can be compared with a list. Scripted actions write to the log that Frames
 * clears before a step, and fake conditions count their calls. Later tests cover enabling and
 * firing from outside and from an action, the condition slots, initialization order, lookup and
 * sorting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/fake_scene.h"
#include "trigger_fakes.h"
#include "triggers/trigger.h"
#include "util/diagnostics.h"

using namespace iPelmar;
using namespace iPelmar::Triggers;
using Testing::FakeCondition;
using Testing::ScriptedAction;

namespace {

// Runs frames of one trigger and describes each as "<actions updated> <state>", the state
// being R (running), W (waiting) or D (disabled); "-" when no action was updated.
class Frames {
public:
    explicit Frames(Trigger& trigger) : trigger_(trigger) {}
    std::vector<std::string> log;

    std::string Step() {
        // Cleared before the update, so the description covers this frame alone. The actions hold
        // a pointer to this same vector.
        log.clear();
        trigger_.Update(framework::GameTime());
        return Describe();
    }
    std::vector<std::string> Run(int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) out.push_back(Step());
        return out;
    }
    // Does not step the trigger, so tests can also use it to read the state right after Fire or
    // SetEnabled.
    std::string Describe() const {
        std::string updated;
        for (const auto& name : log) updated += name;
        if (updated.empty()) updated = "-";
        // Enabled has to be asked first: a trigger disabled in the middle of a run still reports
        // Running.
        const char* state = !trigger_.Enabled() ? "D" : trigger_.Running() ? "R" : "W";
        return updated + " " + state;
    }

private:
    Trigger& trigger_;
};

// frames refers to trigger, and each action points to frames.log, so a Fixture must not be copied
// or moved. trigger is declared first because frames binds to it.
struct Fixture {
    Trigger trigger;
    Frames frames{trigger};
    std::vector<std::shared_ptr<ScriptedAction>> actions;

    Fixture(const std::string& expression, bool repeat) : trigger("t", expression, 0, repeat) {}
    // The order of the calls is the order in which the trigger takes the actions. updates is the
    // number of updates after which the action finishes.
    std::shared_ptr<ScriptedAction> Add(const std::string& name, bool wait, int updates) {
        auto a = std::make_shared<ScriptedAction>(name, wait, updates, &frames.log);
        trigger.AddAction(a);
        actions.push_back(a);
        return a;
    }
};

using FrameList = std::vector<std::string>;

}  // namespace

TEST(TriggerTimingTest, StartsTakesAndStepsInSuccessiveFrames) {
    Fixture f("", false);
    f.Add("A", false, 1);
    f.Add("B", false, 1);
    f.Add("C", false, 1);
    // Start, take all three, update them; they finish, so the one-shot trigger disables itself.
    EXPECT_EQ(f.frames.Run(4), (FrameList{"- R", "- R", "ABC D", "- D"}));
    // Finishing a run leaves neither list with entries, although the trigger keeps its actions for
    // a later start.
    EXPECT_TRUE(f.trigger.RunQueue().empty());
    EXPECT_TRUE(f.trigger.ActiveActions().empty());
}

TEST(TriggerTimingTest, AWaitingActionHoldsBackOnlyTheActionsBehindIt) {
    Fixture f("", false);
    f.Add("A", false, 3);
    // Frame 2 takes A and B and stops behind B because it waits. A needs three updates and is
    // stepped in frames 3, 4 and 5, the last one alone.
    f.Add("B", true, 1);
    f.Add("C", false, 1);
    f.Add("D", false, 1);
    // C and D are taken in the frame B finishes, while A still runs.
    EXPECT_EQ(f.frames.Run(5), (FrameList{"- R", "- R", "AB R", "ACD R", "A D"}));
}

TEST(TriggerTimingTest, AWaitingActionThatIsStillRunningBlocksTaking) {
    Fixture f("", false);
    f.Add("A", true, 2);
    f.Add("B", false, 1);
    // A finishes in its second update, in frame 4. B is taken at the end of that frame and first
    // updated in frame 5.
    EXPECT_EQ(f.frames.Run(5), (FrameList{"- R", "- R", "A R", "A R", "B D"}));
}

TEST(TriggerTimingTest, ATriggerWithoutActionsFinishesTheFrameAfterItStarts) {
    Fixture once("", false);
    EXPECT_EQ(once.frames.Run(3), (FrameList{"- R", "- D", "- D"}));
    Fixture repeating("", true);
    // The second frame finds nothing to take or to run and ends the run. The empty expression
    // always holds, so the third frame starts a new one.
    EXPECT_EQ(repeating.frames.Run(4), (FrameList{"- R", "- W", "- R", "- W"}));
}

TEST(TriggerTimingTest, ADisabledActionIsDroppedWithoutAnUpdate) {
    Fixture f("", false);
    auto a = f.Add("A", false, 1);
    f.Add("B", false, 1);
    a->SetEnabled(false);
    // Dropping A costs no frame: B is updated in frame 3, as it would be with A enabled.
    EXPECT_EQ(f.frames.Run(3), (FrameList{"- R", "- R", "B D"}));
    EXPECT_EQ(a->totalUpdates, 0);
}

TEST(TriggerTimingTest, ConditionsAreCheckedOnlyWhileWaitingAndResetOnEveryStart) {
    Fixture f("go", true);
    auto go = std::make_shared<FakeCondition>(false);
    ASSERT_TRUE(f.trigger.AddCondition(go, "go"));
    auto a = f.Add("A", false, 2);
    EXPECT_EQ(f.frames.Run(2), (FrameList{"- W", "- W"}));
    go->value = true;
    // Start, take, two updates of A, then waiting. The restart falls in the frame after A
    // finishes, not in the same one.
    EXPECT_EQ(f.frames.Run(5), (FrameList{"- R", "- R", "A R", "A W", "- R"}));
    EXPECT_EQ(go->checks, 4);  // the two waiting frames, the start, the restart
    EXPECT_EQ(go->resets, 2);
    EXPECT_EQ(a->resets, 2);
    // Running: the expression is not looked at.
    go->value = false;
    // The run goes on with the condition false: the first frame takes A, the second gives it the
    // first of its two updates.
    EXPECT_EQ(f.frames.Run(2), (FrameList{"- R", "A R"}));
    EXPECT_EQ(go->checks, 4);
}

TEST(TriggerTimingTest, AnActionsStateCarriesOverUnlessItsResetClearsIt) {
    // Actions are shared by reference between the queue, the run queue and the active list.
    Fixture f("", true);
    auto a = f.Add("A", false, 1);
    // Start, take and update: A has finished, and the repeating trigger is back to waiting.
    f.frames.Run(3);
    EXPECT_EQ(f.trigger.RunQueue().size(), 0u);
    EXPECT_EQ(f.trigger.Actions().front().get(), a.get());
    EXPECT_TRUE(a->Finished());
    f.frames.Step();  // restart: Reset clears Finished
    EXPECT_FALSE(a->Finished());
    // A start fills the run queue, and taking follows in the next frame, so the action is still
    // queued here.
    EXPECT_EQ(f.trigger.RunQueue().front().get(), a.get());
}

TEST(TriggerStateTest, SetEnabledAndFireInEachState) {
    // Disabled: Fire does nothing; enabling re-arms it to wait for its expression.
    {
        Fixture f("go", false);
        auto go = std::make_shared<FakeCondition>(false);
        f.trigger.AddCondition(go, "go");
        auto a = f.Add("A", false, 1);
        f.trigger.SetEnabled(false);
        f.trigger.Fire();
        EXPECT_EQ(f.frames.Run(2), (FrameList{"- D", "- D"}));
        // Nothing was reset, so Fire on a disabled trigger has no delayed effect either.
        EXPECT_EQ(a->resets, 0);
        EXPECT_EQ(go->checks, 0);
        f.trigger.SetEnabled(true);
        // Enabling a disabled trigger resets its actions and conditions at once, without waiting
        // for an update.
        EXPECT_EQ(a->resets, 1);
        EXPECT_EQ(go->resets, 1);
        EXPECT_EQ(f.frames.Describe(), "- W");
        EXPECT_EQ(f.frames.Run(1), (FrameList{"- W"}));
        EXPECT_EQ(go->checks, 1);
    }
    // Waiting: enabling again changes nothing; Fire starts without the expression.
    {
        Fixture f("go", false);
        auto go = std::make_shared<FakeCondition>(false);
        f.trigger.AddCondition(go, "go");
        auto a = f.Add("A", false, 1);
        f.trigger.SetEnabled(true);
        EXPECT_EQ(a->resets, 0);
        f.trigger.Fire();
        EXPECT_EQ(f.frames.Describe(), "- R");
        // Fire has already done the start, so the first update takes A and the second one finishes
        // it: one frame less than a start through the expression.
        EXPECT_EQ(f.frames.Run(3), (FrameList{"- R", "A D", "- D"}));
        EXPECT_EQ(go->checks, 0);
    }
    // Running: disabling freezes the run; enabling discards it and waits for the expression.
    {
        Fixture f("go", false);
        auto go = std::make_shared<FakeCondition>(true);
        f.trigger.AddCondition(go, "go");
        auto a = f.Add("A", false, 5);
        EXPECT_EQ(f.frames.Run(3), (FrameList{"- R", "- R", "A R"}));
        f.trigger.SetEnabled(false);
        EXPECT_EQ(f.frames.Run(1), (FrameList{"- D"}));
        EXPECT_EQ(f.trigger.ActiveActions().size(), 1u);
        // Disabling keeps the active list and the running state; the trigger just stops stepping
        // them.
        EXPECT_TRUE(f.trigger.Running());
        // Must be false before enabling, or the trigger would start again in the next frame and
        // the waiting state would not be seen.
        go->value = false;
        f.trigger.SetEnabled(true);
        EXPECT_TRUE(f.trigger.ActiveActions().empty());
        EXPECT_EQ(f.frames.Run(2), (FrameList{"- W", "- W"}));
        // The one update made before the freeze is gone, because enabling reset the action.
        EXPECT_EQ(a->updates, 0);
    }
    // Running: Fire restarts from the first action, with the active actions dropped, so no
    // action is stepped twice in a frame.
    {
        Fixture f("", false);
        auto a = f.Add("A", false, 3);
        f.Add("B", true, 3);
        f.Add("C", false, 1);
        // After these frames A and B have had two of their three updates.
        EXPECT_EQ(f.frames.Run(4), (FrameList{"- R", "- R", "AB R", "AB R"}));
        f.trigger.Fire();
        EXPECT_TRUE(f.trigger.ActiveActions().empty());
        EXPECT_EQ(f.trigger.RunQueue().size(), 3u);
        // Both need three full updates again, which shows that Fire reset their counts. C is taken
        // when B finishes and runs in the last frame.
        EXPECT_EQ(f.frames.Run(5), (FrameList{"- R", "AB R", "AB R", "AB R", "C D"}));
        EXPECT_EQ(a->resets, 2);
    }
}

TEST(TriggerStateTest, OwnActionsThatClearOrRestartTheRunEndThePass) {
    // Disabled and enabled again by its own actions in one pass: the pass stops after the
    // enabling action, nothing is taken, and the trigger waits for its expression.
    {
        Fixture f("go", false);
        auto go = std::make_shared<FakeCondition>(true);
        f.trigger.AddCondition(go, "go");
        auto a = f.Add("A", false, 5);
        auto b = f.Add("B", false, 5);
        auto c = f.Add("C", false, 5);
        a->onUpdate = [&] { f.trigger.SetEnabled(false); };
        b->onUpdate = [&] { f.trigger.SetEnabled(true); };
        EXPECT_EQ(f.frames.Run(2), (FrameList{"- R", "- R"}));
        // Cleared so that the trigger stays waiting after b enables it; with a true value it would
        // start again in the next frame.
        go->value = false;
        EXPECT_EQ(f.frames.Run(3), (FrameList{"AB W", "- W", "- W"}));
        // C was active but comes after B, and the pass ended with B's update.
        EXPECT_EQ(c->totalUpdates, 0);
        EXPECT_TRUE(f.trigger.ActiveActions().empty());
    }
    // Fired by its own action: the pass stops there, the first group is taken again, and each
    // action is stepped once per frame.
    {
        Fixture f("", false);
        auto b = f.Add("B", false, 2);
        auto a = f.Add("A", false, 1);
        // Fire resets A in the middle of its own update, after the count went up and before it is
        // compared with the limit. The count is 0 again at that point, so A does not finish
        // although it needs just one update.
        a->onUpdate = [&] { f.trigger.Fire(); };
        EXPECT_EQ(f.frames.Run(5), (FrameList{"- R", "- R", "BA R", "BA R", "BA R"}));
        // B needs two updates but is reset each time A fires, so three updates in total never
        // finish it. totalUpdates is not cleared by a reset.
        EXPECT_EQ(b->totalUpdates, 3);
        EXPECT_EQ(f.trigger.ActiveActions().size(), 2u);
    }
    // Only disabled by its own action: the pass goes on, and the trigger is frozen after it.
    {
        Fixture f("", false);
        auto a = f.Add("A", false, 5);
        f.Add("B", false, 5);
        a->onUpdate = [&] { f.trigger.SetEnabled(false); };
        EXPECT_EQ(f.frames.Run(4), (FrameList{"- R", "- R", "AB D", "- D"}));
        // The active actions stay in place for a disabled trigger; only enabling it again discards
        // them.
        EXPECT_EQ(f.trigger.ActiveActions().size(), 2u);
    }
}

TEST(TriggerConditionSlotTest, AddConditionFillsReplacesOrRefuses) {
    std::vector<std::string> lines;
    auto previous = Diagnostics::SetSink([&](std::string_view line) { lines.emplace_back(line); });

    // Three names in the text make two slots, because a repeated name shares one.
    Trigger trigger("t", "a & b || a", 0, false);
    EXPECT_EQ(trigger.ConditionNames(), (std::vector<std::string>{"a", "b"}));
    auto first = std::make_shared<FakeCondition>(true);
    auto second = std::make_shared<FakeCondition>(true);
    auto stray = std::make_shared<FakeCondition>(true);
    auto b = std::make_shared<FakeCondition>(false);
    EXPECT_TRUE(trigger.AddCondition(first, "a"));
    EXPECT_TRUE(trigger.AddCondition(b, "b"));
    // Both occurrences of a evaluate the one slot.
    trigger.Update(framework::GameTime());
    // a is true and b false, so the AND fails and the OR asks for a once more.
    EXPECT_EQ(first->checks, 2);
    EXPECT_TRUE(trigger.Running());

    // A filled slot is taken over without a diagnostic, and the call still returns true.
    EXPECT_TRUE(trigger.AddCondition(second, "a"));
    EXPECT_EQ(trigger.FindCondition("a"), second);
    EXPECT_TRUE(lines.empty());

    // A refused condition returns false and writes a line, and no slot is added for it.
    EXPECT_FALSE(trigger.AddCondition(stray, "A"));  // case-sensitive
    EXPECT_FALSE(trigger.AddCondition(stray, "z"));
    EXPECT_EQ(trigger.ConditionNames().size(), 2u);
    EXPECT_EQ(trigger.Conditions().size(), 2u);
    EXPECT_EQ(trigger.FindCondition("z"), nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("'t'"), std::string::npos);
    EXPECT_NE(lines[1].find("'z'"), std::string::npos);

    trigger.Start();
    // Start resets the conditions in the slots; the stray one was not kept, so it is not touched.
    EXPECT_EQ(stray->resets, 0);
    EXPECT_EQ(stray->checks, 0);
    // A null pointer is an error by the caller and throws, instead of emptying the slot.
    EXPECT_THROW(trigger.AddCondition(nullptr, "a"), std::invalid_argument);
    EXPECT_THROW(trigger.AddAction(nullptr), std::invalid_argument);
    // The sink writes to the local lines, so the old one must be back before they go out of scope.
    Diagnostics::SetSink(previous);
}

TEST(TriggerConditionSlotTest, IsConditionTrueGuardsItsSlot) {
    Trigger trigger("t", "a & b", 0, false);
    trigger.AddCondition(std::make_shared<FakeCondition>(true), "a");
    const framework::GameTime time;
    struct Case {
        int slot;
        bool expected;
    };
    // Slot 0 is filled, slot 1 exists but is empty, and slot 2 and the negative numbers do not
    // exist. The four without a condition give false instead of an error.
    for (const Case& c : std::vector<Case>{{-1, false}, {0, true}, {1, false}, {2, false}, {-4, false}}) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(trigger.IsConditionTrue(c.slot, time), c.expected);
    }
    EXPECT_EQ(trigger.GetConditionIndex(""), -4);
    EXPECT_EQ(trigger.GetConditionIndex("b"), 1);
    // Unlike FindCondition, this adds a slot for an unknown name. It comes after the loop, which
    // needs slot 2 to be missing.
    EXPECT_EQ(trigger.GetConditionIndex("c"), 2);  // a new, empty slot
    EXPECT_EQ(trigger.Conditions().size(), 3u);
    EXPECT_FALSE(trigger.IsConditionTrue(2, time));
}

TEST(TriggerConditionSlotTest, AnEmptySlotIsFalseAndItsNegationTrue) {
    Trigger plain("p", "a", 0, false);
    Trigger negated("n", "!a", 0, false);
    plain.Update(framework::GameTime());
    // The empty slot itself gives false in both triggers; the negation turns it into true, so this
    // one starts.
    negated.Update(framework::GameTime());
    EXPECT_FALSE(plain.Running());
    EXPECT_TRUE(negated.Running());
}

TEST(TriggerConditionSlotTest, ATooDeepExpressionNeverHoldsAndSaysSo) {
    std::vector<std::string> lines;
    auto previous = Diagnostics::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    Trigger trigger("deep", std::string(300, '!') + "a", 0, true);
    // The constructor parses the expression and writes the diagnostic, so the old sink can return
    // before the checks.
    Diagnostics::SetSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'deep'"), std::string::npos);
    trigger.Update(framework::GameTime());
    EXPECT_FALSE(trigger.Running());
}

TEST(TriggerInitializeTest, InitializesFilledSlotsThenActionsAndStopsAtTheFirstError) {
    // Binds like a condition whose entity the scene lacks.
    class Unbound : public FakeCondition {
    public:
        using FakeCondition::FakeCondition;
        void Initialize(IScene& scene) override {
            // Logs the call before throwing, so the log shows which condition was reached last.
            FakeCondition::Initialize(scene);
            throw std::runtime_error("condition '" + Name() + "': no entity 'ghost' in the scene");
        }
    };

    Testing::FakeScene scene;
    std::vector<std::string> log;
    // Drops the diagnostics, since adding the stray condition produces a line that does not matter
    // here.
    auto previous = Diagnostics::SetSink([](std::string_view) {});
    {
        Trigger trigger("t", "a & b || c", 0, false);
        auto stray = std::make_shared<FakeCondition>(true, &log);
        for (const char* name : {"c", "a"}) {
            auto condition = std::make_shared<FakeCondition>(true, &log);
            condition->SetName(name);
            trigger.AddCondition(condition, name);
        }
        trigger.AddCondition(stray, "z");
        trigger.AddAction(std::make_shared<ScriptedAction>("X", false, 1, &log));
        trigger.AddAction(std::make_shared<ScriptedAction>("Y", false, 1, &log));
        trigger.Initialize(scene);
        // Conditions follow slot order although c was added before a, and the empty slot b is
        // passed over. Actions come after them in the order they were added.
        EXPECT_EQ(log, (std::vector<std::string>{"init a", "init c", "init X", "init Y"}));
        EXPECT_EQ(stray->initializes, 0);
    }
    log.clear();
    {
        Trigger trigger("t", "a & b", 0, false);
        auto a = std::make_shared<Unbound>(true, &log);
        a->SetName("a");
        auto b = std::make_shared<FakeCondition>(true, &log);
        b->SetName("b");
        trigger.AddCondition(a, "a");
        trigger.AddCondition(b, "b");
        trigger.AddAction(std::make_shared<ScriptedAction>("X", false, 1, &log));
        EXPECT_THROW(trigger.Initialize(scene), std::runtime_error);
        // The exception leaves Initialize at once: neither the condition in slot b nor the action
        // X is reached.
        EXPECT_EQ(log, (std::vector<std::string>{"init a"}));
    }
    Diagnostics::SetSink(previous);
}

TEST(TriggerLookupTest, FindsActionsByNameAndComparesByUpdateOrder) {
    Trigger trigger("t", "", 0, false);
    auto first = std::make_shared<ScriptedAction>("x", false, 1);
    auto second = std::make_shared<ScriptedAction>("x", false, 1);
    trigger.AddAction(first);
    trigger.AddAction(second);
    // Two actions share the name, and the one added first is found.
    EXPECT_EQ(trigger.FindAction("x"), first);
    EXPECT_EQ(trigger.FindAction("X"), nullptr);

    Trigger five("five", "", 5, false), three("three", "", 3, false);
    Trigger zeroA("za", "", 0, false), zeroB("zb", "", 0, false);
    const auto& comparer = TriggerOrderComparer::Instance();
    EXPECT_EQ(&comparer, &TriggerOrderComparer::Instance());
    struct Case {
        const Trigger* x;
        const Trigger* y;
        int expected;
    };
    // A lower update order comes first and an absent trigger last. Two different triggers of equal
    // order give 1 whichever way they are compared, so Compare does not define an order for
    // sorting; Before is there for that. A trigger compared with itself gives 0.
    const std::vector<Case> cases = {
        {&five, &three, 1},   {&three, &five, -1}, {&zeroA, &zeroB, 1}, {&zeroB, &zeroA, 1},
        {&five, &five, 0},    {nullptr, nullptr, 0}, {nullptr, &five, 1}, {&five, nullptr, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.x ? c.x->Name() : "none") + " vs " + (c.y ? c.y->Name() : "none"));
        EXPECT_EQ(comparer.Compare(c.x, c.y), c.expected);
    }
}

TEST(TriggerLookupTest, BeforeSortsStablyByUpdateOrderWithAbsentOnesLast) {
    std::vector<std::shared_ptr<Trigger>> list = {
        std::make_shared<Trigger>("b0", "", 0, false), nullptr, std::make_shared<Trigger>("c2", "", 2, false),
        std::make_shared<Trigger>("a0", "", 0, false), std::make_shared<Trigger>("d-1", "", -1, false),
        std::make_shared<Trigger>("e0", "", 0, false),
    };
    // Before treats equal orders as equivalent, so it takes a stable sort to keep b0, a0 and e0 in
    // their list order. The names play no part.
    std::stable_sort(list.begin(), list.end(), TriggerOrderComparer::Before);
    std::vector<std::string> names;
    for (const auto& t : list) names.push_back(t ? t->Name() : "none");
    EXPECT_EQ(names, (std::vector<std::string>{"d-1", "b0", "a0", "e0", "c2", "none"}));
}

TEST(TriggerLookupTest, TriggersAreNeitherWrittenNorCopied) {
    Trigger trigger("t", "", 0, false);
    pugi::xml_document doc;
    // Conditions and actions can be written to XML, but a trigger refuses it with an exception
    // instead of writing a partial element.
    EXPECT_THROW(trigger.ToXml(doc), NotImplementedError);
    EXPECT_THROW(trigger.Clone(), NotImplementedError);
}
