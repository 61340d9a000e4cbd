/*
 * Converts two-number setting texts and puts context on errors raised while settings are applied.
 * SettingTable calls Describe to name the failing setting and passes the result to
 * RethrowWithContext from inside its catch block.
 */
#include "triggers/trigger_settings.h"

#include <exception>
#include <stdexcept>

#include "entities/entity_component.h"
#include "entities/ixml_storable.h"
#include "util/text.h"

namespace iPelmar::Triggers::Settings {

namespace {
std::vector<std::string> TwoParts(std::string_view text) {
    std::vector<std::string> parts = Text::Split(Text::Trim(text), ' ');
    if (parts.size() < 2)
        throw std::out_of_range("'" + std::string(text) + "' does not hold two numbers separated by a space");
    return parts;
}
}  // namespace

framework::Vector2 FloatPair(std::string_view text) {
    auto parts = TwoParts(text);
    return framework::Vector2(Text::ParseFloat(parts[0]), Text::ParseFloat(parts[1]));
}

std::array<std::int32_t, 2> IntPair(std::string_view text) {
    auto parts = TwoParts(text);
    return {Text::ParseInt(parts[0]), Text::ParseInt(parts[1])};
}

// The bare throw needs an exception in flight; called outside a handler it would end the program
// through std::terminate.
void RethrowWithContext(const std::string& what) {
    try {
        throw;
    } catch (const NotImplementedError& e) {
        throw NotImplementedError(what + ": " + e.what());
    } catch (const Entities::TypeMismatchError& e) {
        throw Entities::TypeMismatchError(what + ": " + e.what());
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(what + ": " + e.what());
    } catch (const std::out_of_range& e) {
        throw std::out_of_range(what + ": " + e.what());
    } catch (const std::logic_error& e) {
        throw std::logic_error(what + ": " + e.what());
    } catch (const std::exception& e) {
        // Other standard exceptions become runtime_error; one not derived from std::exception
        // passes through unchanged.
        throw std::runtime_error(what + ": " + e.what());
    }
}

std::string Describe(pugi::xml_node element, pugi::xml_node setting) {
    std::string s = std::string(element.name()) + " '" + element.attribute("name").value() + "'";
    if (auto type = element.attribute("type")) s += std::string(" (") + type.value() + ")";
    s += std::string(", setting <") + setting.name() + ">";
    return s;
}

}  // namespace iPelmar::Triggers::Settings
