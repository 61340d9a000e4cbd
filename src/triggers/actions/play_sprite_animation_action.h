// Starts a named animation of an entity's animated sprite; with Wait it lasts until the
// animation, no longer looping, has reached its end.
#pragma once
#include <memory>
#include <string>

#include "components/anim_sprite_component.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class PlaySpriteAnimationAction : public TriggerAction {
public:
    using AnimationPlayKind = Entities::Components::AnimationPlayKind;

    PlaySpriteAnimationAction();
    PlaySpriteAnimationAction(std::string entityName, std::string animationName, int interval, bool loop, bool resize,
                              Entities::FlipMode flip, AnimationPlayKind direction, bool wait);
    PlaySpriteAnimationAction(std::string entityName, std::string animationName, int interval, bool loop, bool resize,
                              Entities::FlipMode flip, bool wait);

    std::string_view KindName() const override { return "PlaySpriteAnimationAction"; }
    // The entity's animated sprite; a missing entity or component is an error.
    void Initialize(IScene& scene) override;
    void Reset() override;
    // Starts the animation in the first update after a reset (the component's errors for an
    // unknown or empty name pass through).
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& EntityName() const { return entityName_; }
    const std::string& AnimationName() const { return animationName_; }
    int Interval() const { return interval_; }
    bool Loop() const { return loop_; }
    bool Resize() const { return resize_; }
    Entities::FlipMode Flip() const { return flip_; }
    AnimationPlayKind Direction() const { return direction_; }

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string entityName_;
    std::string animationName_;
    int interval_ = 0;
    bool loop_ = false;
    bool resize_ = false;
    Entities::FlipMode flip_ = Entities::FlipMode::None;
    AnimationPlayKind direction_ = AnimationPlayKind::Forward;
    bool started_ = false;
    std::shared_ptr<Entities::Components::AnimSpriteComponent> component_;
};

}  // namespace iPelmar::Triggers::Actions
