/*
 * Starts or stops the music of an entity's song component and finishes in the same update.
 * Initialize binds the component and reads the music setting, and Update combines that setting
 * with the action's own play flag.
 */
#include "triggers/actions/play_song_action.h"

#include "app/global_settings.h"
#include "components/sound_component.h"
#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/trigger_settings.h"
#include "util/document_path.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<PlaySongAction> registration("PlaySongAction");
}

using Entities::Components::SongComponent;

PlaySongAction::PlaySongAction() : TriggerAction(false) {}

PlaySongAction::PlaySongAction(std::string entityName, std::string songName, bool loop, bool play)
    : TriggerAction(false), entityName_(std::move(entityName)), songName_(std::move(songName)), loop_(loop), play_(play) {}

void PlaySongAction::Initialize(IScene& scene) {
    component_ = RequireComponent<SongComponent>(scene, *this, entityName_, SongComponent::Key);
    // Read here and kept, so a later change of the setting has no effect on this action until it
    // is initialised again.
    musicOn_ = GlobalSettings::GetBool("playMusic");
}

bool PlaySongAction::Update(const framework::GameTime&) {
    if (component_) {
        // Both flags must be true to play; a play request with music off ends in Stop, as does a
        // document that omits play, since the flag starts as false.
        if (play_ && musicOn_)
            component_->Play(songName_, loop_);
        else
            component_->Stop();
    }
    SetFinished(true);
    return true;
}

void PlaySongAction::LoadSettings(pugi::xml_node element) {
    using A = PlaySongAction;
    // Only a path from a document goes through DocumentPath::Stored; the constructor keeps its
    // song name as given, so callers must pass it in the stored form.
    static const SettingTable<A> table{
        {"entityName", [](A& a, const std::string& t) { a.entityName_ = t; }},
        {"songPath", [](A& a, const std::string& t) { a.songName_ = DocumentPath::Stored(t); }},
        {"isLoop", [](A& a, const std::string& t) { a.loop_ = Text::ParseBool(t); }},
        {"play", [](A& a, const std::string& t) { a.play_ = Text::ParseBool(t); }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
