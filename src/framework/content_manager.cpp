/*
 * Maps asset names to files below a root folder and shares the decoded objects through a cache.
 * Each Load normalises the name, looks it up under a key prefixed with its kind, and only on a
 * miss resolves the path, checks the file and decodes it. An asset enters the cache after decoding
 * succeeds, so a failed load is tried afresh on the next call. The application folder is shared by
 * all managers, while root and cache belong to each one.
 */
#include "framework/content_manager.h"

#include <filesystem>
#include <system_error>

#include "framework/song.h"
#include "framework/sound_effect.h"
#include "framework/texture2d.h"

namespace framework {
namespace {

std::string& ApplicationFolderStorage() {
    static std::string folder;
    return folder;
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload returns false instead of throwing, so a path that cannot be examined
    // is reported as not found.
    return std::filesystem::is_regular_file(path, error);
}

// Turns an error of a decoder into a content error that names the asset as well.
template <class Load>
auto LoadNamed(const std::string& assetName, Load load) {
    try {
        return load();
    } catch (const ContentLoadError&) {
        // Passed on unchanged, so a message that is already a content error does not get a second
        // asset prefix.
        throw;
    } catch (const std::exception& error) {
        throw ContentLoadError("asset '" + assetName + "': " + error.what());
    }
}

}  // namespace

ContentManager::ContentManager(GameServiceContainer* services, std::string rootDirectory)
    : services_(services), root_(std::move(rootDirectory)) {}

ContentManager::~ContentManager() = default;

void ContentManager::SetRootDirectory(std::string root) { root_ = std::move(root); }

void ContentManager::SetApplicationFolder(std::string folder) { ApplicationFolderStorage() = std::move(folder); }

const std::string& ContentManager::ApplicationFolder() { return ApplicationFolderStorage(); }

std::string ContentManager::NormalizeAssetName(const std::string& assetName) {
    std::string normalized;
    std::size_t start = 0;
    while (start <= assetName.size()) {
        std::size_t end = assetName.find_first_of("/\\", start);
        if (end == std::string::npos) end = assetName.size();
        const std::string component = assetName.substr(start, end - start);
        // Only a component that is exactly ".." is refused; a name such as "a..b" passes.
        if (component == "..") {
            throw ContentLoadError("asset '" + assetName + "': a '..' component would leave the content folder");
        }
        if (!component.empty()) {
            if (!normalized.empty()) normalized += '/';
            normalized += component;
        }
        start = end + 1;
    }
    if (normalized.empty()) throw ContentLoadError("asset '" + assetName + "': the name is empty");
    return normalized;
}

std::string ContentManager::ResolveAssetPath(const std::string& assetName) const {
    const std::string name = NormalizeAssetName(assetName);
    std::string root = root_;
    for (char& c : root) {
        if (c == '\\') c = '/';
    }
    std::filesystem::path base(root);
    // An absolute root ignores the application folder. With folder "/opt/game", root "Content" and
    // name "ui/button" the result is "/opt/game/Content/ui/button"; without an application folder
    // the path stays relative.
    if (base.is_relative() && !ApplicationFolder().empty()) base = std::filesystem::path(ApplicationFolder()) / base;
    return (base / name).lexically_normal().generic_string();
}

template <>
std::shared_ptr<Texture2D> ContentManager::Load<Texture2D>(const std::string& assetName) {
    // Messages name the asset as it is cached, so a stored "folder/" + "/name" shows no doubled
    // separator.
    const std::string name = NormalizeAssetName(assetName);
    const std::string key = "texture:" + name;
    // The cache stores untyped pointers, and the key's prefix is what makes this cast correct:
    // only this specialisation stores entries under "texture:". A new kind of asset needs a prefix
    // of its own.
    if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<Texture2D>(it->second);
    const std::string file = ResolveAssetPath(assetName) + ".png";
    if (!IsFile(file)) throw ContentLoadError("asset '" + name + "': texture file '" + file + "' not found");
    // Fetched only on a cache miss; without services the decoder is handed a null device.
    GraphicsDevice* device = services_ != nullptr ? services_->GetGraphicsDevice() : nullptr;
    auto texture = LoadNamed(name, [&] { return Texture2D::FromPngFile(device, file); });
    cache_[key] = texture;
    return texture;
}

template <>
std::shared_ptr<SoundEffect> ContentManager::Load<SoundEffect>(const std::string& assetName) {
    const std::string name = NormalizeAssetName(assetName);
    const std::string key = "sound:" + name;
    if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<SoundEffect>(it->second);
    const std::string file = ResolveAssetPath(assetName) + ".wav";
    if (!IsFile(file)) throw ContentLoadError("asset '" + name + "': sound file '" + file + "' not found");
    auto effect = LoadNamed(name, [&] { return SoundEffect::FromWavFile(file, name); });
    cache_[key] = effect;
    soundEffects_.push_back(effect);
    return effect;
}

template <>
std::shared_ptr<Song> ContentManager::Load<Song>(const std::string& assetName) {
    const std::string name = NormalizeAssetName(assetName);
    const std::string key = "song:" + name;
    if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<Song>(it->second);
    const std::string stem = ResolveAssetPath(assetName);
    std::string file = stem + ".ogg";
    // The .ogg file wins when both exist; .wav is tried only when it is absent.
    if (!IsFile(file)) file = stem + ".wav";
    if (!IsFile(file)) {
        throw ContentLoadError("asset '" + name + "': song file '" + stem + ".ogg' (or .wav) not found");
    }
    auto song = LoadNamed(name, [&] { return Song::FromFile(file, name); });
    cache_[key] = song;
    return song;
}

void ContentManager::Unload() {
    // Instances are stopped while the list still holds their effects. Assets that callers hold
    // survive the clearing, but loading the same name again creates a new object.
    for (const auto& effect : soundEffects_) effect->StopInstances();
    soundEffects_.clear();
    cache_.clear();
}

}  // namespace framework
