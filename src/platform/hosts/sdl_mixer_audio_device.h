// The audio device of the window host: sound effects on SDL2_mixer channels, one song as music.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "framework/audio_device.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

class SdlMixerAudioDevice : public framework::AudioDevice {
public:
    // Opens the default output; failure is a std::runtime_error saying why.
    SdlMixerAudioDevice();
    ~SdlMixerAudioDevice() override;
    SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
    SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

    int StartVoice(const framework::SoundEffect& effect) override;
    void PauseVoice(int voice) override;
    void ResumeVoice(int voice) override;
    void StopVoice(int voice) override;
    bool VoiceFinished(int voice) const override;
    void PlayMusic(const framework::Song& song, bool repeat) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void SetMusicRepeat(bool repeat) override;
    bool MusicFinished() const override;
    void Advance(framework::TimeSpan elapsed) override;

private:
    int ChannelOf(int voice) const;  // -1 once the voice's channel has gone to another voice
    Mix_Chunk* Chunk(const std::string& path);

    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<int, int> voiceChannel_;
    std::vector<int> channelVoice_;  // the voice that last took each channel
    int nextVoice_ = 1;
    Mix_Music* music_ = nullptr;
    bool musicOn_ = false;  // a song was started and has not ended or been stopped
    bool musicPaused_ = false;
    bool musicRepeat_ = false;
};

}  // namespace platform
