/*
 * Turns the scene's touches into one frame's report for an entity: touched, just pressed, held,
 * position and movement. Initialize finds the entity's transformation and must run before Update
 * has any effect. Each Update wipes the last report, rebuilds the touch area if the bounds
 * changed, and tests the touches against it in design units. The press and touch claims live in
 * the scene and are shared between components: one that finds the press already claimed reports
 * nothing. lastTouch_ carries over from frame to frame and tells a held finger from a new one.
 */
#include "components/interactive_component.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "components/transformation_component.h"
#include "entities/component_registry.h"
#include "entities/entity.h"
#include "framework/math_helper.h"
#include "scenes/iscene.h"

namespace iPelmar::Entities::Components {

namespace {

struct Span {
    int Start;
    int Size;
};

// One side of the touch area: widened on both sides by half the shortfall (integer division).
// Worked in 64 bits and kept within int, so that the far edge (start plus size) of an entity
// moved far off the design area stays a whole number.
Span Grown(int start, int size, int minimum) {
    long long first = start;
    long long length = size;
    if (length < minimum) {
        // Size 30 with minimum 130 grows by 50 on each side to 130; size 101 grows by 14 and ends
        // at 129, as the odd unit is dropped.
        const long long grow = (static_cast<long long>(minimum) - length) / 2;
        first -= grow;
        length += 2 * grow;
    }
    const long long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    const long long clampedFirst = std::clamp(first, lo, hi);
    // The size is taken from the clamped edges, so an area pushed past the int range shrinks
    // instead of wrapping.
    const long long clampedEnd = std::clamp(first + length, clampedFirst, hi);
    return {static_cast<int>(clampedFirst), static_cast<int>(clampedEnd - clampedFirst)};
}

const bool registered =
    ComponentRegistry::Register(InteractiveComponent::Key, [] { return std::make_shared<InteractiveComponent>(); });

bool Live(framework::TouchLocationState state) {
    return state == framework::TouchLocationState::Pressed || state == framework::TouchLocationState::Moved;
}

}  // namespace

InteractiveComponent::InteractiveComponent() : EntityComponent(Key, 3) {
    SetRequiredComponents({TransformationComponent::Key});
}

// position_ and lastTouch_ stay: Update needs lastTouch_ to recognise a finger that is still down.
void InteractiveComponent::ClearFrame() {
    touched_ = false;
    justPressed_ = false;
    held_ = false;
    delta_ = framework::Vector2::Zero();
}

void InteractiveComponent::SetEnabled(bool value) {
    ClearFrame();
    EntityComponent::SetEnabled(value);
}

void InteractiveComponent::Initialize(IScene& scene) {
    transformation_ = Owner() ? Owner()->GetComponent<TransformationComponent>(TransformationComponent::Key).get() : nullptr;
    if (transformation_ == nullptr) {
        throw std::runtime_error("Interactive of entity '" + (Owner() ? Owner()->Name() : std::string()) +
                                 "': the entity has no Transformation component");
    }
    lastTouch_ = framework::TouchLocation();
    lastBounds_ = transformation_->Bounds();
    UpdateTouchArea();
    EntityComponent::Initialize(scene);
}

void InteractiveComponent::UpdateTouchArea() {
    if (transformation_ == nullptr) return;
    lastBounds_ = transformation_->Bounds();
    const Span x = Grown(lastBounds_.X, lastBounds_.Width, minimumWidth_);
    const Span y = Grown(lastBounds_.Y, lastBounds_.Height, minimumHeight_);
    touchArea_ = framework::Rectangle(x.Start, y.Start, x.Size, y.Size);
}

framework::Vector2 InteractiveComponent::ToDesign(framework::Vector2 screen) const {
    const framework::Matrix m = GetScene()->ScaleMatrix();
    return {(screen.X - m.M41) / m.M11, (screen.Y - m.M42) / m.M22};
}

bool InteractiveComponent::AreaHolds(framework::Vector2 design) const {
    return touchArea_.Contains(framework::TruncateToInt(design.X), framework::TruncateToInt(design.Y));
}

void InteractiveComponent::Update(const framework::GameTime&) {
    ClearFrame();
    IScene* scene = GetScene();
    if (scene == nullptr || transformation_ == nullptr || !scene->IsActive()) return;
    if (scene->IsDragging() && scene->DraggedEntity().get() != Owner()) return;
    if (scene->PressClaimed()) return;
    if (transformation_->Bounds() != lastBounds_) UpdateTouchArea();

    const framework::TouchCollection& touches = scene->Touches();
    if (touches.Empty()) {
        position_ = framework::Vector2::Zero();
        return;
    }
    const float designWidth = static_cast<float>(scene->DesignWidth());
    const float designHeight = static_cast<float>(scene->DesignHeight());
    for (const framework::TouchLocation& touch : touches) {
        const framework::Vector2 mapped = ToDesign(touch.Position);
        // A degenerate scale matrix maps to NaN or infinity: such a point is nowhere.
        if (!std::isfinite(mapped.X) || !std::isfinite(mapped.Y)) continue;
        // Set before the range and area tests, so Position also follows a finger outside the
        // entity.
        position_ = mapped;
        if (mapped.X < 0 || mapped.X > designWidth || mapped.Y < 0 || mapped.Y > designHeight) continue;
        if (!AreaHolds(mapped)) continue;

        touched_ = true;
        scene->SetPressClaimed(true);
        // The press is claimed by now, but when the touch is already claimed, Touched is all that
        // gets reported.
        if (scene->TouchClaimed()) continue;

        const bool sameTouch = lastTouch_.Id == touch.Id;
        // The old position is tested against the present area, so when the entity has moved away
        // from its last touch, the same finger reaching it again is a new press, not a hold.
        const bool insideBefore = sameTouch && Live(lastTouch_.State) && AreaHolds(ToDesign(lastTouch_.Position));
        if (Live(touch.State)) {
            if (insideBefore)
                held_ = true;
            else
                justPressed_ = true;
        }
        if (justPressed_ || held_) {
            if (sameTouch) delta_ = position_ - ToDesign(lastTouch_.Position);
            scene->SetTouchClaimed(true);
        }
        // Stored for a released touch too: its state is then no longer live, so the next touch
        // with that id counts as a new press.
        lastTouch_ = touch;
        if (scene->TouchClaimed()) break;
    }
}

// The copy shares nothing and needs its own Initialize.
std::shared_ptr<IXmlStorable> InteractiveComponent::Clone() const { return std::make_shared<InteractiveComponent>(); }

}  // namespace iPelmar::Entities::Components
