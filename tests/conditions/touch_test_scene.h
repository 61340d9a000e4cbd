// A fake scene with one touchable entity, stepped frame by frame as the scene does it: the
// triggers' conditions are checked first and see what the entity update of the frame before
// left behind.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/interactive_component.h"
#include "components/transformation_component.h"
#include "entities/drawable_entity.h"
#include "framework/game_time.h"
#include "framework/touch_panel.h"
#include "support/fake_scene.h"
#include "triggers/trigger_condition.h"

namespace condition_testing {

using framework::TouchLocationState;

// One finger's state in a frame, or none.
struct Finger {
    TouchLocationState state;
    float x, y;
};
constexpr Finger Press(float x, float y) { return {TouchLocationState::Pressed, x, y}; }
constexpr Finger Move(float x, float y) { return {TouchLocationState::Moved, x, y}; }
constexpr Finger Lift(float x, float y) { return {TouchLocationState::Released, x, y}; }

class TouchScene : public ::testing::Test {
protected:
    // Frames last 1/8 s, exact in binary.
    static constexpr double FrameSeconds = 0.125;

    // "hero": a drawable entity at (100, 100), 200 x 200, touchable.
    void SetUp() override {
        hero_ = std::make_shared<iPelmar::Entities::DrawableEntity>("hero", 1, 1);
        transformation_ = std::make_shared<iPelmar::Entities::Components::TransformationComponent>(
            framework::Vector2(100, 100));
        transformation_->SetWidth(200);
        transformation_->SetHeight(200);
        hero_->AddComponent(transformation_);
        hero_->AddComponent(std::make_shared<iPelmar::Entities::Components::InteractiveComponent>());
    }

    void Start(iPelmar::Triggers::TriggerCondition& condition) {
        scene_.AddEntity(hero_);
        scene_.InitializeEntities();
        condition.Initialize(scene_);
    }

    // Checks the condition, then runs the frame's entity update with the finger (if any).
    bool Step(iPelmar::Triggers::TriggerCondition& condition, std::optional<Finger> finger) {
        const framework::GameTime time(framework::TimeSpan::FromSeconds(FrameSeconds * frame_),
                                       framework::TimeSpan::FromSeconds(FrameSeconds));
        const bool result = condition.Check(time);
        std::vector<framework::TouchLocation> touches;
        if (finger) {
            if (finger->state == TouchLocationState::Pressed) ++touchId_;
            touches.emplace_back(touchId_, finger->state, framework::Vector2(finger->x, finger->y));
        }
        scene_.SetTouchClaimed(false);
        scene_.SetPressClaimed(false);
        scene_.SetDragClaimed(false);
        scene_.SetTouches(framework::TouchCollection(std::move(touches)));
        scene_.UpdateEntities(time);
        scene_.EndFrame();
        ++frame_;
        return result;
    }

    // The results of the checks before each frame and one after the last.
    std::vector<bool> Run(iPelmar::Triggers::TriggerCondition& condition, const std::vector<std::optional<Finger>>& frames) {
        std::vector<bool> results;
        for (const auto& finger : frames) results.push_back(Step(condition, finger));
        results.push_back(Step(condition, std::nullopt));
        return results;
    }

    iPelmar::Testing::FakeScene scene_;
    std::shared_ptr<iPelmar::Entities::DrawableEntity> hero_;
    std::shared_ptr<iPelmar::Entities::Components::TransformationComponent> transformation_;
    int frame_ = 0;
    int touchId_ = 0;
};

}  // namespace condition_testing
