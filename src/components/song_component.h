// Holds an entity's named songs and plays one through the process's single media player; the
// music goes on after the scene is gone.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "entities/entity_component.h"
#include "framework/song.h"

namespace iPelmar::Entities::Components {

class SongComponent : public EntityComponent {
public:
    static constexpr const char* Key = "Song";
    using SongMap = std::map<std::string, std::shared_ptr<framework::Song>>;

    SongComponent();

    // Appends the name, duplicates included.
    void AddSong(const std::string& name);
    const std::vector<std::string>& SongNames() const { return *names_; }
    const SongMap& Songs() const { return *songs_; }

    // Starts the named song (replacing whatever plays) and sets the player's repeat flag. An
    // unloaded name throws std::out_of_range naming the entity and the song.
    void Play(const std::string& name, bool repeat);
    // Stops the media player only while it plays.
    void Stop();

    void LoadContent() override;

    // Every child element names one asset; the list is replaced, duplicates kept.
    void Load(pugi::xml_node element) override;
    pugi::xml_node ToXml(pugi::xml_node parent) const override;
    // Shares (not copies) the name list and the loaded songs.
    std::shared_ptr<IXmlStorable> Clone() const override;

private:
    std::shared_ptr<std::vector<std::string>> names_;
    std::shared_ptr<SongMap> songs_;
};

}  // namespace iPelmar::Entities::Components
