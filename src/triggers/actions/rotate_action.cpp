/*
 * Turns an entity's transformation towards a target angle over a number of updates, in radians
 * throughout. The configured angle is kept apart from the working target, since a relative turn
 * works out a new target from the rotation found at the start. elapsed_ doubles as the start
 * marker: while it is zero, Update takes the start rotation again. Reset puts it back to zero,
 * which is what lets the action run again.
 */
#include "triggers/actions/rotate_action.h"

#include "framework/math_helper.h"
#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/actions/tween_step.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<RotateAction> registration("RotateAction");
}

RotateAction::RotateAction() : TriggerAction(false) {}

// configuredTarget_ is copied from target_, which relies on target_ being declared first in the
// class; members are initialized in declaration order.
RotateAction::RotateAction(std::string entityName, float degrees, float duration, bool relative, TweenEasing easing,
                           bool wait)
    : TriggerAction(wait),
      entityName_(std::move(entityName)),
      target_(framework::MathHelper::ToRadians(degrees)),
      configuredTarget_(target_),
      duration_(duration),
      relative_(relative),
      easing_(easing) {}

void RotateAction::Initialize(IScene& scene) {
    transformation_ = Binding::RequireTransformation(scene, *this, entityName_);
}

void RotateAction::Reset() {
    TriggerAction::Reset();
    elapsed_ = 0;
    target_ = configuredTarget_;
}

bool RotateAction::Update(const framework::GameTime& gameTime) {
    if (!transformation_) {
        SetFinished(true);
        return true;
    }
    const float duration = Tween::EffectiveDuration(duration_);
    if (elapsed_ == 0) {
        // For example, a relative turn of 0.5 from a rotation of 1.0 gives the target 1.5.
        start_ = transformation_->Rotation();
        // From the configured offset, so a frame of no time does not add it twice.
        target_ = relative_ ? start_ + configuredTarget_ : configuredTarget_;
    }
    if (transformation_->Rotation() != target_) {
        elapsed_ = Tween::Advance(elapsed_, duration, gameTime);
        // A zero duration jumps straight to the target, so Interpolate is not asked to divide time
        // by zero.
        const float v = duration == 0 ? target_ : Tween::Interpolate(easing_, start_, target_, elapsed_, duration);
        transformation_->SetRotation(v);
    }
    // Both comparisons are exact: the target counts as reached only at the very same float value,
    // and the time only when elapsed_ equals duration.
    if (transformation_->Rotation() == target_ || elapsed_ == duration) SetFinished(true);
    return true;
}

void RotateAction::LoadSettings(pugi::xml_node element) {
    using A = RotateAction;
    static const SettingTable<A> table{
        {"entityName", [](A& a, const std::string& t) { a.entityName_ = t; }},
        {"time", [](A& a, const std::string& t) { a.duration_ = Text::ParseFloat(t); }},
        {"interpolationFormula", [](A& a, const std::string& t) { a.easing_ = Tween::ParseEasing(t); }},
        {"waitForEnd", [](A& a, const std::string& t) { a.SetWait(Text::ParseBool(t)); }},
        {"angle",
         [](A& a, const std::string& t) { a.target_ = a.configuredTarget_ = framework::MathHelper::ToRadians(Text::ParseFloat(t)); }},
        {"relativeAngle", [](A& a, const std::string& t) { a.relative_ = Text::ParseBool(t); }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
