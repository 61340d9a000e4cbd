/*
 * Moves an entity from where it stands to a point, or by an offset, over a given time. Each Update
 * advances elapsed_, interpolates X and Y separately and writes the position. An elapsed_ of 0
 * marks a run that has not begun, and start and target are fixed then. configuredTarget_ keeps the
 * value as set, while target_ is the point resolved for the run; copies and saved settings use the
 * former.
 */
#include "triggers/actions/translate_action.h"

#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/actions/tween_step.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<TranslateAction> registration("TranslateAction");
}

TranslateAction::TranslateAction() : TriggerAction(true) {}

TranslateAction::TranslateAction(std::string entityName, float x, float y, float duration, bool relative,
                                 TweenEasing easing, bool wait)
    : TriggerAction(wait),
      entityName_(std::move(entityName)),
      target_(x, y),
      configuredTarget_(x, y),
      duration_(duration),
      relative_(relative),
      easing_(easing) {}

void TranslateAction::Initialize(IScene& scene) {
    transformation_ = Binding::RequireTransformation(scene, *this, entityName_);
}

void TranslateAction::Reset() {
    TriggerAction::Reset();
    elapsed_ = 0;
    // Drops the point resolved by the last run. start_ needs no reset, as Update captures it again
    // while elapsed_ is 0; a relative move of 5 run twice from 10 thus ends at 15, then 20.
    target_ = configuredTarget_;
}

bool TranslateAction::Update(const framework::GameTime& gameTime) {
    if (!transformation_) {
        SetFinished(true);
        return true;
    }
    const float duration = Tween::EffectiveDuration(duration_);
    if (elapsed_ == 0) {
        start_ = transformation_->Position();
        // From the configured offset, so a frame of no time does not add it twice.
        target_ = relative_ ? configuredTarget_ + start_ : configuredTarget_;
    }
    // Example: start X 10, relative offset 5, linear, duration 2 and a first frame of 0.5 s give
    // target 15, elapsed 0.5 and X 11.25.
    elapsed_ = Tween::Advance(elapsed_, duration, gameTime);
    framework::Vector2 v = target_;
    // A duration of 0 would divide by zero in the fraction, so the target is set directly and the
    // run ends in this update.
    if (duration != 0) {
        v = framework::Vector2(Tween::Interpolate(easing_, start_.X, target_.X, elapsed_, duration),
                               Tween::Interpolate(easing_, start_.Y, target_.Y, elapsed_, duration));
    }
    transformation_->SetPosition(v);
    // The exact comparison with the duration works because Advance caps elapsed_ at that very
    // value. Reaching the target counts as well, so a linear move to the present position ends on
    // its first update.
    if (v == target_ || elapsed_ == duration) SetFinished(true);
    return true;
}

pugi::xml_node TranslateAction::ToXml(pugi::xml_node parent) const {
    pugi::xml_node e = TriggerAction::ToXml(parent);
    e.append_child("entityName").text() = entityName_.c_str();
    e.append_child("time").text() = Text::FormatFloat(duration_).c_str();
    e.append_child("interpolationFormula").text() = Text::FormatInt(static_cast<int>(easing_)).c_str();
    e.append_child("waitForEnd").text() = Wait() ? "True" : "False";
    // Written from the configured value, so saving in mid-run does not turn an offset into an
    // absolute point.
    e.append_child("newPosition").text() =
        (Text::FormatFloat(configuredTarget_.X) + " " + Text::FormatFloat(configuredTarget_.Y)).c_str();
    e.append_child("relativeTranslation").text() = relative_ ? "True" : "False";
    return e;
}

std::shared_ptr<IXmlStorable> TranslateAction::Clone() const {
    // The copy has no transformation bound and starts at elapsed 0; it needs its own Initialize.
    return std::make_shared<TranslateAction>(entityName_, configuredTarget_.X, configuredTarget_.Y, duration_,
                                             relative_, easing_, Wait());
}

void TranslateAction::LoadSettings(pugi::xml_node element) {
    using A = TranslateAction;
    static const SettingTable<A> table{
        {"entityName", [](A& a, const std::string& t) { a.entityName_ = t; }},
        {"time", [](A& a, const std::string& t) { a.duration_ = Text::ParseFloat(t); }},
        {"interpolationFormula", [](A& a, const std::string& t) { a.easing_ = Tween::ParseEasing(t); }},
        {"waitForEnd", [](A& a, const std::string& t) { a.SetWait(Text::ParseBool(t)); }},
        {"newPosition", [](A& a, const std::string& t) { a.target_ = a.configuredTarget_ = Settings::FloatPair(t); }},
        {"relativeTranslation", [](A& a, const std::string& t) { a.relative_ = Text::ParseBool(t); }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
