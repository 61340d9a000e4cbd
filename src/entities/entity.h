// A named scene object: an update order, an enabled state that changes at the end of its next
// update, child entities, named hooks and an ordered list of uniquely named components.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "entities/entity_component.h"
#include "entities/ixml_storable.h"
#include "framework/game_time.h"
#include "framework/vector3.h"

namespace iPelmar {
class IScene;
}

namespace iPelmar::Entities {

class Hook;

// Entities are held by std::shared_ptr: AddChild and AddHook need that (std::logic_error
// otherwise). The parent link and the hook an entity hangs on are weak back references.
class Entity : public IXmlStorable, public std::enable_shared_from_this<Entity> {
public:
    Entity(std::string name, int updateOrder);
    ~Entity() override;

    const std::string& Name() const { return name_; }
    int UpdateOrder() const { return updateOrder_; }
    // Reads the current state; writing sets the pending state, which takes effect at the end
    // of the next Update.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value) { pendingEnabled_ = value; }
    bool PendingEnabled() const { return pendingEnabled_; }
    bool IsInitialized() const { return initialized_; }

    // Components. AddComponent refuses a second component of a name already present
    // (std::runtime_error naming entity and component) and then leaves both the entity and
    // the component untouched.
    virtual void AddComponent(std::shared_ptr<EntityComponent> component);
    const std::vector<std::shared_ptr<EntityComponent>>& Components() const { return components_; }
    // Exact, case-sensitive key; nullptr when absent.
    std::shared_ptr<EntityComponent> GetComponent(const std::string& name) const;
    // The same component as T; nullptr when absent; TypeMismatchError naming the entity and
    // the key when the component under that key is not a T.
    template <class T>
    std::shared_ptr<T> GetComponent(const std::string& name) const {
        auto component = GetComponent(name);
        if (!component) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(component);
        if (!typed) ThrowTypeMismatch(name);
        return typed;
    }

    // Hierarchy.
    std::shared_ptr<Entity> Parent() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<Entity>>& GetChildren() const { return children_; }
    // False when the entity is already a child; else appends it and makes this its parent.
    bool AddChild(std::shared_ptr<Entity> child);
    // Sets the parent and joins its children once (a second call with the same parent does
    // not list this entity twice); a previous parent keeps it in its list.
    void SetParent(const std::shared_ptr<Entity>& parent);
    // Leaves the parent's child list; Parent() stays set.
    void RemoveFromParent();
    // Takes that entity out of this entity's child list only; its parent link is left alone,
    // since it may point to another parent by now.
    void RemoveChild(const Entity& child);

    // Hooks. AddHook returns the existing hook of that name unchanged, or a new one (bound at
    // once when this entity is already initialised).
    std::shared_ptr<Hook> AddHook(const std::string& name, framework::Vector3 offset);
    std::shared_ptr<Hook> FindHook(const std::string& name) const;
    const std::vector<std::shared_ptr<Hook>>& Hooks() const { return hooks_; }
    std::shared_ptr<Hook> HangingOn() const { return hangingOn_.lock(); }
    // Stores the hook; once this entity is initialised the hook places it at once.
    // Initialize does not place an entity hung on a hook before it.
    void HangOn(std::shared_ptr<Hook> hook);
    // HangOn the parent's hook of that name, when there is a parent with one.
    void HangOnParentHook(const std::string& name);

    // Sorts the components by order, checks every component's required siblings
    // (std::runtime_error naming the entity and the missing key), initialises the components,
    // binds the hooks.
    virtual void Initialize(IScene& scene);
    virtual void Update(const framework::GameTime& gameTime);
    // Loads the content of every component that has none yet.
    virtual void LoadContent();

    // Reads `name`, `enabled`, `updateOrder` and the components of the kinds any entity
    // takes; errors name the entity element.
    void Load(pugi::xml_node element) override;
    pugi::xml_node ToXml(pugi::xml_node parent) const override;
    // A plain Entity with this name, update order and clones of the components.
    std::shared_ptr<IXmlStorable> Clone() const override;

protected:
    // The components of the given type-key table, read from the `components` element in
    // document order; keys outside the table are skipped.
    void LoadComponents(pugi::xml_node element, const std::vector<std::string>& keys);
    // An error message prefix that names this entity.
    std::string Describe() const;
    void SetName(std::string name) { name_ = std::move(name); }
    void SetUpdateOrder(int order) { updateOrder_ = order; }
    // Checks for a duplicate name (throwing) before anything changes.
    void CheckNewComponent(const EntityComponent& component) const;
    void AppendComponent(std::shared_ptr<EntityComponent> component);

private:
    [[noreturn]] void ThrowTypeMismatch(const std::string& name) const;

    std::string name_;
    int updateOrder_;
    std::vector<std::shared_ptr<Entity>> children_;
    std::weak_ptr<Entity> parent_;
    std::vector<std::shared_ptr<EntityComponent>> components_;
    std::vector<std::shared_ptr<Hook>> hooks_;
    std::weak_ptr<Hook> hangingOn_;
    bool enabled_ = true;
    bool pendingEnabled_ = true;
    bool initialized_ = false;
};

}  // namespace iPelmar::Entities
