/*
 * Detects touches on an entity in one of two ways: with an expected state of true it reports the
 * press itself, with false it reports the end of a touch. Initialize binds the interactive
 * component, plus sprite and transformation when the pixel test is on. Check reads the touch state
 * and, if asked, lets PixelTest confirm that the point lies on an opaque pixel. The latch
 * remembers between checks that a touch was going on.
 */
#include "triggers/conditions/entity_is_touched_condition.h"

#include <cmath>
#include <stdexcept>

#include "components/interactive_component.h"
#include "components/sprite_component.h"
#include "components/transformation_component.h"
#include "framework/math_helper.h"
#include "triggers/condition_kinds.h"
#include "triggers/conditions/condition_binding.h"
#include "triggers/trigger_settings.h"
#include "util/pixel_collision.h"
#include "util/text.h"

namespace iPelmar::Triggers::Conditions {

namespace {
const ConditionKindRegistration<EntityIsTouchedCondition> registration("EntityIsTouchedCondition");
}

using Entities::Components::InteractiveComponent;
using Entities::Components::SpriteComponent;
using Entities::Components::TransformationComponent;

EntityIsTouchedCondition::EntityIsTouchedCondition(std::string entityName, bool expectedState, bool pixelPerfect)
    : entityName_(std::move(entityName)), expectedState_(expectedState), pixelPerfect_(pixelPerfect) {}

void EntityIsTouchedCondition::LoadSettings(pugi::xml_node element) {
    using C = EntityIsTouchedCondition;
    static const SettingTable<C> table{
        {"entityName", [](C& c, const std::string& t) { c.entityName_ = t; }},
        {"expectedStateValue", [](C& c, const std::string& t) { c.expectedState_ = Text::ParseBool(t); }},
        {"pixelPerfect", [](C& c, const std::string& t) { c.pixelPerfect_ = Text::ParseBool(t); }},
    };
    table.Apply(*this, element);
}

void EntityIsTouchedCondition::Initialize(IScene& scene) {
    const auto entity = RequireEntity(*this, scene, entityName_);
    try {
        // Looked up directly rather than through RequireComponent, so that a missing component
        // raises std::invalid_argument instead of std::out_of_range.
        interactive_ = entity->GetComponent<InteractiveComponent>(InteractiveComponent::Key);
    } catch (...) {
        RethrowForCondition(*this);
    }
    if (!interactive_) {
        throw std::invalid_argument(Describe(*this) + ": entity '" + entityName_ +
                                    "' has no Interactive component to be touched through");
    }
    // The sprite and transformation are required only for the pixel test; without it an entity may
    // lack both.
    if (pixelPerfect_) {
        sprite_ = RequireComponent<SpriteComponent>(*this, *entity, SpriteComponent::Key);
        transformation_ = RequireComponent<TransformationComponent>(*this, *entity, TransformationComponent::Key);
    }
}

bool EntityIsTouchedCondition::Check(const framework::GameTime&) {
    if (!interactive_) return false;
    if (expectedState_) {
        // The pixel test comes last, so it runs only in checks that see a press.
        const bool result = interactive_->JustPressed() && (!pixelPerfect_ || PixelTest());
        // In this mode the latch only mirrors the latest result and does not influence it.
        latched_ = result;
        return result;
    }
    const bool active = interactive_->Held() && (!pixelPerfect_ || PixelTest());
    // A touch in progress gives false and arms the latch; the first check after it gives true
    // once. With the pixel test on, sliding onto a transparent pixel while still holding also ends
    // the touch.
    if (active) {
        latched_ = true;
        return false;
    }
    // An entity that was never touched has no latch set, so it gives false here.
    const bool result = latched_;
    latched_ = false;
    return result;
}

bool EntityIsTouchedCondition::PixelTest() {
    if (!sprite_ || !transformation_ || !interactive_) return false;
    // Without pixel data for the sprite there is nothing to test, and the touch does not count.
    if (!pixels_.Refresh(*sprite_)) return false;

    const framework::Vector2 p = interactive_->Position();
    const framework::Rectangle d = sprite_->Destination();
    const double s = transformation_->Scale();
    // Undoes the scaling around the destination's corner: with d.X 100, scale 2 and a touch at
    // 140, x is 40 / 2 + 100 = 120.
    const float x = static_cast<float>((static_cast<double>(p.X) - d.X) / s + d.X);
    const float y = static_cast<float>((static_cast<double>(p.Y) - d.Y) / s + d.Y);
    // A scale of zero makes the divisions give infinity or NaN, which must not reach the pixel
    // lookup.
    if (!std::isfinite(x) || !std::isfinite(y)) return false;

    const framework::Rectangle area = transformation_->Area();
    const framework::Vector2 size = sprite_->Size();
    // The extent comes from the sprite's size rather than the area's, since the point has had its
    // scale divided out.
    const framework::Rectangle test(area.X, area.Y, framework::TruncateToInt(size.X), framework::TruncateToInt(size.Y));
    return PixelCollision::IsOpaqueAt(test, pixels_.Colors(), x, y);
}

}  // namespace iPelmar::Triggers::Conditions
