// Hangs an entity on a hook of its parent; built in code only (no document kind).
#pragma once
#include <memory>
#include <string>

#include "entities/entity.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class AttachToHookAction : public TriggerAction {
public:
    AttachToHookAction();  // waits; empty names
    AttachToHookAction(std::string entityName, std::string hookName);

    std::string_view KindName() const override { return "AttachToHookAction"; }
    // Binds the entity; a missing one is an error (std::out_of_range).
    void Initialize(IScene& scene) override;
    // Entity::HangOnParentHook. When the entity has no parent or the parent no such hook, one
    // diagnostic line naming the action, the entity and the hook, and nothing else. Finishes.
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& EntityName() const { return entityName_; }
    const std::string& HookName() const { return hookName_; }

private:
    std::string entityName_;
    std::string hookName_;
    std::shared_ptr<Entities::Entity> entity_;
};

}  // namespace iPelmar::Triggers::Actions
