/*
 * Changes a draw order through the scene instead of on the entity, because the scene keeps the
 * sorted draw list. Initialize supplies both the entity and the scene, and Update needs the two
 * together.
 */
#include "triggers/actions/change_draw_order_action.h"

#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<ChangeDrawOrderAction> registration("ChangeDrawOrderAction");
}

ChangeDrawOrderAction::ChangeDrawOrderAction() : TriggerAction(false) {}

ChangeDrawOrderAction::ChangeDrawOrderAction(std::string entityName, int drawOrder)
    : TriggerAction(false), entityName_(std::move(entityName)), drawOrder_(drawOrder) {}

void ChangeDrawOrderAction::Initialize(IScene& scene) {
    // Binding comes first: if it throws, the scene pointer is not touched.
    entity_ = Binding::RequireDrawableEntity(scene, *this, entityName_);
    scene_ = &scene;
}

bool ChangeDrawOrderAction::Update(const framework::GameTime&) {
    // An action that was never bound skips the change but still finishes.
    if (entity_ && scene_) scene_->SetDrawOrder(*entity_, drawOrder_);
    SetFinished(true);
    return true;
}

void ChangeDrawOrderAction::LoadSettings(pugi::xml_node element) {
    // Built once and shared by all instances, so the setters capture nothing and receive the
    // action to fill as an argument.
    static const SettingTable<ChangeDrawOrderAction> table{
        {"entityName", [](ChangeDrawOrderAction& a, const std::string& t) { a.entityName_ = t; }},
        {"order", [](ChangeDrawOrderAction& a, const std::string& t) { a.drawOrder_ = Text::ParseInt(t); }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
