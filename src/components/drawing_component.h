// Finger painting: shows a picture region, stamps a disc brush into a canvas over it along
// every touch stroke, scores how much of the region the strokes cover and, at each stroke's
// end, raises the done or retry flag of the scene.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/component_event.h"
#include "components/pixel_coords.h"
#include "entities/drawable_entity_component.h"
#include "framework/color.h"
#include "framework/rectangle.h"

namespace framework {
class GraphicsDevice;
class RenderTarget2D;
class SpriteBatch;
}  // namespace framework

namespace iPelmar::Triggers {
class TriggerFlag;
}

namespace iPelmar::Graphics {
class SpriteSheet;
}

namespace iPelmar::Entities::Components {

class TransformationComponent;
class InteractiveComponent;

class DrawingComponent : public DrawableEntityComponent {
public:
    static constexpr const char* Key = "Drawing";
    // The built-in brush sheet, below the graphics folder: its page holds the brush alone, a
    // hard-edged white disc on transparent, listed as the frame `brush`.
    static constexpr const char* BrushSheetPath = "/Drawing/brush";
    static constexpr const char* BrushFrameName = "brush";
    // The frame of the mask sheet whose opaque pixels are the paintable area.
    static constexpr const char* MaskFrameName = "paintableArea";
    // Largest brush diameter and canvas side accepted; a document asking for more is refused
    // with an error rather than taking gigabytes for one canvas or seconds for one stamp.
    static constexpr int MaxBrushSize = 1024;
    static constexpr int MaxCanvasSide = 4096;

    // Indexed [dx + 1][dy + 1]: the centre entry is the disc, the others the pixels a one-pixel
    // step in direction (dx, dy) newly covers, as offsets from the centre before the step.
    using BrushOffsetTable = std::array<std::array<std::vector<PixelCoords>, 3>, 3>;

    DrawingComponent();
    ~DrawingComponent() override;

    // Selects the region (a frame of the picture sheet), resets the score and wipes the canvas.
    // A frame the picture sheet lacks is an error naming the entity and the region.
    void Clear(const std::string& regionName);

    // Settings.
    int BrushSize() const { return brushSize_; }
    void SetBrushSize(int value) { brushSize_ = value; }
    framework::Color BrushColor() const { return brushColor_; }
    void SetBrushColor(framework::Color value) { brushColor_ = value; }
    // Sheet paths in their stored form (directory part, separator, file name without extension).
    const std::string& PictureSheetPath() const { return pictureSheetPath_; }
    void SetPictureSheetPath(std::string value) { pictureSheetPath_ = std::move(value); }
    const std::string& MaskSheetPath() const { return maskSheetPath_; }
    void SetMaskSheetPath(std::string value) { maskSheetPath_ = std::move(value); }
    const std::string& DoneFlagName() const { return doneFlagName_; }
    void SetDoneFlagName(std::string value) { doneFlagName_ = std::move(value); }
    const std::string& RetryFlagName() const { return retryFlagName_; }
    void SetRetryFlagName(std::string value) { retryFlagName_ = std::move(value); }
    int HitScore() const { return hitScore_; }
    void SetHitScore(int value) { hitScore_ = value; }
    int MissScore() const { return missScore_; }
    void SetMissScore(int value) { missScore_ = value; }
    double LeftoverThreshold() const { return leftoverThreshold_; }
    void SetLeftoverThreshold(double value) { leftoverThreshold_ = value; }

    // State.
    const BrushOffsetTable& BrushOffsets() const { return brushOffsets_; }
    const std::shared_ptr<Graphics::SpriteSheet>& PictureSheet() const { return pictureSheet_; }
    const std::shared_ptr<Graphics::SpriteSheet>& MaskSheet() const { return maskSheet_; }
    const std::shared_ptr<Graphics::SpriteSheet>& BrushSheet() const { return brushSheet_; }
    // Empty until the first Clear.
    const std::optional<std::string>& RegionName() const { return regionName_; }
    // Per region pixel, row-major: 0 outside the region, 1 not yet painted, 2 painted.
    const std::vector<std::uint8_t>& RegionState() const { return regionState_; }
    const std::vector<std::uint8_t>& InitialRegionState() const { return initialRegionState_; }
    // Source size of the selected region frame.
    int RegionWidth() const { return regionWidth_; }
    int RegionHeight() const { return regionHeight_; }
    // Row-major over MaskBounds: true where the mask frame's pixel is not fully transparent.
    const std::vector<bool>& PaintableMask() const { return paintableMask_; }
    framework::Rectangle MaskBounds() const { return maskBounds_; }
    framework::Rectangle BrushBounds() const { return brushBounds_; }
    const std::shared_ptr<framework::RenderTarget2D>& Canvas() const { return canvas_; }
    const std::shared_ptr<Triggers::TriggerFlag>& DoneFlag() const { return doneFlag_; }
    const std::shared_ptr<Triggers::TriggerFlag>& RetryFlag() const { return retryFlag_; }
    // Wide enough that no sum of 32-bit scores overflows.
    std::int64_t Score() const { return score_; }
    std::int64_t InitialScore() const { return initialScore_; }
    const std::optional<PixelCoords>& LastPoint() const { return lastPoint_; }
    bool StrokeActive() const { return strokeActive_; }

    // Raised after the done flag (or the retry flag) is set at a stroke's end.
    ComponentEvent& RegionDone() { return regionDone_; }
    ComponentEvent& RegionNotDone() { return regionNotDone_; }

    // The brush disc of a diameter and the edge lists of its eight one-pixel steps.
    static BrushOffsetTable BuildBrushOffsets(int brushSize);
    // Bresenham's line from a to b, both ends included.
    static std::vector<PixelCoords> LinePoints(PixelCoords a, PixelCoords b);
    // The smallest power of two that is at least n, never below 2.
    static int NextPowerOfTwo(int n);

    void Initialize(IScene& scene) override;
    void LoadContent() override;
    void Update(const framework::GameTime& gameTime) override;
    void Draw(const framework::GameTime& gameTime) override;
    void Load(pugi::xml_node element) override;
    pugi::xml_node ToXml(pugi::xml_node parent) const override;
    std::shared_ptr<IXmlStorable> Clone() const override;

private:
    std::string Describe() const;
    framework::GraphicsDevice* Device() const;
    std::shared_ptr<Graphics::SpriteSheet> LoadSheet(const std::string& path) const;
    // The frame's colours stretched to its source size (nearest neighbour), row-major.
    std::vector<framework::Color> GetScaledPixels(const Graphics::SpriteSheet& sheet, const std::string& frame,
                                                  int& width, int& height) const;
    void BuildPaintableMask(const Graphics::SpriteSheet& sheet);
    void ResetRegion();
    std::int64_t ScorePixel(PixelCoords p);
    std::int64_t StampAt(PixelCoords p);
    std::int64_t PaintSegment(PixelCoords a, PixelCoords b);
    void StampPoints(const std::vector<PixelCoords>& points);
    void EndStroke();

    TransformationComponent* transformation_ = nullptr;
    InteractiveComponent* interactive_ = nullptr;
    BrushOffsetTable brushOffsets_;
    std::string pictureSheetPath_;
    std::shared_ptr<Graphics::SpriteSheet> pictureSheet_;
    std::optional<std::string> regionName_;
    std::vector<std::uint8_t> initialRegionState_;
    std::shared_ptr<Graphics::SpriteSheet> maskSheet_;
    std::string maskSheetPath_;
    std::vector<bool> paintableMask_;
    std::vector<std::uint8_t> regionState_;
    int regionWidth_ = 0;
    int regionHeight_ = 0;
    std::shared_ptr<framework::RenderTarget2D> canvas_;
    std::unique_ptr<framework::SpriteBatch> canvasBatch_;
    std::shared_ptr<Graphics::SpriteSheet> brushSheet_;
    std::shared_ptr<Triggers::TriggerFlag> doneFlag_;
    std::shared_ptr<Triggers::TriggerFlag> retryFlag_;
    std::string doneFlagName_;
    std::string retryFlagName_;
    ComponentEvent regionDone_;
    ComponentEvent regionNotDone_;
    int hitScore_ = -2;
    int missScore_ = 1;
    double leftoverThreshold_ = 0.6;
    int brushSize_ = 0;
    framework::Color brushColor_;
    framework::Rectangle maskBounds_;
    std::int64_t score_ = 0;
    std::int64_t initialScore_ = 0;
    std::optional<PixelCoords> lastPoint_;
    framework::Rectangle brushBounds_;
    bool strokeActive_ = false;
};

}  // namespace iPelmar::Entities::Components
