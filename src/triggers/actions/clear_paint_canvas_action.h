// Chooses the region of an entity's paint canvas to be painted next and wipes the canvas.
#pragma once
#include <memory>
#include <string>

#include "components/drawing_component.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class ClearPaintCanvasAction : public TriggerAction {
public:
    ClearPaintCanvasAction();
    ClearPaintCanvasAction(std::string entityName, std::string regionName);

    std::string_view KindName() const override { return "ClearPaintCanvasAction"; }
    // The entity's drawing component; a missing entity or component is an error.
    void Initialize(IScene& scene) override;
    // A region the picture sheet lacks is the component's error.
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& EntityName() const { return entityName_; }
    const std::string& RegionName() const { return regionName_; }

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string entityName_;
    std::string regionName_;
    std::shared_ptr<Entities::Components::DrawingComponent> component_;
};

}  // namespace iPelmar::Triggers::Actions
