/*
 * Runs a connect-the-dots figure from touch to drawn line. Initialize fetches the sibling
 * components and flags, LoadContent then reads the sprite sheet and the figures, and SelectFigure
 * must pick a figure before points can be hit or drawn. Update maps the touch into the picture's
 * local units, opens an attempt on a point and, once the press ends, hands over to EndAttempt,
 * which moves a line from remainingLines_ to drawnLines_ or raises the retry flag. Draw reads that
 * same state and changes none of it. currentFigure_ points into the list held by figures_, so the
 * two must change together.
 */
#include "components/line_drawing_component.h"

#include <algorithm>
#include <stdexcept>

#include "app/global_settings.h"
#include "components/drawing_settings.h"
#include "components/interactive_component.h"
#include "components/transformation_component.h"
#include "entities/component_registry.h"
#include "entities/entity.h"
#include "framework/content_manager.h"
#include "framework/math_helper.h"
#include "framework/sprite_batch.h"
#include "graphics/figure_document.h"
#include "graphics/sprite_sheet.h"
#include "graphics/tint.h"
#include "scenes/iscene.h"
#include "triggers/trigger_flag.h"
#include "util/document_path.h"
#include "util/geometry.h"
#include "util/xml_document.h"

namespace iPelmar::Entities::Components {

namespace {

using framework::Color;
using framework::Vector2;

const bool registered =
    ComponentRegistry::Register(LineDrawingComponent::Key, [] { return std::make_shared<LineDrawingComponent>(); });

// A guide longer than this many dots is drawn with this many, more widely spaced.
constexpr int kMaxGuideDots = 4096;

}  // namespace

LineDrawingComponent::LineDrawingComponent() : DrawableEntityComponent(Key, 3, 2) {
    SetRequiredComponents({TransformationComponent::Key, InteractiveComponent::Key});
}

LineDrawingComponent::~LineDrawingComponent() = default;

std::string LineDrawingComponent::Describe() const {
    return std::string("LineDrawing of entity '") + (Owner() ? Owner()->Name() : std::string()) + "'";
}

const std::vector<LineDrawingComponent::Figure>& LineDrawingComponent::Figures() const {
    static const std::vector<Figure> none;
    return figures_ ? *figures_ : none;
}

void LineDrawingComponent::SelectFigure(int figureId) {
    const Figure* found = nullptr;
    for (const Figure& f : Figures()) {
        if (f.Id() == figureId) {
            found = &f;
            break;
        }
    }
    // Thrown before anything changes, so a wrong id leaves the current figure and its lines as
    // they were. Before any figures are loaded, every id ends here.
    if (found == nullptr) throw std::out_of_range(Describe() + ": there is no figure " + std::to_string(figureId));
    currentFigure_ = found;
    drawnLines_.clear();
    remainingLines_ = found->Lines();
}

std::optional<LineDrawingComponent::FigurePoint> LineDrawingComponent::FindPointAt(Vector2 position, int side) const {
    if (currentFigure_ == nullptr) return std::nullopt;
    const float s = static_cast<float>(side);
    const long long px = framework::TruncateToInt(position.X);
    const long long py = framework::TruncateToInt(position.Y);
    const long long extent = framework::TruncateToInt(s);
    for (const FigurePoint& p : currentFigure_->Points()) {
        // With side 75 a point at (100, 40) covers x from 62 to 136 and y from 2 to 76: half the
        // side is 37.5, and the edges 62.5 and 2.5 are truncated. The far end is exclusive, so a
        // side of 0 holds nothing. The sums are in 64 bits and cannot overflow near the ends of
        // int.
        const long long left = framework::TruncateToInt(static_cast<double>(p.X) - static_cast<double>(s) / 2);
        const long long top = framework::TruncateToInt(static_cast<double>(p.Y) - static_cast<double>(s) / 2);
        if (px >= left && px < left + extent && py >= top && py < top + extent) return p;
    }
    return std::nullopt;
}

void LineDrawingComponent::Initialize(IScene& scene) {
    DrawableEntityComponent::Initialize(scene);
    transformation_ = Owner() ? Owner()->GetComponent<TransformationComponent>(TransformationComponent::Key).get() : nullptr;
    if (transformation_ == nullptr) throw std::runtime_error(Describe() + ": the entity has no Transformation component");
    // The throw above also covers a missing owner, so Owner() is not null here.
    interactive_ = Owner()->GetComponent<InteractiveComponent>(InteractiveComponent::Key).get();
    if (interactive_ == nullptr) throw std::runtime_error(Describe() + ": the entity has no Interactive component");
    doneFlag_ = doneFlagName_.empty() ? nullptr : scene.FindFlag(doneFlagName_);
    retryFlag_ = retryFlagName_.empty() ? nullptr : scene.FindFlag(retryFlagName_);
}

void LineDrawingComponent::LoadContent() {
    IScene* scene = GetScene();
    if (scene == nullptr || scene->Content() == nullptr)
        throw std::runtime_error(Describe() + ": content is loaded before the component is initialised");
    try {
        textureSheet_ = Graphics::SpriteSheet::Open(*scene, textureSheetPath_, false);
    } catch (const std::exception& e) {
        throw std::runtime_error(Describe() + ": sprite sheet '" + textureSheetPath_ + "': " + e.what());
    }
    // Checked now so that a missing frame stops loading with its name, as Draw would just leave
    // that part out.
    for (const char* frame : {LineFrameName, GuideFrameName, PointFrameName}) {
        if (!textureSheet_->GetFrameTexture(frame))
            throw std::runtime_error(Describe() + ": sprite sheet '" + textureSheetPath_ + "' has no frame '" + frame +
                                     "' on a loaded page");
    }
    try {
        const std::string file =
            scene->Content()->ResolveAssetPath(GlobalSettings::GetString("graphicsAssetsFolder") + figureDocumentPath_) +
            ".xml";
        figures_ = std::make_shared<const std::vector<Figure>>(Graphics::FigureDocument::LoadFile(file));
    } catch (const std::exception& e) {
        throw std::runtime_error(Describe() + ": figure document '" + figureDocumentPath_ + "': " + e.what());
    }
    // The old figure belonged to the replaced list and its pointer could dangle; SelectFigure has
    // to be called again after each load.
    currentFigure_ = nullptr;
    DrawableEntityComponent::LoadContent();
}

void LineDrawingComponent::EndAttempt(Vector2 lastHeldPosition) {
    bool drawn = false;
    if (std::optional<FigurePoint> end = FindPointAt(lastHeldPosition, hitBoxSize_)) {
        const FigureLine line{segmentStart_, *end};
        auto it = std::find(remainingLines_.begin(), remainingLines_.end(), line);
        // Lines already drawn have left this list, so tracing one again ends in a retry, unless
        // the figure holds it twice.
        if (it != remainingLines_.end()) {
            remainingLines_.erase(it);
            // Stores the attempt's own line, not the figure's, so the points keep the order in
            // which they were traced.
            drawnLines_.push_back(line);
            drawn = true;
            if (remainingLines_.empty()) {
                if (doneFlag_) doneFlag_->SetValue(true);
                // By now the lists and the flag are up to date, and nothing below reads the
                // figure, so a handler may select the next one here.
                figureCompleted_.Raise();
            }
        }
    }
    segmentActive_ = false;
    if (!drawn && retryFlag_) retryFlag_->SetValue(true);
}

void LineDrawingComponent::Update(const framework::GameTime& gameTime) {
    DrawableEntityComponent::Update(gameTime);
    IScene* scene = GetScene();
    if (scene == nullptr || interactive_ == nullptr || !scene->IsActive()) return;
    // Kept because the release frame may have no usable touch: with none left, Interactive reports
    // (0, 0). The attempt is judged by where the pointer was one update earlier.
    const Vector2 previous = pointerPosition_;
    // Without an inverse the touch has no place on the picture: the pointer keeps its last
    // place and no attempt starts this frame.
    const std::optional<framework::Matrix> inverse = DrawingSettings::InverseOf(transformation_->World());
    if (inverse) pointerPosition_ = Vector2::Transform(interactive_->Position(), *inverse);
    // A new press during an open attempt keeps its start point, and a press that hits no point
    // opens none and so raises no retry.
    if (inverse && interactive_->JustPressed() && !segmentActive_) {
        if (std::optional<FigurePoint> start = FindPointAt(pointerPosition_, hitBoxSize_)) {
            segmentActive_ = true;
            segmentStart_ = *start;
        }
    }
    // Held also ends when the finger slides out of the entity's touch area, so that closes the
    // attempt too.
    if (interactive_->Held() || interactive_->JustPressed() || !segmentActive_) return;
    EndAttempt(previous);
}

void LineDrawingComponent::Draw(const framework::GameTime&) {
    if (currentFigure_ == nullptr || !textureSheet_ || transformation_ == nullptr || !Visible()) return;
    IScene* scene = GetScene();
    framework::SpriteBatch* batch = scene ? scene->GetSpriteBatch() : nullptr;
    if (batch == nullptr) return;
    const framework::Matrix world = transformation_->World();
    const float scale = transformation_->Scale();
    const float depth = LayerDepth();
    const Color tint = Graphics::DrawTint(lineColor_);
    auto T = [&](Vector2 v) { return Vector2::Transform(v, world); };
    auto local = [](const FigurePoint& p) { return Vector2(static_cast<float>(p.X), static_cast<float>(p.Y)); };

    if (auto texture = textureSheet_->GetFrameTexture(LineFrameName)) {
        const framework::Rectangle source = textureSheet_->GetFrameRectangle(LineFrameName);
        for (const FigureLine& line : drawnLines_) {
            const Vector2 a = local(line.P1), b = local(line.P2);
            const float angle = Geometry::AngleBetween(Vector2(1, 0), b - a);
            // The angle is measured in local units and the entity's rotation is added below, while
            // the length is taken between the transformed points and so already holds the scale.
            // From (0, 0) to (30, 40) at a scale of 2 the length is 100 and the thickness 10.
            const float length = (T(b) - T(a)).Length();
            batch->Draw(*texture, T(a), source, tint, angle + transformation_->Rotation(), Vector2(0, 0.5f),
                        Vector2(length, 5 * scale), framework::SpriteEffects::FlipHorizontally, depth);
        }
    }

    if (segmentActive_) {
        if (auto texture = textureSheet_->GetFrameTexture(GuideFrameName)) {
            const framework::Rectangle source = textureSheet_->GetFrameRectangle(GuideFrameName);
            const Vector2 origin = textureSheet_->GetFrameSize(GuideFrameName) / 2.0f;
            const Vector2 s = local(segmentStart_);
            const Vector2 d = pointerPosition_ - s;
            const float length = d.Length();
            // A distance of 95 gives 95 / 20 = 4 steps of 23.75, drawn as 5 dots: the spacing
            // stretches so that the last dot lands on the pointer.
            const int n = std::min(framework::TruncateToInt(length / GuideDotSpacing), kMaxGuideDots);
            // Also keeps a zero length away from Normalize and from the division by n below.
            if (n <= 0) {
                // Closer than one spacing to the start (or on it): one dot on the start point.
                batch->Draw(*texture, T(s), source, tint, 0.0f, origin, scale, framework::SpriteEffects::None, depth);
            } else {
                const Vector2 step = Vector2::Normalize(d) * length / static_cast<float>(n);
                for (int c = 0; c <= n; ++c)
                    batch->Draw(*texture, T(s + step * static_cast<float>(c)), source, tint, 0.0f, origin, scale,
                                framework::SpriteEffects::None, depth);
            }
        }
    }

    // White leaves the marker's own colours, so lineColor_ applies to the lines and the guide
    // alone.
    if (auto texture = textureSheet_->GetFrameTexture(PointFrameName)) {
        const framework::Rectangle source = textureSheet_->GetFrameRectangle(PointFrameName);
        const Vector2 origin = textureSheet_->GetFrameSize(PointFrameName) / 2.0f;
        for (const FigurePoint& p : currentFigure_->Points())
            batch->Draw(*texture, T(local(p)), source, Color::White(), 0.0f, origin, scale, framework::SpriteEffects::None,
                        depth);
    }
}

void LineDrawingComponent::Load(pugi::xml_node element) {
    using namespace DrawingSettings;
    const std::string context = "LineDrawing component";
    lineColor_ = ParseArgb(Required(element, "brushColor", context), context + ", element 'brushColor'");
    figureDocumentPath_ = DocumentPath::Stored(Required(element, "figureDefinitions", context));
    textureSheetPath_ = DocumentPath::Stored(Required(element, "textures", context));
    // A missing flag name becomes empty, which Initialize takes as no flag.
    doneFlagName_ = Xml::ChildText(element, "doneFlag").value_or(std::string());
    retryFlagName_ = Xml::ChildText(element, "retryFlag").value_or(std::string());
    // An absent element gives 75, while a component built in code starts at 0, with which
    // FindPointAt finds nothing until SetHitBoxSize is called.
    hitBoxSize_ = OptionalInt(element, "hitBoxSize", context).value_or(DefaultHitBoxSize);
    DrawableEntityComponent::Load(element);
}

pugi::xml_node LineDrawingComponent::ToXml(pugi::xml_node parent) const {
    using namespace DrawingSettings;
    pugi::xml_node element = DrawableEntityComponent::ToXml(parent);
    auto add = [&](const char* name, const std::string& text) { element.append_child(name).text().set(text.c_str()); };
    add("brushColor", FormatArgb(lineColor_));
    add("doneFlag", doneFlagName_);
    add("retryFlag", retryFlagName_);
    add("figureDefinitions", DocumentPath::ForwardSlashes(figureDocumentPath_));
    add("textures", DocumentPath::ForwardSlashes(textureSheetPath_));
    add("hitBoxSize", std::to_string(hitBoxSize_));
    return element;
}

std::shared_ptr<IXmlStorable> LineDrawingComponent::Clone() const {
    auto copy = std::make_shared<LineDrawingComponent>();
    copy->lineColor_ = lineColor_;
    // The list is constant, so both may hold it. The copy has no current figure and needs its own
    // SelectFigure.
    copy->figures_ = figures_;
    return copy;
}

}  // namespace iPelmar::Entities::Components
