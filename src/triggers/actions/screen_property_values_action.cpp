/*
 * Reads a screen name, a property key and a value list from XML and looks the screen up when the
 * scene is activated. Update uses none of them and only marks the action finished, so the values
 * serve the accessors alone.
 */
#include "triggers/actions/screen_property_values_action.h"

#include "scenes/iscene.h"
#include "screens/screen.h"
#include "screens/screen_manager.h"
#include "triggers/action_kinds.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<ScreenPropertyValuesAction> registration("ScreenPropertyValuesAction");
}

ScreenPropertyValuesAction::ScreenPropertyValuesAction() : TriggerAction(false) {}

ScreenPropertyValuesAction::ScreenPropertyValuesAction(std::string screenName, std::string propertyKey,
                                                       std::vector<std::string> values)
    : TriggerAction(false),
      screenName_(std::move(screenName)),
      propertyKey_(std::move(propertyKey)),
      values_(std::move(values)) {}

void ScreenPropertyValuesAction::Initialize(IScene& scene) {
    Screens::ScreenManager* manager = scene.GetScreenManager();
    // Both branches assign, so a second activation in a scene without a manager clears the screen
    // found by the first.
    screen_ = manager ? manager->FindScreen(screenName_) : nullptr;
}

bool ScreenPropertyValuesAction::Update(const framework::GameTime&) {
    SetFinished(true);
    return true;
}

void ScreenPropertyValuesAction::LoadSettings(pugi::xml_node element) {
    using A = ScreenPropertyValuesAction;
    // The table is static and shared by all instances, which is why each setter receives the
    // action as a parameter. A valueList of "a,;b" yields two values, "a" and "b".
    static const SettingTable<A> table{
        {"screenName", [](A& a, const std::string& t) { a.screenName_ = t; }},
        {"propertyKey", [](A& a, const std::string& t) { a.propertyKey_ = t; }},
        {"valueList", [](A& a, const std::string& t) { a.values_ = Text::SplitDropEmpty(t, ",;"); }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
