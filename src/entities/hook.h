// A named attachment point of an entity (its host) at a fixed offset from the host's position;
// an entity hung on it is placed there once, when it is attached.
#pragma once
#include <memory>
#include <string>

#include "framework/vector3.h"

namespace iPelmar::Entities {

class Entity;
namespace Components {
class TransformationComponent;
}

// Created only by Entity::AddHook and owned by its host; Host() is valid while the host lives.
// Host and attached entity must have a Transformation component, else Bind and Attach throw
// std::runtime_error naming the entity and the hook.
class Hook {
public:
    Hook(std::string name, framework::Vector3 offset, Entity* host);

    const std::string& Name() const { return name_; }
    Entity* Host() const { return host_; }
    // Z is stored and never used.
    framework::Vector3 Offset() const { return offset_; }
    // The host's position plus the offset as of the last Bind or Update; Z stays 0.
    framework::Vector3 Position() const { return position_; }
    std::shared_ptr<Entity> Attached() const { return attached_.lock(); }

    // Binds the host's transformation and computes the position (the host's Initialize).
    void Bind();
    // Recomputes the position (the host's Update, after its components).
    void Update();
    void UpdatePosition();
    // Takes the entity and places it at the hook's position, truncated to whole units.
    void Attach(Entity& entity);
    void PlaceAttached();

private:
    std::string name_;
    framework::Vector3 offset_;
    framework::Vector3 position_;
    Entity* host_;
    std::shared_ptr<Components::TransformationComponent> hostTransformation_;
    std::weak_ptr<Entity> attached_;
    std::shared_ptr<Components::TransformationComponent> attachedTransformation_;
};

}  // namespace iPelmar::Entities
