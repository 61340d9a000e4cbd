/*
 * Keeps an entity's placement fields and derives from them the world matrix and two whole-number
 * rectangles. The ordinary setters run through the same steps: test for enabled, note the change
 * where a delta exists, store the value, then call Recompute. UpdateChild hands the collected
 * deltas to a child's transformation and Update clears them, so within a frame the children must
 * be served before Update runs. Load and SetPositionRaw write fields without recomputing;
 * Initialize or the next effective setter brings the derived values up to date.
 */
#include "components/transformation_component.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "entities/component_registry.h"
#include "entities/entity.h"
#include "framework/math_helper.h"
#include "util/text.h"
#include "util/xml_document.h"

namespace iPelmar::Entities::Components {

namespace {

// Registration happens as a side effect of initializing this constant; the factory builds a
// component at position zero.
const bool registered =
    ComponentRegistry::Register(TransformationComponent::Key, [] { return std::make_shared<TransformationComponent>(); });

std::string ElementError(const char* element, const std::string& what) {
    return std::string("Transformation element '") + element + "': " + what;
}

float ParseFinite(const std::string& text, const char* element) {
    float value = 0;
    // Errors are caught only to put the element's name in front of the message; the exception type
    // stays the same for callers that tell them apart.
    try {
        value = Text::ParseFloat(text);
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(ElementError(element, e.what()));
    } catch (const std::out_of_range& e) {
        throw std::out_of_range(ElementError(element, e.what()));
    }
    // Text that parses to NaN or infinity is refused here, because one such value would spread
    // through the matrix into all four corners.
    if (!std::isfinite(value)) throw std::invalid_argument(ElementError(element, "'" + text + "' is not a finite number"));
    return value;
}

// Splits at every single space and takes the first two pieces; an empty one is an error.
std::pair<std::string, std::string> SplitPair(const std::string& text, const char* element) {
    auto pieces = Text::Split(text, ' ');
    // "3 4 5" passes and the 5 is ignored, while "3  4" with two spaces fails because its second
    // piece is empty.
    if (pieces.size() < 2 || pieces[0].empty() || pieces[1].empty()) {
        throw std::invalid_argument(ElementError(element, "'" + text + "' is not two numbers separated by one space"));
    }
    return {pieces[0], pieces[1]};
}

int ParseWhole(const std::string& text, const char* element) {
    try {
        return Text::ParseInt(text);
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(ElementError(element, e.what()));
    } catch (const std::out_of_range& e) {
        throw std::out_of_range(ElementError(element, e.what()));
    }
}

std::string Required(pugi::xml_node element, const char* name) {
    auto text = Xml::ChildText(element, name);
    // Only a missing element ends here, as a runtime_error. An element with bad text is left to
    // the parsing helpers, which throw other types.
    if (!text) throw std::runtime_error(std::string("Transformation lacks its '") + name + "' element");
    return *text;
}

}  // namespace

TransformationComponent::TransformationComponent() : TransformationComponent(framework::Vector2()) {}

TransformationComponent::TransformationComponent(framework::Vector2 position)
    : EntityComponent(Key, 2), position_(position) {}

void TransformationComponent::SetPosition(framework::Vector2 position) {
    if (!Enabled()) return;
    // The difference must be taken before position_ is overwritten. Moves within a frame add up:
    // from x = 10 to 15 and then to 12 gives +5 - 3 = +2, the net change a child receives.
    positionDelta_ += position - position_;
    position_ = position;
    Recompute();
}

void TransformationComponent::SetPosition(float x, float y) { SetPosition(framework::Vector2(x, y)); }

void TransformationComponent::SetPositionXY(int x, int y) {
    // Goes through the Vector2 overload, so unlike SetPositionRaw it respects the enabled test and
    // records a delta.
    SetPosition(framework::Vector2(static_cast<float>(x), static_cast<float>(y)));
}

void TransformationComponent::Move(framework::Vector2 delta) {
    if (!Enabled()) return;
    position_ += delta;
    positionDelta_ += delta;
    Recompute();
}

void TransformationComponent::SetRotation(float radians) {
    if (!Enabled()) return;
    rotationDelta_ += radians - rotation_;
    rotation_ = radians;
    Recompute();
}

void TransformationComponent::SetScale(float scale) {
    if (!Enabled()) return;
    // The delta is a difference, not a factor: a parent going from 1 to 1.5 adds 0.5, so a child
    // at scale 2 becomes 2.5, not 3.
    scaleDelta_ += scale - scale_;
    scale_ = scale;
    Recompute();
}

void TransformationComponent::SetOrigin(framework::Vector2 origin) {
    if (!Enabled()) return;
    originDelta_ += origin - origin_;
    origin_ = origin;
    Recompute();
}

void TransformationComponent::SetWidth(int width) {
    if (!Enabled()) return;
    // Size has no delta, so a change of width or height is not passed on to children.
    width_ = width;
    Recompute();
}

void TransformationComponent::SetHeight(int height) {
    if (!Enabled()) return;
    height_ = height;
    Recompute();
}

void TransformationComponent::SetPositionRaw(int x, int y) {
    // World, Area and Bounds keep describing the old position until the next Recompute, and a
    // later SetPosition measures its delta from this new one.
    position_ = framework::Vector2(static_cast<float>(x), static_cast<float>(y));
}

void TransformationComponent::Update(const framework::GameTime&) {
    positionDelta_ = {};
    rotationDelta_ = 0;
    scaleDelta_ = 0;
    originDelta_ = {};
}

void TransformationComponent::UpdateChild(EntityComponent& child) {
    auto* target = dynamic_cast<TransformationComponent*>(&child);
    if (target == nullptr) {
        std::string owner = child.Owner() ? " of entity '" + child.Owner()->Name() + "'" : std::string();
        throw TypeMismatchError("component '" + child.Name() + "'" + owner + " is not a transformation");
    }
    // The fields are written directly, past the setters, so this applies to a disabled child too.
    // The deltas are left as they are, so the next child receives the same ones.
    target->scale_ += scaleDelta_;
    target->position_ += positionDelta_;
    target->rotation_ += rotationDelta_;
    target->origin_ += originDelta_;
    target->Recompute();
    EntityComponent::UpdateChild(child);
}

void TransformationComponent::Initialize(IScene& scene) {
    // Constructors and Load leave the matrix and rectangles unset or stale, so they are built here
    // before the base takes over.
    Recompute();
    EntityComponent::Initialize(scene);
}

namespace {

struct Span {
    int Start;
    int Size;
};

// One side of a rectangle, truncated toward zero. An entity moved beyond the whole-number range
// keeps a rectangle whose far edge (start plus size) is still a whole number: the start is held
// at the range's end and the size shortened to fit. NaN places it nowhere (start at the lowest
// number, no size).
Span Fit(double start, double size) {
    // A double holds every int exactly, so clamping to these limits makes the casts below well
    // defined; converting an out-of-range or NaN value to int would be undefined.
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (std::isnan(start)) return {std::numeric_limits<int>::min(), 0};
    const double first = std::clamp(std::trunc(start), lo, hi);
    const double length = std::isnan(size) ? 0.0 : std::trunc(size);
    // A start of 2147483600 with size 100 would end beyond the range, so the end is held at
    // 2147483647 and the size becomes 47.
    const double end = std::clamp(first + length, lo, hi);
    // A rectangle wider than the range itself keeps the widest size there is.
    return {static_cast<int>(first), static_cast<int>(std::min(end - first, hi))};
}

}  // namespace

void TransformationComponent::Recompute() {
    using framework::Matrix;
    {
        // Subtracting in double avoids the rounding that float would add for large coordinates
        // before the result is truncated.
        const Span x = Fit(static_cast<double>(position_.X) - origin_.X, width_);
        const Span y = Fit(static_cast<double>(position_.Y) - origin_.Y, height_);
        area_ = framework::Rectangle(x.Start, y.Start, x.Size, y.Size);
    }
    // The steps apply from left to right: the origin moves to zero, then scaling and rotation act
    // about it, then it lands on the position. With origin (5, 5), scale 2, position (100, 100),
    // size 10 x 10 and no rotation, the corners run from (90, 90) to (110, 110), so Bounds is 20 x
    // 20 while Area stays 10 x 10 at (95, 95).
    world_ = Matrix::CreateTranslation(-origin_.X, -origin_.Y, 0) * Matrix::CreateScale(scale_) *
             Matrix::CreateRotationZ(rotation_) * Matrix::CreateTranslation(position_.X, position_.Y, 0);
    const framework::Vector2 corners[] = {
        {0, 0}, {static_cast<float>(width_), 0}, {0, static_cast<float>(height_)},
        {static_cast<float>(width_), static_cast<float>(height_)}};
    // Starting from a real corner avoids an artificial starting extreme. All four corners are
    // needed because rotation can make any of them the outermost.
    framework::Vector2 min = framework::Vector2::Transform(corners[0], world_);
    framework::Vector2 max = min;
    for (const auto& corner : corners) {
        framework::Vector2 p = framework::Vector2::Transform(corner, world_);
        min.X = std::min(min.X, p.X);
        min.Y = std::min(min.Y, p.Y);
        max.X = std::max(max.X, p.X);
        max.Y = std::max(max.Y, p.Y);
    }
    const Span x = Fit(min.X, static_cast<double>(max.X) - min.X);
    const Span y = Fit(min.Y, static_cast<double>(max.Y) - min.Y);
    bounds_ = framework::Rectangle(x.Start, y.Start, x.Size, y.Size);
}

void TransformationComponent::Load(pugi::xml_node element) {
    auto position = SplitPair(Required(element, "position"), "position");
    position_ = {ParseFinite(position.first, "position"), ParseFinite(position.second, "position")};
    // A missing origin resets the pivot to zero, whereas a missing size leaves width and height as
    // they were. Fields are assigned as they are read, so an error further down leaves the earlier
    // ones already replaced.
    origin_ = {};
    if (auto origin = Xml::ChildText(element, "origin")) {
        auto pair = SplitPair(*origin, "origin");
        origin_ = {ParseFinite(pair.first, "origin"), ParseFinite(pair.second, "origin")};
    }
    if (auto size = Xml::ChildText(element, "size")) {
        auto pair = SplitPair(*size, "size");
        width_ = ParseWhole(pair.first, "size");
        height_ = ParseWhole(pair.second, "size");
    }
    rotation_ = ParseFinite(Required(element, "rotation"), "rotation");
    scale_ = ParseFinite(Required(element, "scale"), "scale");
    EntityComponent::Load(element);
}

pugi::xml_node TransformationComponent::ToXml(pugi::xml_node parent) const {
    pugi::xml_node element = EntityComponent::ToXml(parent);
    auto add = [&](const char* name, const std::string& text) {
        element.append_child(name).text().set(text.c_str());
    };
    // Pairs are joined by exactly one space, the form SplitPair accepts when the element is loaded
    // again.
    add("position", Text::FormatFloat(position_.X) + " " + Text::FormatFloat(position_.Y));
    add("origin", Text::FormatFloat(origin_.X) + " " + Text::FormatFloat(origin_.Y));
    add("size", Text::FormatInt(width_) + " " + Text::FormatInt(height_));
    add("rotation", Text::FormatFloat(rotation_));
    add("scale", Text::FormatFloat(scale_));
    return element;
}

std::shared_ptr<IXmlStorable> TransformationComponent::Clone() const {
    // The clone starts with zero deltas, and its matrix and rectangles wait for its first
    // Recompute.
    auto copy = std::make_shared<TransformationComponent>(position_);
    copy->rotation_ = rotation_;
    copy->scale_ = scale_;
    copy->width_ = width_;
    copy->height_ = height_;
    return copy;
}

}  // namespace iPelmar::Entities::Components
