/*
 * Collects declarations of single images and sheet frames, turns them into named pictures when
 * content loads, and draws the one that is current. Initialize finds the transformation,
 * LoadContent builds the picture map and selects its first entry, Update computes the destination
 * rectangle from the transformation, and Draw uses that rectangle. The declarations are kept apart
 * from the loaded pictures, so they can be written to XML, cloned or loaded again. Position, scale
 * and origin are taken over in Update, while rotation is read at drawing time.
 */
#include "components/sprite_component.h"

#include <algorithm>
#include <stdexcept>

#include "app/global_settings.h"
#include "components/scene_prefix.h"
#include "components/transformation_component.h"
#include "entities/component_registry.h"
#include "entities/drawable_entity.h"
#include "entities/entity.h"
#include "framework/content_manager.h"
#include "framework/math_helper.h"
#include "graphics/sprite_sheet.h"
#include "graphics/tint.h"
#include "scenes/iscene.h"
#include "util/diagnostics.h"
#include "util/document_path.h"
#include "util/xml_document.h"

namespace iPelmar::Entities::Components {

namespace {

// The picture name of a single image: the part after the last separator of either kind.
std::string LastPart(const std::string& path) {
    // "ui/icons\star" gives "star", and a path without a separator is returned whole. A path that
    // ends in a separator gives an empty name.
    std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

const bool registered = ComponentRegistry::Register(SpriteComponent::Key, [] { return std::make_shared<SpriteComponent>(); });

}  // namespace

SpriteComponent::SpriteComponent() : DrawableEntityComponent(Key, 3, 1) {
    SetRequiredComponents({"Transformation"});
}

// Clashes are not tested here: "a/star" and "b/star" are both accepted, but both become "star",
// and LoadContent then throws.
void SpriteComponent::AddImage(const std::string& path) { imagePaths_.push_back(path); }

void SpriteComponent::AddImageName(const std::string& sheetKey, const std::string& frameName) {
    // A linear search over a vector instead of a map keeps the sheets in the order they were first
    // added, which ToXml follows.
    for (auto& entry : imageLists_) {
        if (entry.first == sheetKey) {
            entry.second.push_back(frameName);
            return;
        }
    }
    imageLists_.emplace_back(sheetKey, std::vector<std::string>{frameName});
}

void SpriteComponent::AddImageList(const std::string& sheetKey) {
    for (const auto& entry : imageLists_)
        if (entry.first == sheetKey) return;
    // An empty name list stands for the whole sheet; LoadContent replaces it with the sheet's
    // frames. A key that is already present keeps its entry unchanged.
    imageLists_.emplace_back(sheetKey, std::vector<std::string>{});
}

void SpriteComponent::Initialize(IScene& scene) {
    // Stays null until this runs. SetImage and Update test for that, so a picture can be chosen
    // earlier without a size being passed on.
    transformation_ = Owner() ? Owner()->GetComponent<TransformationComponent>(TransformationComponent::Key).get() : nullptr;
    if (transformation_ == nullptr) {
        throw std::invalid_argument("Sprite of entity '" + (Owner() ? Owner()->Name() : std::string()) +
                                    "': the entity has no Transformation component");
    }
    DrawableEntityComponent::Initialize(scene);
}

void SpriteComponent::AddPicture(const std::string& name, Picture picture) {
    // emplace never overwrites, so a repeated name is reported instead of hiding the first
    // picture. Single images and the frames of all sheets share this one set of names.
    if (!pictures_.emplace(name, std::move(picture)).second) {
        throw std::runtime_error("Sprite of entity '" + (Owner() ? Owner()->Name() : std::string()) +
                                 "': two pictures are named '" + name + "'");
    }
}

void SpriteComponent::LoadContent() {
    IScene* scene = GetScene();
    if (scene == nullptr || scene->Content() == nullptr) {
        throw std::runtime_error("Sprite of entity '" + (Owner() ? Owner()->Name() : std::string()) +
                                 "': content is loaded before the component is initialised");
    }
    // A second load starts from the declarations again instead of finding its own pictures twice.
    pictures_.clear();
    framework::ContentManager& content = *scene->Content();
    const std::string folder = GlobalSettings::GetString("graphicsAssetsFolder");
    for (const std::string& path : imagePaths_) {
        auto texture = content.Load<framework::Texture2D>(folder + path);
        // A single image shows its whole texture, so the source is the full bounds and the size
        // comes from the texture itself.
        AddPicture(LastPart(path),
                   {texture, texture->Bounds(),
                    framework::Vector2(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()))});
    }
    for (const auto& [key, names] : imageLists_) {
        auto sheet = Graphics::SpriteSheet::Open(content, folder, key, false);
        // Works on a copy so that an empty declaration stays empty, and a later load asks the
        // sheet for its frames again.
        std::vector<std::string> taken = names;
        if (taken.empty())
            for (const auto& f : sheet->Frames()) taken.push_back(f.Name());
        for (const std::string& name : taken) {
            // Such a picture stays blank; the line says why, since nothing else would. The empty
            // name is how a scene asks for no picture at all, so it needs no line.
            if (!name.empty() && sheet->FindFrame(name) == nullptr) {
                Diagnostics::WriteLine(ScenePrefix(scene) + "entity '" + (Owner() ? Owner()->Name() : std::string()) +
                                       "': sprite sheet '" + framework::ContentManager::NormalizeAssetName(folder + key) +
                                       "' has no frame '" + name + "'; the sprite stays blank");
            }
            // A frame listed twice for one sheet also ends in the duplicate-name error.
            AddPicture(name, {sheet->GetFrameTexture(name), sheet->GetFrameRectangle(name), sheet->GetFrameSize(name)});
        }
    }
    // Index 0 is the first picture in name order, not in declaration order: with "tree" declared
    // before "bush", "bush" is shown. Resizing writes that picture's size over the width and
    // height the transformation had, provided the transformation is enabled.
    SetImageByIndex(0, true, FlipMode::None);
    DrawableEntityComponent::LoadContent();
}

void SpriteComponent::SetImage(const std::string& name, bool resize, FlipMode flip) {
    auto it = pictures_.find(name);
    if (it != pictures_.end()) {
        // The values are copied out of the map entry and the texture is shared, so the current
        // picture does not depend on the entry staying in pictures_.
        currentImage_ = name;
        texture_ = it->second.Texture;
        source_ = it->second.Source;
        size_ = it->second.Size;
    } else {
        currentImage_.clear();
        texture_.reset();
        source_ = framework::Rectangle::Empty();
        size_ = framework::Vector2::Zero();
    }
    // An unknown name has zero size by now, so resizing then sets the transformation to 0 x 0. The
    // size passed on is unscaled; Update applies the scale.
    if (resize && transformation_ != nullptr) {
        transformation_->SetWidth(framework::TruncateToInt(size_.X));
        transformation_->SetHeight(framework::TruncateToInt(size_.Y));
    }
    effects_ = ToSpriteEffects(flip);
}

void SpriteComponent::SetImageByIndex(int index, bool resize, FlipMode flip) {
    // This also covers an empty map, where even index 0 is out of range; advancing past the end
    // would be undefined.
    if (index < 0 || static_cast<std::size_t>(index) >= pictures_.size()) return;
    auto it = pictures_.begin();
    std::advance(it, index);
    SetImage(it->first, resize, flip);
}

void SpriteComponent::Update(const framework::GameTime&) {
    if (transformation_ == nullptr) return;
    const framework::Vector2 p = transformation_->Position();
    const float s = transformation_->Scale();
    // With size 100 x 50, scale 2 and position (10, 10), w is 200 and h is 100. The rectangle
    // starts at (10 - 50, 10 - 25) = (-40, -15), and its centre stays at (60, 35), as without
    // scaling.
    const float w = size_.X * s;
    const float h = size_.Y * s;
    // Scaling grows or shrinks the picture about the centre of its unscaled placement.
    destination_ = framework::Rectangle(framework::TruncateToInt(p.X - (w - size_.X) / 2),
                                        framework::TruncateToInt(p.Y - (h - size_.Y) / 2),
                                        framework::TruncateToInt(w), framework::TruncateToInt(h));
    origin_ = transformation_->Origin();
}

void SpriteComponent::Draw(const framework::GameTime&) {
    // An unknown or blank picture has no texture, so it ends here. The rectangle used below is the
    // one from the last Update; a picture set since then is drawn into the old rectangle.
    if (!texture_ || !Visible() || GetScene() == nullptr || DrawableOwner() == nullptr) return;
    framework::SpriteBatch* batch = GetScene()->GetSpriteBatch();
    if (batch == nullptr) return;
    const float rotation = transformation_ ? transformation_->Rotation() : 0.0f;
    DrawableEntity& owner = *DrawableOwner();
    batch->Draw(*texture_, destination_, source_, Graphics::DrawTint(owner.Tint()), rotation, origin_, effects_,
                LayerDepth());
    // Drawn second with the same geometry and depth, so the highlight colour is laid over the
    // tinted picture.
    if (owner.IsHighlighted())
        batch->Draw(*texture_, destination_, source_, owner.HighlightColour(), rotation, origin_, effects_,
                    LayerDepth());
}

void SpriteComponent::Load(pugi::xml_node element) {
    for (pugi::xml_node child = element.child("sprite"); child; child = child.next_sibling("sprite")) {
        std::string format = Xml::RequiredAttribute(child, "storageFormat");
        std::string text = Xml::Text(child);
        // Any format other than "pack" is taken as a single image. Entries are added to those the
        // component already holds, and several frames of one sheet gather under its key.
        if (format == "pack") {
            AddImageName(DocumentPath::Stored(text), Xml::RequiredAttribute(child, "spriteImageId"));
        } else if (!text.empty()) {
            AddImage(DocumentPath::Stored(text));
        }
    }
    DrawableEntityComponent::Load(element);
}

pugi::xml_node SpriteComponent::ToXml(pugi::xml_node parent) const {
    pugi::xml_node element = DrawableEntityComponent::ToXml(parent);
    // Single images are written before sheet frames, and frames are grouped by sheet, so a
    // document that mixed them comes back in a different order. The order within each group is
    // kept.
    for (const std::string& path : imagePaths_) {
        pugi::xml_node s = element.append_child("sprite");
        s.append_attribute("storageFormat") = "image";
        s.text() = DocumentPath::ForwardSlashes(path).c_str();
    }
    for (const auto& [key, names] : imageLists_) {
        for (const std::string& name : names) {
            pugi::xml_node s = element.append_child("sprite");
            s.append_attribute("storageFormat") = "pack";
            s.append_attribute("spriteImageId") = name.c_str();
            s.text() = DocumentPath::ForwardSlashes(key).c_str();
        }
    }
    return element;
}

std::shared_ptr<IXmlStorable> SpriteComponent::Clone() const {
    // Only declarations and display settings are copied. The clone has no pictures and no
    // transformation until its own Initialize and LoadContent have run.
    auto copy = std::make_shared<SpriteComponent>();
    copy->imagePaths_ = imagePaths_;
    copy->imageLists_ = imageLists_;
    copy->SetEnabled(Enabled());
    copy->SetVisible(Visible());
    copy->SetLayerDepth(LayerDepth());
    return copy;
}

}  // namespace iPelmar::Entities::Components
