// Puts the scene read from a scene document on top of the running screens at once.
#pragma once
#include <string>

#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class AddSceneAction : public TriggerAction {
public:
    AddSceneAction();
    explicit AddSceneAction(std::string sceneName);

    std::string_view KindName() const override { return "AddSceneAction"; }
    void Initialize(IScene& scene) override;
    // Reads the document and adds the scene through the screen manager, which initialises,
    // loads and activates it within this update; it is updated from the next frame. A
    // document that cannot be found or read writes one diagnostic line naming the scene and
    // the error, and adds nothing.
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& SceneName() const { return sceneName_; }

protected:
    // `sceneName`: the scene document's name.
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string sceneName_;
    IScene* scene_ = nullptr;
};

}  // namespace iPelmar::Triggers::Actions
