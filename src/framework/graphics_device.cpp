#include "framework/graphics_device.h"

#include <algorithm>

namespace framework {

GraphicsDevice::GraphicsDevice(int backBufferWidth, int backBufferHeight)
    : backBufferWidth_(backBufferWidth), backBufferHeight_(backBufferHeight),
      backBuffer_(std::make_unique<Texture2D>(this, backBufferHeight, backBufferWidth)) {}

Viewport GraphicsDevice::GetViewport() const {
    if (renderTarget_) return {0, 0, renderTarget_->Width(), renderTarget_->Height()};
    return {0, 0, backBufferWidth_, backBufferHeight_};
}

void GraphicsDevice::Clear(Color color) {
    Texture2D& target = CurrentTarget();
    std::fill_n(target.Pixels(), static_cast<std::size_t>(target.Width()) * target.Height(), color);
}

void GraphicsDevice::SetRenderTarget(RenderTarget2D* target) { renderTarget_ = target; }

Texture2D& GraphicsDevice::CurrentTarget() {
    if (renderTarget_) return *renderTarget_;
    return *backBuffer_;
}

int GraphicsDevice::PresentationWidth() const { return backBufferHeight_; }
int GraphicsDevice::PresentationHeight() const { return backBufferWidth_; }

}  // namespace framework
