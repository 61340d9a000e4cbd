/*
 * Produces mono sound as float samples and stores it as 16-bit WAV. Effects and songs are formulas
 * over time in seconds, which Render evaluates at SampleRate; speech comes from espeak-ng at the
 * rate that engine reports in rate_. Every synthesis path ends with Normalize and then Fade, so
 * the ramps only lower samples that already respect the peak. WriteWav needs to be given the rate
 * that belongs to its samples.
 */
#include "sound_writer.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <stdexcept>

namespace iPelmar::ContentGen {

namespace fs = std::filesystem;

namespace {

constexpr double Pi = 3.14159265358979323846;

double Sine(double t, double hz) { return std::sin(2 * Pi * hz * t); }
// The phase is wrapped into -0.5 up to 0.5 and doubled: 0.25 of a cycle gives 0.5, 0.75 gives
// -0.5. The wave starts at zero and jumps at half a cycle.
double Saw(double t, double hz) {
    const double ph = t * hz;
    return 2 * (ph - std::floor(ph + 0.5));
}
double Square(double t, double hz) { return Sine(t, hz) >= 0 ? 1 : -1; }

// A fixed noise source, so effects are the same on every build.
class Noise {
public:
    double Next() {
        state_ = state_ * 1664525u + 1013904223u;
        // The state wraps modulo 2^32. Its top 24 bits divided by 2^23 cover 0 up to 2, so the
        // result lies from -1 up to, but not including, 1.
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    std::uint32_t state_ = 12345;
};

// Calls sample once per index in rising time order. Formulas that carry state, such as the noise
// source or a filter, depend on that order.
std::vector<float> Render(double seconds, const std::function<double(double)>& sample) {
    const auto count = static_cast<std::size_t>(seconds * SampleRate);
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<float>(sample(static_cast<double>(i) / SampleRate));
    return out;
}

// Short ramps at both ends: no clicks at the start or the end.
void Fade(std::vector<float>& s, double inSeconds = 0.004, double outSeconds = 0.01) {
    const auto in = static_cast<std::size_t>(inSeconds * SampleRate), out = static_cast<std::size_t>(outSeconds * SampleRate);
    // The min keeps a sound shorter than a ramp in bounds, and a ramp of zero samples skips the
    // loop and its division. The first and last samples become exactly 0.
    for (std::size_t i = 0; i < std::min(in, s.size()); ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < std::min(out, s.size()); ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void Normalize(std::vector<float>& s, float peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::abs(v));
    // Silence has no peak to scale by, so it is left as it is instead of dividing by zero.
    if (top <= 0) return;
    for (float& v : s) v *= peak / top;
}

// Twelve notes double the frequency: 69 gives 440 Hz, 81 gives 880 Hz and 57 gives 220 Hz.
double MidiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

}  // namespace

void WriteWav(const fs::path& file, const std::vector<float>& samples, int rate) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // Numbers go out lowest byte first, as WAV requires, whatever the byte order of the machine.
    auto u32 = [&](std::uint32_t v) {
        const char b[4] = {char(v & 255), char((v >> 8) & 255), char((v >> 16) & 255), char(v >> 24)};
        out.write(b, 4);
    };
    auto u16 = [&](std::uint16_t v) {
        const char b[2] = {char(v & 255), char(v >> 8)};
        out.write(b, 2);
    };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: 4 bytes for WAVE, 24 for the format chunk,
    // 8 for the data header, then the samples. Three samples take 6 bytes, giving 42.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    std::vector<char> data(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Clamping comes before scaling, so the value stays within -32000 to 32000 and always fits
        // 16 bits.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32000));
        data[i * 2] = static_cast<char>(static_cast<std::uint16_t>(v) & 255);
        data[i * 2 + 1] = static_cast<char>(static_cast<std::uint16_t>(v) >> 8);
    }
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // A failed open is caught here too, since the stream stays failed through the later writes.
    if (!out) throw std::runtime_error("cannot write '" + file.string() + "'");
}

std::vector<float> SynthesizeEffect(Effect effect, const std::string& name) {
    // Effects of one kind differ a little in pitch from name to name.
    const double pitch = 0.85 + 0.35 * static_cast<double>(std::hash<std::string>{}(name) % 1000) / 1000.0;
    Noise noise;
    std::vector<float> s;
    switch (effect) {
        case Effect::Chime:
            s = Render(0.7, [&](double t) {
                return (0.6 * Sine(t, 1046.5 * pitch) + 0.4 * (t > 0.12 ? Sine(t, 1568 * pitch) : 0)) * std::exp(-5 * t);
            });
            break;
        case Effect::Pop:
            // Sine multiplies the frequency by t, so the heard pitch falls twice as fast as the
            // argument: before the pitch factor, it drops from 900 Hz to 300 Hz at 0.12 s, not to
            // 600.
            s = Render(0.12, [&](double t) { return Sine(t, (900 - 2500 * t) * pitch) * (1 - t / 0.12); });
            break;
        case Effect::Whoosh: {
            // A one-pole low-pass filter whose memory must outlive each call, hence the variable
            // outside the lambda. Its coefficient rises from 0.05 to 0.3 halfway and falls back,
            // brightening and then dulling the noise.
            double low = 0;
            s = Render(0.5, [&](double t) {
                const double cut = 0.05 + 0.25 * std::sin(Pi * t / 0.5);
                low += cut * (noise.Next() - low);
                return low * std::sin(Pi * t / 0.5) * 3;
            });
            break;
        }
        case Effect::Buzz:
            s = Render(0.35, [&](double t) { return 0.5 * Square(t, 150 * pitch + 8 * Sine(t, 30)) * (1 - t / 0.4); });
            break;
        case Effect::Fanfare: {
            const double notes[] = {523.25, 659.25, 783.99, 1046.5};
            s = Render(1.1, [&](double t) {
                // Notes start every 0.16 s and the last one holds to the end. At t = 0.4 the index
                // is 2 and local is 0.08; the min keeps later times inside the array.
                const int n = std::min(3, static_cast<int>(t / 0.16));
                const double local = t - n * 0.16;
                const double env = n < 3 ? std::exp(-3 * local) : std::exp(-2.2 * local);
                const double hz = notes[n] * pitch;
                return env * (0.5 * Saw(t, hz) + 0.3 * Sine(t, hz) + 0.2 * Saw(t, hz * 2.003));
            });
            break;
        }
        case Effect::Click:
            s = Render(0.03, [&](double t) { return (0.6 * noise.Next() + 0.4 * Sine(t, 3000 * pitch)) * std::exp(-200 * t); });
            break;
        case Effect::Tick:
            s = Render(0.06, [&](double t) { return Sine(t, 2000 * pitch) * std::exp(-80 * t); });
            break;
        case Effect::Bell:
            s = Render(1.3, [&](double t) {
                const double f = 660 * pitch;
                return (0.5 * Sine(t, f) * std::exp(-2.5 * t) + 0.3 * Sine(t, f * 2.76) * std::exp(-4 * t) +
                        0.2 * Sine(t, f * 5.4) * std::exp(-7 * t));
            });
            break;
        case Effect::Horn:
            s = Render(0.7, [&](double t) {
                // The level rises over 1/30 s, holds until 0.55 s and falls to zero at 0.7 s,
                // where the sound ends.
                const double env = std::min(1.0, t * 30) * (t < 0.55 ? 1.0 : std::max(0.0, 1 - (t - 0.55) / 0.15));
                const double f = 330 * pitch;
                return env * (0.5 * Saw(t, f) + 0.4 * Saw(t, f * 1.26) + 0.1 * noise.Next());
            });
            break;
        case Effect::Drum:
            s = Render(0.4, [&](double t) {
                return 0.8 * Sine(t, (50 + 110 * std::exp(-25 * t)) * pitch) * std::exp(-9 * t) +
                       0.3 * noise.Next() * std::exp(-40 * t);
            });
            break;
    }
    Normalize(s, 0.7f);
    Fade(s, 0.002, 0.008);
    return s;
}

// Each entry of Notes lasts one beat and a negative entry is a rest. At tempo 120, eight entries
// give 4 s. Tempo must be above zero. Without notes the length is 0, so the lambda never runs and
// size() - 1 cannot wrap.
std::vector<float> SynthesizeSong(const SongSpec& song) {
    const double beat = 60.0 / song.Tempo;
    const double length = beat * static_cast<double>(song.Notes.size());
    std::vector<float> s = Render(length, [&](double t) {
        const auto n = std::min(song.Notes.size() - 1, static_cast<std::size_t>(t / beat));
        const double local = t - static_cast<double>(n) * beat;
        double v = 0;
        if (song.Notes[n] >= 0) {
            const double hz = MidiHz(song.Notes[n]);
            // A plucked lead note that dies away within its beat, so the loop joins cleanly.
            const double env = std::min(1.0, local * 200) * std::exp(-3.5 * local / beat) * std::max(0.0, 1 - local / beat);
            v += env * (0.55 * Sine(t, hz) + 0.25 * Sine(t, 2 * hz) + 0.12 * Saw(t, hz));
        }
        // A soft bass on every other beat: the tune's note two octaves down.
        const std::size_t bar = n - n % 2;
        int bassNote = -1;
        // Takes the first sounding note of the pair of beats, so a rest on the first beat borrows
        // the second's note, while two rests leave the bass silent. For n = 5 the pair is 4 and 5.
        for (std::size_t k = bar; k < std::min(song.Notes.size(), bar + 2) && bassNote < 0; ++k) bassNote = song.Notes[k];
        if (bassNote >= 0) {
            const double bl = t - static_cast<double>(bar) * beat;
            const double hz = MidiHz(bassNote - 24);
            const double env = std::min(1.0, bl * 100) * std::exp(-1.5 * bl / beat) * std::max(0.0, 1 - bl / (2 * beat));
            v += 0.45 * env * Sine(t, hz);
        }
        return v;
    });
    Normalize(s, 0.6f);
    Fade(s, 0.002, 0.004);
    return s;
}

namespace {

// The synthesis callback appends to the vector handed over as user data.
int Collect(short* wav, int count, espeak_EVENT* events) {
    // espeak-ng signals the end of synthesis with a null wav. Returning 0 tells it to carry on.
    if (wav == nullptr || events == nullptr || events->user_data == nullptr) return 0;
    auto* out = static_cast<std::vector<float>*>(events->user_data);
    for (int i = 0; i < count; ++i) out->push_back(static_cast<float>(wav[i]) / 32768.0f);
    return 0;
}

}  // namespace

SpeechSynthesizer::SpeechSynthesizer() {
    // On success this returns the engine's sample rate, on failure a negative value. Synchronous
    // mode hands the audio to the callback instead of playing it.
    rate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (rate_ <= 0) throw std::runtime_error("espeak-ng cannot start: install espeak-ng-data");
    espeak_SetSynthCallback(&Collect);
}

// The engine's state is shared by the whole process, so ending it here ends it for any other
// instance.
SpeechSynthesizer::~SpeechSynthesizer() { espeak_Terminate(); }

std::vector<float> SpeechSynthesizer::SpeakOnce(const SoundSpec& sound, int wordsPerMinute) {
    if (espeak_SetVoiceByName(sound.Voice.c_str()) != EE_OK)
        throw std::runtime_error(sound.File + ": sound '" + sound.Name + "': espeak-ng has no voice '" + sound.Voice + "'");
    espeak_SetParameter(espeakRATE, wordsPerMinute, 0);
    espeak_SetParameter(espeakPITCH, sound.Pitch, 0);
    espeak_SetParameter(espeakVOLUME, 100, 0);
    std::vector<float> samples;
    // The callback fills the local samples through this pointer, so synthesis must be finished
    // before the function returns. The size includes the terminating zero.
    const espeak_ERROR e = espeak_Synth(sound.Text.c_str(), sound.Text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                                        nullptr, &samples);
    if (e != EE_OK) throw std::runtime_error(sound.File + ": sound '" + sound.Name + "': espeak-ng cannot speak the text");
    espeak_Synchronize();
    // Trim the silence espeak puts around the words, keeping a little.
    const float quiet = 0.01f;
    std::size_t first = 0, last = samples.size();
    while (first < samples.size() && std::abs(samples[first]) < quiet) ++first;
    while (last > first && std::abs(samples[last - 1]) < quiet) --last;
    // Up to 0.03 s stays on each side, 661 samples at 22050 Hz, limited by the ends of the buffer.
    // A take that is quiet throughout shrinks to at most that length.
    const auto keep = static_cast<std::size_t>(0.03 * rate_);
    first = first > keep ? first - keep : 0;
    last = std::min(samples.size(), last + keep);
    return std::vector<float>(samples.begin() + static_cast<std::ptrdiff_t>(first), samples.begin() + static_cast<std::ptrdiff_t>(last));
}

std::vector<float> SpeechSynthesizer::Speak(const SoundSpec& sound, std::string* warning) {
    std::vector<float> s = SpeakOnce(sound, sound.Rate);
    double seconds = static_cast<double>(s.size()) / rate_;
    if (seconds > MaxSeconds) {
        // The rate grows in proportion to the overrun, aiming 0.1 s below the limit and stopping
        // at 300. If MaxSeconds were 4.1, a 5 s line at rate 150 would be spoken again at 188.
        const int faster = std::min(300, static_cast<int>(std::ceil(sound.Rate * seconds / (MaxSeconds - 0.1))));
        if (faster > sound.Rate) {
            s = SpeakOnce(sound, faster);
            seconds = static_cast<double>(s.size()) / rate_;
        }
        // A line that is still too long is returned anyway. The warning is written only in this
        // case and never cleared, so the caller should pass an empty string.
        if (seconds > MaxSeconds + 0.2 && warning != nullptr)
            *warning = sound.File + ": sound '" + sound.Name + "': the line lasts " + std::to_string(seconds).substr(0, 4) +
                       " s even spoken fast; shorten its text";
    }
    Normalize(s, 0.85f);
    Fade(s);
    return s;
}

}  // namespace iPelmar::ContentGen
