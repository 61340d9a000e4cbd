// Flag, variable, time, platform and setting conditions against a fake scene.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/global_settings.h"
#include "support/fake_scene.h"
#include "triggers/conditions/global_setting_condition.h"
#include "triggers/conditions/platform_condition.h"
#include "triggers/conditions/state_condition.h"
#include "triggers/conditions/time_condition.h"
#include "triggers/conditions/variable_range_check_condition.h"
#include "triggers/conditions/variable_value_condition.h"
#include "triggers/conditions/variables_relation_condition.h"
#include "triggers/trigger.h"
#include "triggers/trigger_flag.h"
#include "triggers/trigger_variable.h"
#include "util/diagnostics.h"

namespace {

using namespace iPelmar;
using namespace iPelmar::Triggers;
using namespace iPelmar::Triggers::Conditions;
using framework::GameTime;
using framework::TimeSpan;

// Drives conditions directly, without a running game. Tests that need flags, variables or a
// platform put them into a FakeScene and call Initialize before the checks that depend on them;
// values changed later through the shared pointers must show at the next Check. At supplies the
// total game time with a fixed frame of 1/8 s. The setting tests need no scene but share static
// state, the loaded settings and the diagnostics sink, which their fixture sets up and puts back
// around each test.
GameTime At(double totalSeconds) { return GameTime(TimeSpan::FromSeconds(totalSeconds), TimeSpan::FromSeconds(0.125)); }

TEST(StateConditionTest, ConsumingReportsEachRaisingOnceOtherwiseFollowsTheFlag) {
    Testing::FakeScene scene;
    auto flag = std::make_shared<TriggerFlag>("door", false);
    scene.AddFlag(flag, true);

    StateCondition consuming("door", true), watching("door", false);
    consuming.Initialize(scene);
    watching.Initialize(scene);

    EXPECT_FALSE(consuming.Check(At(0)));
    flag->SetValue(true);
    // Both conditions look at the same flag, so the watching one is checked first: the consuming
    // check lowers the flag, and after it both report false.
    EXPECT_TRUE(watching.Check(At(0)));
    EXPECT_TRUE(watching.Check(At(0))) << "watching leaves the flag raised";
    EXPECT_TRUE(consuming.Check(At(0)));
    EXPECT_FALSE(flag->Value()) << "consuming clears the flag it reports";
    EXPECT_FALSE(consuming.Check(At(0)));
    EXPECT_FALSE(watching.Check(At(0)));
}

TEST(StateConditionTest, AConsumingConditionSkippedByShortCircuitKeepsItsFlag) {
    Testing::FakeScene scene;
    auto left = std::make_shared<TriggerFlag>("left", false);
    // This flag starts raised, so if b were tested while a is false, the consuming check would
    // lower it and the loss would show.
    auto right = std::make_shared<TriggerFlag>("right", true);
    scene.AddFlag(left, false);
    scene.AddFlag(right, false);
    // The letters are tied to conditions by the second argument of AddCondition: a reads the left
    // flag, b the right one.
    Trigger trigger("t", "a & b", 0, true);
    trigger.AddCondition(std::make_shared<StateCondition>("left", true), "a");
    trigger.AddCondition(std::make_shared<StateCondition>("right", true), "b");
    trigger.Initialize(scene);

    trigger.Update(At(0));
    EXPECT_FALSE(trigger.Running());
    EXPECT_TRUE(right->Value()) << "b is never tested while a is false";

    // Now a is true, so b is tested too; both checks consume, which leaves both flags lowered once
    // the trigger runs.
    left->SetValue(true);
    trigger.Update(At(0));
    EXPECT_TRUE(trigger.Running());
    EXPECT_FALSE(left->Value());
    EXPECT_FALSE(right->Value());
}

// The operator is kept as an int so that a row can also hold a number that belongs to no operator.
struct ComparisonCase {
    int op;
    std::int32_t left, right;
    bool expected;
};

TEST(VariableConditionsTest, EveryOperatorComparesLeftWithRightAndUnknownOperatorsAreFalse) {
    // The rows fit 0 as >, 1 as >=, 2 as <=, 3 as <, 4 as == and 5 as !=. The numbers 6 and -1 lie
    // outside these and give false; 6 is tried on an equal and on an unequal pair, so it cannot
    // pass for either comparison.
    const std::vector<ComparisonCase> cases{
        {0, 3, 2, true},  {0, 2, 2, false}, {1, 2, 2, true},  {1, 1, 2, false}, {2, 2, 2, true},
        {2, 3, 2, false}, {3, 1, 2, true},  {3, 2, 2, false}, {4, 0, 0, true},  {4, 1, 0, false},
        {5, 1, 0, true},  {5, 0, 0, false}, {6, 0, 0, false}, {-1, 0, 0, false}, {6, 5, 0, false},
    };
    for (const ComparisonCase& c : cases) {
        Testing::FakeScene scene;
        scene.AddVariable(std::make_shared<TriggerVariable>("a", c.left), false);
        scene.AddVariable(std::make_shared<TriggerVariable>("b", c.right), true);
        // The same pair goes through both classes: one compares a with a constant, the other with
        // variable b. For the row {3, 1, 2} both work out 1 < 2 and must agree on true.
        VariableValueCondition value("a", c.right, static_cast<ComparisonOperator>(c.op));
        VariablesRelationCondition relation("a", "b", static_cast<ComparisonOperator>(c.op));
        value.Initialize(scene);
        relation.Initialize(scene);
        EXPECT_EQ(value.Check(At(0)), c.expected) << "operator " << c.op << " on " << c.left << ", " << c.right;
        EXPECT_EQ(relation.Check(At(0)), c.expected) << "operator " << c.op << " on " << c.left << ", " << c.right;
    }
}

TEST(VariableConditionsTest, ReadTheVariablesAtEveryCheck) {
    Testing::FakeScene scene;
    auto a = std::make_shared<TriggerVariable>("a", 0);
    auto b = std::make_shared<TriggerVariable>("b", 5);
    scene.AddVariable(a, true);
    scene.AddVariable(b, false);
    VariableValueCondition atLeastThree("a", 3, ComparisonOperator::GreaterOrEqual);
    VariablesRelationCondition equal("a", "b", ComparisonOperator::Equal);
    atLeastThree.Initialize(scene);
    equal.Initialize(scene);

    EXPECT_FALSE(atLeastThree.Check(At(0)));
    EXPECT_FALSE(equal.Check(At(0)));
    // With a at 5 and b at 5, both 5 >= 3 and 5 == 5 hold, without a second Initialize.
    a->SetValue(5);
    EXPECT_TRUE(atLeastThree.Check(At(0)));
    EXPECT_TRUE(equal.Check(At(0)));
    b->SetValue(6);
    EXPECT_FALSE(equal.Check(At(0)));
    // The getter gives the value of b that the last check read, here the 6 that made 5 == 6 false.
    EXPECT_EQ(equal.LastSecondValue(), 6);
}

TEST(VariableConditionsTest, AMissingSecondVariableComparesAsZero) {
    Testing::FakeScene scene;
    auto a = std::make_shared<TriggerVariable>("a", 0);
    scene.AddVariable(a, false);
    // No variable called nobody is in the scene, yet Initialize must accept it. The comparison
    // then runs against 0: 0 == 0 is true, and after SetValue(1) 1 == 0 is false.
    VariablesRelationCondition condition("a", "nobody", ComparisonOperator::Equal);
    ASSERT_NO_THROW(condition.Initialize(scene));
    EXPECT_TRUE(condition.Check(At(0)));
    a->SetValue(1);
    EXPECT_FALSE(condition.Check(At(0)));
    EXPECT_EQ(condition.LastSecondValue(), 0);
}

TEST(VariableRangeCheckTest, InsideAndOutsideIncludeTheBoundsAndOtherModesAreFalse) {
    struct Case {
        int mode;
        std::int32_t value;
        bool expected;
    };
    // The range is 1 to 3. Mode 0 is true for 1, 2 and 3; mode 1 is its opposite, so the bounds 1
    // and 3 are false there while 0 and 4 are true. Modes 2 and -1 stay false, even for values
    // that mode 0 or mode 1 would accept.
    const std::vector<Case> cases{
        {0, 0, false}, {0, 1, true},  {0, 2, true},  {0, 3, true},  {0, 4, false},
        {1, 0, true},  {1, 1, false}, {1, 3, false}, {1, 4, true},  {2, 2, false},
        {2, 0, false}, {-1, 4, false},
    };
    for (const Case& c : cases) {
        Testing::FakeScene scene;
        scene.AddVariable(std::make_shared<TriggerVariable>("v", c.value), false);
        VariableRangeCheckCondition condition("v", static_cast<RangeCheckMode>(c.mode), 1, 3);
        condition.Initialize(scene);
        EXPECT_EQ(condition.Check(At(0)), c.expected) << "mode " << c.mode << ", value " << c.value;
    }
}

TEST(VariableRangeCheckTest, TheConstructorRefusesAReversedRangeButASingleValueIsOne) {
    // The throw comes from the constructor, so a reversed range is refused before any scene is
    // involved.
    EXPECT_THROW(VariableRangeCheckCondition("v", RangeCheckMode::Inside, 5, 2), std::invalid_argument);
    Testing::FakeScene scene;
    scene.AddVariable(std::make_shared<TriggerVariable>("v", 4), false);
    // Equal bounds make a valid range that holds one value: 4 passes because both ends count.
    VariableRangeCheckCondition single("v", RangeCheckMode::Inside, 4, 4);
    single.Initialize(scene);
    EXPECT_TRUE(single.Check(At(0)));
}

// No Initialize is called, because the answer depends on the total game time alone. The limit
// itself counts: 4.875, one frame before 5, is false and 5.0 is true. The condition stays true
// afterwards, as 3600 shows, and a limit of 0 is met at time 0.
TEST(TimeConditionTest, CountsTheGameTimeNotTheScene) {
    TimeCondition condition(5.0f);
    EXPECT_FALSE(condition.Check(At(0)));
    EXPECT_FALSE(condition.Check(At(4.875)));
    EXPECT_TRUE(condition.Check(At(5.0)));
    EXPECT_TRUE(condition.Check(At(3600)));
    EXPECT_TRUE(TimeCondition(0.0f).Check(At(0)));
}

TEST(PlatformConditionTest, ComparesWithThePlatformTheSceneReportsWhenActivated) {
    Testing::FakeScene scene;
    PlatformCondition touch(2), other(3);
    EXPECT_FALSE(touch.Check(At(0))) << "nothing is known before activation";
    // Initialize takes over the platform the fake scene reports, which is 2, so the condition
    // built with 2 turns true and the one with 3 does not.
    touch.Initialize(scene);
    other.Initialize(scene);
    EXPECT_EQ(touch.ScenePlatform(), 2);
    EXPECT_TRUE(touch.Check(At(0)));
    EXPECT_FALSE(other.Check(At(0)));
}

class GlobalSettingConditionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's own name is part of the path, so the tests of this fixture do not share a
        // folder within a run.
        folder_ = std::filesystem::temp_directory_path() /
                  ("ipelmar-setting-condition-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load reads it.
        std::ofstream(folder_ / "config.xml") << "<settings><soundOn>True</soundOn><mode>quiz</mode></settings>";
        GlobalSettings::Load((folder_ / "config.xml").string());
        // The sink is installed after Load, so lines_ collects what is reported from here on.
        // SetSink hands back the sink it replaces, which TearDown needs.
        previousSink_ = Diagnostics::SetSink([this](std::string_view line) { lines_.emplace_back(line); });
    }
    void TearDown() override {
        // The lambda writes to lines_ through this, so it must be gone before the fixture is
        // destroyed.
        Diagnostics::SetSink(previousSink_);
        GlobalSettings::Reset();
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_;
    std::vector<std::string> lines_;
    std::function<void(std::string_view)> previousSink_;
};

TEST_F(GlobalSettingConditionTest, ComparesTheTextExactly) {
    EXPECT_TRUE(GlobalSettingCondition("soundOn", "True").Check(At(0)));
    EXPECT_FALSE(GlobalSettingCondition("soundOn", "true").Check(At(0)));
    EXPECT_TRUE(GlobalSettingCondition("mode", "quiz").Check(At(0)));
    EXPECT_FALSE(GlobalSettingCondition("mode", "quiz ").Check(At(0)));
    // A key that exists but holds another text is an ordinary false and is not reported.
    EXPECT_TRUE(lines_.empty());
}

TEST_F(GlobalSettingConditionTest, AMissingKeyIsFalseWithOneDiagnosticLine) {
    GlobalSettingCondition condition("volume", "");
    condition.SetName("loud");
    EXPECT_FALSE(condition.Check(At(0)));
    EXPECT_FALSE(condition.Check(At(0)));
    // An assertion that stops the test, since the next lines read lines_[0]. Two checks ran, so
    // the size 1 also shows that the second stayed quiet.
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find("volume"), std::string::npos) << lines_[0];
    EXPECT_NE(lines_[0].find("'loud'"), std::string::npos) << lines_[0];
}

}  // namespace
