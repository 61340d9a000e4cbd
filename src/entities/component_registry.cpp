/*
 * Keeps one program-wide map from type keys to factories and builds components by calling them.
 * Every access goes through Table(), which makes the map exist before its first use. The two lists
 * of kinds are independent of the map: a listed key may have no factory, in which case Create
 * returns null and Entity::LoadComponents reports an error.
 */
#include "entities/component_registry.h"

#include <map>

namespace iPelmar::Entities {

namespace {
// Built on first use, so registrations from static objects of any file find it ready.
std::map<std::string, ComponentRegistry::Factory>& Table() {
    static std::map<std::string, ComponentRegistry::Factory> table;
    return table;
}
}  // namespace

bool ComponentRegistry::Register(const std::string& key, Factory factory) {
    // An empty std::function throws when called, so it is kept out and Create can call whatever it
    // finds.
    if (!factory) return false;
    return Table().emplace(key, std::move(factory)).second;
}

ComponentRegistry::Factory ComponentRegistry::Replace(const std::string& key, Factory factory) {
    auto& table = Table();
    Factory previous;
    if (auto it = table.find(key); it != table.end()) {
        previous = std::move(it->second);
        // The old entry has to go first, since emplace does not overwrite an existing key.
        table.erase(it);
    }
    if (factory) table.emplace(key, std::move(factory));
    return previous;
}

bool ComponentRegistry::IsRegistered(const std::string& key) { return Table().count(key) != 0; }

std::shared_ptr<EntityComponent> ComponentRegistry::Create(const std::string& key) {
    auto& table = Table();
    auto it = table.find(key);
    if (it == table.end()) return nullptr;
    return it->second();
}

const std::vector<std::string>& ComponentRegistry::AnyKinds() {
    static const std::vector<std::string> keys{"Transformation", "Sound",     "Song",
                                               "Cursor",         "Draggable", "Interactive"};
    return keys;
}

const std::vector<std::string>& ComponentRegistry::DrawableKinds() {
    static const std::vector<std::string> keys{"AnimSprite", "Sprite", "Highlight", "Drawing", "LineDrawing"};
    return keys;
}

}  // namespace iPelmar::Entities
