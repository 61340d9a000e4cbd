/*
 * Turns a list of asset names into loaded sound effects and keeps at most one instance of them
 * current. Names arrive through AddSound or Load, LoadContent fills the map from them, and Play
 * looks only in that map, so Initialize and LoadContent must come first. Clones work on the same
 * name list and map, but each has its own current instance.
 */
#include "components/sound_component.h"

#include <algorithm>
#include <stdexcept>

#include "components/transformation_component.h"
#include "entities/component_registry.h"
#include "entities/entity.h"
#include "framework/content_manager.h"
#include "scenes/iscene.h"
#include "util/document_path.h"
#include "util/xml_document.h"

namespace iPelmar::Entities::Components {

namespace {

// The constant is there for its initializer, which registers the factory under the key during
// static initialization.
const bool registered =
    ComponentRegistry::Register(SoundComponent::Key, [] { return std::make_shared<SoundComponent>(); });

std::string OwnerName(const EntityComponent& c) { return c.Owner() ? c.Owner()->Name() : std::string(); }

}  // namespace

SoundComponent::SoundComponent()
    : EntityComponent(Key, 3), names_(std::make_shared<std::vector<std::string>>()), sounds_(std::make_shared<SoundMap>()) {
    SetRequiredComponents({TransformationComponent::Key});
}

void SoundComponent::AddSound(const std::string& name) {
    if (std::find(names_->begin(), names_->end(), name) == names_->end()) names_->push_back(name);
}

std::shared_ptr<framework::SoundEffectInstance> SoundComponent::Play(const std::string& name) {
    // The lookup comes before Stop, so a failed call leaves the current sound untouched.
    auto it = sounds_->find(name);
    if (it == sounds_->end()) {
        throw std::out_of_range("Sound of entity '" + OwnerName(*this) + "': no sound named '" + name +
                                "' is loaded");
    }
    Stop();
    current_ = it->second->CreateInstance();
    current_->Play();
    return current_;
}

void SoundComponent::Stop() {
    // A stopped instance stays in current_, so CurrentInstance still returns it until the next
    // Play.
    if (!current_) return;
    const framework::SoundState state = current_->State();
    if (state == framework::SoundState::Playing || state == framework::SoundState::Paused) current_->Stop();
}

void SoundComponent::Initialize(IScene& scene) {
    // The raw pointer does not keep the transformation alive; the entity has to.
    transformation_ = Owner() ? Owner()->GetComponent<TransformationComponent>(TransformationComponent::Key).get() : nullptr;
    if (transformation_ == nullptr) {
        throw std::runtime_error("Sound of entity '" + OwnerName(*this) + "': the entity has no Transformation component");
    }
    EntityComponent::Initialize(scene);
}

void SoundComponent::LoadContent() {
    IScene* scene = GetScene();
    if (scene == nullptr || scene->Content() == nullptr) {
        throw std::runtime_error("Sound of entity '" + OwnerName(*this) + "': content is loaded before the component is initialised");
    }
    // A copy: a clone shares the list, and nothing here may change it mid-walk.
    const std::vector<std::string> names = *names_;
    // A name listed twice is loaded twice, and the later result replaces the earlier under the
    // same key.
    for (const std::string& name : names) (*sounds_)[name] = scene->Content()->Load<framework::SoundEffect>(name);
    EntityComponent::LoadContent();
}

void SoundComponent::Update(const framework::GameTime&) {
    if (!current_ || GetScene() == nullptr) return;
    const framework::SoundState state = current_->State();
    const bool active = GetScene()->IsActive();
    // The instance's own state is the only record of a pause, so one paused by a caller also
    // resumes here while the scene is active.
    if (state == framework::SoundState::Playing && !active)
        current_->Pause();
    else if (state == framework::SoundState::Paused && active)
        current_->Resume();
}

void SoundComponent::Load(pugi::xml_node element) {
    names_->clear();
    for (pugi::xml_node child : element.children()) {
        // Comments and stray text between the elements are skipped; the element's own name is not
        // tested.
        if (child.type() == pugi::node_element) names_->push_back(DocumentPath::Stored(Xml::Text(child)));
    }
    EntityComponent::Load(element);
}

pugi::xml_node SoundComponent::ToXml(pugi::xml_node parent) const {
    pugi::xml_node element = EntityComponent::ToXml(parent);
    // Taken by value, so the slashes change only in the written text: "fx\hit" is stored as
    // "fx/hit".
    for (std::string name : *names_) {
        std::replace(name.begin(), name.end(), '\\', '/');
        element.append_child("sound").text() = name.c_str();
    }
    return element;
}

std::shared_ptr<IXmlStorable> SoundComponent::Clone() const {
    auto copy = std::make_shared<SoundComponent>();
    copy->names_ = names_;
    copy->sounds_ = sounds_;
    return copy;
}

}  // namespace iPelmar::Entities::Components
