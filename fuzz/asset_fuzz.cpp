// Asset files that only a path can name: PNG textures and WAV sounds.
#include <exception>

#include "framework/png_image.h"
#include "framework/sound_effect.h"
#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_support.h"

namespace iPelmar::Fuzz {

int PngFile(const std::uint8_t* data, std::size_t size) {
    try {
        (void)framework::Png::ReadFile(WriteScratchFile(data, size, ".png"));
    } catch (const std::exception&) {
    }
    return 0;
}

int WavFile(const std::uint8_t* data, std::size_t size) {
    try {
        auto effect = framework::SoundEffect::FromWavFile(WriteScratchFile(data, size, ".wav"), "input");
        (void)effect->Duration();
    } catch (const std::exception&) {
    }
    return 0;
}

}  // namespace iPelmar::Fuzz
