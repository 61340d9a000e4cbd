// The entry functions of the fuzz targets: each feeds one input to one reader and returns 0.
// The same functions serve libFuzzer and the corpus replay of the normal test build.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace iPelmar::Fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

int SettingsDocument(const std::uint8_t* data, std::size_t size);
int SceneDocument(const std::uint8_t* data, std::size_t size);
int SpriteSheetDocument(const std::uint8_t* data, std::size_t size);
int TriggerElement(const std::uint8_t* data, std::size_t size);
int CompressedFragment(const std::uint8_t* data, std::size_t size);
int PngFile(const std::uint8_t* data, std::size_t size);
int WavFile(const std::uint8_t* data, std::size_t size);
int FigureDocument(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* Name;  // also the corpus folder's name
    Entry Run;
};

// Every target, in a fixed order.
const Target* Targets(std::size_t& count);

// Writes the input to this process's scratch file (kept between calls) and returns its path.
std::string WriteScratchFile(const std::uint8_t* data, std::size_t size, const std::string& extension);

}  // namespace iPelmar::Fuzz
