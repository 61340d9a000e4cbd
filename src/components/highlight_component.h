// Makes a drawable entity glow: drives its highlight colour and flag through a fade-in, lit,
// fade-out and idle cycle, pulsing by itself or following the touch on the entity.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "entities/drawable_entity_component.h"
#include "framework/color.h"
#include "triggers/tween_easing.h"

namespace iPelmar::Entities::Components {

class InteractiveComponent;

// Other values are kept but start no pulse of their own.
enum class HighlightMode : int { OnTouch = 0, Automatic = 1 };
const std::vector<std::string_view>& HighlightModeNames();

class HighlightComponent : public DrawableEntityComponent {
public:
    static constexpr const char* Key = "Highlight";
    static constexpr int FadingIn = 0;
    static constexpr int Lit = 1;
    static constexpr int FadingOut = 2;
    static constexpr int Idle = 3;

    HighlightComponent();

    framework::Color BaseColour() const { return baseColour_; }
    void SetBaseColour(framework::Color value) { baseColour_ = value; }
    // Seconds; zero or less makes that fade instant.
    float FadeIn() const { return fadeIn_; }
    void SetFadeIn(float value) { fadeIn_ = value; }
    float FadeOut() const { return fadeOut_; }
    void SetFadeOut(float value) { fadeOut_ = value; }
    // Idle seconds between two automatic pulses. Setting it fills the idle time as well, so
    // the first pulse starts at the next update whatever the interval.
    float Interval() const { return interval_; }
    void SetInterval(float value) {
        interval_ = value;
        idleTime_ = value;
    }
    HighlightMode Mode() const { return mode_; }
    void SetMode(HighlightMode value) { mode_ = value; }
    // Kept with the settings; the fades always follow the smooth-step curve.
    Triggers::TweenEasing FadeInEasing() const { return fadeInEasing_; }
    void SetFadeInEasing(Triggers::TweenEasing value) { fadeInEasing_ = value; }
    Triggers::TweenEasing FadeOutEasing() const { return fadeOutEasing_; }
    void SetFadeOutEasing(Triggers::TweenEasing value) { fadeOutEasing_ = value; }
    const std::string& TextureName() const { return textureName_; }
    void SetTextureName(std::string value) { textureName_ = std::move(value); }

    // FadingIn, Lit, FadingOut or Idle.
    int State() const { return state_; }
    float Timer() const { return timer_; }
    float Progress() const { return progress_; }
    double IdleTime() const { return idleTime_; }
    framework::Color CurrentColour() const { return currentColour_; }

    // The next update starts a new rise from dark.
    void Reset();

    // A change of value puts the glow out at once and restarts from idle; the same value
    // changes nothing.
    void SetEnabled(bool value) override;
    void Initialize(IScene& scene) override;
    void Update(const framework::GameTime& gameTime) override;

    // `shade`, `fadeIn`, `fadeOut`, `idleFor`, `kind`, `easeIn`, `easeOut` and `texture`, all
    // required.
    void Load(pugi::xml_node element) override;
    pugi::xml_node ToXml(pugi::xml_node parent) const override;
    std::shared_ptr<IXmlStorable> Clone() const override;

private:
    InteractiveComponent* interactive_ = nullptr;
    framework::Color baseColour_ = framework::Color::White();
    float fadeIn_ = 0.2f;
    float fadeOut_ = 1.0f;
    float interval_ = 3.0f;
    HighlightMode mode_ = HighlightMode::Automatic;
    Triggers::TweenEasing fadeInEasing_ = Triggers::TweenEasing::Linear;
    Triggers::TweenEasing fadeOutEasing_ = Triggers::TweenEasing::Linear;
    std::string textureName_;
    int state_ = Idle;
    float timer_ = 0.0f;
    float progress_ = 0.0f;
    double idleTime_;
    framework::Color currentColour_ = framework::Color::White();
};

}  // namespace iPelmar::Entities::Components
