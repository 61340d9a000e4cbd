/*
 * Turns the movement of a held touch into moves of the entity's transformation. Update starts a
 * grab when the interactive component is held and nothing is being dragged in the scene, follows
 * the first touch from frame to frame, and releases when no touches are left. The scene carries
 * the state that draggable components share: whether a drag is on, which entity it belongs to, and
 * a claim that stops further moves. Initialize must come before Update, which reads the pointers
 * it finds.
 */
#include "components/draggable_component.h"

#include <cmath>
#include <stdexcept>

#include "components/interactive_component.h"
#include "components/transformation_component.h"
#include "entities/component_registry.h"
#include "entities/entity.h"
#include "scenes/iscene.h"
#include "util/text.h"
#include "util/xml_document.h"

namespace iPelmar::Entities::Components {

namespace {

const bool registered =
    ComponentRegistry::Register(DraggableComponent::Key, [] { return std::make_shared<DraggableComponent>(); });

// A screen movement in design units; a zero or non-finite scale moves nothing on that axis.
float ScaleMove(float screen, float scale) {
    // A move of 30 screen units at scale 1.5 gives 20 design units. Dividing by zero yields
    // infinity or NaN, which would stay in the position after every later move.
    const float design = screen / scale;
    return std::isfinite(design) ? design : 0.0f;
}

}  // namespace

DraggableComponent::DraggableComponent() : EntityComponent(Key, 1) {
    SetRequiredComponents({TransformationComponent::Key, InteractiveComponent::Key});
}

void DraggableComponent::Initialize(IScene& scene) {
    const std::string owner = Owner() ? Owner()->Name() : std::string();
    transformation_ = Owner() ? Owner()->GetComponent<TransformationComponent>(TransformationComponent::Key).get() : nullptr;
    interactive_ = Owner() ? Owner()->GetComponent<InteractiveComponent>(InteractiveComponent::Key).get() : nullptr;
    if (transformation_ == nullptr || interactive_ == nullptr) {
        throw std::runtime_error("Draggable of entity '" + owner + "': the entity needs Transformation and Interactive components");
    }
    EntityComponent::Initialize(scene);
}

void DraggableComponent::SetGrabbed(bool grabbed, bool returnToStart) {
    IScene* scene = GetScene();
    grabbed_ = grabbed;
    if (grabbed) {
        if (scene != nullptr) {
            scene->SetIsDragging(true);
            scene->SetDraggedEntity(Owner() ? Owner()->weak_from_this().lock() : nullptr);
        }
        // Read at the grab, before the drag moves anything, because a returning release writes
        // this value back.
        if (transformation_ != nullptr) startPosition_ = transformation_->Position();
        return;
    }
    travel_ = framework::Vector2::Zero();
    // Another entity's drag goes on: only a drag state naming this entity is cleared.
    if (scene != nullptr && scene->DraggedEntity().get() == Owner()) {
        scene->SetIsDragging(false);
        scene->SetDraggedEntity(nullptr);
    }
    if (returnToStart && transformation_ != nullptr) transformation_->SetPosition(startPosition_);
}

void DraggableComponent::SetEnabled(bool value) {
    // Released here because a component that is no longer updated could not notice the end of the
    // touch.
    if (!value && grabbed_) SetGrabbed(false, false);
    EntityComponent::SetEnabled(value);
}

void DraggableComponent::OnEntityDisabled() {
    if (grabbed_) SetGrabbed(false, false);
}

void DraggableComponent::Update(const framework::GameTime&) {
    IScene* scene = GetScene();
    if (scene == nullptr || transformation_ == nullptr || !scene->IsActive()) return;
    if (scene->DragClaimed()) return;
    // A new grab goes on to the code below, so the finger's move already counts in this frame.
    if (!grabbed_ && !scene->IsDragging() && interactive_->Held()) SetGrabbed(true, returnToStart_);
    if (!grabbed_) return;

    const framework::TouchCollection& touches = scene->Touches();
    // The drag ends only when the touch list is empty; once grabbed, Held() is not asked again.
    if (touches.Empty()) {
        SetGrabbed(false, returnToStart_);
        return;
    }
    // The first finger's move since the previous frame; a finger new to this frame (or a
    // previous frame without touches) moves nothing.
    const framework::TouchLocation& current = touches[0];
    lastMove_ = framework::Vector2::Zero();
    for (const framework::TouchLocation& previous : scene->PreviousTouches()) {
        // Positions are compared within one touch Id; mixing two fingers would make the entity
        // jump by the distance between them.
        if (previous.Id != current.Id) continue;
        const framework::Matrix m = scene->ScaleMatrix();
        lastMove_ = {ScaleMove(current.Position.X - previous.Position.X, m.M11),
                     ScaleMove(current.Position.Y - previous.Position.Y, m.M22)};
        break;
    }
    // Absolute values, so 5 to the right and 5 back add up to 10, not 0.
    travel_ += framework::Vector2(std::fabs(lastMove_.X), std::fabs(lastMove_.Y));
    transformation_->Move(lastMove_);
    // Set even after a zero move, so a draggable component updated later stops at the claim check
    // above.
    scene->SetDragClaimed(true);
}

void DraggableComponent::Load(pugi::xml_node element) {
    const std::string text = Xml::RequiredChildText(element, "returnToStart");
    try {
        returnToStart_ = Text::ParseBool(text);
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument("element 'returnToStart': " + std::string(e.what()));
    }
    EntityComponent::Load(element);
}

pugi::xml_node DraggableComponent::ToXml(pugi::xml_node parent) const {
    pugi::xml_node element = EntityComponent::ToXml(parent);
    element.append_child("returnToStart").text() = returnToStart_ ? "true" : "false";
    return element;
}

std::shared_ptr<IXmlStorable> DraggableComponent::Clone() const {
    auto copy = std::make_shared<DraggableComponent>();
    copy->SetReturnToStart(returnToStart_);
    return copy;
}

}  // namespace iPelmar::Entities::Components
