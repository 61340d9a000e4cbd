/*
 * Checks the actions that change rotation, scale, position, opacity and tint over time, by
 * comparing the entity after each frame with worked-out values. Most tests are tables: a case
 * gives the start value, the settings and a list of frames, and Run steps the action through them.
 * Each table covers easing, relative targets, missing durations and an easing value that the
 * actions do not know. The remaining tests cover resets, activation errors, the curve with its
 * timed points, and how a child follows its parent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/math_helper.h"
#include "media_action_fixture.h"
#include "triggers/actions/change_opacity_action.h"
#include "triggers/actions/curve_position_tween_action.h"
#include "triggers/actions/fade_tint_action.h"
#include "triggers/actions/rotate_action.h"
#include "triggers/actions/scale_action.h"
#include "triggers/actions/translate_action.h"

using framework::Color;
using framework::Vector2;
using framework::Vector3;
using iPelmar::Triggers::TriggerAction;
using iPelmar::Triggers::TweenEasing;
using namespace iPelmar::Triggers::Actions;

namespace {

const TweenEasing Linear = TweenEasing::Linear;
const TweenEasing Smooth = TweenEasing::SmoothStep;
// A value outside the easings used here. The actions must still end in time with it, so that a bad
// setting does not block a script.
const TweenEasing Unknown = static_cast<TweenEasing>(2);
// 90 degrees as the actions store it.
const float Quarter = framework::MathHelper::ToRadians(90);

// One row of a table: the time that passes, the value expected afterwards and whether the action
// must then be done. V is a float, a position or a colour.
template <class V>
struct Frame {
    double dt;
    V value;  // read from the entity after the update
    bool finished;
};

// Adds the table runner and one check per kind of value, each reading from the entity and not from
// the action.
class TweenActionTest : public media_actions::MediaActionFixture {
protected:
    // Runs the frames and checks each value and the finished flag, naming case and frame.
    template <class V>
    void Run(const std::string& name, TriggerAction& action, const std::vector<Frame<V>>& frames,
             const std::function<void(const V& expected)>& check) {
        // The action is kept between frames, so the times add up: rows of 0.25, 0.25 and 0.5 reach
        // 1.0 s. A failing row does not stop the ones after it.
        for (std::size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(name + ", frame " + std::to_string(i));
            const bool finished = Step(action, frames[i].dt);
            check(frames[i].value);
            EXPECT_EQ(finished, frames[i].finished);
        }
    }
    // The comparison allows for float rounding of a few units in the last place, as the actions
    // calculate in single precision.
    void ExpectRotation(float v) { EXPECT_FLOAT_EQ(transformation_->Rotation(), v); }
    void ExpectScale(float v) { EXPECT_FLOAT_EQ(transformation_->Scale(), v); }
    void ExpectPosition(Vector2 v) {
        EXPECT_FLOAT_EQ(transformation_->Position().X, v.X);
        EXPECT_FLOAT_EQ(transformation_->Position().Y, v.Y);
    }
    void ExpectTint(Color c) {
        const Color t = hero_->Tint();
        // The channels are widened to int, so that a failure prints numbers and not characters.
        EXPECT_EQ((std::vector<int>{t.R, t.G, t.B, t.A}), (std::vector<int>{c.R, c.G, c.B, c.A}));
    }
};

TEST_F(TweenActionTest, RotateFrames) {
    struct Case {
        const char* name;
        float degrees, duration;
        bool relative;
        TweenEasing easing;
        float start;
        std::vector<Frame<float>> frames;
    };
    // The smooth step is 3t² - 2t³, so at t = 0.25 it gives 0.1875 - 0.03125 = 0.15625, and at 0.5
    // exactly 0.5. A start that equals the target ends the action in its first frame, long before
    // its duration is over.
    const std::vector<Case> cases = {
        {"linear", 90, 1, false, Linear, 0, {{0.25, Quarter * 0.25f, false}, {0.25, Quarter * 0.5f, false}, {0.5, Quarter, true}}},
        {"smooth step", 90, 1, false, Smooth, 0,
         {{0.25, Quarter * 0.15625f, false}, {0.25, Quarter * 0.5f, false}, {0.5, Quarter, true}}},
        {"a frame past the end is clamped", 90, 1, false, Linear, 0, {{0.75, Quarter * 0.75f, false}, {0.5, Quarter, true}}},
        // The offset is added once although the first frame takes no time.
        {"relative after a frame of no time", 90, 1, true, Linear, 1,
         {{0, 1, false}, {0.5, 1 + Quarter * 0.5f, false}, {0.5, 1 + Quarter, true}}},
        {"unknown easing gives zero until the time is up", 90, 0.5f, false, Unknown, 1,
         {{0.25, 0, false}, {0.25, 0, true}}},
        {"no duration", 90, 0, false, Linear, 0, {{0.016, Quarter, true}}},
        {"a negative duration counts as none", 90, -3, false, Smooth, 0, {{0.016, Quarter, true}}},
        {"already there", 90, 1, false, Linear, Quarter, {{0.25, Quarter, true}}},
    };
    for (const Case& c : cases) {
        // Set before the first update, because that is when the action takes its start value.
        transformation_->SetRotation(c.start);
        RotateAction action("hero", c.degrees, c.duration, c.relative, c.easing, true);
        Bind(action);
        Run<float>(c.name, action, c.frames, [&](float v) { ExpectRotation(v); });
    }
    // The table only uses multiples of Quarter, so a wrong conversion would pass there unseen.
    // This pins it to half of pi.
    EXPECT_FLOAT_EQ(Quarter, 1.5707963f);
}

TEST_F(TweenActionTest, ScaleFrames) {
    struct Case {
        const char* name;
        float scale, duration;
        bool relative;
        TweenEasing easing;
        float start;
        std::vector<Frame<float>> frames;
    };
    // A relative scale multiplies: from 1.5 with factor 2 the target is 3, and halfway stands at
    // 2.25. The smooth step from 1 to 3 gives 1 + 2 * 0.15625 = 1.3125 after a quarter of the
    // time.
    const std::vector<Case> cases = {
        {"linear", 3, 1, false, Linear, 1, {{0.25, 1.5f, false}, {0.25, 2, false}, {0.5, 3, true}}},
        {"smooth step", 3, 1, false, Smooth, 1, {{0.25, 1.3125f, false}, {0.75, 3, true}}},
        {"relative factor", 2, 1, true, Linear, 1.5f, {{0, 1.5f, false}, {0.5, 2.25f, false}, {0.5, 3, true}}},
        {"no duration", 3, 0, false, Linear, 1, {{0.016, 3, true}}},
        // Ended by the time, not by reaching the target.
        {"unknown easing", 3, 0.5f, false, Unknown, 1, {{0.25, 0, false}, {0.25, 0, true}}},
    };
    for (const Case& c : cases) {
        transformation_->SetScale(c.start);
        ScaleAction action("hero", c.scale, c.duration, c.relative, c.easing, true);
        Bind(action);
        Run<float>(c.name, action, c.frames, [&](float v) { ExpectScale(v); });
    }
}

TEST_F(TweenActionTest, RelativeScaleStartsAgainFromTheNewScaleAfterReset) {
    transformation_->SetScale(1.5f);
    ScaleAction action("hero", 2, 0.5f, true, Linear, true);
    Bind(action);
    Step(action, 0.5);
    ExpectScale(3);
    action.Reset();
    EXPECT_FALSE(action.Finished());
    // Reset brings back the factor as it was given. If the target of the first run stayed, the
    // second run would multiply 3 by 3 and not by 2.
    EXPECT_EQ(action.Target(), 2.0f);
    Step(action, 0.25);
    // The second run goes from 3 to 6, so 4.5 is its middle.
    ExpectScale(4.5f);
    EXPECT_TRUE(Step(action, 0.25));
    ExpectScale(6);
}

TEST_F(TweenActionTest, ScaleOfADisabledTransformationEndsWhenItsTimeIsUp) {
    // A disabled transformation ignores the new values. The target is never reached, and only the
    // elapsed time can end the action.
    transformation_->SetEnabled(false);
    ScaleAction action("hero", 3, 0.5f, false, Linear, true);
    Bind(action);
    EXPECT_FALSE(Step(action, 0.25));
    EXPECT_TRUE(Step(action, 0.25));
    // Still the scale it had at the start.
    ExpectScale(1);
}

TEST_F(TweenActionTest, TranslateFrames) {
    struct Case {
        const char* name;
        Vector2 to;
        float duration;
        bool relative;
        TweenEasing easing;
        Vector2 start;
        std::vector<Frame<Vector2>> frames;
    };
    // Each axis is eased alone with the same factor: 100 * 0.15625 = 15.625 and -40 * 0.15625 =
    // -6.25. A relative move from (10, 10) by (100, 0) ends at (110, 10).
    const std::vector<Case> cases = {
        {"linear", {100, -40}, 1, false, Linear, {0, 0}, {{0.25, {25, -10}, false}, {0.75, {100, -40}, true}}},
        {"smooth step", {100, -40}, 1, false, Smooth, {0, 0},
         {{0.25, {15.625f, -6.25f}, false}, {0.25, {50, -20}, false}, {0.5, {100, -40}, true}}},
        {"relative after a frame of no time", {100, 0}, 1, true, Linear, {10, 10},
         {{0, {10, 10}, false}, {0.5, {60, 10}, false}, {0.5, {110, 10}, true}}},
        {"no duration", {7, 8}, 0, false, Linear, {1, 1}, {{0.016, {7, 8}, true}}},
        {"unknown easing", {7, 8}, 0.5f, false, Unknown, {1, 1}, {{0.25, {0, 0}, false}, {0.25, {0, 0}, true}}},
    };
    for (const Case& c : cases) {
        transformation_->SetPosition(c.start);
        TranslateAction action("hero", c.to.X, c.to.Y, c.duration, c.relative, c.easing, true);
        Bind(action);
        Run<Vector2>(c.name, action, c.frames, [&](Vector2 v) { ExpectPosition(v); });
    }
}

TEST_F(TweenActionTest, RelativeTranslateMovesByItsOffsetOnEveryRun) {
    transformation_->SetPosition(Vector2(10, 0));
    // Without a duration each run is a single jump, which leaves no frames to hide an offset that
    // was added twice or not at all.
    TranslateAction action("hero", 5, 0, 0, true, Linear, true);
    Bind(action);
    EXPECT_TRUE(Step(action, 0.016));
    ExpectPosition({15, 0});
    action.Reset();
    // The target is the offset again and not the place reached. The next run adds it to the
    // current position: 15 + 5 = 20.
    EXPECT_EQ(action.Target(), Vector2(5, 0));
    EXPECT_TRUE(Step(action, 0.016));
    ExpectPosition({20, 0});
}

TEST_F(TweenActionTest, ChangeOpacityFrames) {
    struct Case {
        const char* name;
        float opacity, duration;
        bool relative, premultiply;
        TweenEasing easing;
        Color start;
        std::vector<Frame<Color>> frames;
    };
    const Color orange(200, 100, 50, 255);
    // Alpha is cut down to a whole byte, not rounded: 0.5 * 255 = 127.5 becomes 127, and the
    // linear fade has 191.25, so 191, after a quarter. The relative case adds 127.5 to 51 and gets
    // 178. With premultiply all four channels take the alpha, without it the colour stays as it
    // was.
    const std::vector<Case> cases = {
        {"premultiplied half", 0.5f, 0, false, true, Linear, Color::White(), {{0.016, {127, 127, 127, 127}, true}}},
        {"alpha only, linear", 0, 1, false, false, Linear, orange,
         {{0.25, {200, 100, 50, 191}, false}, {0.25, {200, 100, 50, 127}, false}, {0.5, {200, 100, 50, 0}, true}}},
        {"alpha only, smooth step", 1, 1, false, false, Smooth, {200, 100, 50, 0},
         {{0.25, {200, 100, 50, 39}, false}, {0.75, {200, 100, 50, 255}, true}}},
        {"premultiplied, linear", 1, 0.5f, false, true, Linear, Color::Transparent(),
         {{0.25, {127, 127, 127, 127}, false}, {0.25, {255, 255, 255, 255}, true}}},
        {"relative", 0.5f, 0, true, false, Linear, {9, 9, 9, 51}, {{0.016, {9, 9, 9, 178}, true}}},
        // Past 1 and below 0 the alpha is clamped, not wrapped.
        {"relative past opaque", 1, 0, true, false, Linear, orange, {{0.016, orange, true}}},
        {"below transparent", -0.5f, 0, false, false, Linear, orange, {{0.016, {200, 100, 50, 0}, true}}},
        {"unknown easing", 1, 0.5f, false, false, Unknown, orange, {{0.25, {200, 100, 50, 0}, false}, {0.25, {200, 100, 50, 0}, true}}},
    };
    for (const Case& c : cases) {
        hero_->SetTint(c.start);
        // The last two flags are the one for the children, off here, and the wait flag.
        ChangeOpacityAction action("hero", c.opacity, c.duration, c.relative, c.premultiply, c.easing, false, true);
        Bind(action);
        Run<Color>(c.name, action, c.frames, [&](Color v) { ExpectTint(v); });
    }
}

TEST_F(TweenActionTest, ChangeOpacityGivesItsTintToDrawableChildrenWhenAsked) {
    hero_->SetTint(Color(10, 20, 30, 255));
    kid_->SetTint(Color(1, 2, 3, 4));
    // With the flag for children off, the child keeps its own tint even though the parent turns
    // transparent.
    ChangeOpacityAction alone("hero", 0, 0, false, false, Linear, false, false);
    Bind(alone);
    Step(alone, 0.016);
    EXPECT_EQ(kid_->Tint(), Color(1, 2, 3, 4));

    ChangeOpacityAction family("hero", 0.5f, 0, false, false, Linear, true, false);
    Bind(family);
    EXPECT_TRUE(Step(family, 0.016));  // the plain child is skipped, not an error
    EXPECT_EQ(hero_->Tint(), Color(10, 20, 30, 127));
    // The child takes the whole tint of the parent, colour as well as alpha. Its own colour is
    // lost.
    EXPECT_EQ(kid_->Tint(), Color(10, 20, 30, 127));
}

TEST_F(TweenActionTest, FadeTintFrames) {
    struct Case {
        const char* name;
        Color target;
        float duration;
        TweenEasing easing;
        Color start;
        std::vector<Frame<Color>> frames;
    };
    // The smooth red case keeps 255 * (1 - 0.15625) = 215 after a quarter and 255 * 0.15625 = 39
    // after three quarters. When alpha also changes it goes its own linear way: 255 * 0.25 = 63
    // after a quarter, while 100 for red has only reached 15.
    const std::vector<Case> cases = {
        // Only red differs, and the smooth step keeps it above the target until the end.
        {"smooth red to black", {0, 0, 0, 255}, 1, Smooth, {255, 0, 0, 255},
         {{0.25, {215, 0, 0, 255}, false}, {0.25, {127, 0, 0, 255}, false}, {0.25, {39, 0, 0, 255}, false},
          {0.25, {0, 0, 0, 255}, true}}},
        {"linear, all four", {100, 200, 40, 255}, 1, Linear, Color::Transparent(),
         {{0.5, {50, 100, 20, 127}, false}, {0.5, {100, 200, 40, 255}, true}}},
        // Alpha moves linearly under the smooth step.
        {"smooth step, alpha linear", {100, 200, 40, 255}, 1, Smooth, Color::Transparent(),
         {{0.25, {15, 31, 6, 63}, false}, {0.75, {100, 200, 40, 255}, true}}},
        {"already there", {1, 2, 3, 4}, 1, Linear, {1, 2, 3, 4}, {{0.25, {1, 2, 3, 4}, true}}},
        {"no duration", {1, 2, 3, 4}, 0, Smooth, Color::White(), {{0.016, {1, 2, 3, 4}, true}}},
        {"unknown easing ends with the time", {1, 2, 3, 4}, 0.5f, Unknown, Color::White(),
         {{0.25, Color::Transparent(), false}, {0.25, Color::Transparent(), true}}},
    };
    for (const Case& c : cases) {
        hero_->SetTint(c.start);
        FadeTintAction action("hero", c.target.R, c.target.G, c.target.B, c.target.A, c.duration, c.easing, true);
        Bind(action);
        Run<Color>(c.name, action, c.frames, [&](Color v) { ExpectTint(v); });
    }
}

TEST_F(TweenActionTest, FadeTintKeepsTheLowBytesAndLeavesEntitiesThatAreNotDrawnAlone) {
    // Only the low byte of each channel is kept: 263 becomes 7 and -1 becomes 255. Out-of-range
    // settings wrap here, unlike the opacity action, which clamps.
    FadeTintAction wide("hero", 256 + 7, -1, 0, 255, 0, Linear, false);
    EXPECT_EQ(wide.Target(), Color(7, 255, 0, 255));

    FadeTintAction plain("plain", 1, 2, 3, 4, 1, Linear, true);
    EXPECT_NO_THROW(Bind(plain));
    // Done in the first update in spite of a duration of 1 s, as there is no tint to change and
    // nothing to wait for.
    EXPECT_TRUE(Step(plain, 0.016));
}

TEST_F(TweenActionTest, CurveTweenHoldsAtTheFirstPointThenFollowsTheCurve) {
    // The first point comes at 0.5 s, and until then the position is held there. The way to the
    // second point takes 1 s and is eased: at 0.75 s a quarter has passed, which gives 100 + 200 *
    // 0.15625 = 131.25. The last row reaches 1.75 s and is held at the end point.
    const std::vector<Frame<Vector2>> frames = {
        {0.25, {100, 100}, false}, {0.25, {100, 100}, false}, {0.25, {131.25f, 100}, false},
        {0.25, {200, 100}, false}, {0.25, {268.75f, 100}, false}, {0.5, {300, 100}, true},
    };
    // The tangent is kept, not applied: every value gives the same path.
    for (auto tangent : {framework::CurveTangent::Flat, framework::CurveTangent::Linear, framework::CurveTangent::Smooth}) {
        SCOPED_TRACE(static_cast<int>(tangent));
        // The entity starts somewhere else on purpose. The curve does not lead from there but puts
        // it on the first point in the first frame.
        transformation_->SetPosition(Vector2(0, 0));
        // In each point X is the time since the previous point, and Y and Z are the position.
        CurvePositionTweenAction action("hero", {Vector3(0.5f, 100, 100), Vector3(1.0f, 300, 100)}, tangent, true);
        Bind(action);
        // The times are steps and add up: 0.5 + 1.0 = 1.5 s, not the largest of them.
        EXPECT_EQ(action.Duration(), 1.5f);
        Run<Vector2>("first run", action, frames, [&](Vector2 v) { ExpectPosition(v); });
        EXPECT_EQ(action.LastPosition(), Vector2(300, 100));
        // A new run starts over; initialising again does not add the points twice.
        action.Initialize(scene_);
        action.Reset();
        EXPECT_EQ(action.Duration(), 1.5f);
        Run<Vector2>("second run", action, frames, [&](Vector2 v) { ExpectPosition(v); });
    }
}

TEST_F(TweenActionTest, CurveTweenEdgeShapes) {
    transformation_->SetPosition(Vector2(5, 5));
    CurvePositionTweenAction empty("hero", {}, framework::CurveTangent::Flat, true);
    Bind(empty);
    // No points means no time and no target, so the action ends at once and leaves the position
    // alone.
    EXPECT_TRUE(Step(empty, 0.016));
    ExpectPosition({5, 5});

    // A step of 0 puts two keys at one time: the later one counts from there on.
    CurvePositionTweenAction jump("hero", {Vector3(0, 0, 0), Vector3(0.5f, 100, 0), Vector3(0, 200, 0), Vector3(0.5f, 300, 0)},
                                  framework::CurveTangent::Flat, true);
    Bind(jump);
    // The keys lie at 0, 0.5, 0.5 and 1.0 s. At 0.25 s the first stretch is half done, which gives
    // 50. At 0.5 s the later key wins with 200, and the 100 of the earlier one does not show.
    Run<Vector2>("jump", jump, {{0.25, {50, 0}, false}, {0.25, {200, 0}, false}, {0.5, {300, 0}, true}},
                 [&](Vector2 v) { ExpectPosition(v); });
}

// The tweens move the transformation through its setters, so a child's transformation follows
// by the same change when the entities update.
TEST_F(TweenActionTest, TransformationTweensCarryAChildAlong) {
    using iPelmar::Entities::Components::TransformationComponent;
    auto kidTransformation = std::make_shared<TransformationComponent>();
    kid_->AddComponent(kidTransformation);
    struct Case {
        const char* name;
        std::function<std::shared_ptr<TriggerAction>()> make;
        Vector2 position;  // of the child at the end
        float rotation, scale;
    };
    // The child starts at (5, 5) with rotation 0.5 and scale 2 and takes over the change, not the
    // value. Moving the parent by (100, -40) gives (105, -35), and its scale going from 1 to 3
    // adds 2 and gives 4. Turning or scaling the parent does not move the child's position.
    const std::vector<Case> cases = {
        {"translate", [] { return std::make_shared<TranslateAction>("hero", 100, -40, 0.5f, false, Smooth, true); },
         {105, -35}, 0.5f, 2},
        {"relative translate", [] { return std::make_shared<TranslateAction>("hero", 10, 20, 0.5f, true, Linear, true); },
         {15, 25}, 0.5f, 2},
        {"rotate", [] { return std::make_shared<RotateAction>("hero", 90, 0.5f, false, Linear, true); },
         {5, 5}, 0.5f + Quarter, 2},
        {"scale", [] { return std::make_shared<ScaleAction>("hero", 3, 0.5f, false, Linear, true); }, {5, 5}, 0.5f, 4},
        {"curve",
         [] {
             return std::make_shared<CurvePositionTweenAction>(
                 "hero", std::vector<Vector3>{Vector3(0.25f, 0, 0), Vector3(0.25f, 60, 30)}, framework::CurveTangent::Flat,
                 true);
         },
         {65, 35}, 0.5f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        transformation_->SetPosition(Vector2(0, 0));
        transformation_->SetRotation(0);
        transformation_->SetScale(1);
        // Lets the child take in the parent's return to its start before the child gets its own
        // values. In one step with them, the way back from the previous case would be added to the
        // child.
        scene_.UpdateEntities(media_actions::Seconds(0));
        kidTransformation->SetPosition(Vector2(5, 5));
        kidTransformation->SetRotation(0.5f);
        kidTransformation->SetScale(2);
        // A second update settles the child's values, so that from here on only the tween causes
        // changes.
        scene_.UpdateEntities(media_actions::Seconds(0));
        auto action = c.make();
        Bind(*action);
        bool finished = false;
        // Four frames of 0.125 s make up the 0.5 s that each of the actions lasts.
        for (int frame = 0; frame < 4; ++frame) {
            finished = Step(*action, 0.125);
            // The child follows only in this update, so it has to come after each step, including
            // the last one.
            scene_.UpdateEntities(media_actions::Seconds(0.125));
        }
        EXPECT_TRUE(finished);
        EXPECT_FLOAT_EQ(kidTransformation->Position().X, c.position.X);
        EXPECT_FLOAT_EQ(kidTransformation->Position().Y, c.position.Y);
        EXPECT_FLOAT_EQ(kidTransformation->Rotation(), c.rotation);
        EXPECT_FLOAT_EQ(kidTransformation->Scale(), c.scale);
    }
}

TEST_F(TweenActionTest, ActivationNeedsTheEntityAndWhatTheKindActsOn) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<TriggerAction>(const std::string& entity)> make;
        const char* needs;  // the component named when it is missing, or nullptr
    };
    const std::vector<Case> cases = {
        {"rotate", [](const std::string& e) { return std::make_shared<RotateAction>(e, 1, 1, false, Linear, true); }, "Transformation"},
        {"scale", [](const std::string& e) { return std::make_shared<ScaleAction>(e, 1, 1, false, Linear, true); }, "Transformation"},
        {"translate", [](const std::string& e) { return std::make_shared<TranslateAction>(e, 1, 1, 1, false, Linear, true); }, "Transformation"},
        {"curve", [](const std::string& e) {
             return std::make_shared<CurvePositionTweenAction>(e, std::vector<Vector3>{}, framework::CurveTangent::Flat, true);
         }, "Transformation"},
        {"opacity", [](const std::string& e) { return std::make_shared<ChangeOpacityAction>(e, 1, 1, false, false, Linear, false, true); }, nullptr},
        {"tint", [](const std::string& e) { return std::make_shared<FadeTintAction>(e, 1, 1, 1, 1, 1, Linear, true); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto missing = c.make("nobody");
        // The name is set by hand because the error must tell which action of a script failed.
        missing->SetName("step1");
        try {
            missing->Initialize(scene_);
            ADD_FAILURE() << "no error for a missing entity";
        } catch (const std::out_of_range& e) {
            {
                // An error has to name the entity, the action and its kind, which is what a writer
                // of scene documents needs to find the place.
                const std::string what = e.what();
                EXPECT_NE(what.find("'nobody'"), std::string::npos) << what;
                EXPECT_NE(what.find("'step1'"), std::string::npos) << what;
                EXPECT_NE(what.find(std::string(missing->KindName())), std::string::npos) << what;
            }
        }
        // Opacity and tint act on the entity itself and need no component, so this part is left
        // out for them.
        if (c.needs) {
            auto bare = c.make("bare");
            try {
                bare->Initialize(scene_);
                ADD_FAILURE() << "no error for a missing component";
            } catch (const std::out_of_range& e) {
                EXPECT_NE(std::string(e.what()).find(c.needs), std::string::npos) << e.what();
            }
        }
    }
    ChangeOpacityAction plain("plain", 1, 1, false, false, Linear, false, true);
    // Fading the opacity of an entity that is not drawn fails at activation. The tint action
    // accepts the same entity and simply finishes.
    EXPECT_THROW(plain.Initialize(scene_), iPelmar::Entities::TypeMismatchError);
}

TEST_F(TweenActionTest, EachRunTakesItsStartAtItsFirstUpdate) {
    TranslateAction move("hero", 100, 0, 1, false, Linear, true);
    FadeTintAction fade("hero", 0, 0, 0, 0, 1, Linear, true);
    Bind(move);
    Bind(fade);
    // One pair of actions serves both passes. If the start value of the first pass were kept, the
    // second would end at 50 and not at 75.
    for (float from : {0.0f, 50.0f}) {
        SCOPED_TRACE(from);
        move.Reset();
        fade.Reset();
        // Moved and tinted after the reset: the run starts from here.
        transformation_->SetPosition(Vector2(from, 0));
        hero_->SetTint(Color(200, 200, 200, 200));
        Step(move, 0.5);
        Step(fade, 0.5);
        // Halfway from 50 to 100 is 50 + 50 / 2 = 75. The tint goes from 200 towards 0 and stands
        // at 100.
        ExpectPosition({from + (100 - from) / 2, 0});
        ExpectTint({100, 100, 100, 100});
    }
}

TEST_F(TweenActionTest, ConstructorsGiveTheirWaitFlags) {
    // The default differs between the kinds: only the two that move the position hold up the
    // script by themselves. A document that sets no flag depends on these values.
    EXPECT_FALSE(ChangeOpacityAction().Wait());
    EXPECT_FALSE(FadeTintAction().Wait());
    EXPECT_FALSE(RotateAction().Wait());
    EXPECT_FALSE(ScaleAction().Wait());
    EXPECT_TRUE(TranslateAction().Wait());
    EXPECT_TRUE(CurvePositionTweenAction().Wait());
    // An explicit last argument overrules the default of the kind.
    EXPECT_TRUE(RotateAction("hero", 1, 1, false, Linear, true).Wait());
}

}  // namespace
