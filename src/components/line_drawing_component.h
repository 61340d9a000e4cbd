// Connect-the-dots on a picture: shows the points of the selected figure, draws a line for
// good when the player presses on one point and lets go on another joined to it, and raises
// the retry flag for any other attempt and the done flag when the figure is complete.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/component_event.h"
#include "entities/drawable_entity_component.h"
#include "framework/color.h"
#include "framework/vector2.h"
#include "graphics/figure.h"

namespace iPelmar::Triggers {
class TriggerFlag;
}

namespace iPelmar::Graphics {
class SpriteSheet;
}

namespace iPelmar::Entities::Components {

class TransformationComponent;
class InteractiveComponent;

class LineDrawingComponent : public DrawableEntityComponent {
public:
    using FigurePoint = Graphics::FigurePoint;
    using FigureLine = Graphics::FigureLine;
    using Figure = Graphics::Figure;

    static constexpr const char* Key = "LineDrawing";
    // Frames of the texture sheet: a one-pixel bar for drawn lines, the guide's dot and the
    // marker of every point.
    static constexpr const char* LineFrameName = "lineSprite";
    static constexpr const char* GuideFrameName = "guideDot";
    static constexpr const char* PointFrameName = "pointMarkerDot";
    // Local units between two dots of the guide.
    static constexpr int GuideDotSpacing = 20;
    // The hit box side of a component read from a document without `hitBoxSize`.
    static constexpr int DefaultHitBoxSize = 75;

    LineDrawingComponent();
    ~LineDrawingComponent() override;

    // Makes the first figure with that id current and starts it over; an attempt in progress
    // goes on. An id that no figure has is an error naming the entity and the figure.
    void SelectFigure(int figureId);

    // Settings.
    framework::Color LineColor() const { return lineColor_; }
    void SetLineColor(framework::Color value) { lineColor_ = value; }
    int HitBoxSize() const { return hitBoxSize_; }
    void SetHitBoxSize(int value) { hitBoxSize_ = value; }
    // Paths in their stored form (directory part, separator, file name without extension).
    const std::string& TextureSheetPath() const { return textureSheetPath_; }
    void SetTextureSheetPath(std::string value) { textureSheetPath_ = std::move(value); }
    const std::string& FigureDocumentPath() const { return figureDocumentPath_; }
    void SetFigureDocumentPath(std::string value) { figureDocumentPath_ = std::move(value); }
    const std::string& DoneFlagName() const { return doneFlagName_; }
    void SetDoneFlagName(std::string value) { doneFlagName_ = std::move(value); }
    const std::string& RetryFlagName() const { return retryFlagName_; }
    void SetRetryFlagName(std::string value) { retryFlagName_ = std::move(value); }

    // State.
    const std::shared_ptr<Graphics::SpriteSheet>& TextureSheet() const { return textureSheet_; }
    // Every figure of the document, in document order (shared with clones).
    const std::vector<Figure>& Figures() const;
    // nullptr until the first selection.
    const Figure* CurrentFigure() const { return currentFigure_; }
    const std::vector<FigureLine>& RemainingLines() const { return remainingLines_; }
    // In the order they were completed, each with its points in the order of its attempt.
    const std::vector<FigureLine>& DrawnLines() const { return drawnLines_; }
    const std::shared_ptr<Triggers::TriggerFlag>& DoneFlag() const { return doneFlag_; }
    const std::shared_ptr<Triggers::TriggerFlag>& RetryFlag() const { return retryFlag_; }
    bool SegmentActive() const { return segmentActive_; }
    const FigurePoint& SegmentStart() const { return segmentStart_; }
    // The touch position of the last update in the picture's local coordinates.
    framework::Vector2 PointerPosition() const { return pointerPosition_; }

    // Raised after the done flag is set.
    ComponentEvent& FigureCompleted() { return figureCompleted_; }

    // The first point of the current figure whose hit square holds the position (truncated);
    // none without a figure.
    std::optional<FigurePoint> FindPointAt(framework::Vector2 position, int side) const;

    void Initialize(IScene& scene) override;
    void LoadContent() override;
    void Update(const framework::GameTime& gameTime) override;
    void Draw(const framework::GameTime& gameTime) override;
    void Load(pugi::xml_node element) override;
    pugi::xml_node ToXml(pugi::xml_node parent) const override;
    std::shared_ptr<IXmlStorable> Clone() const override;

private:
    std::string Describe() const;
    void EndAttempt(framework::Vector2 lastHeldPosition);

    TransformationComponent* transformation_ = nullptr;
    InteractiveComponent* interactive_ = nullptr;
    std::shared_ptr<Graphics::SpriteSheet> textureSheet_;
    std::string textureSheetPath_;
    std::shared_ptr<const std::vector<Figure>> figures_;
    const Figure* currentFigure_ = nullptr;
    std::vector<FigureLine> remainingLines_;
    std::vector<FigureLine> drawnLines_;
    std::shared_ptr<Triggers::TriggerFlag> doneFlag_;
    std::shared_ptr<Triggers::TriggerFlag> retryFlag_;
    std::string doneFlagName_;
    std::string retryFlagName_;
    std::string figureDocumentPath_;
    ComponentEvent figureCompleted_;
    bool segmentActive_ = false;
    FigurePoint segmentStart_;
    framework::Vector2 pointerPosition_;
    framework::Color lineColor_;
    int hitBoxSize_ = 0;
};

}  // namespace iPelmar::Entities::Components
