// Tweens the position of an entity's transformation to an absolute point or by an offset from
// its position at the start.
#pragma once
#include <memory>
#include <string>

#include "components/transformation_component.h"
#include "framework/vector2.h"
#include "triggers/trigger_action.h"
#include "triggers/tween_easing.h"

namespace iPelmar::Triggers::Actions {

class TranslateAction : public TriggerAction {
public:
    TranslateAction();  // waits
    TranslateAction(std::string entityName, float x, float y, float duration, bool relative, TweenEasing easing,
                    bool wait);

    std::string_view KindName() const override { return "TranslateAction"; }
    // The entity's transformation; a missing entity or transformation is an error.
    void Initialize(IScene& scene) override;
    void Reset() override;
    // Sets the position on every update; finished once it equals the target or the time is up.
    bool Update(const framework::GameTime& gameTime) override;

    // The base element with entityName, time, interpolationFormula, waitForEnd, newPosition
    // ("x y") and relativeTranslation.
    pugi::xml_node ToXml(pugi::xml_node parent) const override;
    // A new action from the constructor with these settings.
    std::shared_ptr<IXmlStorable> Clone() const override;

    const std::string& EntityName() const { return entityName_; }
    framework::Vector2 Target() const { return target_; }
    framework::Vector2 ConfiguredTarget() const { return configuredTarget_; }
    float Duration() const { return duration_; }
    bool Relative() const { return relative_; }
    TweenEasing Easing() const { return easing_; }

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string entityName_;
    framework::Vector2 target_;
    framework::Vector2 configuredTarget_;
    float duration_ = 0;
    bool relative_ = false;
    TweenEasing easing_ = TweenEasing::Linear;
    float elapsed_ = 0;
    framework::Vector2 start_;
    std::shared_ptr<Entities::Components::TransformationComponent> transformation_;
};

}  // namespace iPelmar::Triggers::Actions
