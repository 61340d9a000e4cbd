// Stops the sound an entity's sound component is playing.
#pragma once
#include <memory>
#include <string>

#include "components/sound_component.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class StopSoundAction : public TriggerAction {
public:
    StopSoundAction();
    explicit StopSoundAction(std::string entityName);

    std::string_view KindName() const override { return "StopSoundAction"; }
    // The entity's sound component; a missing entity or component is an error.
    void Initialize(IScene& scene) override;
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& EntityName() const { return entityName_; }

protected:
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string entityName_;
    std::shared_ptr<Entities::Components::SoundComponent> component_;
};

}  // namespace iPelmar::Triggers::Actions
