// The table from component type keys to factories. Every component class joins it from its
// own .cpp with a static registration, so the entity reader knows every kind built into the
// program:
//
//     namespace {
//     const bool registered = iPelmar::Entities::ComponentRegistry::Register(
//         "Sprite", [] { return std::make_shared<SpriteComponent>(); });
//     }
//
// The reader decides which keys an entity kind takes (its "any" and drawable tables); the
// registry only builds.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace iPelmar::Entities {

class EntityComponent;

class ComponentRegistry {
public:
    using Factory = std::function<std::shared_ptr<EntityComponent>()>;

    // Adds a factory; false (and nothing changes) when the key already has one.
    static bool Register(const std::string& key, Factory factory);
    // Replaces the factory of a key and returns the previous one (empty when there was none);
    // an empty factory removes the key. Tests use it to stand in for a kind and restore it.
    static Factory Replace(const std::string& key, Factory factory);
    static bool IsRegistered(const std::string& key);
    // A new component of that kind, or nullptr for an unknown key.
    static std::shared_ptr<EntityComponent> Create(const std::string& key);

    // The type keys any entity reads, and those only a drawable entity reads, in the order
    // the reader walks them.
    static const std::vector<std::string>& AnyKinds();
    static const std::vector<std::string>& DrawableKinds();
};

}  // namespace iPelmar::Entities
