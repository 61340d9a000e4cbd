/*
 * Runs the actions that change an integer variable and checks the value left in it. Tests name the
 * variable "score", bind the action to the fixture's scene, update it and read the result through
 * score_; the second action takes its operand from "bonus", set through bonus_. Random draws are
 * checked by properties, such as no repeats or full coverage, rather than by an exact sequence,
 * and -1 stands for a draw that found nothing to give.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "flow_fixture.h"
#include "triggers/actions/change_variable_action.h"
#include "triggers/actions/change_variable_by_another_variable_action.h"
#include "triggers/random_source.h"

using namespace iPelmar;
using namespace iPelmar::Triggers;
using namespace iPelmar::Triggers::Actions;
using namespace flow_actions;

namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

// Shared by the tests of both actions. Runs does not put score_ back between runs, so additions
// pile up from one run to the next.
class ChangeVariableTest : public FlowScene {
protected:
    // The variable's value after each of `runs` runs of the action.
    std::vector<std::int32_t> Runs(TriggerAction& action, int runs) {
        std::vector<std::int32_t> values;
        for (int i = 0; i < runs; ++i) {
            // Reset lets a finished action run again. It must leave the action's draw history
            // alone, since the tests below expect no repeats across these runs.
            action.Reset();
            action.Update(Elapsed(Frame));
            EXPECT_TRUE(action.Finished());
            values.push_back(score_->Value());
        }
        return values;
    }
};

TEST_F(ChangeVariableTest, ArithmeticWrapsAroundAt32Bits) {
    struct Case {
        int operation;
        std::int32_t start, operand, expected;
    };
    // Operation 0 adds, 1 subtracts, 2 assigns, and 9 leaves the start value as it is. Results
    // wrap: Max + 1 gives Min, Min - 1 gives Max, and 0 - Min gives Min again because 2147483648
    // does not fit.
    const Case cases[] = {
        {0, 2, 3, 5},         {0, Max, 1, Min},  {0, 5, -7, -2},   {1, 5, 7, -2},
        {1, Min, 1, Max},     {1, 0, Min, Min},  {2, 9, -4, -4},   {9, 9, 4, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.operation) + ": " + std::to_string(c.start) + ", " + std::to_string(c.operand));
        score_->SetValue(c.start);
        ChangeVariableAction action("score", static_cast<VariableOperation>(c.operation), {c.operand});
        EXPECT_FALSE(action.Wait());
        Bind(action, scene_);
        EXPECT_EQ(UpdatesToFinish(action, 1), 1);
        EXPECT_EQ(score_->Value(), c.expected);
    }
}

TEST_F(ChangeVariableTest, RandomNewNeverRepeatsThePreviousResult) {
    // One seed serves the whole test; the later actions carry on from wherever the earlier draws
    // left the source.
    RandomSource::Seed(7);
    ChangeVariableAction pair("score", VariableOperation::RandomNew, {1, 2});
    Bind(pair, scene_);
    auto values = Runs(pair, 20);
    // With just two values to choose from, no repeats means the results must alternate between 1
    // and 2.
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_NE(values[i], values[i - 1]);
    EXPECT_TRUE(std::all_of(values.begin(), values.end(), [](int v) { return v == 1 || v == 2; }));

    // Operands are made absolute: (-2, 5) draws from 2 to 5, each value reached.
    ChangeVariableAction wide("score", VariableOperation::RandomNew, {-2, 5});
    Bind(wide, scene_);
    EXPECT_EQ(wide.Operands(), (std::vector<std::int32_t>{2, 5}));
    // 400 draws over four values make it practically certain that each one turns up, so a missing
    // end of the range shows as a failure.
    values = Runs(wide, 400);
    EXPECT_EQ(std::set<std::int32_t>(values.begin(), values.end()), (std::set<std::int32_t>{2, 3, 4, 5}));
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_NE(values[i], values[i - 1]);

    // A range of one value leaves nothing new to draw, so even the first run gives -1 and not 3.
    ChangeVariableAction single("score", VariableOperation::RandomNew, {3, 3});
    Bind(single, scene_);
    EXPECT_EQ(Runs(single, 2), (std::vector<std::int32_t>{-1, -1}));
}

TEST_F(ChangeVariableTest, RandomUniqueGivesEachValueOnceThenMinusOne) {
    RandomSource::Seed(11);
    ChangeVariableAction action("score", VariableOperation::RandomUnique, {1, 3});
    Bind(action, scene_);
    auto values = Runs(action, 6);
    std::vector<std::int32_t> firstThree(values.begin(), values.begin() + 3);
    // The order of the draws is random, so they are sorted before the comparison.
    std::sort(firstThree.begin(), firstThree.end());
    EXPECT_EQ(firstThree, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(std::vector<std::int32_t>(values.begin() + 3, values.end()), (std::vector<std::int32_t>{-1, -1, -1}));
    // The three -1 results are not recorded; if they were, the history would hold 7 entries.
    EXPECT_EQ(action.History().size(), 4u);  // 0 and the three draws
}

TEST_F(ChangeVariableTest, RandomCycleStartsOverWhenTheRangeIsUsedUp) {
    RandomSource::Seed(13);
    ChangeVariableAction action("score", VariableOperation::RandomCycle, {1, 3});
    Bind(action, scene_);
    auto values = Runs(action, 9);
    for (int cycle = 0; cycle < 3; ++cycle) {
        // Takes runs 0 to 2, 3 to 5 and 6 to 8 in turn. Each group must hold the full range once,
        // though a value may repeat across the border of two groups.
        std::vector<std::int32_t> part(values.begin() + cycle * 3, values.begin() + cycle * 3 + 3);
        std::sort(part.begin(), part.end());
        EXPECT_EQ(part, (std::vector<std::int32_t>{1, 2, 3})) << "cycle " << cycle;
    }
}

// Ranges in which 0 (drawn from the start) and -1 (never a draw) leave nothing acceptable
// before the count test reports exhaustion: the draw gives -1 instead of looping.
TEST_F(ChangeVariableTest, ADrawWithNoAcceptableValueGivesMinusOne) {
    struct Case {
        const char* label;
        VariableOperation operation;
        std::vector<std::int32_t> operands;
        std::vector<std::int32_t> expected;
    };
    // No seed is needed, as each case has one possible outcome. Over 0..1 the 0 already counts as
    // drawn, so the first run gives 1 and the rest -1. The cycle over {5, 2} is accepted at
    // activation and gives -1, while RandomUnique refuses the same operands there.
    const Case cases[] = {
        {"unique over 0..1", VariableOperation::RandomUnique, {0, 1}, {1, -1, -1}},
        {"cycle over -1..0", VariableOperation::RandomCycle, {-1, 0}, {-1, -1}},
        {"cycle over 0..0", VariableOperation::RandomCycle, {0, 0}, {-1, -1}},
        {"cycle over an empty range", VariableOperation::RandomCycle, {5, 2}, {-1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ChangeVariableAction action("score", c.operation, c.operands);
        Bind(action, scene_);
        EXPECT_EQ(Runs(action, static_cast<int>(c.expected.size())), c.expected);
    }
}

TEST_F(ChangeVariableTest, HistoryLastsAcrossRunsAndAWideRangeDrawsWithoutOverflow) {
    RandomSource::Seed(17);
    // The range 0 to Max holds 2147483648 values, one more than a 32-bit int can count. 0 is in
    // the history from the start, so it must not come up.
    ChangeVariableAction action("score", VariableOperation::RandomUnique, {0, Max});
    Bind(action, scene_);
    auto values = Runs(action, 50);
    std::set<std::int32_t> distinct(values.begin(), values.end());
    EXPECT_EQ(distinct.size(), values.size());
    EXPECT_EQ(distinct.count(0), 0u);
    EXPECT_EQ(distinct.count(-1), 0u);

    // The whole int range has more values than an int can count.
    ChangeVariableAction whole("score", VariableOperation::RandomCycle, {Min, Max});
    Bind(whole, scene_);
    // 200 draws are far fewer than the 4294967296 values, so the first cycle cannot end and all
    // results must differ. Seeing both signs shows that the draw spans the whole range.
    values = Runs(whole, 200);
    distinct = std::set<std::int32_t>(values.begin(), values.end());
    EXPECT_EQ(distinct.size(), values.size());
    EXPECT_EQ(distinct.count(0) + distinct.count(-1), 0u);
    EXPECT_TRUE(std::any_of(values.begin(), values.end(), [](std::int32_t v) { return v < 0; }));
    EXPECT_TRUE(std::any_of(values.begin(), values.end(), [](std::int32_t v) { return v > 0; }));
}

TEST_F(ChangeVariableTest, ConstructionAndActivationRefuseUnusableOperands) {
    // The constructor checks only how many operands there are: Add needs one, a range draw two.
    // Their order is checked at activation, as the cases below show.
    EXPECT_THROW(ChangeVariableAction("score", VariableOperation::Add, {}), std::invalid_argument);
    EXPECT_THROW(ChangeVariableAction("score", VariableOperation::RandomCycle, {1}), std::invalid_argument);

    struct Case {
        const char* label;
        VariableOperation operation;
        std::vector<std::int32_t> operands;
    };
    // RandomNew compares absolute values, so {-5, 2} becomes 5 and 2, which is the wrong way
    // round. Min has no absolute value in 32 bits, since 2147483648 is above Max.
    const Case refused[] = {
        {"unique with first above second", VariableOperation::RandomUnique, {5, 2}},
        {"new with first above second once absolute", VariableOperation::RandomNew, {-5, 2}},
        {"new with no absolute value", VariableOperation::RandomNew, {Min, 2}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.label);
        ChangeVariableAction action("score", c.operation, c.operands);
        EXPECT_THROW(action.Initialize(scene_), std::out_of_range);
    }
    // A loaded action starts with operands (0, 0), which every operation accepts.
    ChangeVariableAction loaded;
    LoadFromText(loaded, R"(<Action name="c" type="ChangeVariableAction"><variableName>score</variableName>
                           <changeType>RandomUnique</changeType></Action>)");
    EXPECT_NO_THROW(loaded.Initialize(scene_));
}

// --- ChangeVariableByAnotherVariableAction -----------------------------------------------

TEST_F(ChangeVariableTest, ByAnotherVariableUsesTheSourcesCurrentValue) {
    struct Case {
        int operation;
        std::int32_t start, source, expected;
    };
    // The same arithmetic with bonus as operand: 3 + 7 = 10, 3 - 7 = -4, assignment gives 7, and
    // Max + 1 wraps to Min. Operations 5 and 9 get through the constructor, finish in one update
    // and leave score at 3.
    const Case cases[] = {
        {0, 3, 7, 10},
        {1, 3, 7, -4},
        {2, 3, 7, 7},
        {0, Max, 1, Min},
        {5, 3, 7, 3},  // a random draw needs a range: nothing changes
        {9, 3, 7, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        score_->SetValue(c.start);
        bonus_->SetValue(c.source);
        ChangeVariableByAnotherVariableAction action("score", static_cast<VariableOperation>(c.operation), "bonus");
        EXPECT_FALSE(action.Wait());
        Bind(action, scene_);
        EXPECT_EQ(UpdatesToFinish(action, 1), 1);
        EXPECT_EQ(score_->Value(), c.expected);
    }
    // The source is read at every run.
    ChangeVariableByAnotherVariableAction add("score", VariableOperation::Add, "bonus");
    Bind(add, scene_);
    score_->SetValue(0);
    bonus_->SetValue(2);
    EXPECT_EQ(Runs(add, 1), (std::vector<std::int32_t>{2}));
    // score still holds 2 from the first run, so the next gives 2 + 5 = 7. An operand kept from
    // the first run would give 4.
    bonus_->SetValue(5);
    EXPECT_EQ(Runs(add, 1), (std::vector<std::int32_t>{7}));
}

TEST_F(ChangeVariableTest, ByAnotherVariableRefusesRangeDrawsInCodeAndIgnoresThemFromDocuments) {
    EXPECT_THROW(ChangeVariableByAnotherVariableAction("score", VariableOperation::RandomNew, "bonus"),
                 std::out_of_range);
    EXPECT_THROW(ChangeVariableByAnotherVariableAction("score", VariableOperation::RandomUnique, "bonus"),
                 std::out_of_range);
    ChangeVariableByAnotherVariableAction loaded;
    // Here changeType is a number, and 3 is read as RandomNew. Loading does not throw as the
    // constructor does; the action keeps the operation, finishes each run and leaves score at 4.
    LoadFromText(loaded, R"(<Action name="c"><variableName>score</variableName>
                           <operandVariableName>bonus</operandVariableName><changeType>3</changeType></Action>)");
    EXPECT_EQ(loaded.Operation(), VariableOperation::RandomNew);
    score_->SetValue(4);
    Bind(loaded, scene_);
    EXPECT_EQ(Runs(loaded, 2), (std::vector<std::int32_t>{4, 4}));
}

}  // namespace
