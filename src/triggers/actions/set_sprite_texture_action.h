// Makes a named picture the current one of an entity's sprite (an unknown or empty name shows
// nothing).
#pragma once
#include <memory>
#include <string>

#include "components/sprite_component.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class SetSpriteTextureAction : public TriggerAction {
public:
    SetSpriteTextureAction();
    SetSpriteTextureAction(std::string entityName, std::string textureName, bool resize, Entities::FlipMode flip);

    std::string_view KindName() const override { return "SetSpriteTextureAction"; }
    // The entity's sprite; a missing entity or component is an error.
    void Initialize(IScene& scene) override;
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& EntityName() const { return entityName_; }
    const std::string& TextureName() const { return textureName_; }
    bool Resize() const { return resize_; }
    Entities::FlipMode Flip() const { return flip_; }

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string entityName_;
    std::string textureName_;
    bool resize_ = false;
    Entities::FlipMode flip_ = Entities::FlipMode::None;
    std::shared_ptr<Entities::Components::SpriteComponent> component_;
};

}  // namespace iPelmar::Triggers::Actions
