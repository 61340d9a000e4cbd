/*
 * Supplies the default behaviour that concrete components build on. The name and enabled flag are
 * written to XML, but only the enabled flag is read back, since the name is fixed at construction.
 */
#include "entities/entity_component.h"

#include "util/text.h"
#include "util/xml_document.h"

namespace iPelmar::Entities {

EntityComponent::EntityComponent(std::string name, int order) : name_(std::move(name)), order_(order) {}

void EntityComponent::Update(const framework::GameTime&) {}

pugi::xml_node EntityComponent::ToXml(pugi::xml_node parent) const {
    pugi::xml_node element = parent.append_child("component");
    element.append_attribute("name").set_value(name_.c_str());
    element.append_attribute("enabled").set_value(enabled_ ? "true" : "false");
    return element;
}

void EntityComponent::Load(pugi::xml_node element) {
    if (auto text = Xml::Attribute(element, "enabled")) {
        try {
            // Goes through the virtual setter, so a subclass's override also runs during loading.
            // Without the attribute the current state stays as it is.
            SetEnabled(Text::ParseBool(*text));
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument("component '" + name_ + "': attribute 'enabled': " + e.what());
        }
    }
}

void EntityComponent::OnInitialize() {}

void EntityComponent::OnEntityDisabled() {}

void EntityComponent::UnloadContent() { contentLoaded_ = false; }

void EntityComponent::LoadContent() { contentLoaded_ = true; }

void EntityComponent::UpdateChild(EntityComponent& child) { child.SetEnabled(Enabled()); }

void EntityComponent::Initialize(IScene& scene) {
    // The scene is stored first so that OnInitialize can already use GetScene().
    scene_ = &scene;
    OnInitialize();
}

}  // namespace iPelmar::Entities
