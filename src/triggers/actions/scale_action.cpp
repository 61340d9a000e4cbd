/*
 * Drives an entity's scale from its current value to a target over a duration, using a chosen
 * easing. Initialize must bind the transformation before Update can move anything. Each Update
 * then advances elapsed_, sets the interpolated scale and marks the action finished at the target
 * or at the end of the time. Reset clears elapsed_, which makes the next Update take a new
 * starting scale.
 */
#include "triggers/actions/scale_action.h"

#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/actions/tween_step.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<ScaleAction> registration("ScaleAction");
}

ScaleAction::ScaleAction() : TriggerAction(false) {}

ScaleAction::ScaleAction(std::string entityName, float scale, float duration, bool relative, TweenEasing easing,
                         bool wait)
    : TriggerAction(wait),
      entityName_(std::move(entityName)),
      target_(scale),
      configuredTarget_(scale),
      duration_(duration),
      relative_(relative),
      easing_(easing) {}

void ScaleAction::Initialize(IScene& scene) {
    transformation_ = Binding::RequireTransformation(scene, *this, entityName_);
}

void ScaleAction::Reset() {
    TriggerAction::Reset();
    elapsed_ = 0;
    // A relative run overwrites target_ with a computed scale, so the configured value has to be
    // put back here.
    target_ = configuredTarget_;
}

bool ScaleAction::Update(const framework::GameTime& gameTime) {
    if (!transformation_) {
        SetFinished(true);
        return true;
    }
    const float duration = Tween::EffectiveDuration(duration_);
    // Zero elapsed time marks the first frame of a run. The relative target is built from
    // configuredTarget_, not from target_, so repeating this branch cannot compound the factor:
    // start 2 with factor 1.5 gives 3 each time.
    if (elapsed_ == 0) {
        start_ = transformation_->Scale();
        if (relative_) target_ = start_ * configuredTarget_;
    }
    if (transformation_->Scale() != target_) {
        float v = target_;
        // A zero duration skips the interpolation and jumps to the target in one update.
        if (duration != 0) {
            elapsed_ = Tween::Advance(elapsed_, duration, gameTime);
            v = Tween::Interpolate(easing_, start_, target_, elapsed_, duration);
        }
        transformation_->SetScale(v);
    }
    // The time also ends it: a disabled transformation or an unknown easing never reaches the
    // target, and a waiting trigger would be stuck for good.
    if (transformation_->Scale() == target_ || elapsed_ == duration) SetFinished(true);
    return true;
}

void ScaleAction::LoadSettings(pugi::xml_node element) {
    using A = ScaleAction;
    static const SettingTable<A> table{
        {"entityName", [](A& a, const std::string& t) { a.entityName_ = t; }},
        {"time", [](A& a, const std::string& t) { a.duration_ = Text::ParseFloat(t); }},
        {"interpolationFormula", [](A& a, const std::string& t) { a.easing_ = Tween::ParseEasing(t); }},
        {"waitForEnd", [](A& a, const std::string& t) { a.SetWait(Text::ParseBool(t)); }},
        {"scale", [](A& a, const std::string& t) { a.target_ = a.configuredTarget_ = Text::ParseFloat(t); }},
        {"relativeScale", [](A& a, const std::string& t) { a.relative_ = Text::ParseBool(t); }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
