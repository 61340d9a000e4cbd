/*
 * Paints a fixed set of pictures with hard-edged shapes, computes a few sounds sample by sample,
 * and stores them as PNG and WAV files below one root folder. Each picture function fills its own
 * DemoCanvas, where a later shape replaces what lies under it, so the order of the calls is the
 * order of the layers. WriteDemoContent runs them all. The bird needs two parts that must agree:
 * BirdPage draws the frames and BirdSheetDocument lists their rectangles.
 */
#include "demo_content.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "canvas.h"

namespace iPelmar::ContentGen {

namespace {

namespace fs = std::filesystem;

// A straight RGBA colour of the demo's pictures.
struct Color {
    // Alpha starts at 0, so a new canvas is fully transparent and whatever no shape touches stays
    // so.
    std::uint8_t R = 0, G = 0, B = 0, A = 0;
    constexpr Color() = default;
    // Three components give an opaque colour. The values are cut to a byte, so they must lie in 0
    // to 255.
    constexpr Color(int r, int g, int b, int a = 255)
        : R(static_cast<std::uint8_t>(r)), G(static_cast<std::uint8_t>(g)), B(static_cast<std::uint8_t>(b)),
          A(static_cast<std::uint8_t>(a)) {}
};

constexpr double Pi = 3.14159265358979323846;

// A picture being drawn; colours are straight (not premultiplied) until it is written.
struct DemoCanvas {
    int Width, Height;
    std::vector<Color> Pixels;
    DemoCanvas(int w, int h) : Width(w), Height(h), Pixels(static_cast<std::size_t>(w) * h) {}

    // Replaces the pixel without blending and ignores positions off the canvas, so shapes may
    // reach over its border.
    void Set(int x, int y, Color c) {
        if (x >= 0 && y >= 0 && x < Width && y < Height) Pixels[static_cast<std::size_t>(y) * Width + x] = c;
    }
    // Paints every pixel of the rectangle (x, y, w, h) whose centre passes the test.
    void Fill(int x0, int y0, int w, int h, const std::function<bool(double, double)>& inside, Color c) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (inside(x + 0.5, y + 0.5)) Set(x, y, c);
    }
    void Rect(int x, int y, int w, int h, Color c) {
        Fill(x, y, w, h, [](double, double) { return true; }, c);
    }
    void Disc(double cx, double cy, double r, Color c) {
        // The casts drop fractions, so the box is made larger. For centre 79 and radius 2.5 it
        // starts at 75 and is 8 wide, covering 75 to 82, while the disc spans 76.5 to 81.5.
        Fill(static_cast<int>(cx - r) - 1, static_cast<int>(cy - r) - 1, static_cast<int>(2 * r) + 3,
             static_cast<int>(2 * r) + 3,
             [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r; }, c);
    }
    void Ellipse(double cx, double cy, double rx, double ry, Color c) {
        Fill(static_cast<int>(cx - rx) - 1, static_cast<int>(cy - ry) - 1, static_cast<int>(2 * rx) + 3,
             static_cast<int>(2 * ry) + 3,
             [=](double x, double y) {
                 // Dividing by the radii turns the ellipse into a unit circle.
                 const double u = (x - cx) / rx, v = (y - cy) / ry;
                 return u * u + v * v < 1.0;
             },
             c);
    }
    void Polygon(const std::vector<std::array<double, 2>>& points, Color c) {
        double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
        for (const auto& p : points) {
            minX = std::min(minX, p[0]);
            minY = std::min(minY, p[1]);
            maxX = std::max(maxX, p[0]);
            maxY = std::max(maxY, p[1]);
        }
        // The two extra pixels make up for the fractions dropped from the start and from the span.
        Fill(static_cast<int>(minX), static_cast<int>(minY), static_cast<int>(maxX - minX) + 2,
             static_cast<int>(maxY - minY) + 2,
             [&](double x, double y) {
                 bool in = false;
                 for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                     const auto& a = points[i];
                     const auto& b = points[j];
                     // An even-odd test: a point is inside when an odd number of edges lie to its
                     // right. An edge whose ends are at one height fails the first comparison, so
                     // the division is not reached with zero.
                     if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0]) in = !in;
                 }
                 return in;
             },
             c);
    }

    // The bytes go out in the order R, G, B, A without changing the colours, as WritePng expects
    // straight alpha. WritePng also creates the folder.
    void Write(const fs::path& file) const {
        std::vector<std::uint8_t> rgba;
        rgba.reserve(Pixels.size() * 4);
        for (const Color& c : Pixels) rgba.insert(rgba.end(), {c.R, c.G, c.B, c.A});
        WritePng(file, Width, Height, rgba.data());
    }
};

const Color White(255, 255, 255);

// A star with five points around (cx, cy).
std::vector<std::array<double, 2>> StarPoints(double cx, double cy, double outer, double inner) {
    std::vector<std::array<double, 2>> points;
    // The ten corners are 36 degrees apart, taking turns between the tips and the notches.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        // y grows downwards, so -Pi / 2 puts the first tip straight above the centre: with centre
        // (576, 66) and outer radius 62 it is at (576, 4).
        const double a = -Pi / 2 + i * Pi / 5;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return points;
}

void Background(const fs::path& file) {
    DemoCanvas c(1024, 768);
    for (int y = 0; y < 768; ++y) {
        Color row;
        // The sky takes 540 rows and brightens downwards, from red 120 and green 190 in the top
        // row to 199 and 234 in row 539.
        if (y < 540) {
            const double t = y / 540.0;
            row = Color(static_cast<int>(120 + 80 * t), static_cast<int>(190 + 45 * t), 250);
        } else {
            // The remaining 228 rows make six stripes of 38, beginning with the lighter green.
            row = ((y - 540) / 38) % 2 == 0 ? Color(96, 172, 72) : Color(84, 156, 64);
        }
        c.Rect(0, y, 1024, 1, row);
    }
    c.Write(file);
}

void House(const fs::path& file) {
    DemoCanvas c(200, 180);
    c.Polygon({{{0, 80}, {100, 0}, {200, 80}}}, Color(170, 50, 40));
    // The walls come before the door and the windows, which are painted over them.
    c.Rect(20, 80, 160, 100, Color(235, 215, 170));
    c.Rect(85, 115, 34, 65, Color(120, 70, 30));
    c.Rect(35, 100, 34, 30, Color(150, 200, 240));
    c.Rect(135, 100, 34, 30, Color(150, 200, 240));
    c.Write(file);
}

void Sun(const fs::path& file) {
    DemoCanvas c(120, 120);
    c.Disc(60, 60, 58, Color(255, 210, 60));
    // The smaller disc covers the middle and leaves a darker rim 14 pixels wide.
    c.Disc(60, 60, 44, Color(255, 230, 90));
    c.Write(file);
}

// The page of the demo's still pictures; the rectangles are those of demoSheet.xml.
void DemoSheet(const fs::path& file) {
    // All pictures share this page, so a shape that leaves its rectangle would show up in a
    // neighbour's picture. Moving one means changing its rectangle in the document as well.
    DemoCanvas c(1024, 512);
    // ball 0,0,96,96
    c.Disc(48, 48, 46, Color(220, 40, 40));
    c.Disc(34, 32, 10, Color(250, 170, 170));
    // basket 96,0,160,112
    c.Polygon({{{96, 24}, {256, 24}, {236, 112}, {116, 112}}}, Color(150, 90, 40));
    // The rim goes over the upper edge of the body, which starts at y 24.
    c.Rect(96, 16, 160, 14, Color(110, 60, 25));
    // Five slats, at x 124, 148, 172, 196 and 220.
    for (int x = 124; x < 236; x += 24) c.Rect(x, 36, 6, 70, Color(125, 75, 32));
    // info 256,0,64,64
    c.Disc(288, 32, 31, Color(40, 90, 200));
    c.Rect(284, 28, 8, 24, White);
    c.Rect(284, 14, 8, 8, White);
    // arrow 320,0,64,64 (to the second scene)
    c.Disc(352, 32, 31, Color(40, 150, 70));
    c.Polygon({{{338, 16}, {370, 32}, {338, 48}}}, White);
    // close 384,0,64,64
    c.Disc(416, 32, 31, Color(170, 30, 40));
    // The two bars of the cross are separate polygons, because within one polygon the even-odd
    // test would leave the area where they overlap unpainted.
    c.Polygon({{{400, 20}, {404, 16}, {432, 44}, {428, 48}}}, White);
    c.Polygon({{{428, 16}, {432, 20}, {404, 48}, {400, 44}}}, White);
    // back 448,0,64,64 (back to the demo)
    c.Disc(480, 32, 31, Color(40, 150, 70));
    // The mirror image of the arrow above: its corners at 18 and 50 from the left become 46 and 14
    // within the 64 pixels.
    c.Polygon({{{494, 16}, {462, 32}, {494, 48}}}, White);
    // star 512,0,128,128
    c.Polygon(StarPoints(576, 66, 62, 26), Color(255, 200, 0));
    // board 640,0,192,192
    c.Rect(640, 0, 192, 192, Color(120, 100, 80));
    // Leaves a border of 6 pixels of the darker colour.
    c.Rect(646, 6, 180, 180, Color(250, 245, 225));
    // panel 0,192,480,320
    c.Rect(0, 192, 480, 320, Color(40, 60, 150));
    c.Rect(8, 200, 464, 304, Color(240, 240, 255));
    // Three bars, 400, 320 and 240 wide, at y 260, 320 and 380.
    for (int i = 0; i < 3; ++i) c.Rect(40, 260 + i * 60, 400 - i * 80, 20, Color(180, 190, 230));
    c.Write(file);
}

// Four frames of a flapping bird, 96 x 64 each, side by side.
DemoCanvas BirdPage() {
    DemoCanvas c(384, 64);
    // The heights of the wing tip per frame. The wing's base is at 36, so the tip goes from high
    // up to below the body, and the last frame repeats the second to make the loop swing back
    // evenly.
    const double wingTips[4] = {4, 20, 54, 20};
    for (int f = 0; f < 4; ++f) {
        // Everything in a frame is placed from its left edge. The beak ends at 95, just inside the
        // 96 pixels, so no frame reaches into the next.
        const double x0 = f * 96;
        c.Ellipse(x0 + 48, 38, 30, 16, Color(240, 140, 30));
        c.Disc(x0 + 76, 30, 11, Color(240, 140, 30));
        c.Polygon({{{x0 + 86, 27}, {x0 + 95, 31}, {x0 + 86, 35}}}, Color(250, 210, 40));
        c.Disc(x0 + 79, 27, 2.5, Color(20, 20, 20));
        c.Polygon({{{x0 + 36, 36}, {x0 + 58, 36}, {x0 + 30, wingTips[f]}}}, Color(200, 100, 20));
    }
    return c;
}

std::string Base64(const std::vector<unsigned char>& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes form 24 bits that are read as four groups of six; missing bytes count as
        // zero and their characters become '='. The single byte 0x4D gives the groups 19 and 16,
        // so "TQ==".
        const unsigned v = (bytes[i] << 16) | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                           (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[v & 63] : '=';
        // Breaks after 76 characters. The newline itself counts in the size, so a full line takes
        // 77.
        if (out.size() % 77 == 76) out += '\n';
    }
    return out;
}

// The bird's sheet document carries its content as a compressed fragment.
void BirdSheetDocument(const fs::path& file) {
    // The page's id has to match the pageIndex of the sprites below.
    std::string inner = "<textures><texture source=\"bird.png\" id=\"1\"/></textures>\n<sprites>\n";
    for (int f = 0; f < 4; ++f) {
        // The ids count from 1 while the position counts from 0: f = 2 gives id 3 at x 192. That
        // frame, with the wing at its lowest, carries the event.
        inner += "  <sprite id=\"" + std::to_string(f + 1) + "\" x=\"" + std::to_string(f * 96) +
                 "\" y=\"0\" width=\"96\" height=\"64\" pageIndex=\"1\"" + (f == 2 ? " event=\"birdFlap\"" : "") +
                 "/>\n";
    }
    inner += "</sprites>\n";
    // On the call size is the room available, here enough for the worst case; afterwards it holds
    // the real length, and the buffer is cut to it.
    uLongf size = compressBound(static_cast<uLong>(inner.size()));
    std::vector<unsigned char> packed(size);
    if (compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(inner.data()),
                  static_cast<uLong>(inner.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("compressing the bird sheet failed");
    packed.resize(size);
    // The stream does not create folders, so the target folder has to exist already.
    std::ofstream out(file, std::ios::binary);
    out << "<spriteAtlas name=\"bird\">\n"
        << "  <!-- The frames of the flapping bird, as a compressed fragment. -->\n"
        << "  <compressed>\n" << Base64(packed) << "\n  </compressed>\n</spriteAtlas>\n";
    if (!out) throw std::runtime_error("cannot write '" + file.string() + "'");
}

void PaintPicture(const fs::path& file) {
    DemoCanvas c(192, 192);
    c.Disc(96, 104, 80, Color(228, 228, 228));
    c.Rect(90, 8, 12, 20, Color(228, 228, 228));
    c.Write(file);
}

void PaintMask(const fs::path& file) {
    // Same page size and disc centre as in PaintPicture, but the disc is 8 pixels larger in radius
    // and the stub 6 pixels larger on each side, so the mask covers the picture with a margin.
    DemoCanvas c(192, 192);
    c.Disc(96, 104, 88, White);
    c.Rect(84, 2, 24, 30, White);
    c.Write(file);
}

void Brush(const fs::path& file) {
    DemoCanvas c(32, 32);
    c.Disc(16, 16, 16, White);
    c.Write(file);
}

// lineSprite 0,0,1,1; guideDot 16,0,12,12; pointMarkerDot 32,0,24,24 (see lines.xml).
void LineSheet(const fs::path& file) {
    DemoCanvas c(64, 32);
    // One opaque pixel is the whole of the first picture.
    c.Set(0, 0, White);
    c.Disc(22, 6, 6, White);
    c.Disc(44, 12, 12, Color(30, 50, 140));
    // Painted last, leaving a blue ring 7 pixels wide around a white middle.
    c.Disc(44, 12, 5, White);
    c.Write(file);
}

void PillarBar(const fs::path& file) {
    DemoCanvas c(4, 4);
    // Opaque black, unlike the transparent black of an untouched canvas.
    c.Rect(0, 0, 4, 4, Color(0, 0, 0));
    c.Write(file);
}

// 16-bit mono PCM at 22050 Hz; the sample function gets the time in seconds.
void Wav(const fs::path& file, double seconds, const std::function<double(double)>& sample) {
    constexpr std::uint32_t rate = 22050;
    // A fraction of a sample is dropped; 4 seconds give 88200 samples.
    const auto count = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::int16_t> data(count);
    for (std::uint32_t i = 0; i < count; ++i)
        data[i] = static_cast<std::int16_t>(std::clamp(sample(i / double(rate)), -1.0, 1.0) * 20000);
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // The format is little-endian, so numbers are written byte by byte, whatever the byte order of
    // the machine.
    auto u32 = [&](std::uint32_t v) { out.put(char(v & 255)).put(char((v >> 8) & 255)).put(char((v >> 16) & 255)).put(char(v >> 24)); };
    auto u16 = [&](std::uint16_t v) { out.put(char(v & 255)).put(char(v >> 8)); };
    const std::uint32_t bytes = count * 2;
    out.write("RIFF", 4);
    // The size of all that follows this field: 4 bytes for the form name, 24 for the format chunk,
    // 8 for the head of the data chunk, then the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // PCM, then one channel, the sample rate, the bytes per second, the bytes per sample and the
    // bits per sample. The last four depend on each other and must change together.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (std::int16_t s : data) u16(static_cast<std::uint16_t>(s));
    if (!out) throw std::runtime_error("cannot write '" + file.string() + "'");
}

double Tone(double t, double hz) { return std::sin(2 * Pi * hz * t); }

void Sounds(const fs::path& folder) {
    // The falling frequency is multiplied by the time again, so the pitch heard is 880 - 4000 t
    // and drops from 880 to 400 Hz. The fade reaches zero at the end, so the sound does not break
    // off with a click.
    Wav(folder / "pop.wav", 0.12, [](double t) { return Tone(t, 880 - 2000 * t) * (1 - t / 0.12); });
    Wav(folder / "chime.wav", 0.6, [](double t) {
        // The second note joins after 0.15 seconds; the factor 0.5 keeps the sum of both within -1
        // to 1.
        return 0.5 * (Tone(t, 1046.5) + (t > 0.15 ? Tone(t, 1568) : 0)) * std::exp(-4 * t);
    });
    // Taking just the sign of the sine makes a square wave.
    Wav(folder / "buzz.wav", 0.25, [](double t) { return Tone(t, 180) > 0 ? 0.4 : -0.4; });
    // The slow 37 Hz tone swells and mutes the 300 Hz one, which gives a flutter.
    Wav(folder / "flap.wav", 0.08, [](double t) { return Tone(t, 300) * Tone(t, 37) * (1 - t / 0.08); });
    // The song: a short tune of eight notes that loops.
    const double notes[8] = {523.3, 659.3, 784.0, 659.3, 587.3, 698.5, 880.0, 698.5};
    Wav(folder / "tune.wav", 4.0, [&](double t) {
        // Eight notes of half a second fill the 4 seconds; the limit keeps the index inside the
        // array.
        const int n = std::min(7, static_cast<int>(t / 0.5));
        const double local = t - n * 0.5;
        // Each note rises to full strength in 0.025 seconds, then sinks to 0.2 of it by its end.
        // Starting from zero softens the change of pitch.
        return 0.3 * Tone(t, notes[n]) * std::min(1.0, local * 40) * std::max(0.0, 1 - local * 1.6);
    });
}

}  // namespace

void WriteDemoContent(const fs::path& root) {
    const fs::path graphics = root / "Scenes" / "Graphics";
    Background(graphics / "background.png");
    House(graphics / "house.png");
    Sun(graphics / "sun.png");
    DemoSheet(graphics / "demoSheet.png");
    BirdPage().Write(graphics / "bird.png");
    // Must come after a picture in the same folder, as writing a PNG creates the folder and
    // writing this document does not.
    BirdSheetDocument(graphics / "bird.xml");
    PaintPicture(graphics / "paintPictures.png");
    PaintMask(graphics / "paintMask.png");
    Brush(graphics / "Drawing" / "brush.png");
    LineSheet(graphics / "lines.png");
    PillarBar(root / "Content" / "Graphics" / "pillarBarTexture.png");
    Sounds(root / "Scenes" / "Sounds");
}

}  // namespace iPelmar::ContentGen
