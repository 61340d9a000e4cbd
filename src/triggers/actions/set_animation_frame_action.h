// Stops an entity's animation and shows one frame of a named animation.
#pragma once
#include <memory>
#include <string>

#include "components/anim_sprite_component.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class SetAnimationFrameAction : public TriggerAction {
public:
    SetAnimationFrameAction();
    // frame counts from the animation's first frame.
    SetAnimationFrameAction(std::string entityName, std::string animationName, int frame, bool resize);

    std::string_view KindName() const override { return "SetAnimationFrameAction"; }
    // The entity's animated sprite; a missing entity or component is an error.
    void Initialize(IScene& scene) override;
    // An unknown animation or a frame outside it is the component's error, naming both.
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& EntityName() const { return entityName_; }
    const std::string& AnimationName() const { return animationName_; }
    int Frame() const { return frame_; }
    bool Resize() const { return resize_; }

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string entityName_;
    std::string animationName_;
    int frame_ = 0;
    bool resize_ = false;
    std::shared_ptr<Entities::Components::AnimSpriteComponent> component_;
};

}  // namespace iPelmar::Triggers::Actions
