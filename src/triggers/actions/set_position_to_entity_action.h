// Puts an entity at another entity's position, or at the other's centre.
#pragma once
#include <memory>
#include <string>

#include "components/transformation_component.h"
#include "framework/vector2.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class SetPositionToEntityAction : public TriggerAction {
public:
    SetPositionToEntityAction();  // waits; empty names, not centred
    SetPositionToEntityAction(std::string entityName, std::string destinationName, bool alignToCentre);

    std::string_view KindName() const override { return "SetPositionToEntityAction"; }
    // Binds the entity's transformation (std::out_of_range when the entity or the component
    // is absent) and the destination's, when an entity of that name exists (else none).
    void Initialize(IScene& scene) override;
    // With a destination the last position becomes its position (plus half its width and
    // height when centred); the entity's position setter receives the last position, (0, 0)
    // before any destination was seen. Finishes.
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& EntityName() const { return entityName_; }
    const std::string& DestinationName() const { return destinationName_; }
    bool AlignToCentre() const { return alignToCentre_; }
    framework::Vector2 LastPosition() const { return lastPosition_; }

protected:
    // entityName, destinationEntity, alignToCentre (Boolean).
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string entityName_;
    std::string destinationName_;
    bool alignToCentre_ = false;
    framework::Vector2 lastPosition_;
    std::shared_ptr<Entities::Components::TransformationComponent> transformation_;
    std::shared_ptr<Entities::Components::TransformationComponent> destination_;
};

}  // namespace iPelmar::Triggers::Actions
