/*
 * Implements the loading and saving that the action kinds share. Load lets the kind read its
 * settings first and then takes the common attributes, so an error in a setting surfaces before
 * the name is looked at. ToXml returns the new element so that a kind can append its own children.
 */
#include "triggers/trigger_action.h"

#include "util/text.h"
#include "util/xml_document.h"

namespace iPelmar::Triggers {

void TriggerAction::Load(pugi::xml_node element) {
    LoadSettings(element);
    if (auto enabled = Xml::Attribute(element, "isEnabled")) {
        try {
            enabled_ = Text::ParseBool(*enabled);
        } catch (const std::invalid_argument& e) {
            // The name is read straight from the element because name_ is not assigned yet; a
            // missing one is shown as empty.
            throw std::invalid_argument("action '" + Xml::Attribute(element, "name").value_or("") +
                                        "': isEnabled " + e.what());
        }
    } else {
        enabled_ = true;
    }
    name_ = Xml::RequiredAttribute(element, "name");
}

pugi::xml_node TriggerAction::ToXml(pugi::xml_node parent) const {
    pugi::xml_node e = parent.append_child("Action");
    e.append_attribute("name").set_value(name_.c_str());
    e.append_attribute("type").set_value(("iPelmar.Triggers.Actions." + std::string(KindName())).c_str());
    e.append_attribute("isEnabled").set_value(enabled_ ? "True" : "False");
    return e;
}

std::shared_ptr<IXmlStorable> TriggerAction::Clone() const {
    throw NotImplementedError("action '" + name_ + "' (" + std::string(KindName()) + ") cannot be copied");
}

void TriggerAction::Initialize(IScene&) {}
void TriggerAction::Reset() { finished_ = false; }
void TriggerAction::LoadSettings(pugi::xml_node) {}

}  // namespace iPelmar::Triggers
