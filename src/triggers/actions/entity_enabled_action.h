// Enables or disables an entity, or toggles it, optionally its direct children too; the entity
// takes the new state at the end of its next update.
#pragma once
#include <memory>
#include <string>

#include "entities/entity.h"
#include "triggers/switch_mode.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class EntityEnabledAction : public TriggerAction {
public:
    EntityEnabledAction();  // does not wait; empty name, mode On, no children
    EntityEnabledAction(std::string entityName, SwitchMode mode, bool affectChildren);

    std::string_view KindName() const override { return "EntityEnabledAction"; }
    // Binds the entity; a missing one is an error (std::out_of_range).
    void Initialize(IScene& scene) override;
    // Sets the pending enabled value (Toggle: the negation of the current Enabled); with
    // affectChildren each direct child gets the same pending value. An unknown mode changes
    // nothing. Finishes.
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& EntityName() const { return entityName_; }
    SwitchMode Mode() const { return mode_; }
    bool AffectChildren() const { return affectChildren_; }

protected:
    // entityName, switchMode (member name or number), affectChildren (Boolean).
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string entityName_;
    SwitchMode mode_ = SwitchMode::On;
    bool affectChildren_ = false;
    std::shared_ptr<Entities::Entity> entity_;
};

}  // namespace iPelmar::Triggers::Actions
