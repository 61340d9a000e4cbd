/*
 * Compares two entities' areas on each check, either as rectangles or by the opaque pixels of
 * their sprites. Initialize binds the components, Check refreshes the copied areas when either has
 * changed, and then one of the two hit tests works on those copies. A latch remembers the last
 * hit, which lets the first miss after it report once. Both tests depend on the copied areas, so
 * the refresh has to come before them.
 */
#include "triggers/conditions/overlaps_condition.h"

#include <algorithm>
#include <limits>

#include "components/sprite_component.h"
#include "components/transformation_component.h"
#include "triggers/condition_kinds.h"
#include "triggers/conditions/condition_binding.h"
#include "triggers/trigger_settings.h"
#include "util/pixel_collision.h"
#include "util/text.h"

namespace iPelmar::Triggers::Conditions {

namespace {

const ConditionKindRegistration<OverlapsCondition> registration("OverlapsCondition");

// Widened before multiplying, since 100000 by 100000 would overflow 32 bits.
std::int64_t AreaOf(const framework::Rectangle& r) {
    return static_cast<std::int64_t>(r.Width) * static_cast<std::int64_t>(r.Height);
}

// Rectangles meet when they overlap or share an edge; the area of what they have in common,
// 0 for a shared edge.
bool Meet(const framework::Rectangle& a, const framework::Rectangle& b, std::int64_t& commonArea) {
    // Far edges are summed in 64 bits, so a rectangle near the integer limit does not wrap. For X
    // 0, Width 10 and X 6, Width 10 the common span runs from 6 to 10, which is 4 wide.
    const std::int64_t left = std::max<std::int64_t>(a.X, b.X);
    const std::int64_t top = std::max<std::int64_t>(a.Y, b.Y);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{a.X} + a.Width, std::int64_t{b.X} + b.Width);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{a.Y} + a.Height, std::int64_t{b.Y} + b.Height);
    // Strict comparisons let a shared edge pass with area 0; commonArea is left untouched when the
    // rectangles are apart.
    if (right < left || bottom < top) return false;
    commonArea = (right - left) * (bottom - top);
    return true;
}

}  // namespace

using Entities::Components::SpriteComponent;
using Entities::Components::TransformationComponent;

OverlapsCondition::OverlapsCondition(std::string firstEntityName, std::string secondEntityName, int percent,
                                     bool perPixel, bool expectedState)
    : firstEntityName_(std::move(firstEntityName)),
      secondEntityName_(std::move(secondEntityName)),
      expectedState_(expectedState),
      percent_(percent),
      perPixel_(perPixel) {}

void OverlapsCondition::LoadSettings(pugi::xml_node element) {
    using C = OverlapsCondition;
    static const SettingTable<C> table{
        {"firstEntityName", [](C& c, const std::string& t) { c.firstEntityName_ = t; }},
        {"secondEntityName", [](C& c, const std::string& t) { c.secondEntityName_ = t; }},
        {"expectedStateValue", [](C& c, const std::string& t) { c.expectedState_ = Text::ParseBool(t); }},
        {"intersectionPercent", [](C& c, const std::string& t) { c.percent_ = Text::ParseInt(t); }},
        {"perPixel", [](C& c, const std::string& t) { c.perPixel_ = Text::ParseBool(t); }},
    };
    table.Apply(*this, element);
}

void OverlapsCondition::Initialize(IScene& scene) {
    const auto first = RequireEntity(*this, scene, firstEntityName_);
    const auto second = RequireEntity(*this, scene, secondEntityName_);
    transformationA_ = RequireComponent<TransformationComponent>(*this, *first, TransformationComponent::Key);
    transformationB_ = RequireComponent<TransformationComponent>(*this, *second, TransformationComponent::Key);
    // Sprites are required only here, so rectangle mode also works for entities without one.
    if (perPixel_) {
        spriteA_ = RequireComponent<SpriteComponent>(*this, *first, SpriteComponent::Key);
        spriteB_ = RequireComponent<SpriteComponent>(*this, *second, SpriteComponent::Key);
    }
}

void OverlapsCondition::RecomputeArea() {
    if (!transformationA_ || !transformationB_) return;
    areaA_ = transformationA_->Area();
    areaB_ = transformationB_->Area();
    const framework::Rectangle& smaller = AreaOf(areaA_) < AreaOf(areaB_) ? areaA_ : areaB_;
    // Each side is scaled and truncated separately, so the percentage applies twice: a 50 by 30
    // rectangle at 50 percent gives 25 * 15 = 375, a quarter of its 1500. Multiplying before
    // dividing keeps small percentages from becoming 0.
    minimumArea_ = (std::int64_t{smaller.Width} * percent_ / 100) * (std::int64_t{smaller.Height} * percent_ / 100);
}

bool OverlapsCondition::RectanglesHit() const {
    std::int64_t common = 0;
    if (!Meet(areaA_, areaB_, common)) return false;
    // With percent at 0 or below, touching edges are enough; the strict comparison alone would
    // reject their common area of 0.
    return percent_ <= 0 || common > minimumArea_;
}

bool OverlapsCondition::PixelsHit() {
    if (!spriteA_ || !spriteB_) return false;
    bool rereadA = false, rereadB = false;
    const bool haveA = pixelsA_.Refresh(*spriteA_, &rereadA);
    const bool haveB = pixelsB_.Refresh(*spriteB_, &rereadB);
    // A sprite that shows no picture has no opaque pixel.
    if (!haveA || !haveB) return false;
    // The threshold depends on the picture sizes, so it is worked out after new colours are read.
    // For pictures of 400 and 900 pixels at 25 percent it is 400 * 25 / 100 = 100.
    if (rereadA || rereadB) {
        const auto smaller = static_cast<std::int64_t>(std::min(pixelsA_.Colors().size(), pixelsB_.Colors().size()));
        pixelThreshold_ = smaller * percent_ / 100;
    }
    // The collision test is given an int; clamping stops a large 64-bit threshold from wrapping
    // into a small or negative one.
    const int threshold = static_cast<int>(std::clamp<std::int64_t>(pixelThreshold_, std::numeric_limits<int>::min(),
                                                                     std::numeric_limits<int>::max()));
    return PixelCollision::PixelsOverlap(areaA_, pixelsA_.Colors(), areaB_, pixelsB_.Colors(), threshold);
}

bool OverlapsCondition::Check(const framework::GameTime&) {
    if (!transformationA_ || !transformationB_) return false;
    // Comparing first avoids recomputing for entities at rest. Pixel mode needs this too, because
    // it places the pictures by the copied areas.
    if (areaA_ != transformationA_->Area() || areaB_ != transformationB_->Area()) RecomputeArea();
    const bool hit = perPixel_ ? PixelsHit() : RectanglesHit();
    // A hit arms the latch and returns expectedState_. For the checks hit, hit, miss, miss the
    // results are true, true, true, false when it is true, and false, false, true, false when it
    // is false.
    if (hit) {
        latched_ = true;
        return expectedState_;
    }
    const bool result = latched_;
    latched_ = false;
    return result;
}

}  // namespace iPelmar::Triggers::Conditions
