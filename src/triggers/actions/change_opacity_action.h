// Tweens the opacity (tint alpha) of a drawable entity, optionally its children's too, to an
// absolute or relative value.
#pragma once
#include <memory>
#include <string>

#include "entities/drawable_entity.h"
#include "framework/color.h"
#include "triggers/trigger_action.h"
#include "triggers/tween_easing.h"

namespace iPelmar::Triggers::Actions {

class ChangeOpacityAction : public TriggerAction {
public:
    ChangeOpacityAction();
    // premultiply: every channel follows the opacity; otherwise only alpha changes.
    // affectChildren: direct children that are drawable get the same tint.
    ChangeOpacityAction(std::string entityName, float opacity, float duration, bool relative, bool premultiply,
                        TweenEasing easing, bool affectChildren, bool wait);

    std::string_view KindName() const override { return "ChangeOpacityAction"; }
    // The entity must be drawable: Entities::TypeMismatchError otherwise.
    void Initialize(IScene& scene) override;
    void Reset() override;
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& EntityName() const { return entityName_; }
    float Opacity() const { return opacity_; }
    float Duration() const { return duration_; }
    bool Relative() const { return relative_; }
    bool Premultiply() const { return premultiply_; }
    TweenEasing Easing() const { return easing_; }
    bool AffectChildren() const { return affectChildren_; }

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string entityName_;
    float opacity_ = 0;
    float duration_ = 0;
    bool relative_ = false;
    bool premultiply_ = false;
    TweenEasing easing_ = TweenEasing::Linear;
    bool affectChildren_ = false;
    float elapsed_ = 0;
    float start_ = 0;
    float end_ = 0;
    std::shared_ptr<Entities::DrawableEntity> entity_;
};

}  // namespace iPelmar::Triggers::Actions
