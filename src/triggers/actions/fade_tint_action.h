// Tweens the whole tint colour of a drawable entity to a target colour.
#pragma once
#include <memory>
#include <string>

#include "entities/drawable_entity.h"
#include "framework/color.h"
#include "triggers/trigger_action.h"
#include "triggers/tween_easing.h"

namespace iPelmar::Triggers::Actions {

class FadeTintAction : public TriggerAction {
public:
    FadeTintAction();
    // Each channel keeps its low 8 bits.
    FadeTintAction(std::string entityName, int r, int g, int b, int a, float duration, TweenEasing easing, bool wait);

    std::string_view KindName() const override { return "FadeTintAction"; }
    // A missing entity is an error; one that is not drawable leaves the action without effect.
    void Initialize(IScene& scene) override;
    void Reset() override;
    // SmoothStep eases red, green and blue; alpha always moves linearly. Finished once the
    // tint equals the target or the time is up.
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& EntityName() const { return entityName_; }
    framework::Color Target() const { return target_; }
    framework::Color ConfiguredTarget() const { return configuredTarget_; }
    float Duration() const { return duration_; }
    TweenEasing Easing() const { return easing_; }

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string entityName_;
    framework::Color target_;
    framework::Color configuredTarget_;
    float duration_ = 0;
    TweenEasing easing_ = TweenEasing::Linear;
    float elapsed_ = 0;
    framework::Color start_;
    std::shared_ptr<Entities::DrawableEntity> entity_;
};

}  // namespace iPelmar::Triggers::Actions
