// The pictures and sprite layouts the benchmarks draw: a 1024 x 768 target, straight-alpha
// source images, and the bench scene (a background and sixty sprites, some tinted, some turned).
#pragma once
#include <vector>

#include "framework/color.h"

namespace bench {

constexpr int kWidth = 1024, kHeight = 768;

struct Image {
    int width, height;
    std::vector<framework::Color> straight;
};

// 0: the opaque background; 1: an opaque 128 x 128 sprite; 2: a 128 x 128 sprite with a soft
// round edge; 3 and on: the scene's sprites, 64 to 256 texels square, with soft edges.
const std::vector<Image>& Images();
constexpr int kFirstSceneImage = 3;

struct Sprite {
    int texture;  // index into Images()
    float x, y;   // top-left corner for unturned sprites, centre for turned ones
    float rotation = 0;
    float scale = 1;
    framework::Color tint = framework::Color::White();
};

struct Scenario {
    std::vector<Sprite> sprites;
    double pixels = 0;  // pixels covered by one run of the scenario
};

Scenario Grid(int texture, framework::Color tint);
Scenario RotatedScaled();
Scenario SceneFrame();

}  // namespace bench
