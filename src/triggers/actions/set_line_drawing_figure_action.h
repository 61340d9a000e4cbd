// Chooses the figure an entity's line-drawing component offers to be drawn.
#pragma once
#include <memory>
#include <string>

#include "components/line_drawing_component.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class SetLineDrawingFigureAction : public TriggerAction {
public:
    SetLineDrawingFigureAction();
    SetLineDrawingFigureAction(std::string entityName, int figureId);

    std::string_view KindName() const override { return "SetLineDrawingFigureAction"; }
    // The entity's line-drawing component; a missing entity or component is an error.
    void Initialize(IScene& scene) override;
    // An id that no figure has is the component's error.
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& EntityName() const { return entityName_; }
    int FigureId() const { return figureId_; }

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string entityName_;
    int figureId_ = 0;
    std::shared_ptr<Entities::Components::LineDrawingComponent> component_;
};

}  // namespace iPelmar::Triggers::Actions
