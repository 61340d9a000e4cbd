// Lets the action's scene be drawn from this frame on, before its start delay has passed.
#pragma once
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class SetSceneReadyAction : public TriggerAction {
public:
    SetSceneReadyAction();

    std::string_view KindName() const override { return "SetSceneReadyAction"; }
    void Initialize(IScene& scene) override;
    bool Update(const framework::GameTime& gameTime) override;

private:
    IScene* scene_ = nullptr;
};

}  // namespace iPelmar::Triggers::Actions
