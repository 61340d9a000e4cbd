// The base of every component: one named unit of behaviour of an entity, updated in its
// entity's component order, bound to its scene at initialisation.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "entities/ixml_storable.h"
#include "framework/game_time.h"

namespace iPelmar {
class IScene;
}

namespace iPelmar::Entities {

class Entity;

// A component, entity or hook partner found under a key is not of the type asked for.
class TypeMismatchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EntityComponent : public IXmlStorable {
public:
    EntityComponent(std::string name, int order);
    ~EntityComponent() override = default;

    // The type key: the component's identity within its entity.
    const std::string& Name() const { return name_; }
    int Order() const { return order_; }
    // Back references, never owning. The owner is set by Entity::AddComponent, the scene by
    // Initialize.
    Entity* Owner() const { return owner_; }
    virtual void SetOwner(Entity* owner) { owner_ = owner; }
    IScene* GetScene() const { return scene_; }
    const std::vector<std::string>& RequiredComponents() const { return required_; }
    bool Enabled() const { return enabled_; }
    // Takes effect at once; subclasses that override it run their extra work every frame a
    // parent entity's component passes its state on.
    virtual void SetEnabled(bool value) { enabled_ = value; }
    bool ContentLoaded() const { return contentLoaded_; }

    virtual void Update(const framework::GameTime& gameTime);
    // Writes a `component` element with `name` and `enabled`; subclasses add their settings.
    pugi::xml_node ToXml(pugi::xml_node parent) const override;
    // Reads the optional `enabled` attribute. Subclasses read their settings first, then call
    // this.
    void Load(pugi::xml_node element) override;
    virtual void OnInitialize();
    // The owning entity's enabled value has just turned false (at the end of its update): what
    // the component reported for the frame must not outlive it, since nothing updates it while
    // the entity is disabled. The base does nothing.
    virtual void OnEntityDisabled();
    virtual void UnloadContent();
    virtual void LoadContent();
    // Hands this component's state to the same-keyed component of a child entity; the base
    // copies the enabled state.
    virtual void UpdateChild(EntityComponent& child);
    // Stores the scene, then OnInitialize.
    virtual void Initialize(IScene& scene);

protected:
    void SetRequiredComponents(std::vector<std::string> names) { required_ = std::move(names); }

private:
    std::string name_;
    Entity* owner_ = nullptr;
    IScene* scene_ = nullptr;
    std::vector<std::string> required_;
    bool enabled_ = true;
    bool contentLoaded_ = false;
    int order_;
};

}  // namespace iPelmar::Entities
