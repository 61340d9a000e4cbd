/*
 * Switches an entity's sprite to a picture given by name. Initialize resolves the entity name to a
 * sprite component and keeps shared ownership of it, and Update then hands over picture name,
 * resize flag and flip in one call and finishes. The texture name is not looked up during binding,
 * so a wrong one shows only when the action runs.
 */
#include "triggers/actions/set_sprite_texture_action.h"

#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/actions/picture_settings.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<SetSpriteTextureAction> registration("SetSpriteTextureAction");
}

using Entities::Components::SpriteComponent;

SetSpriteTextureAction::SetSpriteTextureAction() : TriggerAction(false) {}

SetSpriteTextureAction::SetSpriteTextureAction(std::string entityName, std::string textureName, bool resize,
                                               Entities::FlipMode flip)
    : TriggerAction(false),
      entityName_(std::move(entityName)),
      textureName_(std::move(textureName)),
      resize_(resize),
      flip_(flip) {}

void SetSpriteTextureAction::Initialize(IScene& scene) {
    component_ = RequireComponent<SpriteComponent>(scene, *this, entityName_, SpriteComponent::Key);
}

bool SetSpriteTextureAction::Update(const framework::GameTime&) {
    // The null check covers an Update without a bound component, which then changes nothing but
    // still finishes.
    if (component_) component_->SetImage(textureName_, resize_, flip_);
    SetFinished(true);
    return true;
}

void SetSpriteTextureAction::LoadSettings(pugi::xml_node element) {
    using A = SetSpriteTextureAction;
    // One table serves every instance; an entry writes to the action passed in, never to captured
    // state.
    static const SettingTable<A> table{
        {"entityName", [](A& a, const std::string& t) { a.entityName_ = t; }},
        {"textureName", [](A& a, const std::string& t) { a.textureName_ = t; }},
        {"flipMode", [](A& a, const std::string& t) { a.flip_ = ParseFlipMode(t); }},
        {"resizeEntity", [](A& a, const std::string& t) { a.resize_ = Text::ParseBool(t); }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
