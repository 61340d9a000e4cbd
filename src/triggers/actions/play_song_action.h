// Plays a named song of an entity's song component, or stops the music; with music switched
// off in the settings a play request stops it too.
#pragma once
#include <memory>
#include <string>

#include "components/song_component.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class PlaySongAction : public TriggerAction {
public:
    PlaySongAction();
    PlaySongAction(std::string entityName, std::string songName, bool loop, bool play);

    std::string_view KindName() const override { return "PlaySongAction"; }
    // The entity's song component (a missing entity or component is an error) and the setting
    // `playMusic` (a missing or malformed one is the settings store's error).
    void Initialize(IScene& scene) override;
    bool Update(const framework::GameTime& gameTime) override;

    const std::string& EntityName() const { return entityName_; }
    const std::string& SongName() const { return songName_; }
    bool Loop() const { return loop_; }
    bool Play() const { return play_; }

protected:
    // `songPath` is stored as the song component stores its names.
    void LoadSettings(pugi::xml_node element) override;

private:
    std::string entityName_;
    std::string songName_;
    bool loop_ = false;
    bool play_ = false;
    bool musicOn_ = false;
    std::shared_ptr<Entities::Components::SongComponent> component_;
};

}  // namespace iPelmar::Triggers::Actions
