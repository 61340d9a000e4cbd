/*
 * Keeps a point at a fixed offset from a host entity and places another entity on it. Bind caches
 * the host's transformation, and until it has run, updates leave the position unchanged. Attach
 * uses the position computed last, so later updates move the hook but not the attached entity
 * unless PlaceAttached is called again.
 */
#include "entities/hook.h"

#include <stdexcept>

#include "components/transformation_component.h"
#include "entities/entity.h"
#include "framework/math_helper.h"

namespace iPelmar::Entities {

using Components::TransformationComponent;

namespace {

std::shared_ptr<TransformationComponent> RequireTransformation(const Entity& entity, const std::string& hook,
                                                               const char* role) {
    auto transformation = entity.GetComponent<TransformationComponent>(TransformationComponent::Key);
    if (!transformation) {
        throw std::runtime_error("hook '" + hook + "': " + role + " entity '" + entity.Name() +
                                 "' has no Transformation component");
    }
    return transformation;
}

}  // namespace

Hook::Hook(std::string name, framework::Vector3 offset, Entity* host)
    : name_(std::move(name)), offset_(offset), host_(host) {}

void Hook::Bind() {
    if (host_ == nullptr) throw std::runtime_error("hook '" + name_ + "' has no host entity");
    hostTransformation_ = RequireTransformation(*host_, name_, "host");
    UpdatePosition();
}

void Hook::Update() { UpdatePosition(); }

void Hook::UpdatePosition() {
    // A hook added to an entity that was never initialised has nothing to follow yet.
    if (!hostTransformation_) return;
    framework::Vector2 host = hostTransformation_->Position();
    // A host at (10, 20) with offset (2.5, -4) puts the hook at (12.5, 16).
    position_.X = host.X + offset_.X;
    position_.Y = host.Y + offset_.Y;
}

void Hook::Attach(Entity& entity) {
    // Looked up before any member changes, so a throw leaves the previous attachment intact.
    auto transformation = RequireTransformation(entity, name_, "attached");
    // The weak reference does not keep the entity alive, whereas its transformation is held by a
    // shared pointer.
    attached_ = entity.weak_from_this();
    attachedTransformation_ = std::move(transformation);
    PlaceAttached();
}

void Hook::PlaceAttached() {
    if (!attachedTransformation_) return;
    attachedTransformation_->SetPositionXY(framework::TruncateToInt(position_.X), framework::TruncateToInt(position_.Y));
}

}  // namespace iPelmar::Entities
