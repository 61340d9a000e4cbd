/*
 * Moves an entity along a timed path by evaluating one curve for x and one for y at the same
 * elapsed time. Points come from the constructor or from text through ParsePoints; Initialize
 * turns them into curve keys, and each Update advances the clock and writes the position. ToXml
 * and Clone carry the settings only, not the progress or the curves.
 */
#include "triggers/actions/curve_position_tween_action.h"

#include <cmath>
#include <stdexcept>

#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/actions/tween_step.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<CurvePositionTweenAction> registration("CurvePositionTweenAction");
}

CurvePositionTweenAction::CurvePositionTweenAction() : TriggerAction(true) {}

CurvePositionTweenAction::CurvePositionTweenAction(std::string entityName, std::vector<framework::Vector3> points,
                                                   framework::CurveTangent tangent, bool wait)
    : TriggerAction(wait), entityName_(std::move(entityName)), points_(std::move(points)), tangent_(tangent) {}

void CurvePositionTweenAction::Initialize(IScene& scene) {
    transformation_ = Binding::RequireTransformation(scene, *this, entityName_);
    // Built afresh, so a second activation does not add the keys twice.
    x_ = framework::Curve();
    y_ = framework::Curve();
    duration_ = 0;
    for (const framework::Vector3& point : points_) {
        // Steps are relative to the previous point while keys need absolute times, so the sum is
        // taken before the keys are added. Steps 0.5, 1 and 2 give keys at 0.5, 1.5 and 3.5, and a
        // duration of 3.5.
        duration_ += point.X;
        x_.Keys().Add(framework::CurveKey(duration_, point.Y));
        y_.Keys().Add(framework::CurveKey(duration_, point.Z));
    }
}

void CurvePositionTweenAction::Reset() {
    TriggerAction::Reset();
    // Initialize leaves the elapsed time alone, so a replay starts from the beginning of the path
    // only after this.
    elapsed_ = 0;
}

bool CurvePositionTweenAction::Update(const framework::GameTime& gameTime) {
    if (!transformation_ || points_.empty()) {
        SetFinished(true);
        return true;
    }
    const float duration = Tween::EffectiveDuration(duration_);
    elapsed_ = Tween::Advance(elapsed_, duration, gameTime);
    lastPosition_ = framework::Vector2(x_.Evaluate(elapsed_), y_.Evaluate(elapsed_));
    transformation_->SetPosition(lastPosition_);
    // The exact comparison relies on Advance returning duration itself at the end; a value past it
    // would not match.
    if (elapsed_ == duration) SetFinished(true);
    return true;
}

std::vector<framework::Vector3> CurvePositionTweenAction::ParsePoints(const std::string& text) {
    std::vector<framework::Vector3> points;
    for (const std::string& point : Text::SplitDropEmpty(text, ";")) {
        const std::vector<std::string> parts = Text::SplitDropEmpty(point, ",");
        // Empty parts are already gone, so "1,,2" counts as two and throws. Parts after the third
        // are ignored.
        if (parts.size() < 3)
            throw std::out_of_range("point '" + point + "' does not hold a time step, x and y separated by ','");
        const float step = Text::ParseFloat(parts[0]);
        // A NaN or infinite step would put keys where no time reaches or orders them.
        if (!std::isfinite(step))
            throw std::invalid_argument("point '" + point + "' has a time step that is not a finite number");
        points.emplace_back(step, static_cast<float>(Text::ParseInt(parts[1])),
                            static_cast<float>(Text::ParseInt(parts[2])));
    }
    return points;
}

pugi::xml_node CurvePositionTweenAction::ToXml(pugi::xml_node parent) const {
    pugi::xml_node e = TriggerAction::ToXml(parent);
    e.append_child("entityName").text() = entityName_.c_str();
    std::string points;
    for (const framework::Vector3& p : points_) {
        if (!points.empty()) points += ';';
        // x and y are written as whole numbers because ParsePoints reads them back with ParseInt;
        // the step keeps its fraction.
        points += Text::FormatFloat(p.X) + "," + Text::FormatInt(static_cast<std::int64_t>(p.Y)) + "," +
                  Text::FormatInt(static_cast<std::int64_t>(p.Z));
    }
    e.append_child("points").text() = points.c_str();
    e.append_child("curveTangent").text() = Text::FormatInt(static_cast<int>(tangent_)).c_str();
    e.append_child("waitForEnd").text() = Wait() ? "True" : "False";
    return e;
}

std::shared_ptr<IXmlStorable> CurvePositionTweenAction::Clone() const {
    // The copy has no bound transformation, so its Update would finish at once until Initialize
    // has run.
    return std::make_shared<CurvePositionTweenAction>(entityName_, points_, tangent_, Wait());
}

void CurvePositionTweenAction::LoadSettings(pugi::xml_node element) {
    using A = CurvePositionTweenAction;
    static const SettingTable<A> table{
        {"entityName", [](A& a, const std::string& t) { a.entityName_ = t; }},
        {"points", [](A& a, const std::string& t) { a.points_ = ParsePoints(t); }},
        {"curveTangent",
         [](A& a, const std::string& t) {
             a.tangent_ = static_cast<framework::CurveTangent>(Text::ParseEnum(t, {"Flat", "Linear", "Smooth"}));
         }},
        {"waitForEnd", [](A& a, const std::string& t) { a.SetWait(Text::ParseBool(t)); }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
