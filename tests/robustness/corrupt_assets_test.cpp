// Corrupt pictures and sounds named by a scene: its content load fails with an error that names
// the asset's file, and nothing is read past the bytes the file holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

#include "scenes/scene.h"
#include "scenes/scene_fixture.h"
#include "screens/screen_manager.h"

namespace iPelmar::Scenes::Testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}
void PutLe(Bytes& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Chunk(Bytes& out, const char* type, const Bytes& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    Put32(out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// An RGBA PNG whose header claims width x height, with `rows` rows of `rowWidth` pixels of data.
Bytes Png(std::uint32_t width, std::uint32_t height, std::uint32_t rows, std::uint32_t rowWidth) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    Put32(header, width);
    Put32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    Chunk(out, "IHDR", header);
    Bytes raw;
    for (std::uint32_t r = 0; r < rows; ++r) {
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), 4 * std::size_t{rowWidth}, 0x7f);
    }
    Bytes packed(compressBound(static_cast<uLong>(raw.size())));
    uLongf size = static_cast<uLongf>(packed.size());
    compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(size);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

// A 16-bit mono WAV; dataBytes is what the data chunk claims, samples what follows it.
Bytes Wav(std::uint32_t rate, std::uint32_t dataBytes, std::uint32_t samples, std::uint16_t channels = 1) {
    Bytes out = {'R', 'I', 'F', 'F'};
    PutLe(out, 36 + samples * 2, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);
    PutLe(out, channels, 2);
    PutLe(out, rate, 4);
    PutLe(out, rate * 2 * channels, 4);
    PutLe(out, 2 * channels, 2);
    PutLe(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLe(out, dataBytes, 4);
    out.insert(out.end(), std::size_t{samples} * 2, 0);
    return out;
}

class CorruptAssets : public SceneFixture {
protected:
    void WriteBytes(const std::string& relative, const Bytes& bytes) {
        WriteFile(relative, std::string(bytes.begin(), bytes.end()));
    }
    // The error of loading a scene whose one entity shows picture.png and has sound.wav.
    std::string LoadError() {
        WriteFile("Scenes/assets.xml", R"(<scene name="assets" comment="" width="1024" height="768">
          <properties/><entities>
            <entity type="DrawableEntity" name="thing"><updateOrder>0</updateOrder><drawOrder>0</drawOrder>
              <components>
                <component name="Transformation"><position>0 0</position><rotation>0</rotation><scale>1</scale></component>
                <component name="Sprite"><sprite storageFormat="image">picture.png</sprite></component>
                <component name="Sound"><sound>Sounds/sound.wav</sound></component>
              </components>
            </entity>
          </entities><triggerSet/><variables/><states/></scene>)");
        try {
            Manager().AddScreen(Scene::Load("assets", game->manager.get()));
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(CorruptAssets, SceneContentLoadNamesTheBrokenAsset) {
    Start();
    const Bytes goodPng = Png(2, 2, 2, 2), goodWav = Wav(8000, 200, 100);
    Bytes badCrc = goodPng;
    badCrc[29] ^= 0xff;  // the IHDR check value
    Bytes zeroChannels = goodWav;
    zeroChannels[22] = 0;
    const struct {
        const char* what;
        Bytes png, wav;
        const char* file;  // the file the error must name; nullptr: the scene loads
    } cases[] = {
        {"good assets", goodPng, goodWav, nullptr},
        {"truncated PNG", Bytes(goodPng.begin(), goodPng.begin() + 45), goodWav, "picture.png"},
        {"PNG header only", Bytes(goodPng.begin(), goodPng.begin() + 8), goodWav, "picture.png"},
        {"PNG with a damaged header check", badCrc, goodWav, "picture.png"},
        {"PNG of absurd dimensions", Png(0x7fffffff, 0x7fffffff, 1, 1), goodWav, "picture.png"},
        {"PNG wider than any texture", Png(16385, 1, 1, 16385), goodWav, "picture.png"},
        // A whole, valid picture past the side cap: refused before its pixels cost anything.
        {"PNG at the picture side cap", Png(8192, 1, 1, 8192), goodWav, nullptr},
        {"PNG past the picture side cap", Png(8193, 1, 1, 8193), goodWav, "picture.png"},
        {"PNG taller than the picture side cap", Png(1, 8193, 8193, 1), goodWav, "picture.png"},
        {"PNG with fewer rows than it claims", Png(64, 64, 3, 64), goodWav, "picture.png"},
        {"empty WAV", goodPng, {}, "sound.wav"},
        {"WAV that is text", goodPng, Bytes{'R', 'I', 'F', 'F', 'x'}, "sound.wav"},
        {"WAV without channels", goodPng, zeroChannels, "sound.wav"},
        // A streamed file may declare more data than it holds: what is there plays.
        {"WAV data chunk longer than the file", goodPng, Wav(8000, 0xfffffff0u, 10), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes("Scenes/Graphics/picture.png", c.png);
        WriteBytes("Scenes/Sounds/sound.wav", c.wav);
        const std::string message = LoadError();
        if (c.file == nullptr) {
            EXPECT_EQ(message, "");
        } else {
            EXPECT_NE(message.find(c.file), std::string::npos) << message;
        }
        for (const auto& screen : Manager().GetScreens()) Manager().RemoveScreen(screen);
    }
}

}  // namespace
}  // namespace iPelmar::Scenes::Testing
