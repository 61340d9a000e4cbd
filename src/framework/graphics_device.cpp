#include "framework/graphics_device.h"

namespace framework {

GraphicsDevice::GraphicsDevice(int backBufferWidth, int backBufferHeight)
    : backBufferWidth_(backBufferWidth), backBufferHeight_(backBufferHeight),
      backBuffer_(std::make_unique<Texture2D>(this, backBufferHeight, backBufferWidth)) {}

Viewport GraphicsDevice::GetViewport() const {
    if (renderTarget_) return {0, 0, renderTarget_->Width(), renderTarget_->Height()};
    return {0, 0, backBufferWidth_, backBufferHeight_};
}

// A frame clears twice (the game, then a full-screen scene) with nothing drawn in between;
// the fill skips the second.
void GraphicsDevice::Clear(Color color) { CurrentTarget().Fill(color); }

void GraphicsDevice::SetRenderTarget(RenderTarget2D* target) { renderTarget_ = target; }

Texture2D& GraphicsDevice::CurrentTarget() {
    if (renderTarget_) return *renderTarget_;
    return *backBuffer_;
}

int GraphicsDevice::PresentationWidth() const { return backBufferHeight_; }
int GraphicsDevice::PresentationHeight() const { return backBufferWidth_; }

}  // namespace framework
