// Records textured-quad draws between Begin and End and rasterises them in software into the
// device's current target: deferred (call) order, premultiplied alpha blending, bilinear
// sampling with clamped addressing, the tint multiplied into every channel.
#pragma once
#include <mutex>
#include <optional>
#include <vector>

#include "framework/color.h"
#include "framework/matrix.h"
#include "framework/rectangle.h"
#include "framework/texture2d.h"
#include "framework/vector2.h"

namespace framework {

class GraphicsDevice;

enum class SpriteSortMode { Deferred = 0 };
enum SpriteEffects : unsigned { None = 0, FlipHorizontally = 1, FlipVertically = 2 };
inline SpriteEffects operator|(SpriteEffects a, SpriteEffects b) {
    return static_cast<SpriteEffects>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// Render states: only those the system uses exist.
struct BlendState {
    static const BlendState AlphaBlend;  // one, one minus source alpha
};
struct SamplerState {
    static const SamplerState LinearClamp;
    static const SamplerState AnisotropicClamp;  // bilinear stands in for it
};
struct DepthStencilState {
    static const DepthStencilState None;
};
struct RasterizerState {
    bool CullsCounterClockwise = false;  // drops quads that a negative scale mirrors
    static const RasterizerState CullNone;
    static const RasterizerState CullCounterClockwise;
};
class Effect;

class SpriteBatch {
public:
    explicit SpriteBatch(GraphicsDevice* device);
    ~SpriteBatch();
    GraphicsDevice* Device() const { return device_; }

    // Deferred, AlphaBlend, LinearClamp, no depth, CullCounterClockwise, identity transform.
    // Begin twice, Draw outside Begin..End and End without Begin are errors.
    void Begin();
    void Begin(SpriteSortMode sort, const BlendState& blend, const SamplerState& sampler,
               const DepthStencilState& depth, const RasterizerState& raster, const Effect* effect,
               const Matrix& transform);

    void Draw(const Texture2D& texture, Rectangle destination, Color color);
    void Draw(const Texture2D& texture, Vector2 position, Color color);
    // The origin is in source texels, scaled by destination size over source size; rotation
    // turns about it; flips mirror the texture inside the quad, not the origin.
    void Draw(const Texture2D& texture, Rectangle destination, std::optional<Rectangle> source, Color color,
              float rotation, Vector2 origin, SpriteEffects effects, float layerDepth);
    void Draw(const Texture2D& texture, Vector2 position, std::optional<Rectangle> source, Color color,
              float rotation, Vector2 origin, float scale, SpriteEffects effects, float layerDepth);
    void Draw(const Texture2D& texture, Vector2 position, std::optional<Rectangle> source, Color color,
              float rotation, Vector2 origin, Vector2 scale, SpriteEffects effects, float layerDepth);

    void End();  // rasterises every recorded draw, in call order

    std::recursive_mutex& SyncRoot() { return lock_; }

private:
    struct Item;
    GraphicsDevice* device_;
    void Record(const Texture2D& texture, Vector2 position, std::optional<Rectangle> source, Color color,
                float rotation, Vector2 origin, double scaleX, double scaleY, SpriteEffects effects);
    bool begun_ = false;
    bool cullCounterClockwise_ = true;
    Matrix transform_;
    std::vector<Item> items_;
    std::vector<Color> row_;  // one sampled row of the draw being rasterised
    std::recursive_mutex lock_;
};

}  // namespace framework
