// Makes one entity of the scene a child of another.
#pragma once
#include <memory>
#include <string>

#include "entities/entity.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class AttachEntityAction : public TriggerAction {
public:
    AttachEntityAction();  // does not wait; empty names
    AttachEntityAction(std::string parentName, std::string childName);

    std::string_view KindName() const override { return "AttachEntityAction"; }
    // Binds both entities; a missing one is an error (std::out_of_range).
    void Initialize(IScene& scene) override;
    // Entity::AddChild (a child already listed stays where it is). The same entity as parent
    // and child, or a parent that is one of the child's descendants, does nothing and writes
    // one diagnostic line. Finishes.
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& ParentName() const { return parentName_; }
    const std::string& ChildName() const { return childName_; }

protected:
    // parentName, childName.
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string parentName_;
    std::string childName_;
    std::shared_ptr<Entities::Entity> parent_;
    std::shared_ptr<Entities::Entity> child_;
};

}  // namespace iPelmar::Triggers::Actions
