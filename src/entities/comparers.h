// Orders of components, entities, drawing components and drawable entities. Each comparer
// answers Compare(a, b) as the system defines it (missing entries last, the same object 0,
// distinct objects with equal keys 1), which is no strict ordering: lists are sorted only with
// the Sort functions, a std::stable_sort by key that keeps insertion order among equal keys,
// and the entity list with SortAdded, which puts the last added first among equal keys.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace iPelmar::Entities {

class Entity;
class DrawableEntity;
class EntityComponent;
class DrawableEntityComponent;

class ComponentOrderComparer {
public:
    static const ComponentOrderComparer& Instance();
    int Compare(const EntityComponent* a, const EntityComponent* b) const;
    static void Sort(std::vector<std::shared_ptr<EntityComponent>>& components);
};

class UpdateOrderComparer {
public:
    static const UpdateOrderComparer& Instance();
    int Compare(const Entity* a, const Entity* b) const;
    // Takes the entities after the first `sortedCount` (in the order they were added) into
    // their places: ascending update order and, among equal update orders, the one added last
    // first. The first `sortedCount` must already be in that order. Costs a sort of the added
    // ones and one merge, so a batch is best taken in at once.
    static void SortAdded(std::vector<std::shared_ptr<Entity>>& entities, std::size_t sortedCount);
};

// Draw order, then Y, then X of the Transformation. Compare answers 1 whenever either entity
// lacks a transformation; Sort instead puts entities with a transformation before those
// without among equal draw orders.
class DrawOrderComparer {
public:
    static const DrawOrderComparer& Instance();
    int Compare(const DrawableEntity* a, const DrawableEntity* b) const;
    static void Sort(std::vector<std::shared_ptr<DrawableEntity>>& entities);
};

}  // namespace iPelmar::Entities

namespace iPelmar {

// Drawing components by draw priority, lower first.
class PriorityComparer {
public:
    static const PriorityComparer& Instance();
    int Compare(const Entities::DrawableEntityComponent* a, const Entities::DrawableEntityComponent* b) const;
    static void Sort(std::vector<std::shared_ptr<Entities::DrawableEntityComponent>>& components);
};

}  // namespace iPelmar
