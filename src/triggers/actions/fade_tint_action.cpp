/*
 * Blends a drawable entity's tint towards a target colour over several updates. The first update
 * of a run records the starting tint, and later ones compute each colour from that start, the
 * target and the elapsed time. Reset clears the elapsed time, so the next run starts from whatever
 * tint the entity has then.
 */
#include "triggers/actions/fade_tint_action.h"

#include "framework/math_helper.h"
#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/actions/tween_step.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<FadeTintAction> registration("FadeTintAction");

// Drops the fraction: halfway from 0 to 255 is 127.5, which becomes 127.
int Channel(float v) { return framework::TruncateToInt(v); }
}  // namespace

FadeTintAction::FadeTintAction() : TriggerAction(false) {}

// The configured target is copied from target_, which works because target_ is declared first in
// the class and so is initialised first.
FadeTintAction::FadeTintAction(std::string entityName, int r, int g, int b, int a, float duration,
                               TweenEasing easing, bool wait)
    : TriggerAction(wait),
      entityName_(std::move(entityName)),
      target_(r, g, b, a),
      configuredTarget_(target_),
      duration_(duration),
      easing_(easing) {}

void FadeTintAction::Initialize(IScene& scene) {
    // The cast yields null for an entity that does not draw; Update takes that as nothing to do
    // and finishes.
    entity_ = std::dynamic_pointer_cast<Entities::DrawableEntity>(RequireEntity(scene, *this, entityName_));
}

void FadeTintAction::Reset() {
    TriggerAction::Reset();
    elapsed_ = 0;
    target_ = configuredTarget_;
}

bool FadeTintAction::Update(const framework::GameTime& gameTime) {
    if (!entity_) {
        SetFinished(true);
        return true;
    }
    // Zero elapsed time marks the start of a run. Blending from this fixed colour keeps the course
    // even; blending from the current tint would compound each step.
    if (elapsed_ == 0) start_ = entity_->Tint();
    const float duration = Tween::EffectiveDuration(duration_);
    // When the tint already matches, no time is counted and the action finishes in this update.
    if (entity_->Tint() != target_) {
        elapsed_ = Tween::Advance(elapsed_, duration, gameTime);
        framework::Color next;
        // A zero duration goes straight to the target, without interpolating over no time.
        if (duration == 0) {
            next = target_;
        } else if (easing_ == TweenEasing::Linear || easing_ == TweenEasing::SmoothStep) {
            auto ease = [&](std::uint8_t s, std::uint8_t e) {
                return Channel(Tween::Interpolate(easing_, s, e, elapsed_, duration));
            };
            // With Linear, red going from 200 to 100 over 2 seconds is 175 after 0.5 seconds.
            next = framework::Color(ease(start_.R, target_.R), ease(start_.G, target_.G), ease(start_.B, target_.B),
                                    Channel(Tween::Linear(start_.A, target_.A, elapsed_, duration)));
        } else {
            next = framework::Color::Transparent();
        }
        entity_->SetTint(next);
    }
    // The time test is an exact float comparison, so it depends on Tween::Advance ending on
    // precisely the duration.
    if (entity_->Tint() == target_ || elapsed_ == duration) SetFinished(true);
    return true;
}

void FadeTintAction::LoadSettings(pugi::xml_node element) {
    using A = FadeTintAction;
    // Each channel setting writes both colours; if only target_ were set, Reset would put the old
    // channel back.
    static const SettingTable<A> table{
        {"entityName", [](A& a, const std::string& t) { a.entityName_ = t; }},
        {"time", [](A& a, const std::string& t) { a.duration_ = Text::ParseFloat(t); }},
        {"interpolationFormula", [](A& a, const std::string& t) { a.easing_ = Tween::ParseEasing(t); }},
        {"waitForEnd", [](A& a, const std::string& t) { a.SetWait(Text::ParseBool(t)); }},
        {"r", [](A& a, const std::string& t) { a.target_.R = a.configuredTarget_.R = Text::ParseByte(t); }},
        {"g", [](A& a, const std::string& t) { a.target_.G = a.configuredTarget_.G = Text::ParseByte(t); }},
        {"b", [](A& a, const std::string& t) { a.target_.B = a.configuredTarget_.B = Text::ParseByte(t); }},
        {"a", [](A& a, const std::string& t) { a.target_.A = a.configuredTarget_.A = Text::ParseByte(t); }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
