// Sets an entity's transformation origin to a corner, the centre or a point of its own.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "components/transformation_component.h"
#include "framework/vector2.h"
#include "triggers/origin_anchor.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class SetOriginAction : public TriggerAction {
public:
    SetOriginAction();  // does not wait; empty name, Centre, point (0, 0)
    // point holds x and y in its first two elements: fewer is std::out_of_range.
    SetOriginAction(std::string entityName, OriginAnchor anchor, bool relative, const std::vector<float>& point);

    std::string_view KindName() const override { return "SetOriginAction"; }
    // Binds the entity's transformation (std::out_of_range when the entity or the component
    // is absent).
    void Initialize(IScene& scene) override;
    // Computes the point from the anchor and the transformation's width and height (Custom:
    // the stored point, plus the current origin when relative; an unknown anchor: the stored
    // point), stores it and passes it to the origin setter. Finishes.
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& EntityName() const { return entityName_; }
    OriginAnchor Anchor() const { return anchor_; }
    bool Relative() const { return relative_; }
    // Carries over from run to run.
    framework::Vector2 Point() const { return point_; }

protected:
    // entityName, anchorPosition (member name or number), relativeOrigin (Boolean), newOrigin
    // ("x y", integers).
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string entityName_;
    OriginAnchor anchor_ = OriginAnchor::Centre;
    bool relative_ = false;
    framework::Vector2 point_;
    std::shared_ptr<Entities::Components::TransformationComponent> transformation_;
};

}  // namespace iPelmar::Triggers::Actions
