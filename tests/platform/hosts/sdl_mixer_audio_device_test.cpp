#include "platform/hosts/sdl_mixer_audio_device.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "framework/sound_effect.h"

namespace {

void Put(std::ofstream& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A mono 16-bit PCM WAV of the given number of silent samples.
void WriteWav(const std::filesystem::path& path, std::uint32_t rate, std::uint32_t samples) {
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    Put(out, 36 + samples * 2, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);
    Put(out, 1, 2);
    Put(out, rate, 4);
    Put(out, rate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) Put(out, 0, 2);
}

TEST(SdlMixerAudioDevice, PlaysAShortWavToItsEndUnderTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto folder = std::filesystem::temp_directory_path() / ("ipelmar-mixer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    WriteWav(folder / "click.wav", 22050, 1102);  // 50 ms
    auto effect = framework::SoundEffect::FromWavFile((folder / "click.wav").string(), "click");
    {
        platform::SdlMixerAudioDevice device;
        const int voice = device.StartVoice(*effect);
        EXPECT_FALSE(device.VoiceFinished(voice));
        // The dummy driver consumes samples in real time; wait for the end, with a generous bound.
        for (int waited = 0; waited < 5000 && !device.VoiceFinished(voice); waited += 10) SDL_Delay(10);
        EXPECT_TRUE(device.VoiceFinished(voice));

        // A stopped voice is finished at once, and stopping it again or an unknown voice is harmless.
        const int second = device.StartVoice(*effect);
        device.StopVoice(second);
        EXPECT_TRUE(device.VoiceFinished(second));
        device.StopVoice(second);
        device.PauseVoice(12345);
        EXPECT_TRUE(device.VoiceFinished(12345));
        EXPECT_TRUE(device.MusicFinished());
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
