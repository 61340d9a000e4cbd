#include "framework/render_target2d.h"

namespace framework {

// Only the standard colour format exists, and render targets never have mipmaps, depth or
// multisampling here, so those arguments only have to be accepted.
RenderTarget2D::RenderTarget2D(GraphicsDevice* device, int width, int height, bool /*mipMap*/,
                               SurfaceFormat /*format*/, DepthFormat /*depth*/, int /*preferredMultiSampleCount*/,
                               RenderTargetUsage usage)
    : Texture2D(device, width, height), usage_(usage) {}

}  // namespace framework
