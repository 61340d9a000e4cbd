// A texture that sprite batches can draw into; its contents are kept between uses.
#pragma once
#include "framework/texture2d.h"

namespace framework {

enum class SurfaceFormat { Color };
enum class DepthFormat { None };
enum class RenderTargetUsage { DiscardContents, PreserveContents, PlatformContents };

class RenderTarget2D : public Texture2D {
public:
    RenderTarget2D(GraphicsDevice* device, int width, int height, bool mipMap, SurfaceFormat format,
                   DepthFormat depth, int preferredMultiSampleCount, RenderTargetUsage usage);
    RenderTargetUsage Usage() const { return usage_; }

private:
    RenderTargetUsage usage_;
};

}  // namespace framework
