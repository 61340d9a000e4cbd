// Names a screen, a property key and a list of values. Running it does nothing: no property of
// a screen is set this way.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "triggers/trigger_action.h"

namespace iPelmar::Screens {
class Screen;
}

namespace iPelmar::Triggers::Actions {

class ScreenPropertyValuesAction : public TriggerAction {
public:
    ScreenPropertyValuesAction();
    ScreenPropertyValuesAction(std::string screenName, std::string propertyKey, std::vector<std::string> values);

    std::string_view KindName() const override { return "ScreenPropertyValuesAction"; }
    // Keeps the first screen of the scene's screen manager with that name (none when absent).
    void Initialize(IScene& scene) override;
    // Finishes at once.
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& ScreenName() const { return screenName_; }
    const std::string& PropertyKey() const { return propertyKey_; }
    const std::vector<std::string>& Values() const { return values_; }
    // Not owned: the screen may be the action's own scene.
    std::shared_ptr<Screens::Screen> GetScreen() const { return screen_.lock(); }

protected:
    // `screenName`, `propertyKey`, and `valueList`: values separated by ',' or ';', empty
    // ones dropped.
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string screenName_;
    std::string propertyKey_;
    std::vector<std::string> values_;
    std::weak_ptr<Screens::Screen> screen_;
};

}  // namespace iPelmar::Triggers::Actions
