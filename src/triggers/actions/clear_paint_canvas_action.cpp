/*
 * Selects a region on an entity's drawing component and clears the canvas in one Update.
 * Initialize looks the component up by entity name, so the settings must be in place before it
 * runs.
 */
#include "triggers/actions/clear_paint_canvas_action.h"

#include "triggers/action_kinds.h"
#include "triggers/actions/action_targets.h"
#include "triggers/trigger_settings.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<ClearPaintCanvasAction> registration("ClearPaintCanvasAction");
}

using Entities::Components::DrawingComponent;

ClearPaintCanvasAction::ClearPaintCanvasAction() : TriggerAction(false) {}

ClearPaintCanvasAction::ClearPaintCanvasAction(std::string entityName, std::string regionName)
    : TriggerAction(false), entityName_(std::move(entityName)), regionName_(std::move(regionName)) {}

void ClearPaintCanvasAction::Initialize(IScene& scene) {
    component_ = RequireComponent<DrawingComponent>(scene, *this, entityName_, DrawingComponent::Key);
}

bool ClearPaintCanvasAction::Update(const framework::GameTime&) {
    // The region name is first used here, not in Initialize, so an unknown region shows up only
    // when the action runs. Without a bound component the action just finishes.
    if (component_) component_->Clear(regionName_);
    SetFinished(true);
    return true;
}

void ClearPaintCanvasAction::LoadSettings(pugi::xml_node element) {
    using A = ClearPaintCanvasAction;
    static const SettingTable<A> table{
        {"entityName", [](A& a, const std::string& t) { a.entityName_ = t; }},
        {"regionName", [](A& a, const std::string& t) { a.regionName_ = t; }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
