// A fake scene with a drawable entity "hero" (transformation), a drawable child "kid", a plain
// child "plain" and a plain top-level entity "bare", and helpers that run an action frame by
// frame.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "components/transformation_component.h"
#include "entities/drawable_entity.h"
#include "framework/game_time.h"
#include "support/fake_scene.h"
#include "triggers/trigger_action.h"

namespace media_actions {

inline framework::GameTime Seconds(double s) {
    return framework::GameTime(framework::TimeSpan::Zero(), framework::TimeSpan::FromSeconds(s));
}

class MediaActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        hero_ = std::make_shared<iPelmar::Entities::DrawableEntity>("hero", 1, 1);
        transformation_ = std::make_shared<iPelmar::Entities::Components::TransformationComponent>();
        hero_->AddComponent(transformation_);
        kid_ = std::make_shared<iPelmar::Entities::DrawableEntity>("kid", 1, 2);
        plain_ = std::make_shared<iPelmar::Entities::Entity>("plain", 3);
        bare_ = std::make_shared<iPelmar::Entities::Entity>("bare", 4);
        hero_->AddChild(kid_);
        hero_->AddChild(plain_);
        for (const auto& e : {std::static_pointer_cast<iPelmar::Entities::Entity>(hero_),
                              std::static_pointer_cast<iPelmar::Entities::Entity>(kid_), plain_, bare_})
            scene_.AddEntity(e);
    }

    // Initialize and Reset, as activation and a trigger start do.
    void Bind(iPelmar::Triggers::TriggerAction& action) {
        action.Initialize(scene_);
        action.Reset();
    }
    // One update of dt seconds; returns Finished afterwards.
    static bool Step(iPelmar::Triggers::TriggerAction& action, double dt) {
        action.Update(Seconds(dt));
        return action.Finished();
    }

    iPelmar::Testing::FakeScene scene_;
    std::shared_ptr<iPelmar::Entities::DrawableEntity> hero_;
    std::shared_ptr<iPelmar::Entities::Components::TransformationComponent> transformation_;
    std::shared_ptr<iPelmar::Entities::DrawableEntity> kid_;
    std::shared_ptr<iPelmar::Entities::Entity> plain_;
    std::shared_ptr<iPelmar::Entities::Entity> bare_;
};

}  // namespace media_actions
