// Shows or hides a drawable entity, or toggles it, optionally its drawable direct children
// too; the change shows at once.
#pragma once
#include <memory>
#include <string>

#include "entities/drawable_entity.h"
#include "triggers/switch_mode.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class EntityVisibilityAction : public TriggerAction {
public:
    EntityVisibilityAction();  // does not wait; empty name, mode On, no children
    EntityVisibilityAction(std::string entityName, SwitchMode mode, bool affectChildren);

    std::string_view KindName() const override { return "EntityVisibilityAction"; }
    // Binds the entity, which must draw (std::out_of_range when absent,
    // Entities::TypeMismatchError when it does not draw).
    void Initialize(IScene& scene) override;
    // Sets Visible by the mode (an unknown one changes nothing); with affectChildren each
    // direct child that draws gets the entity's new value, the others are skipped. Finishes.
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
    std::shared_ptr<Entities::DrawableEntity> entity_;
};

}  // namespace iPelmar::Triggers::Actions
