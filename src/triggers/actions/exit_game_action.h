// Asks the game to end; the run stops after the current frame.
#pragma once
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class ExitGameAction : public TriggerAction {
public:
    ExitGameAction();

    std::string_view KindName() const override { return "ExitGameAction"; }
    void Initialize(IScene& scene) override;
    bool Update(const framework::GameTime& gameTime) override;

private:
    IScene* scene_ = nullptr;
};

}  // namespace iPelmar::Triggers::Actions
