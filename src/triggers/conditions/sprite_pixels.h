// The colours of the picture a sprite shows, read back once per picture for the pixel-accurate
// touch and overlap tests.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/color.h"

namespace iPelmar::Entities::Components {
class SpriteComponent;
}

namespace iPelmar::Triggers::Conditions {

class SpritePixels {
public:
    // Reads the colours of the sprite's source rectangle, row by row, when the sprite shows
    // another picture than the one held (always at the first call). False, reading nothing,
    // when the sprite shows no picture (or one whose rectangle lies outside its texture).
    // Returns whether Colors() now belong to the sprite's current picture; `reread` tells
    // whether they were read again.
    bool Refresh(const Entities::Components::SpriteComponent& sprite, bool* reread = nullptr);

    // The picture name the colours were read for; none before the first read.
    const std::optional<std::string>& ImageName() const { return imageName_; }
    std::span<const framework::Color> Colors() const { return colors_; }
    // How many times colours were read; for tests.
    int ReadCount() const { return readCount_; }

private:
    std::optional<std::string> imageName_;
    std::vector<framework::Color> colors_;
    int readCount_ = 0;
};

}  // namespace iPelmar::Triggers::Conditions
