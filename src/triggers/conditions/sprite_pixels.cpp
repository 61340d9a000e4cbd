/*
 * Caches a sprite's pixels under its picture name, so repeated tests avoid reading the texture
 * again.
 */
#include "triggers/conditions/sprite_pixels.h"

#include "components/sprite_component.h"

namespace iPelmar::Triggers::Conditions {

bool SpritePixels::Refresh(const Entities::Components::SpriteComponent& sprite, bool* reread) {
    if (reread) *reread = false;
    const auto& texture = sprite.Texture();
    const framework::Rectangle source = sprite.Source();
    // Rejecting sizes of 0 or less also protects the unsigned casts below. Colours already held
    // stay in place, so callers must heed the false result.
    if (!texture || source.Width <= 0 || source.Height <= 0 || !texture->Bounds().Contains(source)) return false;
    if (imageName_ && *imageName_ == sprite.CurrentImage()) return true;

    // Filled locally first: if reading throws, the old colours and name still match.
    std::vector<framework::Color> colors(static_cast<std::size_t>(source.Width) * static_cast<std::size_t>(source.Height));
    texture->GetData(0, source, colors);
    colors_ = std::move(colors);
    imageName_ = sprite.CurrentImage();
    ++readCount_;
    if (reread) *reread = true;
    return true;
}

}  // namespace iPelmar::Triggers::Conditions
