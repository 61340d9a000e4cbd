// Loads assets by name below a root folder and caches them: textures from name.png, sound
// effects from name.wav, songs from name.ogg or name.wav. Names are normalised (backslashes
// become separators, empty components dropped) and a name with a ".." component is refused.
#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace framework {

class GraphicsDevice;
class Texture2D;
class SoundEffect;
class Song;

class ContentLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GameServiceContainer {
public:
    GraphicsDevice* GetGraphicsDevice() const { return device_; }
    void SetGraphicsDevice(GraphicsDevice* device) { device_ = device; }

private:
    GraphicsDevice* device_ = nullptr;
};

class ContentManager {
public:
    // The device is found through the services at the first load, so a content manager can be
    // made before the device exists.
    ContentManager(GameServiceContainer* services, std::string rootDirectory);
    ~ContentManager();

    const std::string& RootDirectory() const { return root_; }
    void SetRootDirectory(std::string root);

    template <class T>
    std::shared_ptr<T> Load(const std::string& assetName);

    // Drops every cached asset and stops the instances of its sound effects; a song the media
    // player holds keeps playing.
    void Unload();

    // Relative roots resolve against this folder (the application folder).
    static void SetApplicationFolder(std::string folder);
    static const std::string& ApplicationFolder();
    // The file an asset name resolves to, without its extension; throws ContentLoadError
    // for a refused name.
    std::string ResolveAssetPath(const std::string& assetName) const;
    // Normalises an asset name: the relative path components joined by '/'.
    static std::string NormalizeAssetName(const std::string& assetName);

private:
    // Cached by kind and normalised name, so one name loaded as two kinds never aliases.
    std::map<std::string, std::shared_ptr<void>> cache_;
    std::vector<std::shared_ptr<SoundEffect>> soundEffects_;  // their instances stop on Unload
    GameServiceContainer* services_;
    std::string root_;
};

template <>
std::shared_ptr<Texture2D> ContentManager::Load<Texture2D>(const std::string& assetName);
template <>
std::shared_ptr<SoundEffect> ContentManager::Load<SoundEffect>(const std::string& assetName);
template <>
std::shared_ptr<Song> ContentManager::Load<Song>(const std::string& assetName);

}  // namespace framework
