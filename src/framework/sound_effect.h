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
    ~SoundEffectInstance();
    void Play();
    void Pause();
    void Resume();
    void Stop();
    SoundState State() const;

private:
    std::shared_ptr<const SoundEffect> effect_;
    int voice_ = -1;
    SoundState state_ = SoundState::Stopped;
};

class SoundEffect : public std::enable_shared_from_this<SoundEffect> {
public:
    // Reads a WAV file; a missing file or a bad header is an error naming the file.
    static std::shared_ptr<SoundEffect> FromWavFile(const std::string& path, std::string name);
    std::shared_ptr<SoundEffectInstance> CreateInstance();
    TimeSpan Duration() const { return duration_; }
    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }

private:
    std::string name_;
    std::string path_;
    TimeSpan duration_;
};

}  // namespace framework
