/*
 * Implements the loading and saving that the condition kinds share. Load runs the kind's
 * LoadSettings before reading the common attributes, and ToXml writes those attributes back under
 * the parent. The base keeps no latched state, so its Reset has nothing to clear.
 */
#include "triggers/trigger_condition.h"

#include "util/text.h"
#include "util/xml_document.h"

namespace iPelmar::Triggers {

void TriggerCondition::Load(pugi::xml_node element) {
    LoadSettings(element);
    if (auto enabled = Xml::Attribute(element, "isEnabled")) {
        try {
            enabled_ = Text::ParseBool(*enabled);
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument("condition '" + Xml::Attribute(element, "name").value_or("") +
                                        "': isEnabled " + e.what());
        }
    } else {
        // Assigned even though the member defaults to true, so that loading into an object
        // disabled earlier does not keep the old value.
        enabled_ = true;
    }
    name_ = Xml::RequiredAttribute(element, "name");
}

pugi::xml_node TriggerCondition::ToXml(pugi::xml_node parent) const {
    pugi::xml_node e = parent.append_child("Condition");
    e.append_attribute("name").set_value(name_.c_str());
    e.append_attribute("type").set_value(("iPelmar.Triggers.Conditions." + std::string(KindName())).c_str());
    e.append_attribute("isEnabled").set_value(enabled_ ? "True" : "False");
    return e;
}

std::shared_ptr<IXmlStorable> TriggerCondition::Clone() const {
    throw NotImplementedError("condition '" + name_ + "' (" + std::string(KindName()) + ") cannot be copied");
}

void TriggerCondition::Initialize(IScene&) {}
void TriggerCondition::Reset() {}
void TriggerCondition::LoadSettings(pugi::xml_node) {}

}  // namespace iPelmar::Triggers
