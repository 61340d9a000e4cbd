/*
 * Ranks components, entities and drawable entities in two separate ways. The Compare methods judge
 * a single pair and first pass it through CompareNulls. The sorting functions never call Compare:
 * they use their own predicates, in which equal keys count as neither before nor after, so that
 * stability decides between them. The comparer objects hold no state, so Instance can hand out one
 * shared const object and the sorting functions can be static.
 */
#include "entities/comparers.h"

#include <algorithm>
#include <iterator>

#include "components/transformation_component.h"
#include "entities/drawable_entity.h"

namespace iPelmar::Entities {

namespace {

// The null and identity rules every comparer shares; 2 means "not decided".
template <class T>
int CompareNulls(const T* a, const T* b) {
    if (a == nullptr && b == nullptr) return 0;
    if (a == nullptr) return 1;
    if (b == nullptr) return -1;
    // Identity is tested by address before a key is read, so an object always equals itself even
    // though two objects with equal keys do not.
    if (a == b) return 0;
    return 2;
}

// Equal keys fall into the last branch: two distinct objects with key 5 give 1 in both argument
// orders, so swapping the arguments does not always flip the sign.
template <class T, class Key>
int CompareByKey(const T* a, const T* b, Key key) {
    int nulls = CompareNulls(a, b);
    if (nulls != 2) return nulls;
    return key(*a) < key(*b) ? -1 : 1;
}

// Null entries last, then ascending key; a strict weak ordering.
template <class T, class Key>
void SortByKey(std::vector<std::shared_ptr<T>>& items, Key key) {
    std::stable_sort(items.begin(), items.end(), [&](const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
        // Two nulls give false in both directions, which makes them equivalent as a strict weak
        // ordering demands. Past this line both pointers can be dereferenced.
        if (!a || !b) return a != nullptr && b == nullptr;
        return key(*a) < key(*b);
    });
}

// The returned pointer does not own the component; it stays valid only while the entity keeps that
// component in its list. The result is null both when the key is absent and when the component
// under it has another type.
const Components::TransformationComponent* TransformationOf(const Entity& entity) {
    return dynamic_cast<const Components::TransformationComponent*>(
        entity.GetComponent(Components::TransformationComponent::Key).get());
}

}  // namespace

const ComponentOrderComparer& ComponentOrderComparer::Instance() {
    static const ComponentOrderComparer instance;
    return instance;
}

int ComponentOrderComparer::Compare(const EntityComponent* a, const EntityComponent* b) const {
    return CompareByKey(a, b, [](const EntityComponent& c) { return c.Order(); });
}

void ComponentOrderComparer::Sort(std::vector<std::shared_ptr<EntityComponent>>& components) {
    SortByKey(components, [](const EntityComponent& c) { return c.Order(); });
}

const UpdateOrderComparer& UpdateOrderComparer::Instance() {
    static const UpdateOrderComparer instance;
    return instance;
}

int UpdateOrderComparer::Compare(const Entity* a, const Entity* b) const {
    return CompareByKey(a, b, [](const Entity& e) { return e.UpdateOrder(); });
}

void UpdateOrderComparer::SortAdded(std::vector<std::shared_ptr<Entity>>& entities, std::size_t sortedCount) {
    // Besides skipping needless work, this keeps the iterator arithmetic below inside the vector.
    if (sortedCount >= entities.size()) return;
    auto key = [](const Entity& e) { return e.UpdateOrder(); };
    // Moving leaves null pointers in the tail, which the resize below then cuts off, so no entity
    // is lost.
    std::vector<std::shared_ptr<Entity>> added(std::make_move_iterator(entities.begin() + static_cast<std::ptrdiff_t>(sortedCount)),
                                               std::make_move_iterator(entities.end()));
    entities.resize(sortedCount);
    // Reversed, a stable sort puts the later of two equal entities first.
    std::reverse(added.begin(), added.end());
    // With A1 B3 already sorted (sortedCount 2) and C3 D1 E3 added, the reversal gives E3 D1 C3
    // and this sort D1 E3 C3. The merge then yields D1 A1 E3 C3 B3: the latest comes first within
    // each update order.
    SortByKey(added, key);
    std::vector<std::shared_ptr<Entity>> merged;
    merged.reserve(entities.size() + added.size());
    // std::merge takes from its first range on ties: the added ones go before the older ones.
    std::merge(std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()),
               std::make_move_iterator(entities.begin()), std::make_move_iterator(entities.end()),
               std::back_inserter(merged), [&](const std::shared_ptr<Entity>& a, const std::shared_ptr<Entity>& b) {
                   // This must stay the same rule as in SortByKey, because std::merge needs both
                   // ranges sorted by the predicate it is given.
                   if (!a || !b) return a != nullptr && b == nullptr;
                   return key(*a) < key(*b);
               });
    entities = std::move(merged);
}

const DrawOrderComparer& DrawOrderComparer::Instance() {
    static const DrawOrderComparer instance;
    return instance;
}

int DrawOrderComparer::Compare(const DrawableEntity* a, const DrawableEntity* b) const {
    int nulls = CompareNulls(a, b);
    if (nulls != 2) return nulls;
    if (a->DrawOrder() != b->DrawOrder()) return a->DrawOrder() < b->DrawOrder() ? -1 : 1;
    const auto* ta = TransformationOf(*a);
    const auto* tb = TransformationOf(*b);
    // With a transformation missing, both argument orders give 1, so this answer says nothing
    // about which entity really comes first.
    if (ta == nullptr || tb == nullptr) return 1;
    framework::Vector2 pa = ta->Position(), pb = tb->Position();
    // Y outweighs X: a position of (10, 5) comes before (3, 8), because 5 < 8 settles it before X
    // is looked at.
    if (pa.Y < pb.Y) return -1;
    if (pa.Y != pb.Y) return 1;
    // Distinct entities with the same draw order and position give 0 here, unlike in CompareByKey,
    // where a tie gives 1.
    if (pa.X == pb.X) return 0;
    return pa.X < pb.X ? -1 : 1;
}

void DrawOrderComparer::Sort(std::vector<std::shared_ptr<DrawableEntity>>& entities) {
    // The key is computed once per entity: (draw order, no transformation, Y, X). NaN
    // positions would break the ordering, so they count as missing.
    struct Keyed {
        std::shared_ptr<DrawableEntity> entity;
        int drawOrder = 0;
        // True only for a transformation with a usable position; while it is false, x and y carry
        // no meaning.
        bool placed = false;
        float y = 0, x = 0;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(entities.size());
    for (auto& entity : entities) {
        // Copies the pointer, so the caller's list stays intact until the sorted result is written
        // back.
        Keyed k{entity};
        if (entity) {
            k.drawOrder = entity->DrawOrder();
            if (const auto* t = TransformationOf(*entity)) {
                framework::Vector2 p = t->Position();
                // NaN is the one value that differs from itself, so either coordinate being NaN
                // fails this test.
                if (p.X == p.X && p.Y == p.Y) {
                    k.placed = true;
                    k.x = p.X;
                    k.y = p.Y;
                }
            }
        }
        keyed.push_back(std::move(k));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (!a.entity || !b.entity) return a.entity != nullptr && b.entity == nullptr;
        if (a.drawOrder != b.drawOrder) return a.drawOrder < b.drawOrder;
        if (a.placed != b.placed) return a.placed;
        // Two unplaced entities tie, and the stable sort leaves them in their existing order.
        if (!a.placed) return false;
        if (a.y != b.y) return a.y < b.y;
        return a.x < b.x;
    });
    // One Keyed was made per slot, nulls included, so the counts match and every slot is
    // overwritten.
    for (std::size_t i = 0; i < keyed.size(); ++i) entities[i] = std::move(keyed[i].entity);
}

}  // namespace iPelmar::Entities

namespace iPelmar {

const PriorityComparer& PriorityComparer::Instance() {
    static const PriorityComparer instance;
    return instance;
}

int PriorityComparer::Compare(const Entities::DrawableEntityComponent* a,
                              const Entities::DrawableEntityComponent* b) const {
    return Entities::CompareByKey(a, b, [](const Entities::DrawableEntityComponent& c) { return c.DrawPriority(); });
}

// Priorities 2, 0, 2 become 0, 2, 2, with the two components of priority 2 in their former order.
void PriorityComparer::Sort(std::vector<std::shared_ptr<Entities::DrawableEntityComponent>>& components) {
    Entities::SortByKey(components, [](const Entities::DrawableEntityComponent& c) { return c.DrawPriority(); });
}

}  // namespace iPelmar
