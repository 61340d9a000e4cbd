// The sounds of the manifest: effects and songs synthesised here, spoken lines with espeak-ng,
// all written as 16-bit mono PCM WAV files.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "manifest.h"

namespace iPelmar::ContentGen {

constexpr int SampleRate = 22050;

// Samples in -1..1 at SampleRate; an unwritable file throws std::runtime_error.
void WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate = SampleRate);

std::vector<float> SynthesizeEffect(Effect effect, const std::string& name);
std::vector<float> SynthesizeSong(const SongSpec& song);

// Speaks the lines with espeak-ng; one at a time, since the library keeps global state.
class SpeechSynthesizer {
public:
    SpeechSynthesizer();  // throws std::runtime_error when espeak-ng cannot start
    ~SpeechSynthesizer();
    SpeechSynthesizer(const SpeechSynthesizer&) = delete;
    SpeechSynthesizer& operator=(const SpeechSynthesizer&) = delete;

    int Rate() const { return rate_; }
    // The spoken line, with the silence around it trimmed. A line longer than MaxSeconds is
    // spoken again faster; warning tells when it is still too long.
    std::vector<float> Speak(const SoundSpec& sound, std::string* warning);

    static constexpr double MaxSeconds = 3.0;

private:
    int rate_ = 0;
    std::vector<float> SpeakOnce(const SoundSpec& sound, int wordsPerMinute);
};

}  // namespace iPelmar::ContentGen
