// Sprite sheets: texture atlases described by an XML document beside their page textures, with
// named frames; and the one way every component opens a sheet by its key.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/rectangle.h"
#include "framework/texture2d.h"
#include "framework/vector2.h"
#include "triggers/trigger_flag.h"
#include "util/xml_document.h"

namespace framework {
class ContentManager;
}

namespace iPelmar {
class IScene;
}

namespace iPelmar::Graphics {

class SpriteSheetPage {
public:
    SpriteSheetPage(int id, std::string assetName) : id_(id), assetName_(std::move(assetName)) {}
    int Id() const { return id_; }
    const std::string& AssetName() const { return assetName_; }
    // None until the sheet's content is loaded.
    const std::shared_ptr<framework::Texture2D>& Texture() const { return texture_; }
    void SetTexture(std::shared_ptr<framework::Texture2D> texture) { texture_ = std::move(texture); }

private:
    int id_;
    std::string assetName_;
    std::shared_ptr<framework::Texture2D> texture_;
};

class SpriteSheetFrame {
public:
    SpriteSheetFrame(std::string name, framework::Rectangle source, framework::Vector2 sourceSize, int pageIndex,
                     framework::Vector2 offset, std::shared_ptr<Triggers::TriggerFlag> eventFlag, int priority)
        : name_(std::move(name)), source_(source), sourceSize_(sourceSize), pageIndex_(pageIndex),
          offset_(offset), eventFlag_(std::move(eventFlag)), priority_(priority) {}

    const std::string& Name() const { return name_; }
    framework::Rectangle Source() const { return source_; }
    framework::Vector2 SourceSize() const { return sourceSize_; }
    int PageIndex() const { return pageIndex_; }
    framework::Vector2 Offset() const { return offset_; }
    const std::shared_ptr<Triggers::TriggerFlag>& EventFlag() const { return eventFlag_; }
    int Priority() const { return priority_; }

private:
    std::string name_;
    framework::Rectangle source_;
    framework::Vector2 sourceSize_;
    int pageIndex_;
    framework::Vector2 offset_;
    std::shared_ptr<Triggers::TriggerFlag> eventFlag_;
    int priority_;
};

// Orders frames by the number their names hold (missing frames last). Equal numbers answer 1,
// so it is no strict ordering: sorts use the numeric key with a stable sort instead.
class FrameNameComparer {
public:
    static const FrameNameComparer& Instance();
    // Throws std::invalid_argument when a name is not a whole number.
    int Compare(const SpriteSheetFrame* a, const SpriteSheetFrame* b) const;
};

class SpriteSheet {
public:
    // path: the sheet's content path without extension (only its directory is used, to find the
    // page textures). With sortFrames the frames come in ascending numeric order of their names.
    // A malformed document throws an error naming the document and the element at fault.
    SpriteSheet(std::string path, const XmlDocument& document, bool sortFrames);

    const std::string& Name() const { return name_; }
    // The document the sheet was read from (its file), for messages.
    const std::string& Source() const { return source_; }
    const std::vector<SpriteSheetPage>& Pages() const { return pages_; }
    const std::vector<SpriteSheetFrame>& Frames() const { return frames_; }

    // Loads every page texture by its asset name.
    void LoadContent(framework::ContentManager& content);

    // The first frame of that name, or nullptr.
    const SpriteSheetFrame* FindFrame(const std::string& name) const;
    // The frame's rectangle, or the empty rectangle.
    framework::Rectangle GetFrameRectangle(const std::string& name) const;
    // The frame's shown size, or (0, 0).
    framework::Vector2 GetFrameSize(const std::string& name) const;
    // The texture of the frame's page; none when the frame or its page is missing.
    std::shared_ptr<framework::Texture2D> GetFrameTexture(const std::string& name) const;
    std::shared_ptr<framework::Texture2D> GetPageTexture(int pageIndex) const;

    // Opens the sheet stored under key (a content path without extension, relative to the
    // graphics folder): reads graphicsFolder + key + ".xml" below the content manager's root,
    // builds the sheet and loads its pages through the same content manager. Backslashes in the
    // key are folder separators; a key that climbs out of the root is refused.
    static std::shared_ptr<SpriteSheet> Open(framework::ContentManager& content, const std::string& graphicsFolder,
                                             const std::string& key, bool sortFrames);
    // The same with the scene's content manager and the graphicsAssetsFolder setting.
    static std::shared_ptr<SpriteSheet> Open(const IScene& scene, const std::string& key, bool sortFrames);

private:
    std::string name_;
    std::string source_;
    std::vector<SpriteSheetPage> pages_;
    std::vector<SpriteSheetFrame> frames_;
};

}  // namespace iPelmar::Graphics
