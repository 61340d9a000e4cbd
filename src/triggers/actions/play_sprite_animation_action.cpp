/*
 * Starts an animation on an entity's AnimSpriteComponent and then polls that component for its
 * end. Initialize binds the component, and without one Update finishes at once. started_ makes
 * sure Play is called once per run, while the end is read from the component's own clock, so the
 * action keeps no time itself. Reset opens the next run.
 */
#include "triggers/actions/play_sprite_animation_action.h"

#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/actions/picture_settings.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<PlaySpriteAnimationAction> registration("PlaySpriteAnimationAction");
}

using Entities::Components::AnimSpriteComponent;

PlaySpriteAnimationAction::PlaySpriteAnimationAction() : TriggerAction(false) {}

PlaySpriteAnimationAction::PlaySpriteAnimationAction(std::string entityName, std::string animationName, int interval,
                                                     bool loop, bool resize, Entities::FlipMode flip,
                                                     AnimationPlayKind direction, bool wait)
    : TriggerAction(wait),
      entityName_(std::move(entityName)),
      animationName_(std::move(animationName)),
      interval_(interval),
      loop_(loop),
      resize_(resize),
      flip_(flip),
      direction_(direction) {}

// Leaves out the direction and passes Forward to the full constructor.
PlaySpriteAnimationAction::PlaySpriteAnimationAction(std::string entityName, std::string animationName, int interval,
                                                     bool loop, bool resize, Entities::FlipMode flip, bool wait)
    : PlaySpriteAnimationAction(std::move(entityName), std::move(animationName), interval, loop, resize, flip,
                                AnimationPlayKind::Forward, wait) {}

void PlaySpriteAnimationAction::Initialize(IScene& scene) {
    component_ = RequireComponent<AnimSpriteComponent>(scene, *this, entityName_, AnimSpriteComponent::Key);
}

void PlaySpriteAnimationAction::Reset() {
    TriggerAction::Reset();
    // The component stays bound, so the action can run again without another Initialize. The
    // animation itself is not stopped here.
    started_ = false;
}

bool PlaySpriteAnimationAction::Update(const framework::GameTime&) {
    if (!component_) {
        SetFinished(true);
        return true;
    }
    if (!started_) {
        // Play takes the direction before the flip mode, the reverse of this class's constructor.
        component_->Play(animationName_, interval_, loop_, resize_, direction_, flip_);
        started_ = true;
    }
    // Tested in the same update that called Play, so an action without Wait finishes right there.
    // With Wait, a looping animation holds the action open for as long as the component reports
    // Looping, however far Elapsed has run.
    if (!Wait() || (component_->Elapsed() >= component_->Duration() && !component_->Looping())) SetFinished(true);
    return true;
}

void PlaySpriteAnimationAction::LoadSettings(pugi::xml_node element) {
    using A = PlaySpriteAnimationAction;
    // Built at the first load and shared by later ones; the lambdas capture nothing and get the
    // action as an argument.
    static const SettingTable<A> table{
        {"entityName", [](A& a, const std::string& t) { a.entityName_ = t; }},
        {"animationName", [](A& a, const std::string& t) { a.animationName_ = t; }},
        {"interval", [](A& a, const std::string& t) { a.interval_ = Text::ParseInt(t); }},
        {"isLoop", [](A& a, const std::string& t) { a.loop_ = Text::ParseBool(t); }},
        {"resizeEntity", [](A& a, const std::string& t) { a.resize_ = Text::ParseBool(t); }},
        {"flipMode", [](A& a, const std::string& t) { a.flip_ = ParseFlipMode(t); }},
        {"direction", [](A& a, const std::string& t) { a.direction_ = ParsePlayKind(t); }},
        {"waitForEnd", [](A& a, const std::string& t) { a.SetWait(Text::ParseBool(t)); }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
