// The sound output behind the framework's sound effects and media player. The window host
// plays through SDL2_mixer; headless runs and tests use a silent device that advances with
// game time and logs what plays.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/time_span.h"

namespace framework {

class SoundEffect;
class Song;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int StartVoice(const SoundEffect& effect) = 0;  // returns a voice handle
    virtual void PauseVoice(int voice) = 0;
    virtual void ResumeVoice(int voice) = 0;
    virtual void StopVoice(int voice) = 0;
    virtual bool VoiceFinished(int voice) const = 0;
    virtual void PlayMusic(const Song& song, bool repeat) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void SetMusicRepeat(bool repeat) = 0;
    virtual bool MusicFinished() const = 0;
    virtual void Advance(TimeSpan elapsed) = 0;  // called once per game step
};

// The silent device: a voice plays for its sound's length of game time; a paused voice does
// not advance. Unknown voice handles are ignored (and count as finished).
class SilentAudioDevice : public AudioDevice {
public:
    struct Event {
        // "play", "pause", "resume", "stop"; "music", "music-stop", "music-pause",
        // "music-resume", "music-repeat" (Asset "on" or "off")
        std::string What;
        std::string Asset;  // the sound or song name
        friend bool operator==(const Event&, const Event&) = default;
    };
    int StartVoice(const SoundEffect& effect) override;
    void PauseVoice(int voice) override;
    void ResumeVoice(int voice) override;
    void StopVoice(int voice) override;
    bool VoiceFinished(int voice) const override;
    void PlayMusic(const Song& song, bool repeat) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void SetMusicRepeat(bool repeat) override;
    bool MusicFinished() const override;
    void Advance(TimeSpan elapsed) override;
    const std::vector<Event>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }
    // The song playing or paused (empty when none) and the repeat flag; songs never end here.
    const std::string& Music() const { return music_; }
    bool MusicRepeat() const { return musicRepeat_; }

private:
    struct Voice {
        std::string Asset;
        TimeSpan Remaining;
        bool Paused = false;
        bool Finished = false;
    };
    std::vector<Voice> voices_;
    std::vector<Event> log_;
    std::string music_;
    bool musicRepeat_ = false;
};

// The process-wide device; a silent device until a host installs another.
void SetAudioDevice(std::unique_ptr<AudioDevice> device);
AudioDevice& CurrentAudioDevice();

}  // namespace framework
