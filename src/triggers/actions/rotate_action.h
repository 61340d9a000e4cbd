// Tweens the rotation of an entity's transformation to an absolute or relative angle.
#pragma once
#include <memory>
#include <string>

#include "components/transformation_component.h"
#include "triggers/trigger_action.h"
#include "triggers/tween_easing.h"

namespace iPelmar::Triggers::Actions {

class RotateAction : public TriggerAction {
public:
    RotateAction();
    // degrees becomes the target in radians; relative adds it to the rotation at the start.
    RotateAction(std::string entityName, float degrees, float duration, bool relative, TweenEasing easing, bool wait);

    std::string_view KindName() const override { return "RotateAction"; }
    // The entity's transformation; a missing entity or transformation is an error.
    void Initialize(IScene& scene) override;
    void Reset() override;
    // Finished once the rotation equals the target or the time is up.
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& EntityName() const { return entityName_; }
    float Target() const { return target_; }  // radians
    float ConfiguredTarget() const { return configuredTarget_; }
    float Duration() const { return duration_; }
    bool Relative() const { return relative_; }
    TweenEasing Easing() const { return easing_; }

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string entityName_;
    float target_ = 0;
    float configuredTarget_ = 0;
    float duration_ = 0;
    bool relative_ = false;
    TweenEasing easing_ = TweenEasing::Linear;
    float elapsed_ = 0;
    float start_ = 0;
    std::shared_ptr<Entities::Components::TransformationComponent> transformation_;
};

}  // namespace iPelmar::Triggers::Actions
