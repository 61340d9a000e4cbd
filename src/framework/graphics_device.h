// The graphics device: the back buffer, the current render target and the device lock.
#pragma once
#include <memory>
#include <mutex>

#include "framework/color.h"
#include "framework/render_target2d.h"

namespace framework {

enum DisplayOrientation : unsigned { Default = 0, LandscapeLeft = 1, LandscapeRight = 2, Portrait = 4 };

struct Viewport {
    int X = 0, Y = 0, Width = 0, Height = 0;
};

class GraphicsDevice {
public:
    // backBufferWidth and backBufferHeight are the device's portrait-shaped numbers; the
    // picture itself is landscape: backBufferHeight pixels wide, backBufferWidth pixels high.
    GraphicsDevice(int backBufferWidth, int backBufferHeight);

    // For the back buffer: Width is the vertical extent of the picture and Height the horizontal
    // one, as on the tablet. For a render target: its own width and height.
    Viewport GetViewport() const;
    void Clear(Color color);  // the whole current target
    void SetRenderTarget(RenderTarget2D* target);  // nullptr: the back buffer
    RenderTarget2D* GetRenderTarget() const { return renderTarget_; }
    // The texture draws land in: the render target, or the landscape back-buffer image.
    Texture2D& CurrentTarget();
    Texture2D& BackBuffer() { return *backBuffer_; }
    const Texture2D& BackBuffer() const { return *backBuffer_; }
    int PresentationWidth() const;   // landscape pixels across
    int PresentationHeight() const;  // landscape pixels down
    std::recursive_mutex& SyncRoot() { return lock_; }

private:
    int backBufferWidth_;
    int backBufferHeight_;
    std::unique_ptr<Texture2D> backBuffer_;
    RenderTarget2D* renderTarget_ = nullptr;
    std::recursive_mutex lock_;
};

}  // namespace framework
