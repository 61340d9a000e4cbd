// Switches to a built-in picture scene, named by its key, through the loading screen.
#pragma once
#include <string>

#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class StartSceneAction : public TriggerAction {
public:
    StartSceneAction();
    // keptFlag is stored and has no effect.
    explicit StartSceneAction(std::string sceneName, bool keptFlag = false);

    std::string_view KindName() const override { return "StartSceneAction"; }
    void Initialize(IScene& scene) override;
    // Builds the key's scene and hands it to the loading screen. A key that is not in the
    // built-in table, or whose class has not joined it, writes one diagnostic line and
    // changes nothing: the running scene goes on.
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& SceneName() const { return sceneName_; }
    bool KeptFlag() const { return keptFlag_; }

protected:
    // `target`: the scene key.
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string sceneName_;
    bool keptFlag_ = false;
    IScene* scene_ = nullptr;
};

}  // namespace iPelmar::Triggers::Actions
