// The device's main screen as the platform reports it: bounds in points and the scale factor.
// Hosts and tests may set them; the default is a 768 x 1024 screen of scale 1.
#pragma once

namespace platform {

struct SizeF {
    float Width = 0, Height = 0;
};

class MainScreen {
public:
    static SizeF Bounds();
    static bool RespondsToScale();  // whether the screen answers the `scale` selector
    static float Scale();
    static void Set(SizeF bounds, float scale, bool respondsToScale = true);
};

}  // namespace platform
