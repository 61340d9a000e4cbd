/*
 * Turns a folder of XML files into one Manifest, or stops at the first fault with a ManifestError.
 * ReadManifestFolder sorts the files and gives each to a FileReader; all readers add to the same
 * manifest and share one map of claimed output names, so clashes between files are found too. Read
 * hands each entry to the method for its element, which checks keys, attributes and ranges before
 * it stores the finished entry. The text in entry_ follows along so that Fail can say where a
 * fault lies.
 */
#include "manifest.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace iPelmar::ContentGen {

namespace fs = std::filesystem;

namespace {

// The upper limit, in pixels, for the sides of pages, frames and textures alike.
constexpr int MaxPicture = 4096;

template <class E>
using Names = std::initializer_list<std::pair<const char*, E>>;

// The spelling has to match exactly, including case. Choice searches this table and also lists it
// in its fault, so a new name appears in both.
const Names<Shape> ShapeNames = {
    {"backdrop", Shape::Backdrop}, {"panel", Shape::Panel},     {"disc", Shape::Disc},     {"figure", Shape::Figure},
    {"guide", Shape::Guide},       {"card", Shape::Card},       {"tile", Shape::Tile},     {"vehicle", Shape::Vehicle},
    {"button", Shape::Button},     {"star", Shape::Star},       {"marker", Shape::Marker}, {"blank", Shape::Blank}};
const Names<Motion> MotionNames = {{"none", Motion::None}, {"idle", Motion::Idle},   {"talk", Motion::Talk},
                                   {"hop", Motion::Hop},   {"pulse", Motion::Pulse}, {"blink", Motion::Blink},
                                   {"walk", Motion::Walk}, {"wave", Motion::Wave}};
const Names<Effect> EffectNames = {{"chime", Effect::Chime},     {"pop", Effect::Pop},     {"whoosh", Effect::Whoosh},
                                   {"buzz", Effect::Buzz},       {"fanfare", Effect::Fanfare},
                                   {"click", Effect::Click},     {"tick", Effect::Tick},   {"bell", Effect::Bell},
                                   {"horn", Effect::Horn},       {"drum", Effect::Drum}};

template <class E>
std::string Choices(const Names<E>& names) {
    // Joins the names with commas, such as "chime, pop, whoosh", for use in a fault.
    std::string out;
    for (const auto& [text, value] : names) out += (out.empty() ? "" : ", ") + std::string(text);
    return out;
}

// Reads one file's elements; every fault is raised with the file, the line and the entry.
class FileReader {
public:
    // The manifest and the map are kept by reference and must outlive the reader; they carry over
    // from file to file.
    FileReader(fs::path file, Manifest& manifest, std::map<std::string, std::string>& outputs)
        : file_(std::move(file)), manifest_(manifest), outputs_(outputs) {}

    void Read() {
        std::ifstream in(file_, std::ios::binary);
        if (!in) throw ManifestError(file_.string() + ": cannot be read");
        std::ostringstream buffer;
        buffer << in.rdbuf();
        // The whole text is kept, since faults found later are turned from offsets into line
        // numbers by counting in it. It is read in binary so that offsets and bytes agree.
        text_ = buffer.str();
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_buffer(text_.data(), text_.size());
        if (!parsed)
            throw ManifestError(file_.string() + ":" + std::to_string(LineOf(parsed.offset)) +
                                ": not well-formed XML: " + parsed.description());
        const pugi::xml_node root = document.document_element();
        if (std::string(root.name()) != "manifest")
            Fail(root, "the root element is <" + std::string(root.name()) + ">, not <manifest>");
        for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
            // Comments and loose text between the entries are passed over.
            if (node.type() != pugi::node_element) continue;
            // An unknown element is a fault, so a misspelt entry is not silently left out.
            const std::string name = node.name();
            if (name == "sheet") ReadSheet(node);
            else if (name == "texture") ReadTexture(node);
            else if (name == "sound") ReadSound(node);
            else if (name == "song") ReadSong(node);
            else Fail(node, "unknown element <" + name + "> (sheet, texture, sound or song)");
        }
    }

private:
    fs::path file_;
    Manifest& manifest_;
    // From the name of an output to a description of the entry that claimed it.
    std::map<std::string, std::string>& outputs_;
    // Must stay unchanged while nodes are read, as LineOf counts in it.
    std::string text_;
    std::string entry_;  // "sheet 'key'" while an entry is read

    int LineOf(std::ptrdiff_t offset) const {
        const auto end = text_.begin() + std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text_.size()));
        return 1 + static_cast<int>(std::count(text_.begin(), end, '\n'));
    }

    // Does not return, which is why Choice can end with a call to it. The message reads file,
    // line, entry and fault, with the entry left out while none is being read.
    [[noreturn]] void Fail(const pugi::xml_node& node, const std::string& fault) const {
        throw ManifestError(file_.string() + ":" + std::to_string(LineOf(node.offset_debug())) + ": " +
                            (entry_.empty() ? "" : entry_ + ": ") + fault);
    }

    // Stops at the first attribute that is not allowed, so a typing error is reported instead of
    // falling back to a default.
    void CheckAttributes(const pugi::xml_node& node, std::initializer_list<const char*> allowed) const {
        for (const pugi::xml_attribute& a : node.attributes()) {
            const std::string name = a.name();
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* s) { return name == s; })) {
                std::string list;
                for (const char* s : allowed) list += (list.empty() ? "" : ", ") + std::string(s);
                Fail(node, "unknown attribute '" + name + "' on <" + node.name() + "> (allowed: " + list + ")");
            }
        }
    }

    std::string Required(const pugi::xml_node& node, const char* name) const {
        const pugi::xml_attribute a = node.attribute(name);
        // Missing and empty are told apart in the message, but both are faults, so callers get a
        // text of at least one character.
        if (!a) Fail(node, "<" + std::string(node.name()) + "> lacks the required attribute '" + name + "'");
        const std::string value = a.value();
        if (value.empty()) Fail(node, "attribute '" + std::string(name) + "' is empty");
        return value;
    }

    // A missing attribute reads as empty text and fails as well, so this also serves for required
    // numbers.
    int Number(const pugi::xml_node& node, const char* name, int low, int high) const {
        const std::string text = node.attribute(name).value();
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The digits must reach to the end of the text: "12px", " 12" and "+5" are refused, "-5"
        // is read. A number too large for int ends here too.
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            Fail(node, "attribute " + std::string(name) + "=\"" + text + "\" is not a whole number");
        if (value < low || value > high)
            Fail(node, "attribute " + std::string(name) + "=\"" + text + "\" lies outside " + std::to_string(low) +
                           " to " + std::to_string(high));
        return value;
    }
    // The fallback is not checked against the range, so a caller can pass 0 for "not given" even
    // where 1 is the least allowed.
    int OptionalNumber(const pugi::xml_node& node, const char* name, int low, int high, int fallback) const {
        return node.attribute(name) ? Number(node, name, low, high) : fallback;
    }

    template <class E>
    E Choice(const pugi::xml_node& node, const char* attribute, const Names<E>& names, const char* what) const {
        // A missing or empty attribute fails here, before the names are compared.
        const std::string value = Required(node, attribute);
        for (const auto& [text, e] : names)
            if (value == text) return e;
        Fail(node, "unknown " + std::string(what) + " '" + value + "' (" + Choices(names) + ")");
    }

    Rgb ColorOf(const pugi::xml_node& node, const Rgb& fallback) const {
        const pugi::xml_attribute a = node.attribute("color");
        if (!a) return fallback;
        const std::string text = a.value();
        auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
        if (text.size() != 7 || text[0] != '#' || !std::all_of(text.begin() + 1, text.end(), hex))
            Fail(node, "colour '" + text + "' is not written #RRGGBB");
        // Six hex digits are certain by now, so the conversion cannot fail. For "#3A7BD5" the
        // shifts give 0x3A, 0x3A7B cut to 0x7B, and 0xD5.
        const unsigned long v = std::stoul(text.substr(1), nullptr, 16);
        return Rgb{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    }

    // A colour chosen from the text, so pictures without one still differ.
    static Rgb ColorFromText(const std::string& text) {
        // The same text gives the same colour within a run, but the hash belongs to the standard
        // library, so another one may choose differently.
        const std::uint32_t h = static_cast<std::uint32_t>(std::hash<std::string>{}(text));
        static const Rgb palette[] = {{0xE0, 0x7A, 0x5F}, {0x3D, 0x85, 0xC6}, {0x81, 0xB2, 0x9A}, {0xF2, 0xCC, 0x8F},
                                      {0x9B, 0x5D, 0xE5}, {0xF1, 0x5B, 0xB5}, {0x00, 0xBB, 0xF9}, {0x00, 0xA8, 0x6B},
                                      {0xFF, 0x9F, 0x1C}, {0xE7, 0x1D, 0x36}, {0x6A, 0x4C, 0x93}, {0x2E, 0xC4, 0xB6}};
        // With twelve colours, two texts can land on the same one.
        return palette[h % std::size(palette)];
    }

    // The key becomes part of a path below the output folder. It must not be empty, since its
    // first and last characters are looked at; the callers get it from Required.
    void CheckKey(const pugi::xml_node& node, const std::string& key) const {
        const bool safe = std::all_of(key.begin(), key.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '/';
        });
        // Keeps the path relative and inside the folder: "birds/owl" passes, "/owl", "owl/" and
        // "../owl" do not. Two dots in a row are refused even within a name.
        if (!safe || key.front() == '/' || key.back() == '/' || key.find("..") != std::string::npos)
            Fail(node, "'" + key + "' is not a usable file name (letters, digits, _ - . and / for a folder)");
    }

    // Each generated file is written by one entry only.
    void ClaimOutput(const pugi::xml_node& node, const std::string& output, const std::string& what) {
        const std::string here = what + " (" + file_.filename().string() + ")";
        // emplace leaves an existing claim as it is, so the message can name the first owner. A
        // sheet and a texture both called "owl" meet at "owl.png".
        auto [it, inserted] = outputs_.emplace(output, here);
        if (!inserted) Fail(node, "duplicate key: already declared as " + it->second);
    }

    PictureSpec Picture(const pugi::xml_node& node, const PictureSpec* inherited, const std::string& seed,
                        const std::string& defaultLabel) const {
        PictureSpec p;
        // Starting from the inherited picture keeps whatever the element does not mention.
        if (inherited != nullptr) p = *inherited;
        // With nothing to inherit, the shape is required, and Choice reports it if it is missing.
        if (inherited == nullptr || node.attribute("shape")) p.Kind = Choice(node, "shape", ShapeNames, "shape");
        // The guide looks the same everywhere: its own blue unless a colour is given.
        const Rgb fallback = inherited != nullptr ? inherited->Color
                             : p.Kind == Shape::Guide ? Rgb{0x3A, 0x7B, 0xD5}
                                                      : ColorFromText(seed);
        p.Color = ColorOf(node, fallback);
        // An empty label attribute counts as given and leaves the picture without text; the
        // default applies when the attribute is absent.
        if (node.attribute("label")) p.Label = node.attribute("label").value();
        else if (inherited == nullptr) p.Label = defaultLabel;
        if (node.attribute("motion")) p.Movement = Choice(node, "motion", MotionNames, "motion");
        // Set even on an inherited picture. The frames of an animated sheet share one seed, while
        // each frame of an atlas has its own.
        p.Seed = seed;
        return p;
    }

    // Digits only, without a leading zero: "01" and "1" would be one number and sort in no fixed order.
    static bool WholeNumber(const std::string& id) {
        // Nine digits at most, so the value stays below the limit of a 32-bit int.
        return !id.empty() && id.size() <= 9 && (id == "0" || id[0] != '0') &&
               std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
    }

    void ReadFrameGeometry(const pugi::xml_node& node, FrameSpec& frame) const {
        // The frame's present size is the fallback, so a child that gives only a height keeps the
        // width of its sheet.
        frame.Width = OptionalNumber(node, "width", 1, MaxPicture, frame.Width);
        frame.Height = OptionalNumber(node, "height", 1, MaxPicture, frame.Height);
        const bool x = node.attribute("offsetX"), y = node.attribute("offsetY");
        // One offset is enough to mark the frame as having both; the other then becomes 0.
        if (x || y) {
            frame.HasOffset = true;
            frame.OffsetX = OptionalNumber(node, "offsetX", -100000, 100000, 0);
            frame.OffsetY = OptionalNumber(node, "offsetY", -100000, 100000, 0);
        }
        if (node.attribute("event")) {
            frame.Event = node.attribute("event").value();
            if (frame.Event.empty()) Fail(node, "attribute 'event' is empty");
        }
    }

    void CheckFits(const pugi::xml_node& node, const SheetSpec& sheet, const FrameSpec& frame) const {
        // The sizes are still 0 here when neither the sheet nor the frame gave any.
        if (frame.Width <= 0 || frame.Height <= 0) Fail(node, "frame '" + frame.Id + "' has no width or height");
        if (frame.Width > sheet.PageWidth || frame.Height > sheet.PageHeight)
            Fail(node, "frame '" + frame.Id + "' (" + std::to_string(frame.Width) + " x " + std::to_string(frame.Height) +
                           ") lies outside its page of " + std::to_string(sheet.PageWidth) + " x " +
                           std::to_string(sheet.PageHeight));
    }

    void ReadSheet(const pugi::xml_node& node) {
        // Set before the key is read, so a missing key is at least reported as belonging to a
        // sheet; the key is added as soon as it is known.
        entry_ = "sheet";
        const std::string key = Required(node, "key");
        entry_ = "sheet '" + key + "'";
        CheckKey(node, key);
        const std::string kind = Required(node, "kind");
        SheetSpec sheet;
        sheet.Key = key;
        sheet.File = file_.string();
        if (kind == "animated") sheet.Animated = true;
        else if (kind != "atlas") Fail(node, "unknown sheet kind '" + kind + "' (animated, atlas)");
        // The allowed attributes depend on the kind, so the kind has to be read first.
        if (sheet.Animated)
            CheckAttributes(node, {"key", "kind", "animation", "frames", "width", "height", "shape", "color", "label",
                                   "motion", "pageWidth", "pageHeight", "held"});
        else
            CheckAttributes(node, {"key", "kind", "pageWidth", "pageHeight"});
        sheet.PageWidth = OptionalNumber(node, "pageWidth", 1, MaxPicture, sheet.PageWidth);
        sheet.PageHeight = OptionalNumber(node, "pageHeight", 1, MaxPicture, sheet.PageHeight);
        // A sheet claims its document and its first page, so another entry producing either file
        // is refused.
        ClaimOutput(node, key + ".xml", "sheet '" + key + "'");
        ClaimOutput(node, PageFileName(key, 1), "sheet '" + key + "'");

        PictureSpec common;
        FrameSpec defaults;
        if (sheet.Animated) {
            sheet.Name = Required(node, "animation");
            // The picture that every frame starts from; a child may change parts of it.
            common = Picture(node, nullptr, key + "/" + sheet.Name, sheet.Name);
            // Left out when every frame gives its own size.
            defaults.Width = OptionalNumber(node, "width", 1, MaxPicture, 0);
            defaults.Height = OptionalNumber(node, "height", 1, MaxPicture, 0);
            if (node.attribute("frames")) {
                // Frames made here get the ids "1" to the count and the sheet's size and picture.
                // Children may then change them or add more.
                const int count = Number(node, "frames", 1, 1000);
                for (int i = 1; i <= count; ++i) {
                    FrameSpec f = defaults;
                    f.Id = std::to_string(i);
                    f.Picture = common;
                    sheet.Frames.push_back(f);
                }
            }
        } else {
            // An atlas takes its name from the key, and its frames come from its children alone.
            sheet.Name = key;
        }

        std::set<std::string> seen;
        for (const auto& f : sheet.Frames) seen.insert(f.Id);
        // The ids that a child has described. Frames made by the frames attribute are not in it,
        // so describing frame 3 once is allowed and twice is a fault.
        std::set<std::string> detailed;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (std::string(child.name()) != "frame")
                Fail(child, "unknown element <" + std::string(child.name()) + "> in a sheet (frame)");
            CheckAttributes(child, {"id", "width", "height", "offsetX", "offsetY", "event", "shape", "color", "label",
                                    "motion"});
            const std::string id = Required(child, "id");
            if (sheet.Animated && !WholeNumber(id))
                Fail(child, "frame id '" + id + "' is not a whole number without leading zeros (an animated sheet is read sorted by number)");
            if (!detailed.insert(id).second) Fail(child, "duplicate frame id '" + id + "'");
            auto existing = std::find_if(sheet.Frames.begin(), sheet.Frames.end(), [&](const FrameSpec& f) { return f.Id == id; });
            FrameSpec* frame = nullptr;
            if (existing != sheet.Frames.end()) {
                // The pointer refers into the vector and holds until the next push_back, which
                // happens no earlier than the next child.
                frame = &*existing;
            } else {
                // An id that is not in the list adds a frame: frames="4" with a child of id 7
                // gives five.
                FrameSpec f = defaults;
                f.Id = id;
                f.Picture = common;
                sheet.Frames.push_back(f);
                frame = &sheet.Frames.back();
                seen.insert(id);
            }
            ReadFrameGeometry(child, *frame);
            if (!sheet.Animated) {
                // An atlas has no sheet-wide size to fall back on, so each frame has to give its
                // own.
                if (!child.attribute("width") || !child.attribute("height"))
                    Fail(child, "frame '" + id + "' of an atlas needs width and height");
                frame->Picture = Picture(child, nullptr, key + "/" + id, id);
            } else {
                // Replaces the whole picture, starting again from the common one.
                frame->Picture = Picture(child, &common, key + "/" + sheet.Name, sheet.Name);
            }
            // Checked here as well as after the loop, so that the fault points to the line of the
            // child.
            CheckFits(child, sheet, *frame);
        }
        if (sheet.Frames.empty())
            Fail(node, sheet.Animated ? "an animated sheet needs frames=\"N\" or <frame> children" : "an atlas without frames");
        // Catches the frames no child describes, such as those of frames="4" on a sheet without a
        // width.
        for (const auto& f : sheet.Frames) CheckFits(node, sheet, f);
        // A missing attribute reads as false. The offsets are added up over all frames, so this
        // waits until the list is complete.
        if (sheet.Animated && node.attribute("held").as_bool()) CheckHeldWidths(node, sheet);
        if (sheet.Animated) {
            const int count = static_cast<int>(sheet.Frames.size());
            for (int i = 0; i < count; ++i) {
                // The count is known only now, and numbers set earlier would be lost when a child
                // replaces the picture.
                sheet.Frames[static_cast<std::size_t>(i)].Picture.Frame = i;
                sheet.Frames[static_cast<std::size_t>(i)].Picture.FrameCount = count;
            }
        }
        // Stored after the last check, so the manifest does not receive a half-read sheet.
        manifest_.Sheets.push_back(std::move(sheet));
        entry_.clear();
    }

    // A sheet whose entity is dragged, overlapped or centred on: resized to a frame, the entity is
    // as wide as the frame plus the x offsets summed so far, which must stay positive or the entity
    // could never overlap anything again.
    void CheckHeldWidths(const pugi::xml_node& node, const SheetSpec& sheet) {
        std::vector<const FrameSpec*> ordered;
        for (const auto& f : sheet.Frames) ordered.push_back(&f);
        // Sorted by number, because as text "10" would come before "9". The ids were checked to be
        // short whole numbers, so stoll can read them.
        std::sort(ordered.begin(), ordered.end(),
                  [](const FrameSpec* a, const FrameSpec* b) { return std::stoll(a->Id) < std::stoll(b->Id); });
        long long offset = 0;
        for (const FrameSpec* f : ordered) {
            offset += f->OffsetX;
            // With width 50 and offsets 0, -30 and -25 the sums are 0, -30 and -55, so the widths
            // are 50, 20 and -5, and the third frame is refused.
            if (f->Width + offset < 1)
                Fail(node, "frame '" + f->Id + "' of a held sheet is " + std::to_string(f->Width + offset) +
                               " wide with the offsets summed so far (it must stay positive)");
        }
    }

    void ReadTexture(const pugi::xml_node& node) {
        entry_ = "texture";
        const std::string name = Required(node, "name");
        entry_ = "texture '" + name + "'";
        CheckKey(node, name);
        CheckAttributes(node, {"name", "width", "height", "shape", "color", "label"});
        // The same form as the first page of a sheet, so a texture and a sheet of one name clash.
        ClaimOutput(node, name + ".png", "texture '" + name + "'");
        TextureSpec texture;
        texture.Name = name;
        texture.File = file_.string();
        // Both sides are required, as Number fails on a missing attribute.
        texture.Width = Number(node, "width", 1, MaxPicture);
        texture.Height = Number(node, "height", 1, MaxPicture);
        // The name serves as seed and as default label, so textures without a colour or label can
        // still be told apart.
        texture.Picture = Picture(node, nullptr, name, name);
        manifest_.Textures.push_back(std::move(texture));
        entry_.clear();
    }

    void ReadSound(const pugi::xml_node& node) {
        entry_ = "sound";
        const std::string name = Required(node, "name");
        entry_ = "sound '" + name + "'";
        CheckKey(node, name);
        SoundSpec sound;
        sound.Name = name;
        sound.File = file_.string();
        // Read before the attributes are checked, since speech and effects allow different ones. A
        // pitch on an effect is a fault rather than being ignored.
        const std::string kind = Required(node, "kind");
        if (kind == "speech") {
            CheckAttributes(node, {"name", "kind", "text", "voice", "pitch", "rate"});
            sound.Speech = true;
            sound.Text = Required(node, "text");
            // The voice may be left out, but if given it must not be empty.
            if (node.attribute("voice")) sound.Voice = Required(node, "voice");
            sound.Pitch = OptionalNumber(node, "pitch", 0, 99, sound.Pitch);
            sound.Rate = OptionalNumber(node, "rate", 80, 450, sound.Rate);
        } else if (kind == "effect") {
            CheckAttributes(node, {"name", "kind", "effect"});
            sound.Sound = Choice(node, "effect", EffectNames, "effect");
        } else {
            Fail(node, "unknown sound kind '" + kind + "' (speech, effect)");
        }
        // The prefix keeps sounds apart from pictures in the shared map, so a sound and a texture
        // may have the same name.
        ClaimOutput(node, "sound:" + name, "sound '" + name + "'");
        manifest_.Sounds.push_back(std::move(sound));
        entry_.clear();
    }

    // Returns -1 for a rest, -2 for text that is not a note, and otherwise the MIDI number. Valid
    // notes run from 11 (Cb0) to 120 (B#8), so they cannot be confused with the two markers.
    static int NoteNumber(const std::string& note) {
        if (note == "-") return -1;
        static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
        if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return -2;
        // Steps above C, because the octave number changes at C and not at A.
        int n = steps[note[0] - 'A'];
        std::size_t i = 1;
        if (note[i] == '#') n += 1, ++i;
        else if (note[i] == 'b') n -= 1, ++i;
        // Exactly one digit must be left. For "C#" the length test fails first, so nothing is read
        // past the end.
        if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return -2;
        // C4 gives 12 * 5 + 0 = 60, and Bb3 gives 12 * 4 + 10 = 58.
        return 12 * (note[i] - '0' + 1) + n;
    }

    void ReadSong(const pugi::xml_node& node) {
        entry_ = "song";
        const std::string name = Required(node, "name");
        entry_ = "song '" + name + "'";
        CheckKey(node, name);
        CheckAttributes(node, {"name", "tune", "tempo"});
        SongSpec song;
        song.Name = name;
        song.File = file_.string();
        std::istringstream tune(Required(node, "tune"));
        // Notes are separated by any amount of white space, including line breaks.
        for (std::string note; tune >> note;) {
            const int n = NoteNumber(note);
            if (n == -2) Fail(node, "note '" + note + "' is neither a note name with its octave (C4, F#5, Bb3) nor '-'");
            // Rests are stored as -1 among the notes, so they keep their place in the tune.
            song.Notes.push_back(n);
        }
        // Also true for an empty list, so a tune of blanks is refused like one made of rests.
        if (std::all_of(song.Notes.begin(), song.Notes.end(), [](int n) { return n < 0; }))
            Fail(node, "the tune has no note");
        song.Tempo = OptionalNumber(node, "tempo", 30, 400, song.Tempo);
        // A song and a sound of one name would be the same file.
        ClaimOutput(node, "sound:" + name, "song '" + name + "'");
        manifest_.Songs.push_back(std::move(song));
        entry_.clear();
    }
};

}  // namespace

std::string PageFileName(const std::string& key, int page) {
    // The first page has no number: "owl" gives "owl.png" for page 1 and "owl-p2.png" for page 2.
    return page <= 1 ? key + ".png" : key + "-p" + std::to_string(page) + ".png";
}

Manifest ReadManifestFolder(const fs::path& folder) {
    std::error_code error;
    // With the error code a missing or unreachable folder gives false instead of a filesystem
    // exception, so the caller sees a ManifestError.
    if (!fs::is_directory(folder, error)) throw ManifestError(folder.string() + ": no manifest folder");
    std::vector<fs::path> files;
    // Subfolders are not searched, and files with another extension are passed over.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".xml") files.push_back(entry.path());
    // The order of a directory listing is not defined. Sorting fixes the order of the entries and
    // decides which of two equal keys is reported as the duplicate.
    std::sort(files.begin(), files.end());
    Manifest manifest;
    std::map<std::string, std::string> outputs;
    // A fault in one file ends the whole reading, so no partly filled manifest is returned.
    for (const auto& file : files) FileReader(file, manifest, outputs).Read();
    return manifest;
}

}  // namespace iPelmar::ContentGen
