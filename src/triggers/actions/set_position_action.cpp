/*
 * Places an entity at a destination fixed when the scene is activated. Initialize binds the
 * transformation and works out destination_, and Update only applies it, so repeated runs give the
 * same place even if the entity has moved in between.
 */
#include "triggers/actions/set_position_action.h"

#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<SetPositionAction> registration("SetPositionAction");
}

SetPositionAction::SetPositionAction() : TriggerAction(true) {}

SetPositionAction::SetPositionAction(std::string entityName, float x, float y, bool relative)
    : TriggerAction(true), entityName_(std::move(entityName)), target_(x, y), relative_(relative) {}

void SetPositionAction::Initialize(IScene& scene) {
    transformation_ = Binding::RequireTransformation(scene, *this, entityName_);
    // The result goes into its own field and target_ stays as configured, so another activation
    // does not add to an earlier sum. A relative target of (10, 0) with the entity at (5, 5) gives
    // (15, 5).
    destination_ = target_;
    if (relative_) destination_ = target_ + transformation_->Position();
}

bool SetPositionAction::Update(const framework::GameTime&) {
    if (transformation_) transformation_->SetPosition(destination_);
    SetFinished(true);
    return true;
}

void SetPositionAction::LoadSettings(pugi::xml_node element) {
    static const SettingTable<SetPositionAction> table{
        {"entityName", [](SetPositionAction& a, const std::string& t) { a.entityName_ = t; }},
        {"newPosition",
         [](SetPositionAction& a, const std::string& t) {
             auto pair = Settings::IntPair(t);
             a.target_ = framework::Vector2(static_cast<float>(pair[0]), static_cast<float>(pair[1]));
         }},
        {"relativePosition", [](SetPositionAction& a, const std::string& t) { a.relative_ = Text::ParseBool(t); }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
