/*
 * Generates the test pictures and sprite layouts by arithmetic alone, so each call and each run
 * gives the same data. Images() builds the pictures once, and the layout functions refer to them
 * by index and add up the pixels they cover. Overlaps and parts outside the target count in full
 * in those sums.
 */
#include "bench_scenes.h"

#include <algorithm>
#include <cmath>

namespace bench {

using framework::Color;

namespace {

Image MakeImage(int w, int h, bool opaque, unsigned seed) {
    Image image{w, h, {}};
    image.straight.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
            double r = std::sqrt(dx * dx + dy * dy) * 2;  // 0 at the centre, 1 at the edge midpoints
            // Alpha is full up to r = 0.3 and falls to zero at r = 1.3: at r = 1 it is 0.3 * 255,
            // cut to 76, and the corners, near r = 1.41, are clear.
            int alpha = opaque ? 255 : static_cast<int>(std::max(0.0, std::min(1.0, 1.3 - r)) * 255);
            image.straight[static_cast<std::size_t>(y) * w + x] =
                Color(static_cast<int>((x * 7 + seed) & 255), static_cast<int>((y * 5 + seed * 3) & 255),
                      static_cast<int>((x + y + seed) & 255), alpha);
        }
    return image;
}

}  // namespace

const std::vector<Image>& Images() {
    static const std::vector<Image> images = [] {
        std::vector<Image> list;
        list.push_back(MakeImage(kWidth, kHeight, true, 1));
        list.push_back(MakeImage(128, 128, true, 2));
        list.push_back(MakeImage(128, 128, false, 3));
        // Adds seven pictures of 64, 96, and so on to 256 texels, at indices 3 to 9.
        // kFirstSceneImage has to equal the number of pictures pushed before this loop.
        for (int size = 64, i = 0; size <= 256; size += 32, ++i) list.push_back(MakeImage(size, size, false, 10 + i));
        return list;
    }();
    return images;
}

// A grid of unturned sprites laid over the target.
Scenario Grid(int texture, Color tint) {
    // Eight columns by six rows, 112 apart, so 128 texel sprites overlap by 16. The last one
    // starts at (800, 600) and ends at (928, 728), inside the target.
    Scenario s;
    const Image& image = Images()[texture];
    for (int i = 0; i < 48; ++i) {
        Sprite sprite{texture, float((i % 8) * 112 + 16), float((i / 8) * 112 + 40)};
        sprite.tint = tint;
        s.sprites.push_back(sprite);
        s.pixels += double(image.width) * image.height;
    }
    return s;
}

// The angle starts at 0.3 and grows, so no sprite has rotation 0, which would turn its position
// from centre into corner.
Scenario RotatedScaled() {
    Scenario s;
    const Image& image = Images()[2];
    for (int i = 0; i < 24; ++i) {
        Sprite sprite{2, float((i % 6) * 160 + 100), float((i / 6) * 170 + 120), 0.3f + 0.2f * i, 1.5f};
        s.sprites.push_back(sprite);
        s.pixels += double(image.width) * image.height * 1.5 * 1.5;
    }
    return s;
}

// The fixed seed matters: the scene document, the blend limit and the sprite batch cases call this
// separately and must get the same layout.
Scenario SceneFrame() {
    Scenario s;
    s.sprites.push_back({0, 0, 0});
    s.pixels = double(kWidth) * kHeight;
    unsigned state = 12345;
    auto next = [&state](unsigned range) {
        state = state * 1103515245u + 12345u;
        // Uses the upper bits because the low bits of such a generator repeat after short periods.
        // The range must not be 0.
        return (state >> 16) % range;
    };
    const int sceneTextures = static_cast<int>(Images().size()) - kFirstSceneImage;
    for (int i = 0; i < 60; ++i) {
        int texture = kFirstSceneImage + static_cast<int>(next(static_cast<unsigned>(sceneTextures)));
        const Image& image = Images()[texture];
        Sprite sprite{texture, float(next(kWidth - image.width)), float(next(kHeight - image.height))};
        if (i % 3 == 0) sprite.tint = Color(230, 180, 120, 255);
        if (i % 10 == 0) {
            // Stays non-zero even for i = 0, which gives 0.4. The position then moves from corner
            // to centre, so a 64 texel sprite at x = 100 gets x = 132.
            sprite.rotation = 0.4f + 0.1f * i;
            sprite.x += image.width / 2.0f;
            sprite.y += image.height / 2.0f;
        }
        s.sprites.push_back(sprite);
        s.pixels += double(image.width) * image.height;
    }
    return s;
}

}  // namespace bench
