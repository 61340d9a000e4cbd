/*
 * Ends an entity's sprite animation in one of two ways, chosen by a flag. Initialize binds the
 * animated sprite by entity name; Update makes a single call on it and finishes at once, without
 * following the animation.
 */
#include "triggers/actions/stop_sprite_animation_action.h"

#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<StopSpriteAnimationAction> registration("StopSpriteAnimationAction");
}

using Entities::Components::AnimSpriteComponent;

StopSpriteAnimationAction::StopSpriteAnimationAction() : TriggerAction(false) {}

StopSpriteAnimationAction::StopSpriteAnimationAction(std::string entityName, bool finishCurrentLoop)
    : TriggerAction(false), entityName_(std::move(entityName)), finishCurrentLoop_(finishCurrentLoop) {}

void StopSpriteAnimationAction::Initialize(IScene& scene) {
    component_ = RequireComponent<AnimSpriteComponent>(scene, *this, entityName_, AnimSpriteComponent::Key);
}

bool StopSpriteAnimationAction::Update(const framework::GameTime&) {
    if (component_) {
        // With the flag set only the looping is switched off, so the animation can still be
        // playing after this action has finished. Actions that need it to have ended cannot rely
        // on this one's completion.
        if (finishCurrentLoop_)
            component_->SetLooping(false);
        else
            component_->StopAtEnd();
    }
    // Finished even with no component bound.
    SetFinished(true);
    return true;
}

void StopSpriteAnimationAction::LoadSettings(pugi::xml_node element) {
    using A = StopSpriteAnimationAction;
    static const SettingTable<A> table{
        {"entityName", [](A& a, const std::string& t) { a.entityName_ = t; }},
        {"finishCurrentLoop", [](A& a, const std::string& t) { a.finishCurrentLoop_ = Text::ParseBool(t); }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
