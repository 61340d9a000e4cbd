// The table of the built-in picture scenes by key (`picture01` to `picture17`): each scene
// class joins its row from its own source file, and the start-scene action builds from it.
//
//     namespace { const BuiltInSceneRegistration<BuiltInScene05> registration("picture05"); }
//
// The class needs a constructor taking the screen manager. A key whose class has not joined
// builds nothing.
#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace iPelmar::Screens {
class ScreenManager;
}

namespace iPelmar::Scenes {

class Scene;

class BuiltInSceneRegistry {
public:
    using Factory = std::function<std::shared_ptr<Scene>(Screens::ScreenManager* manager)>;

    // The seventeen keys in table order.
    static const std::vector<std::string_view>& Keys();
    // The row of a key (exact, case-sensitive), or -1.
    static int IndexOf(std::string_view key);
    static bool IsRegistered(std::string_view key);
    // Fills the row of the key. A key outside the table or registered twice is a programming
    // error: std::logic_error.
    static void Register(std::string_view key, Factory factory);
    // Puts another factory (or none) in the row of a key and returns the one it held; lets
    // tests stand in for a scene class and restore it afterwards.
    static Factory Swap(std::string_view key, Factory factory);
    // A new, not yet initialised scene of the key's class; nullptr when the key is not in the
    // table or its class has not joined.
    static std::shared_ptr<Scene> Create(std::string_view key, Screens::ScreenManager* manager);
};

// Registers SceneClass under key when constructed.
template <class SceneClass>
class BuiltInSceneRegistration {
public:
    explicit BuiltInSceneRegistration(std::string_view key) {
        BuiltInSceneRegistry::Register(key, [](Screens::ScreenManager* manager) -> std::shared_ptr<Scene> {
            return std::make_shared<SceneClass>(manager);
        });
    }
};

}  // namespace iPelmar::Scenes
