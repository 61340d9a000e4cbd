// A fake scene driven frame by frame with scripted touches, and entities with a placed
// transformation and an interactive component, for the touch, drag and highlight tests.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/interactive_component.h"
#include "components/transformation_component.h"
#include "entities/drawable_entity.h"
#include "framework/game_time.h"
#include "framework/touch_panel.h"
#include "support/fake_scene.h"

namespace touch_testing {

using framework::TouchLocation;
using framework::TouchLocationState;
using framework::Vector2;

inline TouchLocation Pressed(int id, float x, float y) { return {id, TouchLocationState::Pressed, {x, y}}; }
inline TouchLocation Moved(int id, float x, float y) { return {id, TouchLocationState::Moved, {x, y}}; }
inline TouchLocation Released(int id, float x, float y) { return {id, TouchLocationState::Released, {x, y}}; }

struct Placed {
    std::shared_ptr<iPelmar::Entities::DrawableEntity> Entity;
    std::shared_ptr<iPelmar::Entities::Components::TransformationComponent> Transformation;
    std::shared_ptr<iPelmar::Entities::Components::InteractiveComponent> Interactive;
};

class TouchFixture : public ::testing::Test {
protected:
    // A drawable entity with a transformation of that rectangle and, unless told otherwise,
    // an interactive component; not yet in the scene.
    Placed Make(const std::string& name, int updateOrder, float x, float y, int w, int h, bool interactive = true) {
        Placed p;
        p.Entity = std::make_shared<iPelmar::Entities::DrawableEntity>(name, 0, updateOrder);
        p.Transformation = std::make_shared<iPelmar::Entities::Components::TransformationComponent>(Vector2(x, y));
        p.Transformation->SetWidth(w);
        p.Transformation->SetHeight(h);
        p.Entity->AddComponent(p.Transformation);
        if (interactive) {
            p.Interactive = std::make_shared<iPelmar::Entities::Components::InteractiveComponent>();
            p.Entity->AddComponent(p.Interactive);
        }
        return p;
    }

    // Adds the entities to the scene and initialises every entity there.
    void Start(const std::vector<Placed>& entities) {
        for (const auto& p : entities) scene_.AddEntity(p.Entity);
        scene_.InitializeEntities();
    }

    // One frame as the screen manager runs it: the claim flags cleared, the frame's touches
    // set, the entities updated, this frame's touches kept as the previous ones.
    void Frame(std::vector<TouchLocation> touches, double seconds = 1.0 / 60) {
        scene_.SetPressClaimed(false);
        scene_.SetTouchClaimed(false);
        scene_.SetDragClaimed(false);
        scene_.SetTouches(framework::TouchCollection(std::move(touches)));
        scene_.UpdateEntities(framework::GameTime(framework::TimeSpan::Zero(), framework::TimeSpan::FromSeconds(seconds)));
        scene_.EndFrame();
    }

    iPelmar::Testing::FakeScene scene_;
};

}  // namespace touch_testing
