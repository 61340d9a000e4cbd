/*
 * Loads an entity's songs by name and plays them through the program's one media player. The names
 * come from Load or AddSong, LoadContent then fetches each song through the scene's content
 * manager, and Play finds it in songs_ under the same name. Both containers are shared with
 * clones, so a name added or a song loaded through one copy is there for all of them.
 */
#include "components/song_component.h"

#include <algorithm>
#include <stdexcept>

#include "components/sound_component.h"
#include "entities/component_registry.h"
#include "entities/entity.h"
#include "framework/content_manager.h"
#include "framework/media_player.h"
#include "scenes/iscene.h"
#include "util/document_path.h"
#include "util/xml_document.h"

namespace iPelmar::Entities::Components {

namespace {

const bool registered =
    ComponentRegistry::Register(SongComponent::Key, [] { return std::make_shared<SongComponent>(); });

std::string OwnerName(const EntityComponent& c) { return c.Owner() ? c.Owner()->Name() : std::string(); }

}  // namespace

SongComponent::SongComponent()
    : EntityComponent(Key, 3), names_(std::make_shared<std::vector<std::string>>()), songs_(std::make_shared<SongMap>()) {}

void SongComponent::AddSong(const std::string& name) { names_->push_back(name); }

void SongComponent::Play(const std::string& name, bool repeat) {
    auto it = songs_->find(name);
    if (it == songs_->end()) {
        throw std::out_of_range("Song of entity '" + OwnerName(*this) + "': no song named '" + name + "' is loaded");
    }
    // The player holds the song, so it plays on after this scene's content is unloaded.
    framework::MediaPlayer::Play(it->second);
    // Repeat belongs to the player, not the song, so it is set at each Play; otherwise the last
    // song's choice would stay.
    framework::MediaPlayer::SetIsRepeating(repeat);
}

void SongComponent::Stop() {
    // Stops whichever song is playing, even one started by another entity; a paused one is left as
    // it is.
    if (framework::MediaPlayer::State() == framework::MediaState::Playing) framework::MediaPlayer::Stop();
}

void SongComponent::LoadContent() {
    IScene* scene = GetScene();
    if (scene == nullptr || scene->Content() == nullptr) {
        throw std::runtime_error("Song of entity '" + OwnerName(*this) + "': content is loaded before the component is initialised");
    }
    const std::vector<std::string> names = *names_;
    for (const std::string& name : names) (*songs_)[name] = scene->Content()->Load<framework::Song>(name);
    EntityComponent::LoadContent();
}

void SongComponent::Load(pugi::xml_node element) {
    names_->clear();
    for (pugi::xml_node child : element.children()) {
        // Every child element counts as a song, whatever its tag.
        if (child.type() == pugi::node_element) names_->push_back(DocumentPath::Stored(Xml::Text(child)));
    }
    EntityComponent::Load(element);
}

pugi::xml_node SongComponent::ToXml(pugi::xml_node parent) const {
    pugi::xml_node element = EntityComponent::ToXml(parent);
    // Taken by value, so the stored names keep their backslashes.
    for (std::string name : *names_) {
        std::replace(name.begin(), name.end(), '\\', '/');
        element.append_child("song").text() = name.c_str();
    }
    return element;
}

std::shared_ptr<IXmlStorable> SongComponent::Clone() const {
    auto copy = std::make_shared<SongComponent>();
    copy->names_ = names_;
    copy->songs_ = songs_;
    return copy;
}

}  // namespace iPelmar::Entities::Components
