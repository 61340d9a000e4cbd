/*
 * Takes the format and length of a WAV file from its chunk headers, and plays it through instances
 * that each drive one voice of the current audio device. An instance shares ownership of its
 * effect, while the effect holds its instances weakly, so the two never keep each other alive.
 * Play, Pause, Resume and Stop first ask State(), which notices a sound that has run out, and act
 * on the voice only when the state allows it.
 */
#include "framework/sound_effect.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "framework/audio_device.h"
#include "framework/content_manager.h"

namespace framework {
namespace {

// Little-endian on any host: bytes 44 AC 00 00 (hex) give 44100. The casts precede the shifts
// because a high top byte shifted by 24 would not fit a signed int.
std::uint32_t ReadU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t ReadU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

std::shared_ptr<SoundEffect> SoundEffect::FromWavFile(const std::string& path, std::string name) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentLoadError("sound file '" + path + "' cannot be opened");
    auto fail = [&](const std::string& why) { return ContentLoadError("sound file '" + path + "': " + why); };
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure, which would turn into a huge unsigned size without the clamp to
    // 0.
    const auto fileSize = static_cast<std::uint64_t>(std::max<std::streamoff>(in.tellg(), 0));
    in.seekg(0);
    // Only the chunk headers are read: the samples themselves are the audio device's business.
    unsigned char header[12] = {};
    if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0) {
        throw fail("not a RIFF WAVE file");
    }

    bool haveFormat = false;
    std::uint16_t channels = 0, bits = 0;
    std::uint32_t sampleRate = 0, byteRate = 0;
    std::uint64_t dataBytes = 0;
    bool haveData = false;
    std::uint64_t at = 12;
    unsigned char chunk[8] = {};
    // The bound on at also keeps fileSize - (at + 8) below from wrapping under zero.
    while (at + 8 <= fileSize && in.seekg(static_cast<std::streamoff>(at)) &&
           in.read(reinterpret_cast<char*>(chunk), 8)) {
        const std::uint64_t declared = ReadU32(chunk + 4);
        // A streamed file may declare more data than it holds; only what is there plays.
        const std::uint64_t size = std::min(declared, fileSize - (at + 8));
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char format[16] = {};
            if (size < 16 || !in.read(reinterpret_cast<char*>(format), 16)) throw fail("format chunk too short");
            channels = ReadU16(format + 2);
            sampleRate = ReadU32(format + 4);
            byteRate = ReadU32(format + 8);
            bits = ReadU16(format + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            dataBytes = size;
            haveData = true;
        }
        // The chunks may come in either order; until both are found, a repeated one replaces the
        // earlier.
        if (haveFormat && haveData) break;
        // With 5 bytes of content, a chunk at 12 is followed by one at 26: 12 + 8 + 5 + 1.
        at += 8 + size + (size & 1);  // chunks are word-aligned
    }
    if (!haveFormat) throw fail("no format chunk");
    if (!haveData) throw fail("no data chunk");
    // A zero byteRate must not get past here, as the duration is divided by it.
    if (channels == 0 || sampleRate == 0 || byteRate == 0) throw fail("format gives no channels or no rate");

    // The constructor is private, so std::make_shared cannot be used.
    std::shared_ptr<SoundEffect> effect(new SoundEffect());
    effect->name_ = std::move(name);
    effect->path_ = path;
    effect->channels_ = channels;
    effect->sampleRate_ = static_cast<int>(std::min<std::uint32_t>(sampleRate, 0x7fffffff));
    effect->bitsPerSample_ = bits;
    // Multiplying first keeps fractions of a second: 88200 bytes at 176400 per second last half a
    // second.
    effect->duration_ = TimeSpan::FromTicks(static_cast<std::int64_t>(dataBytes * TimeSpan::TicksPerSecond / byteRate));
    return effect;
}

// The effect must itself be owned by a shared_ptr, or shared_from_this throws. The caller holds
// the only strong reference, so dropping it stops the sound; expired entries are cleared here to
// keep the list from growing.
std::shared_ptr<SoundEffectInstance> SoundEffect::CreateInstance() {
    auto instance = std::make_shared<SoundEffectInstance>(shared_from_this());
    std::erase_if(instances_, [](const auto& weak) { return weak.expired(); });
    instances_.push_back(instance);
    return instance;
}

void SoundEffect::StopInstances() {
    for (const auto& weak : instances_) {
        if (auto instance = weak.lock()) instance->Stop();
    }
}

SoundEffectInstance::SoundEffectInstance(std::shared_ptr<const SoundEffect> effect) : effect_(std::move(effect)) {
    if (effect_ == nullptr) throw std::invalid_argument("sound effect instance: no sound effect");
}

SoundEffectInstance::~SoundEffectInstance() {
    if (State() != SoundState::Stopped) CurrentAudioDevice().StopVoice(voice_);
}

SoundState SoundEffectInstance::State() const {
    // Only a playing voice is asked; a paused one stays Paused until resumed or stopped.
    if (state_ == SoundState::Playing && CurrentAudioDevice().VoiceFinished(voice_)) state_ = SoundState::Stopped;
    return state_;
}

void SoundEffectInstance::Play() {
    switch (State()) {
        case SoundState::Playing:
            return;
        case SoundState::Paused:
            Resume();
            return;
        case SoundState::Stopped:
            voice_ = CurrentAudioDevice().StartVoice(*effect_);
            state_ = SoundState::Playing;
            return;
    }
}

void SoundEffectInstance::Pause() {
    if (State() != SoundState::Playing) return;
    CurrentAudioDevice().PauseVoice(voice_);
    state_ = SoundState::Paused;
}

void SoundEffectInstance::Resume() {
    if (State() != SoundState::Paused) return;
    CurrentAudioDevice().ResumeVoice(voice_);
    state_ = SoundState::Playing;
}

void SoundEffectInstance::Stop() {
    if (State() == SoundState::Stopped) return;
    CurrentAudioDevice().StopVoice(voice_);
    state_ = SoundState::Stopped;
}

}  // namespace framework
