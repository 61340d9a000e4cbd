// The content manifest: what the generator draws and synthesises, read and checked from the XML
// files of content/manifest (their format is described in content/manifest/README.md).
#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace iPelmar::ContentGen {

// A fault in a manifest file; the message is one line naming the file, the entry and the fault.
class ManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Shape { Backdrop, Panel, Disc, Figure, Guide, Card, Tile, Vehicle, Button, Star, Marker, Blank };
enum class Motion { None, Idle, Talk, Hop, Pulse, Blink, Walk, Wave };
enum class Effect { Chime, Pop, Whoosh, Buzz, Fanfare, Click, Tick, Bell, Horn, Drum };

struct Rgb {
    std::uint8_t R = 0, G = 0, B = 0;
};

// How one picture is drawn.
struct PictureSpec {
    Shape Kind = Shape::Blank;
    Rgb Color;
    std::string Label;
    Motion Movement = Motion::None;
    int Frame = 0;       // place of the frame in its animated sheet, from 0
    int FrameCount = 1;  // frames in that sheet
    std::string Seed;    // varies the details of pictures of one shape
};

struct FrameSpec {
    std::string Id;
    int Width = 0, Height = 0;
    bool HasOffset = false;
    int OffsetX = 0, OffsetY = 0;
    std::string Event;
    PictureSpec Picture;
};

struct SheetSpec {
    std::string Key;
    bool Animated = false;
    std::string Name;  // the document's name: the animation name, or the key for an atlas
    int PageWidth = 2048, PageHeight = 2048;
    std::vector<FrameSpec> Frames;
    std::string File;  // the manifest file that declares it
};

struct TextureSpec {
    std::string Name;
    int Width = 0, Height = 0;
    PictureSpec Picture;
    std::string File;
};

struct SoundSpec {
    std::string Name;
    bool Speech = false;
    std::string Text;
    std::string Voice = "en";
    int Pitch = 50;
    int Rate = 160;
    Effect Sound = Effect::Chime;
    std::string File;
};

struct SongSpec {
    std::string Name;
    std::vector<int> Notes;  // MIDI note numbers, -1 for a rest; one per beat
    int Tempo = 120;
    std::string File;
};

struct Manifest {
    std::vector<SheetSpec> Sheets;
    std::vector<TextureSpec> Textures;
    std::vector<SoundSpec> Sounds;
    std::vector<SongSpec> Songs;
};

// Reads every *.xml of the folder in name order; throws ManifestError at the first fault.
Manifest ReadManifestFolder(const std::filesystem::path& folder);

// The file of a sheet's page (from 1), relative to the graphics folder: KEY.png, KEY-p2.png, ...
std::string PageFileName(const std::string& key, int page);

}  // namespace iPelmar::ContentGen
