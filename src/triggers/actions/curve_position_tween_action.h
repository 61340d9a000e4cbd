// Moves an entity along a path of timed points (time step, x, y): it reaches each point once
// the steps up to it have passed, and holds at the first until its own step is over.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "components/transformation_component.h"
#include "framework/curve.h"
#include "framework/vector2.h"
#include "framework/vector3.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class CurvePositionTweenAction : public TriggerAction {
public:
    CurvePositionTweenAction();  // waits
    // Each point is (time step, x, y); the tangent is kept, the curves use zero tangents.
    CurvePositionTweenAction(std::string entityName, std::vector<framework::Vector3> points,
                             framework::CurveTangent tangent, bool wait);

    std::string_view KindName() const override { return "CurvePositionTweenAction"; }
    // The entity's transformation (a missing one is an error), then the curves from the points.
    void Initialize(IScene& scene) override;
    void Reset() override;
    // Without points: finished at once, nothing moves.
    bool Update(const framework::GameTime& gameTime) override;

    // The base element with entityName, points, curveTangent and waitForEnd.
    pugi::xml_node ToXml(pugi::xml_node parent) const override;
    // A new action from the constructor with these settings; its curves are built when it is
    // initialised.
    std::shared_ptr<IXmlStorable> Clone() const override;

    // The `points` text: points separated by ';', the three numbers of a point by ','; empty
    // parts are dropped. A point needs its three numbers (std::out_of_range otherwise); the
    // time step is a finite float (std::invalid_argument otherwise), x and y integers.
    static std::vector<framework::Vector3> ParsePoints(const std::string& text);

    const std::string& EntityName() const { return entityName_; }
    const std::vector<framework::Vector3>& Points() const { return points_; }
    framework::CurveTangent Tangent() const { return tangent_; }
    float Duration() const { return duration_; }  // the summed time steps, once initialised
    framework::Vector2 LastPosition() const { return lastPosition_; }

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string entityName_;
    std::vector<framework::Vector3> points_;
    framework::CurveTangent tangent_ = framework::CurveTangent::Flat;
    framework::Curve x_;
    framework::Curve y_;
    float duration_ = 0;
    float elapsed_ = 0;
    framework::Vector2 lastPosition_;
    std::shared_ptr<Entities::Components::TransformationComponent> transformation_;
};

}  // namespace iPelmar::Triggers::Actions
