/*
 * Lets a region of a picture be painted by touch and judges each stroke by a score. LoadContent
 * prepares the brush offsets, the canvas and the sheets; Clear then selects a region, without
 * which Update paints nothing and Draw shows nothing. While the touch is held, Update maps it into
 * picture coordinates, scores the newly covered pixels in memory and stamps the brush on the
 * canvas, an offscreen render target. When the hold ends, EndStroke compares the score with its
 * starting value and reports the result through flags and events. Draw shows the picture with the
 * canvas on top.
 */
#include "components/drawing_component.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "components/drawing_settings.h"
#include "components/scene_prefix.h"
#include "components/interactive_component.h"
#include "components/transformation_component.h"
#include "entities/component_registry.h"
#include "entities/entity.h"
#include "framework/graphics_device.h"
#include "framework/math_helper.h"
#include "framework/render_target2d.h"
#include "framework/sprite_batch.h"
#include "graphics/sprite_sheet.h"
#include "graphics/tint.h"
#include "scenes/iscene.h"
#include "screens/screen_manager.h"
#include "triggers/trigger_flag.h"
#include "util/document_path.h"
#include "util/diagnostics.h"
#include "util/xml_document.h"

namespace iPelmar::Entities::Components {

namespace {

using framework::Color;
using framework::Rectangle;
using framework::Vector2;

const bool registered = ComponentRegistry::Register(DrawingComponent::Key, [] { return std::make_shared<DrawingComponent>(); });

// Mapped touch points are kept within this distance of the picture's corner, so a touch that
// an extreme transformation sends far away cannot overflow the line arithmetic.
constexpr int kCoordinateLimit = 1 << 16;
// Most pixels a stretched frame may have.
constexpr long long kMaxFramePixels = 1LL << 26;

int ToPixel(float v) {
    // std::clamp lets NaN through and converting NaN to int is undefined, so it becomes -65536
    // first, a point outside every region.
    if (std::isnan(v)) return -kCoordinateLimit;
    const double clamped = std::clamp(static_cast<double>(v), -static_cast<double>(kCoordinateLimit),
                                      static_cast<double>(kCoordinateLimit));
    return framework::TruncateToInt(clamped);
}

// Sets the device's render target for the life of the object and restores the previous one.
class RenderTargetScope {
public:
    // previous_ is read in the initialiser list, before the body replaces the target.
    RenderTargetScope(framework::GraphicsDevice& device, framework::RenderTarget2D* target)
        : device_(device), previous_(device.GetRenderTarget()) {
        device_.SetRenderTarget(target);
    }
    // Runs on exceptions too, so a failed stamp does not leave later drawing going to the canvas.
    ~RenderTargetScope() { device_.SetRenderTarget(previous_); }
    // A copy would restore the old target a second time, at the end of its own life.
    RenderTargetScope(const RenderTargetScope&) = delete;
    RenderTargetScope& operator=(const RenderTargetScope&) = delete;

private:
    framework::GraphicsDevice& device_;
    framework::RenderTarget2D* previous_;
};

}  // namespace

DrawingComponent::DrawingComponent() : DrawableEntityComponent(Key, 3, 2) {
    SetRequiredComponents({TransformationComponent::Key, InteractiveComponent::Key});
}

DrawingComponent::~DrawingComponent() = default;

std::string DrawingComponent::Describe() const {
    return ScenePrefix(GetScene()) + "Drawing of entity '" + (Owner() ? Owner()->Name() : std::string()) + "'";
}

int DrawingComponent::NextPowerOfTwo(int n) {
    // Starting at 2 means that sizes of 2 or less, zero and negatives included, give 2; 100 gives
    // 128, and 128 stays 128.
    int p = 2;
    while (p < n) {
        // The last doubling allowed goes from 2^29 to 2^30; doubling 2^30 would overflow int.
        if (p > (1 << 29)) throw std::out_of_range("no power of two of int size is at least " + std::to_string(n));
        p *= 2;
    }
    return p;
}

// In table[dx + 1][dy + 1] the middle entry [1][1] holds the whole disc. The other eight hold the
// pixels newly covered when the disc moves one step by (dx, dy), given relative to the old centre.
// PaintSegment can then score just the rim of each step instead of the full disc.
DrawingComponent::BrushOffsetTable DrawingComponent::BuildBrushOffsets(int brushSize) {
    if (brushSize > MaxBrushSize) {
        throw std::out_of_range("brush size " + std::to_string(brushSize) + " is wider than the largest brush, " +
                                std::to_string(MaxBrushSize) + " pixels");
    }
    BrushOffsetTable table;
    // Diameters of 1 or less hold no pixel (and negating the smallest int would overflow).
    if (brushSize <= 1) return table;
    std::vector<PixelCoords>& disc = table[1][1];
    const long long d = brushSize;
    // With brushSize 4 the limit is 4 and i and j run from -2 to 1, which leaves the 9 offsets
    // from -1 to 1 on both axes. One step to the right then adds 3 pixels, those with X = 2.
    const long long limit = (d * d) / 4;
    for (int i = (-brushSize) / 2; i < brushSize / 2; ++i)
        for (int j = (-brushSize) / 2; j < brushSize / 2; ++j)
            if (static_cast<long long>(i) * i + static_cast<long long>(j) * j < limit) disc.emplace_back(i, j);

    // Membership test over the disc's bounding square (one pixel wider on each side).
    const int half = brushSize / 2 + 2;
    // Disc offsets lie within brushSize / 2 of the centre and a step adds 1, so this square holds
    // every lookup; in a smaller one an X beyond the edge would read the neighbouring row.
    const int side = 2 * half + 1;
    std::vector<bool> inDisc(static_cast<std::size_t>(side) * side, false);
    auto cell = [&](int x, int y) { return static_cast<std::size_t>(x + half) + static_cast<std::size_t>(y + half) * side; };
    for (const PixelCoords& p : disc) inDisc[cell(p.X, p.Y)] = true;

    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            std::vector<PixelCoords>& edge = table[static_cast<std::size_t>(dx + 1)][static_cast<std::size_t>(dy + 1)];
            // Shifted disc offsets are distinct, so no duplicates arise.
            for (const PixelCoords& p : disc) {
                const PixelCoords q(p.X + dx, p.Y + dy);
                if (!inDisc[cell(q.X, q.Y)]) edge.push_back(q);
            }
        }
    }
    return table;
}

// Bresenham's line with both ends included, so equal ends give one point. Neighbouring points
// differ by at most 1 on each axis and never coincide, which PaintSegment relies on to index the
// offset table. From (0, 0) to (3, 1) the result is (0, 0), (1, 0), (2, 1), (3, 1).
std::vector<PixelCoords> DrawingComponent::LinePoints(PixelCoords a, PixelCoords b) {
    // 64-bit arithmetic: the differences of two 32-bit coordinates do not fit 32 bits.
    const long long dx = std::llabs(static_cast<long long>(b.X) - a.X);
    const long long dy = std::llabs(static_cast<long long>(b.Y) - a.Y);
    const int sx = a.X < b.X ? 1 : -1;
    const int sy = a.Y < b.Y ? 1 : -1;
    long long err = dx - dy;
    std::vector<PixelCoords> points;
    points.reserve(static_cast<std::size_t>(std::max(dx, dy) + 1));
    int x = a.X, y = a.Y;
    for (;;) {
        points.emplace_back(x, y);
        if (x == b.X && y == b.Y) break;
        // Taken once for both tests: the first may change err, and the second must still judge the
        // value from before.
        const long long e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
    return points;
}

// Null when the scene, its manager or the device is absent. Initialize refuses that case, while
// ResetRegion and StampPoints just skip the canvas work.
framework::GraphicsDevice* DrawingComponent::Device() const {
    IScene* scene = GetScene();
    Screens::ScreenManager* manager = scene ? scene->GetScreenManager() : nullptr;
    return manager ? manager->GetGraphicsDevice() : nullptr;
}

void DrawingComponent::Initialize(IScene& scene) {
    DrawableEntityComponent::Initialize(scene);
    transformation_ = Owner() ? Owner()->GetComponent<TransformationComponent>(TransformationComponent::Key).get() : nullptr;
    if (transformation_ == nullptr) throw std::runtime_error(Describe() + ": the entity has no Transformation component");
    // Owner() needs no test here: without an owner transformation_ is null and the line above has
    // thrown.
    interactive_ = Owner()->GetComponent<InteractiveComponent>(InteractiveComponent::Key).get();
    if (interactive_ == nullptr) throw std::runtime_error(Describe() + ": the entity has no Interactive component");
    framework::GraphicsDevice* device = Device();
    if (device == nullptr) throw std::runtime_error(Describe() + ": the scene's screen manager has no graphics device");
    // Stamping happens during Update with its own Begin and End, so it uses a batch apart from the
    // scene's, which Draw adds to.
    canvasBatch_ = std::make_unique<framework::SpriteBatch>(device);
    // An empty name means that no flag is wanted; EndStroke skips a null one.
    doneFlag_ = doneFlagName_.empty() ? nullptr : scene.FindFlag(doneFlagName_);
    retryFlag_ = retryFlagName_.empty() ? nullptr : scene.FindFlag(retryFlagName_);
}

std::shared_ptr<Graphics::SpriteSheet> DrawingComponent::LoadSheet(const std::string& path) const {
    try {
        return Graphics::SpriteSheet::Open(*GetScene(), path, false);
    } catch (const std::exception& e) {
        throw std::runtime_error(Describe() + ": sprite sheet '" + path + "': " + e.what());
    }
}

// Reads the frame's stored rectangle and stretches it to the frame's source size, so a frame
// stored smaller still gives one entry per picture pixel. The result runs row by row, and width
// and height are written only on success.
std::vector<Color> DrawingComponent::GetScaledPixels(const Graphics::SpriteSheet& sheet, const std::string& frame,
                                                     int& width, int& height) const {
    const Graphics::SpriteSheetFrame* f = sheet.FindFrame(frame);
    const std::string where = Describe() + ": frame '" + frame + "' of sprite sheet '" + sheet.Name() + "'";
    if (f == nullptr) throw std::out_of_range(where + " does not exist");
    std::shared_ptr<framework::Texture2D> texture = sheet.GetPageTexture(f->PageIndex());
    if (!texture) throw std::runtime_error(where + " lies on page " + std::to_string(f->PageIndex()) + ", which the sheet lacks");
    const Rectangle rect = f->Source();
    const int W = framework::TruncateToInt(f->SourceSize().X);
    const int H = framework::TruncateToInt(f->SourceSize().Y);
    // Multiplied in 64 bits, so a huge size is refused here instead of overflowing int. A zero
    // size passes and gives an empty result.
    if (W < 0 || H < 0 || static_cast<long long>(W) * H > kMaxFramePixels)
        throw std::out_of_range(where + " has an unusable source size " + std::to_string(W) + " x " + std::to_string(H));
    const std::size_t count = static_cast<std::size_t>(W) * static_cast<std::size_t>(H);
    if (count > 0 && (rect.Width <= 0 || rect.Height <= 0))
        throw std::out_of_range(where + " has an empty rectangle");
    std::vector<Color> stored(count > 0 ? static_cast<std::size_t>(rect.Width) * rect.Height : 0);
    if (count > 0) {
        try {
            texture->GetData(0, rect, stored);
        } catch (const std::exception& e) {
            throw std::out_of_range(where + ": " + e.what());
        }
    }
    std::vector<Color> result(count);
    for (int j = 0; j < H; ++j) {
        const int sy = static_cast<int>(std::floor(static_cast<double>(j) / H * rect.Height));
        for (int i = 0; i < W; ++i) {
            // i / W stays below 1, which keeps sx inside the stored row. With W = 8 and a stored
            // width of 4, i = 5 gives 2.5 and so column 2.
            const int sx = static_cast<int>(std::floor(static_cast<double>(i) / W * rect.Width));
            result[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * W] =
                stored[static_cast<std::size_t>(sx) + static_cast<std::size_t>(sy) * rect.Width];
        }
    }
    width = W;
    height = H;
    return result;
}

void DrawingComponent::BuildPaintableMask(const Graphics::SpriteSheet& sheet) {
    int w = 0, h = 0;
    std::vector<Color> pixels = GetScaledPixels(sheet, MaskFrameName, w, h);
    paintableMask_.assign(pixels.size(), false);
    // Only an alpha of 0 blocks painting; a nearly transparent pixel still counts as paintable.
    for (std::size_t i = 0; i < pixels.size(); ++i) paintableMask_[i] = pixels[i].A != 0;
    maskBounds_ = Rectangle(0, 0, w, h);
}

void DrawingComponent::LoadContent() {
    IScene* scene = GetScene();
    if (scene == nullptr || transformation_ == nullptr)
        throw std::runtime_error(Describe() + ": content is loaded before the component is initialised");
    if (maskSheetPath_.empty() || maskSheetPath_.back() == '/')
        throw std::runtime_error(Describe() + " names no mask sheet (element 'maskSheet')");

    try {
        brushOffsets_ = BuildBrushOffsets(brushSize_);
    } catch (const std::out_of_range& e) {
        throw std::out_of_range(Describe() + ": " + e.what());
    }

    // The canvas side is the next power of two, so a size above the largest side is refused.
    const int tw = transformation_->Width(), th = transformation_->Height();
    if (tw > MaxCanvasSide || th > MaxCanvasSide) {
        throw std::out_of_range(Describe() + ": a canvas for a size of " + std::to_string(tw) + " x " + std::to_string(th) +
                                " would have a side over the largest, " + std::to_string(MaxCanvasSide) + " pixels");
    }
    // Both sides are rounded up, so a size of 300 x 200 gets a canvas of 512 x 256.
    // PreserveContents matters because each stamping call binds the target anew: with discarded
    // contents the earlier strokes would be lost.
    canvas_ = std::make_shared<framework::RenderTarget2D>(Device(), NextPowerOfTwo(tw), NextPowerOfTwo(th), false,
                                                          framework::SurfaceFormat::Color, framework::DepthFormat::None,
                                                          0, framework::RenderTargetUsage::PreserveContents);

    brushSheet_ = LoadSheet(BrushSheetPath);
    const Graphics::SpriteSheetFrame* brush = brushSheet_->FindFrame(BrushFrameName);
    if (brush == nullptr || !brushSheet_->GetPageTexture(brush->PageIndex()))
        throw std::runtime_error(Describe() + ": the brush sheet '" + std::string(BrushSheetPath) + "' has no frame '" +
                                 BrushFrameName + "' on a loaded page");
    brushBounds_ = Rectangle(0, 0, framework::TruncateToInt(brush->SourceSize().X),
                             framework::TruncateToInt(brush->SourceSize().Y));
    // StampPoints divides by this width to get the brush scale, so zero must not get through.
    if (brushBounds_.Width <= 0 || brushBounds_.Height <= 0)
        throw std::runtime_error(Describe() + ": the brush frame has no size");

    // Update and Draw also take a null maskSheet_ as the sign that the content is not loaded.
    maskSheet_ = LoadSheet(maskSheetPath_);
    BuildPaintableMask(*maskSheet_);
    pictureSheet_ = LoadSheet(pictureSheetPath_);
    DrawableEntityComponent::LoadContent();
}

void DrawingComponent::Clear(const std::string& regionName) {
    if (!pictureSheet_ || !canvas_)
        throw std::runtime_error(Describe() + ": region '" + regionName + "' is selected before the content is loaded");
    if (pictureSheet_->FindFrame(regionName) == nullptr)
        throw std::out_of_range(Describe() + ": the picture sheet '" + pictureSheetPath_ + "' has no region '" +
                                regionName + "'");
    int w = 0, h = 0;
    std::vector<Color> pixels = GetScaledPixels(*pictureSheet_, regionName, w, h);
    // The selection changes only from here on: a missing region or an unreadable frame has thrown
    // above and leaves the previous region in place.
    score_ = 0;
    regionName_ = regionName;
    regionWidth_ = w;
    regionHeight_ = h;
    // One state per pixel: 0 is transparent, 1 is opaque and unpainted, and ScorePixel sets 2 in
    // the working copy once a pixel is painted.
    initialRegionState_.assign(pixels.size(), 0);
    std::size_t opaque = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i].A == 0) continue;
        initialRegionState_[i] = 1;
        // The starting score takes off one hit score per opaque pixel, so painting them all
        // without a miss brings it to 0. With 1000 opaque pixels and -2 per hit it starts at 2000.
        score_ -= hitScore_;
        ++opaque;
    }
    // Released at once: only the region state is kept.
    std::vector<Color>().swap(pixels);
    if (opaque == 0) {
        Diagnostics::WriteLine(Describe() + ": region '" + regionName +
                               "' has no opaque pixel; every stroke will report it not painted");
    }
    initialScore_ = score_;
    ResetRegion();
}

void DrawingComponent::ResetRegion() {
    // Goes back to the values Clear stored, so painting the same region again needs no second read
    // of the texture.
    score_ = initialScore_;
    regionState_ = initialRegionState_;
    framework::GraphicsDevice* device = Device();
    if (device != nullptr && canvas_) {
        RenderTargetScope scope(*device, canvas_.get());
        device->Clear(Color::Transparent());
    }
    strokeActive_ = false;
}

// A pixel that is transparent or outside the region gives the miss score each time it is covered.
// An opaque one gives the hit score once and 0 from then on.
std::int64_t DrawingComponent::ScorePixel(PixelCoords p) {
    // Tested per axis, as an X equal to regionWidth_ would otherwise index the first pixel of the
    // next row.
    if (p.X < 0 || p.X >= regionWidth_ || p.Y < 0 || p.Y >= regionHeight_) return missScore_;
    std::uint8_t& state = regionState_[static_cast<std::size_t>(p.X) + static_cast<std::size_t>(p.Y) * regionWidth_];
    switch (state) {
    case 0: return missScore_;
    case 1: state = 2; return hitScore_;
    default: return 0;
    }
}

// Serves the first point of a stroke, where no earlier disc exists and so the whole disc counts.
std::int64_t DrawingComponent::StampAt(PixelCoords p) {
    std::int64_t sum = 0;
    for (const PixelCoords& o : brushOffsets_[1][1]) sum += ScorePixel(PixelCoords(p.X + o.X, p.Y + o.Y));
    StampPoints({p});
    return sum;
}

std::int64_t DrawingComponent::PaintSegment(PixelCoords a, PixelCoords b) {
    const std::vector<PixelCoords> points = LinePoints(a, b);
    std::int64_t sum = 0;
    // Starts at 1 because the first point ends the previous piece of the stroke, whose disc is
    // already scored.
    for (std::size_t k = 1; k < points.size(); ++k) {
        const PixelCoords from = points[k - 1];
        const int dx = points[k].X - from.X, dy = points[k].Y - from.Y;
        for (const PixelCoords& o : brushOffsets_[static_cast<std::size_t>(dx + 1)][static_cast<std::size_t>(dy + 1)])
            sum += ScorePixel(PixelCoords(from.X + o.X, from.Y + o.Y));
    }
    StampPoints(points);
    return sum;
}

void DrawingComponent::StampPoints(const std::vector<PixelCoords>& points) {
    framework::GraphicsDevice* device = Device();
    // The callers have done the scoring by now, so without a device only the visible paint is
    // missing.
    if (device == nullptr || !canvas_ || !canvasBatch_) return;
    std::shared_ptr<framework::Texture2D> brush = brushSheet_ ? brushSheet_->GetFrameTexture(BrushFrameName) : nullptr;
    if (!brush) throw std::runtime_error(Describe() + ": the brush sheet has no frame '" + BrushFrameName + "'");
    const Vector2 origin(static_cast<float>(brushBounds_.Width / 2), static_cast<float>(brushBounds_.Height / 2));
    // A brush frame 64 pixels wide and a brushSize_ of 16 give 0.25, which makes the stamp as wide
    // as the brush size that the scored disc is built from.
    const float scale = static_cast<float>(static_cast<double>(brushSize_) / brushBounds_.Width);
    const Color tint = Graphics::DrawTint(brushColor_);
    // Declared before Begin so that it outlives End: a SpriteBatch in its default mode sends its
    // sprites at End, when the canvas must still be the target.
    RenderTargetScope scope(*device, canvas_.get());
    canvasBatch_->Begin();
    try {
        for (const PixelCoords& p : points) {
            // Tested per axis: a centre beyond the mask's left or right edge is outside, not a
            // pixel of the neighbouring row.
            if (p.X < 0 || p.X >= maskBounds_.Width || p.Y < 0 || p.Y >= maskBounds_.Height) continue;
            // Only the centre is tested, so a stamp near the mask's edge can cover pixels beyond
            // it. The mask governs stamps alone; scoring does not consult it.
            if (!paintableMask_[static_cast<std::size_t>(p.X) + static_cast<std::size_t>(p.Y) * maskBounds_.Width]) continue;
            canvasBatch_->Draw(*brush, p.ToVector2(), std::nullopt, tint, 0.0f, origin, scale,
                               framework::SpriteEffects::None, LayerDepth());
        }
    } catch (...) {
        // Closes the batch before the error goes on, as the next Begin would fail on an open one.
        canvasBatch_->End();
        throw;
    }
    canvasBatch_->End();
}

void DrawingComponent::EndStroke() {
    // Makes the next touch begin with a full disc instead of a line from this stroke's end.
    lastPoint_.reset();
    // With a start of 2000 and a threshold of 0.6, 500 hits at -2 leave 1000, a ratio of 0.5 and
    // so done. Another 300 misses at 1 raise it to 1300, or 0.65, and the region is not done. If
    // both scores are 0 the ratio is NaN, which fails the comparison and takes the retry branch.
    const double ratio = static_cast<double>(score_) / static_cast<double>(initialScore_);
    if (ratio < leftoverThreshold_) {
        // Set before the event is raised, so handlers already see the flag. The score is kept, and
        // a further stroke on the region adds to it.
        if (doneFlag_) doneFlag_->SetValue(true);
        regionDone_.Raise();
    } else {
        if (retryFlag_) retryFlag_->SetValue(true);
        regionNotDone_.Raise();
    }
    strokeActive_ = false;
}

void DrawingComponent::Update(const framework::GameTime& gameTime) {
    DrawableEntityComponent::Update(gameTime);
    IScene* scene = GetScene();
    // An inactive scene only pauses a stroke: lastPoint_ and strokeActive_ stay, and the stroke is
    // judged at the first active update without a hold.
    if (scene == nullptr || interactive_ == nullptr || !scene->IsActive() || !regionName_ || !maskSheet_) return;
    if (interactive_->Held()) {
        // A transformation without an inverse maps no touch to the picture: nothing is painted
        // this frame and the stroke goes on.
        const std::optional<framework::Matrix> inverse = DrawingSettings::InverseOf(transformation_->World());
        if (!inverse) return;
        const Vector2 touch = interactive_->Position();
        // ToPixel is applied before and after the inverse, because a strongly shrinking
        // transformation has an inverse that magnifies even a limited touch position.
        const Vector2 whole(static_cast<float>(ToPixel(touch.X)), static_cast<float>(ToPixel(touch.Y)));
        const Vector2 local = Vector2::Transform(whole, *inverse);
        const PixelCoords point(ToPixel(local.X), ToPixel(local.Y));
        strokeActive_ = true;
        // A finger resting on the same pixel matches neither branch; scoring it again would charge
        // its misses every frame.
        if (!lastPoint_) {
            score_ += StampAt(point);
        } else if (*lastPoint_ != point) {
            score_ += PaintSegment(*lastPoint_, point);
        }
        lastPoint_ = point;
    } else if (strokeActive_) {
        EndStroke();
    }
}

void DrawingComponent::Draw(const framework::GameTime&) {
    if (!regionName_ || !maskSheet_ || !pictureSheet_ || !Visible()) return;
    IScene* scene = GetScene();
    framework::SpriteBatch* batch = scene ? scene->GetSpriteBatch() : nullptr;
    if (batch == nullptr) return;
    const Graphics::SpriteSheetFrame* frame = pictureSheet_->FindFrame(*regionName_);
    std::shared_ptr<framework::Texture2D> texture = frame ? pictureSheet_->GetPageTexture(frame->PageIndex()) : nullptr;
    // Not tested for null: maskSheet_ is filled by LoadContent, which throws without a
    // transformation.
    const Vector2 position = transformation_->Position();
    const Vector2 origin = transformation_->Origin();
    const float scale = transformation_->Scale();
    const float rotation = transformation_->Rotation();
    if (texture) {
        const Rectangle src = frame->Source();
        const Rectangle destination(framework::TruncateToInt(position.X), framework::TruncateToInt(position.Y),
                                    framework::TruncateToInt(static_cast<double>(regionWidth_) * scale),
                                    framework::TruncateToInt(static_cast<double>(regionHeight_) * scale));
        // With a destination rectangle, SpriteBatch takes the origin in source pixels, so it is
        // converted from region pixels. For a region 200 wide stored 100 wide, an origin X of 50
        // becomes 25.
        const Vector2 frameOrigin(regionWidth_ > 0 ? origin.X * src.Width / regionWidth_ : 0.0f,
                                  regionHeight_ > 0 ? origin.Y * src.Height / regionHeight_ : 0.0f);
        batch->Draw(*texture, destination, src, Color::White(), rotation, frameOrigin, framework::SpriteEffects::None,
                    LayerDepth());
    }
    // Drawn after the picture with the same position, rotation, origin and scale, so that each
    // canvas pixel lies over the picture pixel it was painted for.
    if (canvas_) {
        batch->Draw(*canvas_, position, std::nullopt, Color::White(), rotation, origin, scale,
                    framework::SpriteEffects::None, LayerDepth());
    }
}

void DrawingComponent::Load(pugi::xml_node element) {
    using namespace DrawingSettings;
    const std::string context = "Drawing component";
    brushColor_ = ParseArgb(Required(element, "brushColor", context), context + ", element 'brushColor'");
    brushSize_ = ParseInt(Required(element, "brushSize", context), "brushSize", context);
    // The same limit as in BuildBrushOffsets, so an oversized brush is refused while the document
    // is read and not only when content loads.
    if (brushSize_ > MaxBrushSize) {
        throw std::out_of_range(context + ", element 'brushSize': " + std::to_string(brushSize_) +
                                " is wider than the largest brush, " + std::to_string(MaxBrushSize) + " pixels");
    }
    // May stay empty here; LoadContent is the one that refuses a missing mask sheet.
    maskSheetPath_ = DocumentPath::Stored(Xml::ChildText(element, "maskSheet").value_or(std::string()));
    pictureSheetPath_ = DocumentPath::Stored(Required(element, "picture", context));
    doneFlagName_ = Xml::ChildText(element, "doneFlag").value_or(std::string());
    retryFlagName_ = Xml::ChildText(element, "retryFlag").value_or(std::string());
    // By default a hit lowers the score and a miss raises it, which matches the positive start
    // that Clear computes from a negative hit score.
    hitScore_ = OptionalInt(element, "hitScore", context).value_or(-2);
    missScore_ = OptionalInt(element, "missScore", context).value_or(1);
    // Dividing by 100.0 keeps the fraction: 60 becomes 0.6, while an int division would give 0.
    leftoverThreshold_ = OptionalInt(element, "leftoverPercent", context).value_or(60) / 100.0;
    DrawableEntityComponent::Load(element);
}

pugi::xml_node DrawingComponent::ToXml(pugi::xml_node parent) const {
    using namespace DrawingSettings;
    pugi::xml_node element = DrawableEntityComponent::ToXml(parent);
    auto add = [&](const char* name, const std::string& text) { element.append_child(name).text().set(text.c_str()); };
    add("brushColor", FormatArgb(brushColor_));
    add("brushSize", std::to_string(brushSize_));
    add("maskSheet", DocumentPath::ForwardSlashes(maskSheetPath_));
    add("doneFlag", doneFlagName_);
    add("retryFlag", retryFlagName_);
    add("picture", DocumentPath::ForwardSlashes(pictureSheetPath_));
    // Written even when Load fell back to the default, so a saved document states the scores in
    // use.
    add("hitScore", std::to_string(hitScore_));
    add("missScore", std::to_string(missScore_));
    // Rounded: 0.29 x 100 is 28.999..., which must be written back as 29.
    add("leftoverPercent", std::to_string(framework::TruncateToInt(std::round(leftoverThreshold_ * 100.0))));
    return element;
}

std::shared_ptr<IXmlStorable> DrawingComponent::Clone() const {
    auto copy = std::make_shared<DrawingComponent>();
    copy->brushSize_ = brushSize_;
    copy->brushColor_ = brushColor_;
    // Both components then hold the same sheet objects; the pixels are not duplicated.
    copy->brushSheet_ = brushSheet_;
    copy->pictureSheet_ = pictureSheet_;
    return copy;
}

}  // namespace iPelmar::Entities::Components
