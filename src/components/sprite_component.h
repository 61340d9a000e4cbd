// Shows one still picture for its entity, chosen by name or position from single images and
// sprite-sheet frames loaded with the scene.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "entities/drawable_entity_component.h"
#include "framework/rectangle.h"
#include "framework/sprite_batch.h"
#include "framework/texture2d.h"
#include "framework/vector2.h"
#include "graphics/flip_mode.h"

namespace iPelmar::Entities::Components {

class TransformationComponent;

class SpriteComponent : public DrawableEntityComponent {
public:
    struct Picture {
        std::shared_ptr<framework::Texture2D> Texture;  // none for a listed frame the sheet lacks
        framework::Rectangle Source;
        framework::Vector2 Size;
    };

    static constexpr const char* Key = "Sprite";

    SpriteComponent();

    // A single image file, as a content path without extension below the graphics folder.
    void AddImage(const std::string& path);
    // Another name of AddImage, used by the built-in scenes.
    void AddSheet(const std::string& path) { AddImage(path); }
    // A named frame of the sheet stored under sheetKey.
    void AddImageName(const std::string& sheetKey, const std::string& frameName);
    // Every frame of the sheet stored under sheetKey.
    void AddImageList(const std::string& sheetKey);

    // A loaded picture becomes current; any other name leaves the sprite without a picture.
    void SetImage(const std::string& name, bool resize, FlipMode flip);
    // The picture at that position in name order; an index outside the set changes nothing.
    void SetImageByIndex(int index, bool resize, FlipMode flip);

    const std::string& CurrentImage() const { return currentImage_; }
    const std::shared_ptr<framework::Texture2D>& Texture() const { return texture_; }
    framework::Rectangle Source() const { return source_; }
    framework::Vector2 Size() const { return size_; }
    framework::Rectangle Destination() const { return destination_; }
    framework::Vector2 Origin() const { return origin_; }
    framework::SpriteEffects Effects() const { return effects_; }
    // Every loaded picture, ordered by name (byte-wise).
    const std::map<std::string, Picture>& Pictures() const { return pictures_; }
    const std::vector<std::string>& ImagePaths() const { return imagePaths_; }
    const std::vector<std::pair<std::string, std::vector<std::string>>>& ImageLists() const { return imageLists_; }

    void Initialize(IScene& scene) override;
    void LoadContent() override;
    void Update(const framework::GameTime& gameTime) override;
    void Draw(const framework::GameTime& gameTime) override;
    void Load(pugi::xml_node element) override;
    pugi::xml_node ToXml(pugi::xml_node parent) const override;
    std::shared_ptr<IXmlStorable> Clone() const override;

private:
    void AddPicture(const std::string& name, Picture picture);

    TransformationComponent* transformation_ = nullptr;
    std::vector<std::string> imagePaths_;
    // Sheet keys in the order they were first added.
    std::vector<std::pair<std::string, std::vector<std::string>>> imageLists_;
    std::map<std::string, Picture> pictures_;
    std::string currentImage_;
    std::shared_ptr<framework::Texture2D> texture_;
    framework::Rectangle source_;
    framework::Vector2 size_;
    framework::Rectangle destination_;
    framework::Vector2 origin_;
    framework::SpriteEffects effects_ = framework::SpriteEffects::None;
};

}  // namespace iPelmar::Entities::Components
