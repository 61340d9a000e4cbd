/*
 * Keeps a vector of factories parallel to the fixed key list, so access to a factory goes from key
 * to index to slot. Registering and swapping demand a known key and throw for any other, while
 * queries and creation treat an unknown key or an empty slot as an ordinary answer.
 */
#include "scenes/builtin/builtin_scene_registry.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "scenes/scene.h"

namespace iPelmar::Scenes {

namespace {

// Built on first use, so registrations from other files' start-up objects find it ready.
std::vector<BuiltInSceneRegistry::Factory>& Rows() {
    // Sized from Keys(), so an index from IndexOf fits both vectors. A slot starts as an empty
    // std::function, which is what counts as not registered.
    static std::vector<BuiltInSceneRegistry::Factory> rows(BuiltInSceneRegistry::Keys().size());
    return rows;
}

BuiltInSceneRegistry::Factory& Row(std::string_view key) {
    const int i = BuiltInSceneRegistry::IndexOf(key);
    if (i < 0) throw std::logic_error("'" + std::string(key) + "' is not a built-in scene key");
    return Rows()[static_cast<std::size_t>(i)];
}

}  // namespace

const std::vector<std::string_view>& BuiltInSceneRegistry::Keys() {
    static const std::vector<std::string_view> keys{
        "picture01", "picture02", "picture03", "picture04", "picture05", "picture06",
        "picture07", "picture08", "picture09", "picture10", "picture11", "picture12",
        "picture13", "picture14", "picture15", "picture16", "picture17",
    };
    return keys;
}

int BuiltInSceneRegistry::IndexOf(std::string_view key) {
    const auto& keys = Keys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return static_cast<int>(i);
    return -1;
}

bool BuiltInSceneRegistry::IsRegistered(std::string_view key) {
    const int i = IndexOf(key);
    return i >= 0 && static_cast<bool>(Rows()[static_cast<std::size_t>(i)]);
}

void BuiltInSceneRegistry::Register(std::string_view key, Factory factory) {
    Factory& row = Row(key);
    // An occupied slot is refused, not overwritten; replacing a factory on purpose goes through
    // Swap.
    if (row) throw std::logic_error("built-in scene '" + std::string(key) + "' is registered twice");
    row = std::move(factory);
}

BuiltInSceneRegistry::Factory BuiltInSceneRegistry::Swap(std::string_view key, Factory factory) {
    return std::exchange(Row(key), std::move(factory));
}

std::shared_ptr<Scene> BuiltInSceneRegistry::Create(std::string_view key, Screens::ScreenManager* manager) {
    const int i = IndexOf(key);
    if (i < 0) return nullptr;
    const Factory& row = Rows()[static_cast<std::size_t>(i)];
    // Calling an empty std::function throws std::bad_function_call, so the slot is tested first.
    return row ? row(manager) : nullptr;
}

}  // namespace iPelmar::Scenes
