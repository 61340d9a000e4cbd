// Plays one sound, drawn at random from a list, through an entity's sound component; with Wait
// it lasts until that sound has stopped. Does nothing while sounds are switched off.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "components/sound_component.h"
#include "framework/sound_effect.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class PlaySoundAction : public TriggerAction {
public:
    PlaySoundAction();
    // duration is kept and read by nothing.
    PlaySoundAction(std::string entityName, std::vector<std::string> sounds, float duration, bool wait);
    PlaySoundAction(std::string entityName, std::vector<std::string> sounds, bool wait);

    std::string_view KindName() const override { return "PlaySoundAction"; }
    // The entity's sound component (a missing entity or component is an error) and the setting
    // `playSounds` (a missing or malformed one is the settings store's error).
    void Initialize(IScene& scene) override;
    void Reset() override;
    // Plays in the first update after a reset and finishes at the earliest in the next one.
    // Finished at once with sounds off or an empty list.
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& EntityName() const { return entityName_; }
    const std::vector<std::string>& Sounds() const { return sounds_; }
    float Duration() const { return duration_; }
    // The instance started by this run; none before it plays.
    const std::shared_ptr<framework::SoundEffectInstance>& Instance() const { return instance_; }

protected:
    // Every `soundPath` adds a name, stored as the sound component stores its names.
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string entityName_;
    std::vector<std::string> sounds_;
    float duration_ = 0;
    bool started_ = false;
    bool soundOn_ = false;
    std::shared_ptr<framework::SoundEffectInstance> instance_;
    std::shared_ptr<Entities::Components::SoundComponent> component_;
};

}  // namespace iPelmar::Triggers::Actions
