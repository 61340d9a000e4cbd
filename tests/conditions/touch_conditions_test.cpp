// Touched, hold, tap-time, dragged, position and visibility conditions over real touch
// components, frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/draggable_component.h"
#include "conditions/touch_test_scene.h"
#include "triggers/conditions/at_position_condition.h"
#include "triggers/conditions/dragged_condition.h"
#include "triggers/conditions/entity_is_touched_condition.h"
#include "triggers/conditions/entity_visible_condition.h"
#include "triggers/conditions/hold_on_condition.h"
#include "triggers/conditions/tap_time_condition.h"

namespace {

using namespace condition_testing;
using namespace iPelmar::Triggers::Conditions;

// Plays finger movements on one entity and compares a condition's answers check by check. Each
// Step checks the condition before the entity update, so a finger's effect shows one place later
// in the results than its frame. RunCases plays whole tables, with a new scene and condition for
// each row; other tests call Step themselves to look at the state between frames. Conditions that
// remember something between checks are also tested for what Reset makes them forget.
const std::optional<Finger> None;
constexpr bool T = true, F = false;

// The expected list is one longer than the frames. A press in frames[0] can first show in
// expected[1], because expected[0] is checked before any finger arrives.
struct FrameCase {
    std::string what;
    std::vector<std::optional<Finger>> frames;
    std::vector<bool> expected;  // the check before each frame, then one after the last
};

class TouchConditionTest : public TouchScene {
protected:
    // Takes a factory instead of a condition, since a condition keeps state between checks and
    // would carry it into the next row.
    template <class Make>
    void RunCases(const std::vector<FrameCase>& cases, Make make) {
        for (const FrameCase& c : cases) {
            SCOPED_TRACE(c.what);
            TearDown();
            // Start adds the hero to the scene, so a row needs an empty scene and the frame count
            // back at 0.
            scene_ = iPelmar::Testing::FakeScene();
            frame_ = 0;
            // SetUp is virtual: for DraggedConditionTest this call also gives the new hero its
            // draggable component.
            SetUp();
            auto condition = make();
            Start(*condition);
            EXPECT_EQ(Run(*condition, c.frames), c.expected);
        }
    }
};

TEST_F(TouchConditionTest, TouchedReportsANewPressOnceOrTheEndOfAHoldOnce) {
    // The hero covers 100 to 300 in both directions, so 150 hits it and 600 misses. The press
    // shows in the second check and is not repeated while the finger stays down.
    RunCases({{"press and release", {Press(150, 150), Move(150, 150), Move(150, 150), Lift(150, 150)}, {F, T, F, F, F}},
              {"press outside the area", {Press(600, 600), Move(600, 600), Lift(600, 600)}, {F, F, F, F}}},
             [] { return std::make_shared<EntityIsTouchedCondition>("hero", true, false); });

    // Here the end of a hold counts. With the lift in the fifth frame the sixth check is true,
    // once. A tap that goes straight from press to lift never was a hold, while leaving the area
    // ends one just as lifting does.
    RunCases({{"held three frames, then released",
               {Press(150, 150), Move(150, 150), Move(150, 150), Move(150, 150), Lift(150, 150), None},
               {F, F, F, F, F, T, F}},
              {"a tap without a held frame", {Press(150, 150), Lift(150, 150), None}, {F, F, F, F}},
              {"held, then moved out of the area", {Press(150, 150), Move(150, 150), Move(600, 600), None},
               {F, F, F, T, F}}},
             [] { return std::make_shared<EntityIsTouchedCondition>("hero", false, false); });
}

TEST_F(TouchConditionTest, ResetForgetsAPendingRelease) {
    EntityIsTouchedCondition condition("hero", false, false);
    Start(condition);
    for (const Finger& f : {Press(150, 150), Move(150, 150), Move(150, 150)}) EXPECT_FALSE(Step(condition, f));
    EXPECT_FALSE(Step(condition, Lift(150, 150)));
    // The last check still saw the finger held, and the update after it processed the lift.
    // Without the Reset the next check would report the end of the hold.
    EXPECT_TRUE(condition.Latched());
    condition.Reset();
    EXPECT_FALSE(Step(condition, None)) << "the hold ended while the trigger was running";
}

TEST_F(TouchConditionTest, HoldIsTrueFromTheCheckThatReachesTheHoldTimeUntilRelease) {
    // Time grows by 1/8 s per check but the press itself adds none, so the fifth check stands at
    // 0.375 and the sixth reaches 0.5. In the second row, two counted frames before the lift and
    // two after it would add up to 0.5; the false at the end shows that a release starts the count
    // again.
    RunCases({{"half a second at 1/8 s frames",
               {Press(150, 150), Move(150, 150), Move(150, 150), Move(150, 150), Move(150, 150), Move(150, 150),
                Lift(150, 150)},
               {F, F, F, F, F, T, T, F}},
              {"released before the time", {Press(150, 150), Move(150, 150), Move(150, 150), Lift(150, 150),
                                             Press(150, 150), Move(150, 150), Move(150, 150)},
               {F, F, F, F, F, F, F, F}}},
             [] { return std::make_shared<HoldOnCondition>("hero", 0.5f); });

    HoldOnCondition condition("hero", 0.5f);
    Start(condition);
    for (const Finger& f : {Press(150, 150), Move(150, 150), Move(150, 150), Move(150, 150)}) Step(condition, f);
    EXPECT_FALSE(Step(condition, Move(150, 150)));
    EXPECT_FLOAT_EQ(condition.HeldTime(), 0.375f);
    condition.Reset();
    EXPECT_EQ(condition.HeldTime(), 0.0f);
}

TEST_F(TouchConditionTest, TapTimeExceedsTheDurationCountingFromTheFirstOrTheSecondTouchedCheck) {
    const std::vector<std::optional<Finger>> tap{Press(150, 150), Move(150, 150), Move(150, 150), Lift(150, 150), None};
    // Counting from the first touched check gives 0.125, 0.25, 0.375 and 0.5. The time must exceed
    // 0.25, so the fourth check is the first true one, and the check after the lift still counts.
    // The short tap ends at exactly 0.25 and stays false.
    RunCases({{"from the first check", tap, {F, F, F, T, T, F}},
              {"a released touch still counts", {Press(150, 150), Lift(150, 150), None}, {F, F, F, F}}},
             [] { return std::make_shared<TapTimeCondition>("hero", 0.25f, true); });
    // The first touched check adds nothing here, so 0.375 is reached one check later, after the
    // lift.
    RunCases({{"from the second check: one frame later", tap, {F, F, F, F, T, F}}},
             [] { return std::make_shared<TapTimeCondition>("hero", 0.25f, false); });
    // The same short tap as above reaches 0.25 in the check after its lift, which is more than
    // 0.2.
    RunCases({{"a quick tap past 0.2 s in its release frame", {Press(150, 150), Lift(150, 150), None}, {F, F, T, F}}},
             [] { return std::make_shared<TapTimeCondition>("hero", 0.2f, true); });

    TapTimeCondition condition("hero", 1.0f, false);
    Start(condition);
    Step(condition, Press(150, 150));
    Step(condition, Move(150, 150));
    Step(condition, Move(150, 150));
    EXPECT_TRUE(condition.WasTouched());
    // Three steps ran, but their checks saw only the press and one move: the first adds nothing,
    // the second 0.125.
    EXPECT_FLOAT_EQ(condition.TouchedTime(), 0.125f);
    condition.Reset();
    EXPECT_FALSE(condition.WasTouched());
    EXPECT_EQ(condition.TouchedTime(), 0.0f);
}

class DraggedConditionTest : public TouchConditionTest {
protected:
    void SetUp() override {
        // The base creates hero_, so it must run first. The component has to be attached before
        // Start initializes the entities.
        TouchConditionTest::SetUp();
        hero_->AddComponent(std::make_shared<iPelmar::Entities::Components::DraggableComponent>());
    }
};

TEST_F(DraggedConditionTest, TrueWhileMovedWhenExpectedAndOnceAfterTheRelease) {
    // The drag is taken over in the third frame; the release is seen once the finger is gone.
    const std::vector<std::optional<Finger>> drag{Press(150, 150), Move(150, 150), Move(160, 150),
                                                  Move(170, 150),  Lift(170, 150), None, None};
    const std::vector<std::optional<Finger>> still{Press(150, 150), Move(150, 150), Move(150, 150),
                                                   Move(150, 150),  Lift(150, 150), None};
    // The move to 160 is in the third frame, so the fourth check is the first true one. It stays
    // true up to the seventh, which sees the drag released.
    RunCases({{"moved", drag, {F, F, F, T, T, T, T, F}}, {"grabbed but never moved", still, {F, F, F, F, F, F, F}}},
             [] { return std::make_shared<DraggedCondition>("hero", true); });
    // With false, the same drag is reported in the seventh check alone, when the release is seen;
    // a grab without movement gives nothing to report.
    RunCases({{"moved", drag, {F, F, F, F, F, F, T, F}}, {"grabbed but never moved", still, {F, F, F, F, F, F, F}}},
             [] { return std::make_shared<DraggedCondition>("hero", false); });
}

TEST_F(DraggedConditionTest, ResetForgetsAnEndedDrag) {
    DraggedCondition condition("hero", false);
    Start(condition);
    for (const Finger& f : {Press(150, 150), Move(150, 150), Move(160, 150), Lift(160, 150)}) Step(condition, f);
    // This empty frame lets the entity update end the drag, so the report is due at the next
    // check, and the Reset in between cancels it.
    Step(condition, None);
    EXPECT_TRUE(condition.Latched());
    condition.Reset();
    EXPECT_FALSE(Step(condition, None));
}

TEST_F(TouchConditionTest, AtPositionNeedsBothCoordinatesExactly) {
    AtPositionCondition condition("hero", framework::Vector2(100, 100));
    Start(condition);
    EXPECT_TRUE(Step(condition, None));
    // The check runs before the entity update, so a position set here is seen by the very next
    // Step. Half a unit off in one coordinate is enough for false.
    transformation_->SetPosition(100.5f, 100.0f);
    EXPECT_FALSE(Step(condition, None));
    transformation_->SetPosition(100.0f, 99.0f);
    EXPECT_FALSE(Step(condition, None));
    transformation_->SetPosition(100.0f, 100.0f);
    EXPECT_TRUE(Step(condition, None));
}

TEST_F(TouchConditionTest, VisibleFollowsTheEntitysFlag) {
    EntityVisibleCondition condition("hero");
    Start(condition);
    EXPECT_TRUE(Step(condition, None));
    hero_->SetVisible(false);
    EXPECT_FALSE(Step(condition, None));
    hero_->SetVisible(true);
    EXPECT_TRUE(Step(condition, None));
}

}  // namespace
