/*
 * Keeps the process's song, state and repeat flag in step with the audio device. Each control
 * first consults State(), which also notices that a song has run out, and calls the device just
 * when the change applies; Play skips that check and replaces the music outright.
 */
#include "framework/media_player.h"

#include <stdexcept>

#include "framework/audio_device.h"

namespace framework {
namespace {

struct PlayerState {
    std::shared_ptr<Song> song;  // kept alive while the player holds it
    MediaState state = MediaState::Stopped;
    bool repeat = false;
};

PlayerState& Player() {
    static auto* player = new PlayerState();  // never destroyed, like the audio device
    return *player;
}

}  // namespace

void MediaPlayer::Play(std::shared_ptr<Song> song) {
    if (song == nullptr) throw std::invalid_argument("media player: Play was given no song");
    auto& player = Player();
    // The device switches before the old song is released, and if it throws, the song and state
    // stay as they were.
    CurrentAudioDevice().PlayMusic(*song, player.repeat);
    player.song = std::move(song);
    player.state = MediaState::Playing;
}

void MediaPlayer::Stop() {
    auto& player = Player();
    // Asks State() rather than the field, so a song that ended by itself needs no StopMusic. The
    // song stays available from CurrentSong.
    if (State() == MediaState::Stopped) return;
    CurrentAudioDevice().StopMusic();
    player.state = MediaState::Stopped;
}

void MediaPlayer::Pause() {
    auto& player = Player();
    if (State() != MediaState::Playing) return;
    CurrentAudioDevice().PauseMusic();
    player.state = MediaState::Paused;
}

void MediaPlayer::Resume() {
    auto& player = Player();
    if (State() != MediaState::Paused) return;
    CurrentAudioDevice().ResumeMusic();
    player.state = MediaState::Playing;
}

MediaState MediaPlayer::State() {
    auto& player = Player();
    // The end of a song is found on this query, not by a callback; a paused song is not tested.
    if (player.state == MediaState::Playing && CurrentAudioDevice().MusicFinished()) player.state = MediaState::Stopped;
    return player.state;
}

bool MediaPlayer::IsRepeating() { return Player().repeat; }

void MediaPlayer::SetIsRepeating(bool repeat) {
    auto& player = Player();
    player.repeat = repeat;
    // While stopped, the flag is merely stored, and the next Play hands it to the device.
    if (State() != MediaState::Stopped) CurrentAudioDevice().SetMusicRepeat(repeat);
}

std::shared_ptr<Song> MediaPlayer::CurrentSong() { return Player().song; }

void MediaPlayer::Reset() {
    // Comes before the song is dropped, so music still in progress is stopped while its song is
    // held.
    Stop();
    auto& player = Player();
    player.song.reset();
    player.repeat = false;
    player.state = MediaState::Stopped;
}

}  // namespace framework
