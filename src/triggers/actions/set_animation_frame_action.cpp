/*
 * Replaces an entity's running animation with one fixed frame, in a single update. LoadSettings or
 * the constructor supplies the names and the frame, Initialize resolves the sprite component, and
 * Update acts on it through the kept pointer.
 */
#include "triggers/actions/set_animation_frame_action.h"

#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<SetAnimationFrameAction> registration("SetAnimationFrameAction");
}

using Entities::Components::AnimSpriteComponent;

SetAnimationFrameAction::SetAnimationFrameAction() : TriggerAction(false) {}

SetAnimationFrameAction::SetAnimationFrameAction(std::string entityName, std::string animationName, int frame,
                                                 bool resize)
    : TriggerAction(false),
      entityName_(std::move(entityName)),
      animationName_(std::move(animationName)),
      frame_(frame),
      resize_(resize) {}

void SetAnimationFrameAction::Initialize(IScene& scene) {
    component_ = RequireComponent<AnimSpriteComponent>(scene, *this, entityName_, AnimSpriteComponent::Key);
}

bool SetAnimationFrameAction::Update(const framework::GameTime&) {
    // Without a prior Initialize the pointer is null, and the action finishes with no effect.
    if (component_) {
        // Clearing comes before showing, so that the chosen frame is the last thing applied to the
        // component. If ShowFrame throws, the animation has already been cleared and the action is
        // not marked finished.
        component_->ClearAnimation();
        component_->ShowFrame(animationName_, frame_, resize_);
    }
    SetFinished(true);
    return true;
}

void SetAnimationFrameAction::LoadSettings(pugi::xml_node element) {
    using A = SetAnimationFrameAction;
    static const SettingTable<A> table{
        {"entityName", [](A& a, const std::string& t) { a.entityName_ = t; }},
        {"animationName", [](A& a, const std::string& t) { a.animationName_ = t; }},
        {"frame", [](A& a, const std::string& t) { a.frame_ = Text::ParseInt(t); }},
        {"resizeEntity", [](A& a, const std::string& t) { a.resize_ = Text::ParseBool(t); }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
