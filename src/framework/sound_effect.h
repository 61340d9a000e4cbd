// A loaded sound effect (WAV) and its playing instances.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/time_span.h"

namespace framework {

enum class SoundState { Playing = 0, Paused = 1, Stopped = 2 };

class SoundEffect;

class SoundEffectInstance {
public:
    explicit SoundEffectInstance(std::shared_ptr<const SoundEffect> effect);
    ~SoundEffectInstance();  // stops the sound
    SoundEffectInstance(const SoundEffectInstance&) = delete;
    SoundEffectInstance& operator=(const SoundEffectInstance&) = delete;
    void Play();    // from the start when stopped; a paused instance resumes
    void Pause();   // only while playing
    void Resume();  // only while paused
    void Stop();    // an instance that has already stopped is left alone
    SoundState State() const;  // Stopped once the sound has played to its end

private:
    std::shared_ptr<const SoundEffect> effect_;
    int voice_ = -1;
    mutable SoundState state_ = SoundState::Stopped;
};

class SoundEffect : public std::enable_shared_from_this<SoundEffect> {
public:
    // Reads a WAV file; a missing file or a bad header is an error naming the file.
    static std::shared_ptr<SoundEffect> FromWavFile(const std::string& path, std::string name);
    std::shared_ptr<SoundEffectInstance> CreateInstance();
    // Stops every live instance made by CreateInstance (the content manager's Unload).
    void StopInstances();
    TimeSpan Duration() const { return duration_; }
    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }

    // The sample format read from the header.
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    int BitsPerSample() const { return bitsPerSample_; }

private:
    SoundEffect() = default;
    std::string name_;
    std::string path_;
    TimeSpan duration_;
    int channels_ = 0;
    int sampleRate_ = 0;
    int bitsPerSample_ = 0;
    std::vector<std::weak_ptr<SoundEffectInstance>> instances_;
};

}  // namespace framework
