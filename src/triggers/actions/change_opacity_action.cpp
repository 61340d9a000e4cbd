/*
 * Moves a drawable entity's opacity to a target over time, or at once when the duration is zero.
 * The first update of a run fixes the start and end values; each update then advances the clock,
 * interpolates, and writes the resulting tint to the entity and, if asked, its children. Reset
 * rewinds the clock, which makes the next update read the start value afresh.
 */
#include "triggers/actions/change_opacity_action.h"

#include <algorithm>

#include "framework/math_helper.h"
#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/actions/tween_step.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<ChangeOpacityAction> registration("ChangeOpacityAction");
}

ChangeOpacityAction::ChangeOpacityAction() : TriggerAction(false) {}

ChangeOpacityAction::ChangeOpacityAction(std::string entityName, float opacity, float duration, bool relative,
                                         bool premultiply, TweenEasing easing, bool affectChildren, bool wait)
    : TriggerAction(wait),
      entityName_(std::move(entityName)),
      opacity_(opacity),
      duration_(duration),
      relative_(relative),
      premultiply_(premultiply),
      easing_(easing),
      affectChildren_(affectChildren) {}

void ChangeOpacityAction::Initialize(IScene& scene) {
    entity_ = Binding::RequireDrawableEntity(scene, *this, entityName_);
}

void ChangeOpacityAction::Reset() {
    TriggerAction::Reset();
    // Zero is also the mark Update uses to recognise the start of a run; without this a repeated
    // run would keep the old start and end values.
    elapsed_ = 0;
}

bool ChangeOpacityAction::Update(const framework::GameTime& gameTime) {
    if (!entity_) {
        SetFinished(true);
        return true;
    }
    // The start is read here and not at binding, so tint changes made before the run count. A tint
    // alpha of 51 gives a start of 0.2; with a relative opacity of 0.5 the end is 0.7, otherwise
    // it is 0.5.
    if (elapsed_ == 0) {
        start_ = static_cast<float>(entity_->Tint().A) / 255.0f;
        end_ = relative_ ? start_ + opacity_ : opacity_;
    }
    const float duration = Tween::EffectiveDuration(duration_);
    elapsed_ = Tween::Advance(elapsed_, duration, gameTime);
    // A zero duration takes the end value directly, without dividing the elapsed time by it.
    const float v = duration == 0 ? end_ : Tween::Interpolate(easing_, start_, end_, elapsed_, duration);

    framework::Color colour;
    if (premultiply_) {
        // All four channels get the opacity, so the entity's previous red, green and blue are
        // lost.
        colour = framework::Color(v, v, v, v);
    } else {
        // Clamped, not wrapped: an opacity past 1 stays opaque.
        const float clamped = v >= 0 ? std::min(v, 1.0f) : 0.0f;
        colour = entity_->Tint();
        // Only alpha changes. 0.7 becomes 178 (178.5 truncated), 1.2 becomes 255, and a negative
        // value or NaN becomes 0, since NaN fails the comparison above.
        colour.A = static_cast<std::uint8_t>(framework::TruncateToInt(clamped * 255.0f));
    }
    entity_->SetTint(colour);
    // Only direct children are reached, and each drawable one takes the whole colour, not just the
    // alpha, so its own tint is overwritten.
    if (affectChildren_) {
        for (const auto& child : entity_->GetChildren())
            if (auto drawable = std::dynamic_pointer_cast<Entities::DrawableEntity>(child)) drawable->SetTint(colour);
    }
    // The exact comparison needs Advance to return the duration itself at the end; a value merely
    // close to it would not finish the action.
    if (elapsed_ == duration) SetFinished(true);
    return true;
}

void ChangeOpacityAction::LoadSettings(pugi::xml_node element) {
    using A = ChangeOpacityAction;
    static const SettingTable<A> table{
        {"entityName", [](A& a, const std::string& t) { a.entityName_ = t; }},
        {"time", [](A& a, const std::string& t) { a.duration_ = Text::ParseFloat(t); }},
        {"interpolationFormula", [](A& a, const std::string& t) { a.easing_ = Tween::ParseEasing(t); }},
        {"waitForEnd", [](A& a, const std::string& t) { a.SetWait(Text::ParseBool(t)); }},
        {"opacityValue", [](A& a, const std::string& t) { a.opacity_ = Text::ParseFloat(t); }},
        {"relativeAlpha", [](A& a, const std::string& t) { a.relative_ = Text::ParseBool(t); }},
        {"premultiplyRgb", [](A& a, const std::string& t) { a.premultiply_ = Text::ParseBool(t); }},
        {"affectChildren", [](A& a, const std::string& t) { a.affectChildren_ = Text::ParseBool(t); }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
