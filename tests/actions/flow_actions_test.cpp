/*
 * Drives conditional, waiting, flag-setting and trigger-steering actions frame by frame against
 * fake scenes, checking in which update each finishes and what it leaves behind. Simple tests call
 * Bind, which initializes and resets the action, and then count updates from 1 with
 * UpdatesToFinish, where 0 means it did not finish. Tests that need a queue put the actions in a
 * real Trigger and call its Update: one frame starts the run, the next takes actions and the one
 * after updates them. Scripted fakes write their names to a log, which is cleared after
 * initialization so that only the frames count.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "flow_fixture.h"
#include "triggers/actions/force_trigger_fire_action.h"
#include "triggers/actions/set_flag_value_action.h"
#include "triggers/actions/set_trigger_state_action.h"
#include "triggers/actions/wait_action.h"
#include "triggers/actions/wait_flag_true_action.h"
#include "triggers/actions/when_action.h"
#include "triggers/random_source.h"
#include "triggers/trigger.h"
#include "triggers/trigger_fakes.h"

using namespace iPelmar;
using namespace iPelmar::Triggers;
using namespace iPelmar::Triggers::Actions;
using namespace flow_actions;
using Testing::FakeCondition;
using Testing::ScriptedAction;

namespace {

// --- WhenAction --------------------------------------------------------------------------

struct WhenCase {
    const char* label;
    bool condition;
    int innerUpdatesToFinish;
    int expectedFinishUpdate;  // of the WhenAction
    int expectedInnerUpdates;
};

TEST(WhenActionTest, RunsTheInnerActionOnlyWhenTheConditionHoldsAtTheFirstUpdate) {
    // With a true condition the WhenAction needs one update more than its inner action: one inner
    // update gives 2, three give 4. A false condition ends it in update 1.
    const WhenCase cases[] = {
        {"false: finishes at once, inner never runs", false, 1, 1, 0},
        {"true, inner done in one: finishes one update later", true, 1, 2, 1},
        {"true, inner done in three", true, 3, 4, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto condition = std::make_shared<FakeCondition>(c.condition);
        auto inner = std::make_shared<ScriptedAction>("inner", false, c.innerUpdatesToFinish);
        WhenAction when(condition, inner);
        // Wait is true before anything is bound and whatever the condition will answer, although
        // the inner action is built as one that does not wait.
        EXPECT_TRUE(when.Wait());
        Testing::FakeScene scene;
        Bind(when, scene);
        EXPECT_EQ(UpdatesToFinish(when, 10), c.expectedFinishUpdate);
        EXPECT_EQ(inner->updates, c.expectedInnerUpdates);
        // One check covers the whole run, up to four updates here, so a condition that changes
        // midway cannot stop an inner action already under way.
        EXPECT_EQ(condition->checks, 1);
        EXPECT_EQ(condition->initializes, 1);
        // The inner action is initialized even in the row where it never runs, because the
        // condition's answer is not known until the first update.
        EXPECT_EQ(inner->initializes, 1);
    }
}

TEST(WhenActionTest, TestsTheConditionAgainOnlyAfterAReset) {
    auto condition = std::make_shared<FakeCondition>(false);
    auto inner = std::make_shared<ScriptedAction>("inner", false, 2);
    inner->SetEnabled(false);  // not consulted
    WhenAction when(condition, inner);
    Testing::FakeScene scene;
    Bind(when, scene);
    when.Update(Elapsed(Frame));
    ASSERT_TRUE(when.Finished());
    EXPECT_EQ(inner->updates, 0);
    condition->value = true;  // holds only from the next run on

    when.Reset();
    EXPECT_FALSE(when.Finished());
    EXPECT_FALSE(when.Entered());
    // The first of the two resets came from Bind. Both are passed on to the inner action as well,
    // although it did not run in between.
    EXPECT_EQ(condition->resets, 2);
    EXPECT_EQ(inner->resets, 2);
    // Two inner updates and the one extra make 3. A false answer kept from the first run would
    // have given 1.
    EXPECT_EQ(UpdatesToFinish(when, 10), 3);
    EXPECT_EQ(inner->updates, 2);
}

TEST(WhenActionTest, RefusesAMissingPart) {
    // Either part missing is reported where the action is built, not in some later frame.
    EXPECT_THROW(WhenAction(nullptr, std::make_shared<ScriptedAction>()), std::invalid_argument);
    EXPECT_THROW(WhenAction(std::make_shared<FakeCondition>(), nullptr), std::invalid_argument);
}

// --- WaitAction --------------------------------------------------------------------------

struct FixedWaitCase {
    std::vector<double> times;
    // Expected Wait(), which follows from the time: true for 0.25 and above, false for 0 and -1,
    // which have nothing to wait for.
    bool wait;
    int finishUpdate;  // frames of 0.25 s, the first one counted
};

TEST(WaitActionTest, FixedTimesCountGameTimeFromTheFirstUpdate) {
    // A wait finishes in the update whose running total reaches its time: 8 * 0.25 = 2, while 0.3
    // is missed by 0.25 and passed by 0.5, hence update 2. Zero and negative times still take one
    // update to finish.
    const FixedWaitCase cases[] = {
        {{0}, false, 1},
        {{-1}, false, 1},
        {{0.25}, true, 1},
        {{2}, true, 8},
        {{0.3}, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.times[0]);
        WaitAction wait(c.times);
        EXPECT_EQ(wait.Wait(), c.wait);
        Testing::FakeScene scene;
        Bind(wait, scene);
        EXPECT_EQ(UpdatesToFinish(wait, 100), c.finishUpdate);
        // Every run starts over.
        wait.Reset();
        // The counted time has to go back to zero, or the second run of the 2 s case would finish
        // in its first update instead of its eighth.
        EXPECT_EQ(wait.Elapsed(), 0);
        EXPECT_EQ(UpdatesToFinish(wait, 100), c.finishUpdate);
    }
}

struct RandomWaitCase {
    double first, second;
    int lowTenths, highTenths;  // both reached
};

TEST(WaitActionTest, TwoTimesDrawWholeTenthsUpToTheSecondTimePlusOneExcluded) {
    // For 1 and 2 the bounds in tenths are 10 and (2 + 1) * 10 = 30, the latter excluded, so 29 is
    // the highest. The fraction of the second time does not raise the bound: 0.5 and 1.5 stop at
    // 19, not at 24.
    const RandomWaitCase cases[] = {
        {1, 2, 10, 29},
        {0.5, 1.5, 5, 19},
        {2, 5, 20, 59},
        {2, 2, 20, 29},
        {2, 1, 20, 20},  // equal bounds
        {3, 0, 30, 30},  // upper bound below the lower one: the lower one
    };
    // A fixed seed makes the draws repeatable, so a row cannot pass in one execution and fail in
    // the next.
    RandomSource::Seed(1234);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + ", " + std::to_string(c.second));
        WaitAction wait({c.first, c.second});
        Testing::FakeScene scene;
        Bind(wait, scene);
        std::set<int> seen;
        // The widest row has 40 possible values, so 3000 draws leave practically no chance of
        // missing one.
        for (int run = 0; run < 3000; ++run) {
            wait.Reset();
            // An update of zero seconds is enough to have this run's drawn time ready to read,
            // without letting any of it pass.
            wait.Update(Elapsed(0));
            // Adding a half rounds to the nearest tenth; tenths are not exact in binary, and plain
            // truncation could turn a value just below 29 into 28.
            seen.insert(static_cast<int>(wait.WaitTime() * 10 + 0.5));
        }
        EXPECT_EQ(*seen.begin(), c.lowTenths);
        EXPECT_EQ(*seen.rbegin(), c.highTenths);
        // Lowest, highest and count together prove there are no gaps: 10 to 29 must give 20
        // different values.
        EXPECT_EQ(static_cast<int>(seen.size()), c.highTenths - c.lowTenths + 1);
    }
}

TEST(WaitActionTest, TheDrawIsMadeOncePerRun) {
    RandomSource::Seed(99);
    WaitAction wait({0, 9});
    Testing::FakeScene scene;
    Bind(wait, scene);
    wait.Update(Elapsed(0));
    const double drawn = wait.WaitTime();
    // The loop covers at most 2 s of a wait that may last up to 9.9 s, and a short draw ends it
    // early.
    for (int i = 0; i < 20 && !wait.Finished(); ++i) {
        wait.Update(Elapsed(0.1));
        EXPECT_EQ(wait.WaitTime(), drawn);
    }
}

TEST(WaitActionTest, RefusesUnusableTimes) {
    // One or two finite times are accepted. None, three, or a value that is not finite in either
    // place is refused.
    EXPECT_THROW(WaitAction(std::vector<double>{}), std::invalid_argument);
    EXPECT_THROW(WaitAction({1, 2, 3}), std::invalid_argument);
    EXPECT_THROW(WaitAction({std::numeric_limits<double>::quiet_NaN()}), std::invalid_argument);
    EXPECT_THROW(WaitAction({1, std::numeric_limits<double>::infinity()}), std::invalid_argument);
}

// A wait that holds its followers back lets them start only after it has finished; one that
// does not hold them lets them start beside it.
TEST(WaitActionTest, InAQueueOnlyAWaitingWaitHoldsBackItsFollowers) {
    struct Case {
        std::vector<double> times;
        int followerFirstFrame;
    };
    const Case cases[] = {
        {{0}, 3},     // frame 1 starts the run, frame 2 takes both, frame 3 updates both
        {{0.5}, 5},   // frame 2 takes the wait, 3 and 4 update it, 4 takes the follower
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.times[0]);
        Trigger trigger("t", "", 0, false);
        std::vector<std::string> log;
        trigger.AddAction(std::make_shared<WaitAction>(c.times));
        trigger.AddAction(std::make_shared<ScriptedAction>("B", false, 1, &log));
        Testing::FakeScene scene;
        trigger.Initialize(scene);
        log.clear();
        int first = 0;
        for (int frame = 1; frame <= 10 && first == 0; ++frame) {
            trigger.Update(Elapsed(Frame));
            // Only B writes to the log, so the first frame that leaves an entry is the follower's
            // first update.
            if (!log.empty()) first = frame;
        }
        EXPECT_EQ(first, c.followerFirstFrame);
    }
}

// --- WaitFlagTrueAction ------------------------------------------------------------------

class WaitFlagTest : public FlowScene {};

TEST_F(WaitFlagTest, FinishesInTheFirstUpdateThatFindsTheFlagTrue) {
    struct Case {
        bool initial;
        bool clear;
        int raiseBeforeUpdate;  // 0: never raised by the test
        int finishUpdate;
        bool flagAfter;
    };
    // The flag is looked at in each update, so raising it before update 3 finishes the action in
    // 3, not 4. With clear set, finishing also puts the flag back to false. The last row never
    // sees a true flag and stays unfinished for all five updates, shown as 0.
    const Case cases[] = {
        {true, false, 0, 1, true},
        {true, true, 0, 1, false},
        {false, true, 3, 3, false},
        {false, false, 3, 3, true},
        {false, false, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.initial) + std::to_string(c.clear) + std::to_string(c.raiseBeforeUpdate));
        // The fixture's flag is shared by the rows and may have been changed by the one before, so
        // each row sets it first.
        ready_->SetValue(c.initial);
        WaitFlagTrueAction action("ready", c.clear);
        EXPECT_TRUE(action.Wait());
        Bind(action, scene_);
        int finished = 0;
        for (int update = 1; update <= 5 && !finished; ++update) {
            if (update == c.raiseBeforeUpdate) ready_->SetValue(true);
            action.Update(Elapsed(Frame));
            if (action.Finished()) finished = update;
        }
        EXPECT_EQ(finished, c.finishUpdate);
        EXPECT_EQ(ready_->Value(), c.flagAfter);
    }
}

// --- SetFlagValueAction ------------------------------------------------------------------

class SetFlagTest : public FlowScene {};

TEST_F(SetFlagTest, AppliesTheModeAndFinishesAtOnce) {
    struct Case {
        int mode;
        bool initial;
        bool expected;
    };
    // Mode 0 sets the flag, 1 clears it, 2 inverts it and 3 leaves it as it was; each is tried
    // from both starting values.
    const Case cases[] = {
        {0, false, true}, {0, true, true},  {1, true, false}, {1, false, false},
        {2, false, true}, {2, true, false}, {3, true, true},  {3, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.initial ? " from true" : " from false"));
        ready_->SetValue(c.initial);
        SetFlagValueAction action("ready", static_cast<SwitchMode>(c.mode));
        EXPECT_FALSE(action.Wait());
        Bind(action, scene_);
        EXPECT_EQ(UpdatesToFinish(action, 1), 1);
        EXPECT_EQ(ready_->Value(), c.expected);
    }
}

// --- SetTriggerStateAction and ForceTriggerFireAction ------------------------------------

TEST(SetTriggerStateTest, EnablesDisablesAndTogglesTheNamedTrigger) {
    struct Case {
        int mode;
        bool initiallyEnabled;
        bool expectedEnabled;
    };
    // The modes mean the same as for flags, applied to the trigger's enabled state: 2 turns
    // enabled into disabled and back, 3 changes nothing.
    const Case cases[] = {
        {0, false, true}, {1, true, false}, {2, true, false}, {2, false, true}, {3, true, true}, {3, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.initiallyEnabled ? " on enabled" : " on disabled"));
        Testing::FakeScene scene;
        auto other = std::make_shared<Trigger>("other", "", 0, false);
        other->SetEnabled(c.initiallyEnabled);
        // The action knows its target only by name, so the trigger has to be in the scene it is
        // bound to.
        scene.AddTrigger(other);
        SetTriggerStateAction action("other", static_cast<SwitchMode>(c.mode));
        Bind(action, scene);
        EXPECT_EQ(UpdatesToFinish(action, 1), 1);
        EXPECT_EQ(other->Enabled(), c.expectedEnabled);
    }
}

TEST(SetTriggerStateTest, OffOnItsOwnTriggerStopsItAfterThisFrameKeepingItsRun) {
    Testing::FakeScene scene;
    auto self = std::make_shared<Trigger>("self", "", 0, true);
    std::vector<std::string> log;
    self->AddAction(std::make_shared<SetTriggerStateAction>("self", SwitchMode::Off));
    self->AddAction(std::make_shared<ScriptedAction>("B", true, 1, &log));
    // C stands behind the waiting B, so it is the part of the run still outstanding when the
    // trigger is disabled.
    self->AddAction(std::make_shared<ScriptedAction>("C", false, 1, &log));
    scene.AddTrigger(self);
    self->Initialize(scene);
    log.clear();
    self->Update(Elapsed(Frame));  // starts the run
    self->Update(Elapsed(Frame));  // takes the state action and B
    self->Update(Elapsed(Frame));  // the state action disables its trigger; B runs beside it
    EXPECT_FALSE(self->Enabled());
    EXPECT_TRUE(self->Running());
    const auto logged = log;
    for (int i = 0; i < 3; ++i) self->Update(Elapsed(Frame));
    EXPECT_EQ(log, std::vector<std::string>{"B"});
    EXPECT_EQ(log, logged);
    EXPECT_TRUE(self->Running());
    // C must still be waiting in one of the two places; if both were empty, the run would have
    // been dropped instead of kept.
    EXPECT_FALSE(self->ActiveActions().empty() && self->RunQueue().empty());
}

TEST(ForceTriggerFireTest, StartsTheNamedTriggerWithoutItsExpression) {
    Testing::FakeScene scene;
    auto other = std::make_shared<Trigger>("other", "never", 0, false);
    std::vector<std::string> log;
    other->AddAction(std::make_shared<ScriptedAction>("X", false, 1, &log));
    scene.AddTrigger(other);
    ForceTriggerFireAction action("other");
    EXPECT_FALSE(action.Wait());
    Bind(action, scene);
    other->Initialize(scene);
    log.clear();
    other->Update(Elapsed(Frame));
    EXPECT_FALSE(other->Running());  // its empty slot never holds
    // The run begins inside the action's own update, before the other trigger is updated again.
    EXPECT_EQ(UpdatesToFinish(action, 1), 1);
    EXPECT_TRUE(other->Running());
    // The first of these updates takes X from the queue and the second runs it.
    other->Update(Elapsed(Frame));
    other->Update(Elapsed(Frame));
    EXPECT_EQ(log, std::vector<std::string>{"X"});
}

TEST(ForceTriggerFireTest, OnItsOwnTriggerStartsTheQueueOver) {
    Testing::FakeScene scene;
    auto self = std::make_shared<Trigger>("self", "", 0, false);
    std::vector<std::string> log;
    auto a = std::make_shared<ScriptedAction>("A", true, 1, &log);
    auto fire = std::make_shared<ForceTriggerFireAction>("self");
    self->AddAction(a);
    self->AddAction(fire);
    scene.AddTrigger(self);
    self->Initialize(scene);
    log.clear();
    // Per frame, whether A was updated: A (waiting) runs, the fire action restarts the queue,
    // and A runs again; a once-only trigger keeps going because every run is cut short.
    std::string frames;
    for (int i = 0; i < 8; ++i) {
        log.clear();
        self->Update(Elapsed(Frame));
        frames += log.empty() ? '.' : 'A';
    }
    // Frame 1 starts the run, 2 takes A, 3 updates it and takes the fire action, and 4 restarts
    // the queue and takes A again, so A runs in frames 3, 5 and 7.
    EXPECT_EQ(frames, "..A.A.A.");
    EXPECT_TRUE(self->Running());
    EXPECT_TRUE(self->Enabled());
}

}  // namespace
