#include "components/interactive_component.h"

#include <cmath>
#include <stdexcept>

#include "components/transformation_component.h"
#include "entities/component_registry.h"
#include "entities/entity.h"
#include "framework/math_helper.h"
#include "scenes/iscene.h"

namespace iPelmar::Entities::Components {

namespace {

const bool registered =
    ComponentRegistry::Register(InteractiveComponent::Key, [] { return std::make_shared<InteractiveComponent>(); });

bool Live(framework::TouchLocationState state) {
    return state == framework::TouchLocationState::Pressed || state == framework::TouchLocationState::Moved;
}

}  // namespace

InteractiveComponent::InteractiveComponent() : EntityComponent(Key, 3) {
    SetRequiredComponents({TransformationComponent::Key});
}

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
    touchArea_ = lastBounds_;
    if (touchArea_.Width < minimumWidth_) touchArea_.Inflate((minimumWidth_ - touchArea_.Width) / 2, 0);
    if (touchArea_.Height < minimumHeight_) touchArea_.Inflate(0, (minimumHeight_ - touchArea_.Height) / 2);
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
        position_ = mapped;
        if (mapped.X < 0 || mapped.X > designWidth || mapped.Y < 0 || mapped.Y > designHeight) continue;
        if (!AreaHolds(mapped)) continue;

        touched_ = true;
        scene->SetPressClaimed(true);
        if (scene->TouchClaimed()) continue;

        const bool sameTouch = lastTouch_.Id == touch.Id;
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
        lastTouch_ = touch;
        if (scene->TouchClaimed()) break;
    }
}

std::shared_ptr<IXmlStorable> InteractiveComponent::Clone() const { return std::make_shared<InteractiveComponent>(); }

}  // namespace iPelmar::Entities::Components
