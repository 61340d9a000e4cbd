/*
 * Selects a figure by id on an entity's line-drawing component, in one update. Initialize has to
 * run first, as it resolves the entity name to the component that Update uses.
 */
#include "triggers/actions/set_line_drawing_figure_action.h"

#include "triggers/action_kinds.h"
#include "triggers/actions/action_targets.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<SetLineDrawingFigureAction> registration("SetLineDrawingFigureAction");
}

using Entities::Components::LineDrawingComponent;

SetLineDrawingFigureAction::SetLineDrawingFigureAction() : TriggerAction(false) {}

SetLineDrawingFigureAction::SetLineDrawingFigureAction(std::string entityName, int figureId)
    : TriggerAction(false), entityName_(std::move(entityName)), figureId_(figureId) {}

void SetLineDrawingFigureAction::Initialize(IScene& scene) {
    component_ = RequireComponent<LineDrawingComponent>(scene, *this, entityName_, LineDrawingComponent::Key);
}

bool SetLineDrawingFigureAction::Update(const framework::GameTime&) {
    // With no component bound the selection is skipped, yet the action still finishes. If
    // SelectFigure throws, the line that marks it finished is not reached.
    if (component_) component_->SelectFigure(figureId_);
    SetFinished(true);
    return true;
}

void SetLineDrawingFigureAction::LoadSettings(pugi::xml_node element) {
    using A = SetLineDrawingFigureAction;
    // Built on the first call and then reused, so the setters must not capture anything from one
    // particular action.
    static const SettingTable<A> table{
        {"entityName", [](A& a, const std::string& t) { a.entityName_ = t; }},
        {"figureId", [](A& a, const std::string& t) { a.figureId_ = Text::ParseInt(t); }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
