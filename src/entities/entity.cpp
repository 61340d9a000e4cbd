/*
 * Carries an entity from its XML form through initialisation and per-frame updates to saving and
 * copying. Load creates components and hands them to AddComponent, Initialize sorts and starts
 * them and then binds the hooks, and Update runs them in that sorted order. An entity owns its
 * children, while the links to its parent and to the hook it hangs on are weak, so parent and
 * child do not keep each other alive. Initialize, Update and LoadContent loop by index with a
 * strong copy, because the calls they make may grow the lists.
 */
#include "entities/entity.h"

#include <algorithm>

#include "entities/comparers.h"
#include "entities/component_registry.h"
#include "entities/hook.h"
#include "util/text.h"
#include "util/xml_document.h"

namespace iPelmar::Entities {

namespace {

// Rethrows the error in flight with a prefix naming the entity, keeping its kind.
[[noreturn]] void RethrowWithContext(const std::string& context) {
    // Must be called from inside a catch block, since a bare throw with no exception in flight
    // ends the program. The first matching handler wins, so a type has to stand above any of its
    // own bases. Exceptions of other kinds leave unchanged.
    try {
        throw;
    } catch (const TypeMismatchError& e) {
        throw TypeMismatchError(context + e.what());
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(context + e.what());
    } catch (const std::out_of_range& e) {
        throw std::out_of_range(context + e.what());
    } catch (const NotImplementedError& e) {
        throw NotImplementedError(context + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(context + e.what());
    }
}

}  // namespace

Entity::Entity(std::string name, int updateOrder) : name_(std::move(name)), updateOrder_(updateOrder) {}

Entity::~Entity() = default;

std::string Entity::Describe() const { return "entity '" + name_ + "'"; }

void Entity::ThrowTypeMismatch(const std::string& name) const {
    throw TypeMismatchError(Describe() + ": component '" + name + "' is not of the type asked for");
}

void Entity::CheckNewComponent(const EntityComponent& component) const {
    if (GetComponent(component.Name())) {
        throw std::runtime_error(Describe() + " already has a component '" + component.Name() + "'");
    }
}

// Checks nothing itself: callers run CheckNewComponent and SetOwner first. The component goes to
// the end, whatever its order, until Initialize sorts the list.
void Entity::AppendComponent(std::shared_ptr<EntityComponent> component) {
    components_.push_back(std::move(component));
}

void Entity::AddComponent(std::shared_ptr<EntityComponent> component) {
    if (!component) throw std::invalid_argument(Describe() + ": no component to add");
    // The duplicate test comes first, so a refused component keeps its owner.
    CheckNewComponent(*component);
    component->SetOwner(this);
    AppendComponent(std::move(component));
}

std::shared_ptr<EntityComponent> Entity::GetComponent(const std::string& name) const {
    for (const auto& component : components_) {
        if (component->Name() == name) return component;
    }
    return nullptr;
}

bool Entity::AddChild(std::shared_ptr<Entity> child) {
    if (!child) return false;
    if (std::find(children_.begin(), children_.end(), child) != children_.end()) return false;
    std::weak_ptr<Entity> self = weak_from_this();
    // weak_from_this is expired when no shared_ptr holds this entity, which includes the time
    // inside its constructor. Throwing here leaves both entities unchanged.
    if (self.expired()) throw std::logic_error(Describe() + " must be held by a shared_ptr to take children");
    children_.push_back(child);
    child->parent_ = self;
    return true;
}

void Entity::SetParent(const std::shared_ptr<Entity>& parent) {
    parent_ = parent;
    // A null parent only clears the link; no child list is touched.
    if (!parent) return;
    std::shared_ptr<Entity> self = weak_from_this().lock();
    if (!self) throw std::logic_error(Describe() + " must be held by a shared_ptr to get a parent");
    // A second call with the same parent must not list the child twice: it would receive
    // the parent's changes twice per frame.
    auto& siblings = parent->children_;
    if (std::find(siblings.begin(), siblings.end(), self) == siblings.end()) siblings.push_back(self);
}

void Entity::RemoveFromParent() {
    std::shared_ptr<Entity> parent = parent_.lock();
    if (!parent) return;
    auto& siblings = parent->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // The list may hold the last strong reference to this entity, so nothing after the erase may
    // touch a member.
    if (it != siblings.end()) siblings.erase(it);
}

void Entity::RemoveChild(const Entity& child) {
    // Matches by address, so another child with the same name is not removed by mistake.
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it != children_.end()) children_.erase(it);
}

std::shared_ptr<Hook> Entity::AddHook(const std::string& name, framework::Vector3 offset) {
    if (auto existing = FindHook(name)) return existing;
    auto hook = std::make_shared<Hook>(name, offset, this);
    // Bound before it joins the list, so a refused hook is not kept.
    if (initialized_) hook->Bind();
    hooks_.push_back(hook);
    return hook;
}

std::shared_ptr<Hook> Entity::FindHook(const std::string& name) const {
    for (const auto& hook : hooks_) {
        if (hook->Name() == name) return hook;
    }
    return nullptr;
}

void Entity::HangOn(std::shared_ptr<Hook> hook) {
    // Only a weak reference is kept: HangingOn() turns null once the hook's holders let it go.
    hangingOn_ = hook;
    if (initialized_ && hook) hook->Attach(*this);
}

void Entity::HangOnParentHook(const std::string& name) {
    std::shared_ptr<Entity> parent = parent_.lock();
    if (!parent) return;
    // When the parent has no such hook, the hook this entity already hangs on stays in place.
    if (auto hook = parent->FindHook(name)) HangOn(std::move(hook));
}

void Entity::Initialize(IScene& scene) {
    // The sort is stable, so components of equal order are initialised, and later updated, in the
    // order they were added.
    ComponentOrderComparer::Sort(components_);
    for (std::size_t i = 0; i < components_.size(); ++i) {
        std::shared_ptr<EntityComponent> component = components_[i];
        for (const auto& required : component->RequiredComponents()) {
            // The check runs just before each component's own Initialize, so a gap found at the
            // third component leaves the first two already initialised.
            if (!GetComponent(required)) {
                throw std::runtime_error(Describe() + ": component '" + component->Name() + "' requires a '" +
                                         required + "' component, which the entity lacks");
            }
        }
        component->Initialize(scene);
    }
    // Hooks that components add during the loop above are not bound by AddHook, because
    // initialized_ is still false; this loop binds them too.
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
        std::shared_ptr<Hook> hook = hooks_[i];
        hook->Bind();
    }
    // Only from here on do AddHook and HangOn bind or place at once.
    initialized_ = true;
}

void Entity::Update(const framework::GameTime& gameTime) {
    if (enabled_) {
        // Indexes and strong references: a component may add children or hooks meanwhile.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            std::shared_ptr<EntityComponent> component = components_[i];
            if (!component->Enabled()) continue;
            for (std::size_t j = 0; j < children_.size(); ++j) {
                std::shared_ptr<Entity> child = children_[j];
                // Components pair up by name: a child without one of that name is skipped.
                // UpdateChild runs before the component's own Update, so the child receives the
                // state from before this frame's step.
                if (auto childComponent = child->GetComponent(component->Name())) {
                    component->UpdateChild(*childComponent);
                }
            }
            component->Update(gameTime);
        }
        // Hooks follow once all components have run, so they work from the state this frame
        // produced.
        for (std::size_t i = 0; i < hooks_.size(); ++i) {
            std::shared_ptr<Hook> hook = hooks_[i];
            hook->Update();
        }
    }
    // After SetEnabled(false) the components still run in the next Update; then true && !false
    // makes turnsOff true and enabled_ becomes false. In the Update after that enabled_ is already
    // false, so the notification comes once. Switching on likewise takes one Update that skips the
    // components.
    const bool turnsOff = enabled_ && !pendingEnabled_;
    enabled_ = pendingEnabled_;
    if (turnsOff) {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            std::shared_ptr<EntityComponent> component = components_[i];
            // Disabled components are told as well, and Enabled() already answers false by now.
            component->OnEntityDisabled();
        }
    }
}

void Entity::LoadContent() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        std::shared_ptr<EntityComponent> component = components_[i];
        if (!component->ContentLoaded()) component->LoadContent();
    }
}

void Entity::Load(pugi::xml_node element) {
    auto name = Xml::Attribute(element, "name");
    // Tested outside the try block, because the context prefix is built from the name.
    if (!name) throw std::runtime_error("an entity element lacks its 'name' attribute");
    name_ = *name;
    try {
        if (auto enabled = Xml::Attribute(element, "enabled")) {
            bool value = Text::ParseBool(*enabled);
            enabled_ = value;
            // Both flags are set so that the loaded state lasts: with enabled="false" and a
            // pending value left true, the first Update would switch the entity on.
            pendingEnabled_ = value;
        }
        updateOrder_ = Text::ParseInt(Xml::RequiredChildText(element, "updateOrder"));
        // An empty element is allowed but a missing one is not. Without this test LoadComponents
        // would silently find nothing, since pugixml iterates over a null node as if it were
        // empty.
        if (!element.child("components")) {
            throw std::runtime_error("element '" + std::string(element.name()) + "' lacks its 'components' element");
        }
    } catch (...) {
        RethrowWithContext(Describe() + ": ");
    }
    // Kept out of the try block because LoadComponents already names the entity in its errors, and
    // the prefix would appear twice.
    LoadComponents(element, ComponentRegistry::AnyKinds());
}

void Entity::LoadComponents(pugi::xml_node element, const std::vector<std::string>& keys) {
    for (pugi::xml_node child : element.child("components").children()) {
        // Passes over comments and text between the component elements.
        if (child.type() != pugi::node_element) continue;
        pugi::xml_attribute key = child.attribute("name");
        if (!key) throw std::runtime_error(Describe() + ": a component element lacks its 'name' attribute");
        std::string kind = key.value();
        // A kind outside the table is no error here, as another pass may take it: Sprite is
        // skipped with AnyKinds and picked up when DrawableEntity::Load calls this with
        // DrawableKinds.
        if (std::find(keys.begin(), keys.end(), kind) == keys.end()) continue;
        auto component = ComponentRegistry::Create(kind);
        if (!component) {
            throw std::runtime_error(Describe() + ": component kind '" + kind + "' is not built into this program");
        }
        try {
            component->Load(child);
        } catch (...) {
            RethrowWithContext(Describe() + ", component '" + kind + "': ");
        }
        // Added only after loading, so a component whose Load throws never joins. The call is
        // virtual, which lets a drawable entity fill its drawing list as well.
        AddComponent(std::move(component));
    }
}

pugi::xml_node Entity::ToXml(pugi::xml_node parent) const {
    pugi::xml_node element = parent.append_child("Entity");
    element.append_attribute("name").set_value(name_.c_str());
    // Writes the current state; a change still pending from SetEnabled is not saved.
    element.append_attribute("enabled").set_value(enabled_ ? "true" : "false");
    for (const auto& component : components_) component->ToXml(element);
    return element;
}

std::shared_ptr<IXmlStorable> Entity::Clone() const {
    auto copy = std::make_shared<Entity>(name_, updateOrder_);
    for (const auto& component : components_) {
        auto clone = std::dynamic_pointer_cast<EntityComponent>(component->Clone());
        if (!clone) throw TypeMismatchError(Describe() + ": the copy of component '" + component->Name() + "' is no component");
        // Goes through AddComponent so that each clone gets the copy as its owner. The copy starts
        // uninitialised and needs an Initialize of its own.
        copy->AddComponent(std::move(clone));
    }
    return copy;
}

}  // namespace iPelmar::Entities
