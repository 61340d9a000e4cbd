/*
 * Ties a drawing component to a drawable entity by checking the owner's type and keeping a typed
 * pointer to it.
 */
#include "entities/drawable_entity_component.h"

#include "entities/drawable_entity.h"

namespace iPelmar::Entities {

DrawableEntityComponent::DrawableEntityComponent(std::string name, int order, int drawPriority)
    : EntityComponent(std::move(name), order), drawPriority_(drawPriority) {}

void DrawableEntityComponent::SetOwner(Entity* owner) {
    auto* drawable = dynamic_cast<DrawableEntity*>(owner);
    // A null owner passes and clears the typed pointer. A refused owner throws before any
    // assignment, so the previous one remains.
    if (owner != nullptr && drawable == nullptr) {
        throw TypeMismatchError("component '" + Name() + "' needs a drawable entity, but entity '" +
                                owner->Name() + "' is not one");
    }
    drawableOwner_ = drawable;
    EntityComponent::SetOwner(owner);
}

void DrawableEntityComponent::Draw(const framework::GameTime&) {}

}  // namespace iPelmar::Entities
