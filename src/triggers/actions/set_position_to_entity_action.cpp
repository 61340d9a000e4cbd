/*
 * Copies the position of one entity's transformation to another, with an optional shift to the
 * destination's centre. Initialize binds both ends but treats them differently: the moved entity
 * is required, the destination is optional. Update refreshes lastPosition_ from the destination
 * when there is one and then applies it in either case.
 */
#include "triggers/actions/set_position_to_entity_action.h"

#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<SetPositionToEntityAction> registration("SetPositionToEntityAction");
}

SetPositionToEntityAction::SetPositionToEntityAction() : TriggerAction(true) {}

SetPositionToEntityAction::SetPositionToEntityAction(std::string entityName, std::string destinationName,
                                                     bool alignToCentre)
    : TriggerAction(true),
      entityName_(std::move(entityName)),
      destinationName_(std::move(destinationName)),
      alignToCentre_(alignToCentre) {}

void SetPositionToEntityAction::Initialize(IScene& scene) {
    transformation_ = Binding::RequireTransformation(scene, *this, entityName_);
    // Cleared first so that a destination from an earlier activation does not survive when the
    // name is not found this time.
    destination_ = nullptr;
    if (auto entity = scene.FindEntity(destinationName_))
        destination_ = entity->GetComponent<Entities::Components::TransformationComponent>(
            Entities::Components::TransformationComponent::Key);
}

bool SetPositionToEntityAction::Update(const framework::GameTime&) {
    if (destination_) {
        // Read at run time rather than at activation, so a destination that has moved is followed
        // to its present place.
        lastPosition_ = destination_->Position();
        // A destination at (100, 50) sized 40 by 20 gives (120, 60). The moved entity's own size
        // is not considered, so its position, not its centre, lands there.
        if (alignToCentre_)
            lastPosition_ = lastPosition_ + framework::Vector2(static_cast<float>(destination_->Width()) / 2.0f,
                                                               static_cast<float>(destination_->Height()) / 2.0f);
    }
    if (transformation_) transformation_->SetPosition(lastPosition_);
    SetFinished(true);
    return true;
}

void SetPositionToEntityAction::LoadSettings(pugi::xml_node element) {
    static const SettingTable<SetPositionToEntityAction> table{
        {"entityName", [](SetPositionToEntityAction& a, const std::string& t) { a.entityName_ = t; }},
        {"destinationEntity", [](SetPositionToEntityAction& a, const std::string& t) { a.destinationName_ = t; }},
        {"alignToCentre",
         [](SetPositionToEntityAction& a, const std::string& t) { a.alignToCentre_ = Text::ParseBool(t); }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
