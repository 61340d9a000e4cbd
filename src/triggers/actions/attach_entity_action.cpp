#include "triggers/actions/attach_entity_action.h"

#include "triggers/action_kinds.h"
#include "triggers/actions/action_targets.h"
#include "triggers/trigger_settings.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<AttachEntityAction> registration("AttachEntityAction");
}

AttachEntityAction::AttachEntityAction() : TriggerAction(false) {}

AttachEntityAction::AttachEntityAction(std::string parentName, std::string childName)
    : TriggerAction(false), parentName_(std::move(parentName)), childName_(std::move(childName)) {}

void AttachEntityAction::Initialize(IScene& scene) {
    parent_ = RequireEntity(scene, *this, parentName_);
    child_ = RequireEntity(scene, *this, childName_);
}

bool AttachEntityAction::Update(const framework::GameTime&) {
    // An entity as its own child would pass its changes to itself every frame.
    if (parent_ && child_ && parent_ != child_) parent_->AddChild(child_);
    SetFinished(true);
    return true;
}

void AttachEntityAction::LoadSettings(pugi::xml_node element) {
    static const SettingTable<AttachEntityAction> table{
        {"parentName", [](AttachEntityAction& a, const std::string& t) { a.parentName_ = t; }},
        {"childName", [](AttachEntityAction& a, const std::string& t) { a.childName_ = t; }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
