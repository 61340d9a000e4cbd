/*
 * Fades a highlight colour in and out on the owning entity, started either by touch or by a
 * repeating idle timer. Each Update first lets the mode change the state, then moves the timer,
 * derives progress and colour from it, and finally settles a finished fade before passing the
 * result to the owner. The cycle runs Idle, FadingIn, Lit, FadingOut and back to Idle, with one
 * timer shared by both fades. Initialize must have found the Interactive component before Update
 * does anything.
 */
#include "components/highlight_component.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "components/interactive_component.h"
#include "components/transformation_component.h"
#include "entities/component_registry.h"
#include "entities/drawable_entity.h"
#include "framework/math_helper.h"
#include "scenes/iscene.h"
#include "util/text.h"
#include "util/xml_document.h"

namespace iPelmar::Entities::Components {

namespace {

// Registration is a side effect of initialising this constant, so it happens during static
// initialisation without an explicit call.
const bool registered =
    ComponentRegistry::Register(HighlightComponent::Key, [] { return std::make_shared<HighlightComponent>(); });

// A fade of zero, negative or NaN length takes no time.
float Duration(float seconds) { return seconds > 0.0f ? seconds : 0.0f; }

// Eases the channel up from 0 and drops the fraction: channel 200 at progress 0.25 gives 200 *
// 0.15625 = 31.25, stored as 31.
int Lift(std::uint8_t channel, float progress) {
    return static_cast<int>(framework::MathHelper::SmoothStep(0.0f, static_cast<float>(channel), progress));
}

// Runs a setting's parser with the element's name put before its error.
template <class F>
auto Setting(pugi::xml_node element, const char* name, F parse) {
    // Read outside the try, so an error about a missing element passes through without the added
    // prefix.
    const std::string text = Xml::RequiredChildText(element, name);
    try {
        return parse(text);
    } catch (const std::out_of_range& e) {
        throw std::out_of_range("element '" + std::string(name) + "': " + e.what());
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument("element '" + std::string(name) + "': " + e.what());
    }
}

float Seconds(const std::string& text) {
    const float v = Text::ParseFloat(text);
    if (!std::isfinite(v)) throw std::invalid_argument("'" + text + "' is not a finite number of seconds");
    return v;
}

// Alpha comes last here, unlike the alpha-first text of the drawing settings. Values after the
// fourth are ignored.
framework::Color Shade(const std::string& text) {
    const std::vector<std::string> parts = Text::Split(Text::Trim(text), ' ');
    if (parts.size() < 4) throw std::invalid_argument("'" + text + "' is not four byte values (red green blue alpha)");
    return framework::Color(Text::ParseByte(parts[0]), Text::ParseByte(parts[1]), Text::ParseByte(parts[2]),
                            Text::ParseByte(parts[3]));
}

// A value without a name is written as its number, so saving never indexes past the list.
std::string NameOf(int value, const std::vector<std::string_view>& names) {
    if (value >= 0 && static_cast<std::size_t>(value) < names.size()) return std::string(names[static_cast<std::size_t>(value)]);
    return std::to_string(value);
}

}  // namespace

// The position of a name is its enum value: Load casts the parsed index to HighlightMode and ToXml
// indexes by the mode. A new mode needs its name at the matching place.
const std::vector<std::string_view>& HighlightModeNames() {
    static const std::vector<std::string_view> names{"OnTouch", "Automatic"};
    return names;
}

HighlightComponent::HighlightComponent() : DrawableEntityComponent(Key, 3, 1), idleTime_(interval_) {
    SetRequiredComponents({InteractiveComponent::Key, TransformationComponent::Key});
}

// Restarts the rise from zero. In OnTouch mode it continues only while the entity is touched;
// otherwise the next Update turns it into a fade-out that ends at once, the timer being 0.
void HighlightComponent::Reset() {
    state_ = FadingIn;
    timer_ = 0.0f;
}

void HighlightComponent::SetEnabled(bool value) {
    if (value != Enabled()) {
        state_ = Idle;
        timer_ = 0.0f;
        progress_ = 0.0f;
        // A full idle time lets an Automatic highlight start on its first active update after
        // enabling rather than wait out the interval.
        idleTime_ = interval_;
        currentColour_ = framework::Color::White();
        if (DrawableOwner() != nullptr) DrawableOwner()->SetIsHighlighted(false);
    }
    DrawableEntityComponent::SetEnabled(value);
}

void HighlightComponent::Initialize(IScene& scene) {
    interactive_ = Owner() ? Owner()->GetComponent<InteractiveComponent>(InteractiveComponent::Key).get() : nullptr;
    if (interactive_ == nullptr) {
        throw std::runtime_error("Highlight of entity '" + (Owner() ? Owner()->Name() : std::string()) +
                                 "': the entity has no Interactive component");
    }
    DrawableEntityComponent::Initialize(scene);
}

void HighlightComponent::Update(const framework::GameTime& gameTime) {
    IScene* scene = GetScene();
    // While the scene is inactive, both the fade and the idle time stand still.
    if (scene == nullptr || interactive_ == nullptr || !scene->IsActive()) return;
    const double dt = gameTime.ElapsedGameTime.TotalSeconds();

    switch (mode_) {
        case HighlightMode::OnTouch:
            if (interactive_->Touched()) {
                // The timer is kept on a reversal, so a touch during the fade-out continues from
                // the time left, capped at the fade-in length.
                if (state_ == FadingOut || state_ == Idle) state_ = FadingIn;
            } else if (state_ == FadingIn || state_ == Lit) {
                state_ = FadingOut;
            }
            break;
        case HighlightMode::Automatic:
            // The step that completes the interval also counts towards the fade, which starts
            // further down in this same update. Lit lasts until the next update, then turns to
            // FadingOut.
            if (state_ == Idle) {
                idleTime_ += dt;
                if (idleTime_ >= interval_) {
                    idleTime_ = 0.0;
                    state_ = FadingIn;
                }
            } else if (state_ == Lit) {
                state_ = FadingOut;
            }
            break;
        default:
            break;
    }

    // std::clamp needs its upper bound to be no lower than 0, which Duration ensures for negative
    // and NaN settings.
    const float fadeIn = Duration(fadeIn_);
    const float fadeOut = Duration(fadeOut_);
    if (state_ == FadingIn) {
        // With a fade-in of 0.5 s, a first step of 0.25 s gives progress 0.5. The clamp returns
        // the bound itself on overshoot, which makes the exact float comparisons below reliable.
        timer_ = std::clamp(static_cast<float>(timer_ + dt), 0.0f, fadeIn);
        progress_ = fadeIn > 0.0f ? timer_ / fadeIn : 1.0f;
    } else if (state_ == FadingOut) {
        timer_ = std::clamp(static_cast<float>(timer_ - dt), 0.0f, fadeOut);
        progress_ = fadeOut > 0.0f ? timer_ / fadeOut : 0.0f;
    }

    currentColour_ = framework::Color(Lift(baseColour_.R, progress_), Lift(baseColour_.G, progress_),
                                      Lift(baseColour_.B, progress_), 0);

    // Each end test belongs to its own fade: tested in every state, a decay that ends on the
    // rise's length (a zero rise, say) would start over lit instead of going idle.
    if (state_ == FadingIn && timer_ == fadeIn) {
        state_ = Lit;
        // The fade-out counts down, so it has to start from its own full length.
        timer_ = fadeOut;
    } else if (state_ == FadingOut && timer_ == 0.0f) {
        state_ = Idle;
    }

    if (DrawableEntity* owner = DrawableOwner()) {
        owner->SetHighlightColour(currentColour_);
        owner->SetIsHighlighted(state_ != Idle);
    }
}

// Every element read here is required. Fields are assigned as they are parsed, so a throw part way
// leaves the earlier ones already changed.
void HighlightComponent::Load(pugi::xml_node element) {
    baseColour_ = Setting(element, "shade", Shade);
    fadeIn_ = Setting(element, "fadeIn", Seconds);
    fadeOut_ = Setting(element, "fadeOut", Seconds);
    SetInterval(Setting(element, "idleFor", Seconds));
    mode_ = static_cast<HighlightMode>(
        Setting(element, "kind", [](const std::string& t) { return Text::ParseEnum(t, HighlightModeNames()); }));
    fadeInEasing_ = static_cast<Triggers::TweenEasing>(
        Setting(element, "easeIn", [](const std::string& t) { return Text::ParseEnum(t, Triggers::TweenEasingNames()); }));
    fadeOutEasing_ = static_cast<Triggers::TweenEasing>(
        Setting(element, "easeOut", [](const std::string& t) { return Text::ParseEnum(t, Triggers::TweenEasingNames()); }));
    textureName_ = Xml::RequiredChildText(element, "texture");
    DrawableEntityComponent::Load(element);
}

pugi::xml_node HighlightComponent::ToXml(pugi::xml_node parent) const {
    pugi::xml_node element = DrawableEntityComponent::ToXml(parent);
    // Same red, green, blue, alpha order that Shade reads.
    const std::string shade = std::to_string(baseColour_.R) + " " + std::to_string(baseColour_.G) + " " +
                              std::to_string(baseColour_.B) + " " + std::to_string(baseColour_.A);
    element.append_child("shade").text() = shade.c_str();
    element.append_child("fadeIn").text() = Text::FormatFloat(fadeIn_).c_str();
    element.append_child("fadeOut").text() = Text::FormatFloat(fadeOut_).c_str();
    element.append_child("idleFor").text() = Text::FormatFloat(interval_).c_str();
    element.append_child("kind").text() = NameOf(static_cast<int>(mode_), HighlightModeNames()).c_str();
    element.append_child("easeIn").text() = NameOf(static_cast<int>(fadeInEasing_), Triggers::TweenEasingNames()).c_str();
    element.append_child("easeOut").text() = NameOf(static_cast<int>(fadeOutEasing_), Triggers::TweenEasingNames()).c_str();
    element.append_child("texture").text() = textureName_.c_str();
    return element;
}

// Run state such as state_, timer_ and progress_ is not handed over, so the copy does not continue
// a fade under way.
std::shared_ptr<IXmlStorable> HighlightComponent::Clone() const {
    auto copy = std::make_shared<HighlightComponent>();
    copy->SetBaseColour(baseColour_);
    copy->SetFadeIn(fadeIn_);
    copy->SetFadeOut(fadeOut_);
    copy->SetInterval(interval_);
    copy->SetMode(mode_);
    copy->SetFadeInEasing(fadeInEasing_);
    copy->SetFadeOutEasing(fadeOutEasing_);
    return copy;
}

}  // namespace iPelmar::Entities::Components
