// Places an entity in design units: position, origin (pivot), rotation, uniform scale and size,
// with the derived world matrix, area and bounds; the changes of a frame pass to the same
// component of each direct child.
#pragma once
#include "entities/entity_component.h"
#include "framework/matrix.h"
#include "framework/rectangle.h"
#include "framework/vector2.h"

namespace iPelmar::Entities::Components {

class TransformationComponent : public EntityComponent {
public:
    static constexpr const char* Key = "Transformation";

    TransformationComponent();
    explicit TransformationComponent(framework::Vector2 position);

    framework::Vector2 Position() const { return position_; }
    framework::Vector2 Origin() const { return origin_; }
    float Rotation() const { return rotation_; }  // radians, clockwise on screen
    float Scale() const { return scale_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // (Position - Origin) truncated, with Width x Height: unturned and unscaled.
    framework::Rectangle Area() const { return area_; }
    framework::Matrix World() const { return world_; }
    // The axis-aligned rectangle around the four transformed corners.
    framework::Rectangle Bounds() const { return bounds_; }
    framework::Vector2 PositionDelta() const { return positionDelta_; }
    float RotationDelta() const { return rotationDelta_; }
    float ScaleDelta() const { return scaleDelta_; }
    framework::Vector2 OriginDelta() const { return originDelta_; }

    // Setters do nothing while the component is disabled; otherwise they change the field,
    // add the change to its delta and recompute World, Area and Bounds.
    void SetPosition(framework::Vector2 position);
    void SetPosition(float x, float y);
    void SetPositionXY(int x, int y);
    void Move(framework::Vector2 delta);
    void SetRotation(float radians);
    void SetScale(float scale);
    void SetOrigin(framework::Vector2 origin);
    void SetWidth(int width);
    void SetHeight(int height);
    // Sets the position only: no enabled test, no delta, no recomputation.
    void SetPositionRaw(int x, int y);

    // Clears the deltas.
    void Update(const framework::GameTime& gameTime) override;
    // Adds this frame's deltas straight to the child's fields (not to its deltas, so
    // grandchildren do not follow), recomputes it, then the base. A child component of another
    // type under this key throws TypeMismatchError.
    void UpdateChild(EntityComponent& child) override;
    // Recomputes, then the base.
    void Initialize(IScene& scene) override;

    // `position`, `rotation` and `scale` required; `origin` and `size` optional. Values that
    // do not parse, or are NaN or infinite, throw std::invalid_argument naming the element.
    void Load(pugi::xml_node element) override;
    pugi::xml_node ToXml(pugi::xml_node parent) const override;
    std::shared_ptr<IXmlStorable> Clone() const override;

private:
    void Recompute();

    framework::Vector2 position_;
    framework::Vector2 origin_;
    float rotation_ = 0.0f;
    float scale_ = 1.0f;
    int width_ = 0;
    int height_ = 0;
    framework::Rectangle area_;
    framework::Matrix world_;
    framework::Rectangle bounds_;
    framework::Vector2 positionDelta_;
    float rotationDelta_ = 0.0f;
    float scaleDelta_ = 0.0f;
    framework::Vector2 originDelta_;
};

}  // namespace iPelmar::Entities::Components
