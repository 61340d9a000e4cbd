/*
 * Binds a sound action to its entity and runs it as a small state machine across updates.
 * Initialize has to come first, because Update without a component finishes at once and plays
 * nothing. The first Update after a Reset draws a sound and keeps what Play returns in instance_.
 * Later updates look at that instance and at Wait to decide when the action is finished.
 */
#include "triggers/actions/play_sound_action.h"

#include "app/global_settings.h"
#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/random_source.h"
#include "triggers/trigger_settings.h"
#include "util/document_path.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<PlaySoundAction> registration("PlaySoundAction");
}

using Entities::Components::SoundComponent;

PlaySoundAction::PlaySoundAction() : TriggerAction(false) {}

PlaySoundAction::PlaySoundAction(std::string entityName, std::vector<std::string> sounds, float duration, bool wait)
    : TriggerAction(wait), entityName_(std::move(entityName)), sounds_(std::move(sounds)), duration_(duration) {}

PlaySoundAction::PlaySoundAction(std::string entityName, std::vector<std::string> sounds, bool wait)
    : PlaySoundAction(std::move(entityName), std::move(sounds), -1.0f, wait) {}

void PlaySoundAction::Initialize(IScene& scene) {
    component_ = RequireComponent<SoundComponent>(scene, *this, entityName_, SoundComponent::Key);
    // Read once here, so a change of the setting reaches this action at its next Initialize.
    soundOn_ = GlobalSettings::GetBool("playSounds");
}

void PlaySoundAction::Reset() {
    TriggerAction::Reset();
    started_ = false;
    instance_.reset();
}

bool PlaySoundAction::Update(const framework::GameTime&) {
    if (!soundOn_ || !component_ || sounds_.empty()) {
        SetFinished(true);
        return true;
    }
    if (!started_) {
        // Three sounds give the bounds 0 and 2. The empty list was turned away above, so size() -
        // 1 cannot wrap round.
        const auto last = static_cast<std::int32_t>(sounds_.size() - 1);
        instance_ = component_->Play(sounds_[static_cast<std::size_t>(RandomSource::Uniform(0, last))]);
        started_ = true;
        return true;
    }
    // A null instance counts as ended; otherwise a waiting action would have nothing that could
    // ever finish it.
    if (!Wait() || !instance_ || instance_->State() == framework::SoundState::Stopped) SetFinished(true);
    return true;
}

void PlaySoundAction::LoadSettings(pugi::xml_node element) {
    using A = PlaySoundAction;
    static const SettingTable<A> table{
        {"entityName", [](A& a, const std::string& t) { a.entityName_ = t; }},
        {"soundPath", [](A& a, const std::string& t) { a.sounds_.push_back(DocumentPath::Stored(t)); }},
        {"waitForEnd", [](A& a, const std::string& t) { a.SetWait(Text::ParseBool(t)); }},
        {"duration", [](A& a, const std::string& t) { a.duration_ = Text::ParseFloat(t); }},
    };
    table.Apply(*this, element);
}

}  // namespace iPelmar::Triggers::Actions
