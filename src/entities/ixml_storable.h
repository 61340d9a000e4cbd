// The XML element contract of entities, components, triggers, conditions, actions and scenes:
// load from an element, write to an element, copy. An operation a class does not support
// throws NotImplementedError.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include <pugixml.hpp>

namespace iPelmar {

class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class IXmlStorable {
public:
    virtual ~IXmlStorable() = default;
    virtual void Load(pugi::xml_node element) = 0;
    // Writes the object as a new child element of parent and returns it.
    virtual pugi::xml_node ToXml(pugi::xml_node parent) const = 0;
    virtual std::shared_ptr<IXmlStorable> Clone() const = 0;
};

}  // namespace iPelmar
