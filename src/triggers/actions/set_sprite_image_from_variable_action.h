// Makes the picture at the position a variable holds the current one of an entity's sprite
// (positions in name order; one outside the list changes nothing).
#pragma once
#include <memory>
#include <string>

#include "components/sprite_component.h"
#include "triggers/trigger_action.h"
#include "triggers/trigger_variable.h"

namespace iPelmar::Triggers::Actions {

class SetSpriteImageFromVariableAction : public TriggerAction {
public:
    SetSpriteImageFromVariableAction();
    SetSpriteImageFromVariableAction(std::string entityName, std::string variableName, bool resize,
                                     Entities::FlipMode flip);

    std::string_view KindName() const override { return "SetSpriteImageFromVariableAction"; }
    // The entity's sprite (a missing entity or component is an error) and the variable; a
    // missing variable writes one diagnostic line and leaves the action without effect.
    void Initialize(IScene& scene) override;
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& EntityName() const { return entityName_; }
    const std::string& VariableName() const { return variableName_; }
    bool Resize() const { return resize_; }
    Entities::FlipMode Flip() const { return flip_; }

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string entityName_;
    std::string variableName_;
    bool resize_ = false;
    Entities::FlipMode flip_ = Entities::FlipMode::None;
    std::shared_ptr<Entities::Components::SpriteComponent> component_;
    std::shared_ptr<TriggerVariable> variable_;
};

}  // namespace iPelmar::Triggers::Actions
