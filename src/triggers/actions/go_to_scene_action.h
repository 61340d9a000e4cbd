// Switches to the scene read from a scene document, through the loading screen.
#pragma once
#include <string>

#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class GoToSceneAction : public TriggerAction {
public:
    GoToSceneAction();
    // keptFlag is stored and has no effect.
    explicit GoToSceneAction(std::string sceneName, bool keptFlag = false);

    std::string_view KindName() const override { return "GoToSceneAction"; }
    void Initialize(IScene& scene) override;
    // Reads the document at once and hands the scene to the loading screen. A document that
    // cannot be found or read writes one diagnostic line naming the scene and the error, and
    // changes nothing: the running scene goes on.
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& SceneName() const { return sceneName_; }
    bool KeptFlag() const { return keptFlag_; }

protected:
    // `sceneName`: the scene document's name.
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string sceneName_;
    bool keptFlag_ = false;
    IScene* scene_ = nullptr;
};

}  // namespace iPelmar::Triggers::Actions
