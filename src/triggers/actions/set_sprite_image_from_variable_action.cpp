/*
 * Shows the picture whose position in a sprite's list is the current value of a scene variable.
 * The constructor or LoadSettings supplies the names, and Initialize turns them into shared
 * pointers to the sprite component and the variable. Update uses only those pointers, so
 * Initialize must run first. The variable is read when the action runs, not when it is bound, so
 * value changes in between count.
 */
#include "triggers/actions/set_sprite_image_from_variable_action.h"

#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/actions/picture_settings.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
// Constructed during static initialization, so the kind is registered before any code asks for it
// by name at run time.
const ActionKindRegistration<SetSpriteImageFromVariableAction> registration("SetSpriteImageFromVariableAction");
}

using Entities::Components::SpriteComponent;

SetSpriteImageFromVariableAction::SetSpriteImageFromVariableAction() : TriggerAction(false) {}

SetSpriteImageFromVariableAction::SetSpriteImageFromVariableAction(std::string entityName, std::string variableName,
                                                                   bool resize, Entities::FlipMode flip)
    : TriggerAction(false),
      entityName_(std::move(entityName)),
      variableName_(std::move(variableName)),
      resize_(resize),
      flip_(flip) {}

void SetSpriteImageFromVariableAction::Initialize(IScene& scene) {
    component_ = RequireComponent<SpriteComponent>(scene, *this, entityName_, SpriteComponent::Key);
    variable_ = scene.FindVariable(variableName_);
    if (!variable_) Binding::ReportInert(*this, "variable", variableName_);
}

bool SetSpriteImageFromVariableAction::Update(const framework::GameTime&) {
    // The sprite ignores positions outside its list, negative ones included.
    if (component_ && variable_) component_->SetImageByIndex(variable_->Value(), resize_, flip_);
    // Set on the unbound path too, so an action without its variable does not stay unfinished.
    SetFinished(true);
    return true;
}

void SetSpriteImageFromVariableAction::LoadSettings(pugi::xml_node element) {
    using A = SetSpriteImageFromVariableAction;
    // Built on the first load and shared by all instances, which is why the lambdas capture
    // nothing and receive the action as an argument.
    static const SettingTable<A> table{
        {"entityName", [](A& a, const std::string& t) { a.entityName_ = t; }},
        {"variableName", [](A& a, const std::string& t) { a.variableName_ = t; }},
        {"flipMode", [](A& a, const std::string& t) { a.flip_ = ParseFlipMode(t); }},
        {"resizeEntity", [](A& a, const std::string& t) { a.resize_ = Text::ParseBool(t); }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
