/*
 * Simulates sound output by counting down each voice's remaining time and logging the calls that
 * change playback. A voice handle is an index into a list that only grows, so it stays valid for
 * the life of the device and is never reused. Music has no countdown and lasts until it is stopped
 * or replaced. The current device lives in one process-wide slot.
 */
#include "framework/audio_device.h"

#include "framework/song.h"
#include "framework/sound_effect.h"

namespace framework {

int SilentAudioDevice::StartVoice(const SoundEffect& effect) {
    voices_.push_back(Voice{effect.Name(), effect.Duration()});
    // A sound without length is finished at once, without waiting for the next Advance.
    voices_.back().Finished = effect.Duration() <= TimeSpan::Zero();
    log_.push_back({"play", effect.Name()});
    return static_cast<int>(voices_.size() - 1);
}

void SilentAudioDevice::PauseVoice(int voice) {
    if (voice < 0 || static_cast<std::size_t>(voice) >= voices_.size()) return;
    voices_[voice].Paused = true;
    log_.push_back({"pause", voices_[voice].Asset});
}

void SilentAudioDevice::ResumeVoice(int voice) {
    if (voice < 0 || static_cast<std::size_t>(voice) >= voices_.size()) return;
    // Clears only the pause; a voice that has finished stays finished, though the event is still
    // logged.
    voices_[voice].Paused = false;
    log_.push_back({"resume", voices_[voice].Asset});
}

void SilentAudioDevice::StopVoice(int voice) {
    if (voice < 0 || static_cast<std::size_t>(voice) >= voices_.size()) return;
    voices_[voice].Finished = true;
    voices_[voice].Paused = false;
    log_.push_back({"stop", voices_[voice].Asset});
}

bool SilentAudioDevice::VoiceFinished(int voice) const {
    if (voice < 0 || static_cast<std::size_t>(voice) >= voices_.size()) return true;
    return voices_[voice].Finished;
}

void SilentAudioDevice::PlayMusic(const Song& song, bool repeat) {
    music_ = song.Name();
    musicRepeat_ = repeat;
    log_.push_back({"music", song.Name()});
}

void SilentAudioDevice::StopMusic() {
    // Logged before the name is cleared, so the event still tells which song stopped.
    log_.push_back({"music-stop", music_});
    music_.clear();
}

void SilentAudioDevice::PauseMusic() { log_.push_back({"music-pause", music_}); }

void SilentAudioDevice::ResumeMusic() { log_.push_back({"music-resume", music_}); }

void SilentAudioDevice::SetMusicRepeat(bool repeat) {
    musicRepeat_ = repeat;
    log_.push_back({"music-repeat", repeat ? "on" : "off"});
}

bool SilentAudioDevice::MusicFinished() const { return false; }

void SilentAudioDevice::Advance(TimeSpan elapsed) {
    for (auto& voice : voices_) {
        if (voice.Finished || voice.Paused) continue;
        // A 40 ms voice advanced in 16 ms steps has 24, 8 and then -8 ms left, so it finishes on
        // the third step.
        voice.Remaining = voice.Remaining - elapsed;
        if (voice.Remaining <= TimeSpan::Zero()) voice.Finished = true;
    }
}

namespace {

// Never destroyed: instances held by static objects stop their voices at exit.
std::unique_ptr<AudioDevice>& DeviceSlot() {
    static auto* slot = new std::unique_ptr<AudioDevice>(std::make_unique<SilentAudioDevice>());
    return *slot;
}

}  // namespace

void SetAudioDevice(std::unique_ptr<AudioDevice> device) {
    // Null installs a fresh silent device, so the slot is never empty. The previous device is
    // destroyed, which ends the validity of references to it and of its voice handles.
    DeviceSlot() = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
}

AudioDevice& CurrentAudioDevice() { return *DeviceSlot(); }

}  // namespace framework
