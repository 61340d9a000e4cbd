// Stops an entity's animation: at once on its last frame, or at the end of the current loop.
#pragma once
#include <memory>
#include <string>

#include "components/anim_sprite_component.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class StopSpriteAnimationAction : public TriggerAction {
public:
    StopSpriteAnimationAction();
    StopSpriteAnimationAction(std::string entityName, bool finishCurrentLoop);

    std::string_view KindName() const override { return "StopSpriteAnimationAction"; }
    // The entity's animated sprite; a missing entity or component is an error.
    void Initialize(IScene& scene) override;
    // finishCurrentLoop: only looping is cleared; otherwise the animation jumps to its end.
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& EntityName() const { return entityName_; }
    bool FinishCurrentLoop() const { return finishCurrentLoop_; }

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string entityName_;
    bool finishCurrentLoop_ = false;
    std::shared_ptr<Entities::Components::AnimSpriteComponent> component_;
};

}  // namespace iPelmar::Triggers::Actions
