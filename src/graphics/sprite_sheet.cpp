/*
 * Builds a sheet from its XML description and answers lookups by frame name. Open resolves the
 * file, parses it, constructs the sheet and then loads the page textures, so a sheet it returns
 * has been through LoadContent. The constructor reads pages first and frames second, from the
 * document itself or from a compressed fragment inside it, and may sort the frames by number.
 * Frames refer to pages by id, and that link is followed only when a texture is asked for.
 */
#include "graphics/sprite_sheet.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>

#include "app/global_settings.h"
#include "framework/content_manager.h"
#include "scenes/iscene.h"
#include "util/document_path.h"
#include "util/text.h"
#include "util/text_compression.h"

namespace iPelmar::Graphics {

namespace {

using framework::Rectangle;
using framework::Vector2;

// Every element of that name below node, in document order, at any depth.
// Walks without recursion, so deep nesting cannot exhaust the stack.
void CollectDescendants(pugi::xml_node node, const char* name, std::vector<pugi::xml_node>& out) {
    // Goes to the first child, else the next sibling, else up to the nearest ancestor that has a
    // next sibling; reaching node again ends the walk, so node's own siblings are left out.
    pugi::xml_node c = node.first_child();
    while (c) {
        // A match is still descended into, so a same-named element nested in it is collected too.
        if (c.type() == pugi::node_element && std::string_view(c.name()) == name) out.push_back(c);
        if (c.first_child()) {
            c = c.first_child();
            continue;
        }
        while (c && c != node && !c.next_sibling()) c = c.parent();
        if (!c || c == node) break;
        c = c.next_sibling();
    }
}

pugi::xml_node RequiredChild(const XmlDocument& doc, pugi::xml_node node, const char* name) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && std::string_view(c.name()) == name) return c;
    throw std::runtime_error(doc.Where(node) + ": sprite sheet element '" + node.name() + "' lacks its '" + name +
                             "' element");
}

// Reads the element's attributes with errors that name the document, line and element.
class AttributeReader {
public:
    AttributeReader(const XmlDocument& doc, pugi::xml_node node) : doc_(doc), node_(node) {}

    bool Has(const char* name) const { return static_cast<bool>(node_.attribute(name)); }

    std::string Text(const char* name) const {
        pugi::xml_attribute a = node_.attribute(name);
        if (!a) {
            throw std::runtime_error(doc_.Where(node_) + ": sprite sheet element '" + node_.name() + "'" +
                                     Identity() + " lacks its '" + name + "' attribute");
        }
        return a.value();
    }

    int Int(const char* name) const {
        // Stays outside the try, so a missing attribute keeps its own runtime_error, while a bad
        // number is rethrown under its original type with the location in front.
        std::string text = Text(name);
        try {
            return iPelmar::Text::ParseInt(text);
        } catch (const std::out_of_range& e) {
            throw std::out_of_range(Context(name) + e.what());
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument(Context(name) + e.what());
        }
    }

private:
    std::string Identity() const {
        // Reads the attribute directly: Text calls Identity for its error, so going through Text
        // on an element without an id would recurse without end.
        pugi::xml_attribute id = node_.attribute("id");
        return id ? std::string(" '") + id.value() + "'" : std::string();
    }
    std::string Context(const char* name) const {
        return doc_.Where(node_) + ": attribute '" + name + "' of sprite sheet element '" + node_.name() + "'" +
               Identity() + ": ";
    }

    const XmlDocument& doc_;
    pugi::xml_node node_;
};

XmlDocument ParseCompressedFragment(const std::string& text, const std::string& sourceName) {
    std::string inflated;
    try {
        inflated = Compression::TextCompression::DecompressFragment(text);
    } catch (const std::exception& e) {
        throw std::runtime_error(sourceName + ": compressed fragment: " + e.what());
    }
    // The fragment may hold several top-level elements, such as textures beside sprites, while XML
    // allows one root; the wrapper supplies it, and the constructor looks for both as its
    // children.
    return XmlDocument::Parse("<decompressed>" + inflated + "</decompressed>", sourceName + " (compressed fragment)");
}

}  // namespace

const FrameNameComparer& FrameNameComparer::Instance() {
    static const FrameNameComparer instance;
    return instance;
}

int FrameNameComparer::Compare(const SpriteSheetFrame* a, const SpriteSheetFrame* b) const {
    // Missing frames and identical pointers are settled before any name is parsed, so a frame
    // compared with itself gives 0 even when its name is no number. For names "2" and "10" the
    // result is -1, where text order would put "10" first.
    if (a == nullptr && b == nullptr) return 0;
    if (a == nullptr) return 1;
    if (b == nullptr) return -1;
    if (a == b) return 0;
    return Text::ParseInt(a->Name()) < Text::ParseInt(b->Name()) ? -1 : 1;
}

SpriteSheet::SpriteSheet(std::string path, const XmlDocument& document, bool sortFrames)
    : source_(document.SourceName()) {
    pugi::xml_node root = document.Root();
    // A compressed fragment replaces the root's content; the root's own attributes stay.
    std::optional<XmlDocument> fragment;
    // Nodes are handles into their document, so fragment must stay alive until the last node is
    // read, and errors about the content must ask contentDoc, not document, for their location.
    const XmlDocument* contentDoc = &document;
    pugi::xml_node content = root;
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && std::string_view(c.name()) == "compressed") {
            fragment.emplace(ParseCompressedFragment(Xml::Text(c), document.SourceName()));
            contentDoc = &*fragment;
            content = fragment->Root();
            break;
        }
    }

    if (std::string_view(root.name()) != "spriteAtlas") {
        throw std::runtime_error(document.Where(root) + ": a sprite sheet's root element must be 'spriteAtlas', not '" +
                                 root.name() + "'");
    }
    // Read before the sprites, because their error messages quote name_.
    name_ = AttributeReader(document, root).Text("name");

    const std::string directory = DocumentPath::DirectoryOf(path);
    std::vector<pugi::xml_node> nodes;
    CollectDescendants(RequiredChild(*contentDoc, content, "textures"), "texture", nodes);
    for (pugi::xml_node t : nodes) {
        AttributeReader attrs(*contentDoc, t);
        std::string stem = DocumentPath::StemOf(attrs.Text("source"));
        int id = attrs.Int("id");
        // A page's asset name sits beside the sheet: directory "ui" and stem "atlas" give
        // "ui/atlas", while an empty directory gives "atlas" without a leading slash.
        pages_.emplace_back(id, directory.empty() ? stem : directory + "/" + stem);
    }

    nodes.clear();
    CollectDescendants(RequiredChild(*contentDoc, content, "sprites"), "sprite", nodes);
    for (pugi::xml_node s : nodes) {
        AttributeReader attrs(*contentDoc, s);
        Rectangle source(attrs.Int("x"), attrs.Int("y"), attrs.Int("width"), attrs.Int("height"));
        // Drawing and clipping work with the far edges (x + width, y + height), which must be
        // whole numbers too.
        for (auto [start, size, what] : {std::tuple{source.X, source.Width, "x + width"},
                                         std::tuple{source.Y, source.Height, "y + height"}}) {
            // Widened before the addition, so the sum cannot overflow: x = 2147483647 with width 1
            // gives 2147483648 and is refused, where an int addition would be undefined.
            const long long edge = static_cast<long long>(start) + size;
            if (edge > std::numeric_limits<int>::max() || edge < std::numeric_limits<int>::min()) {
                throw std::out_of_range(contentDoc->Where(s) + ": sprite '" + attrs.Text("id") + "' of sheet '" + name_ +
                                        "': " + what + " (" + std::to_string(edge) + ") lies beyond the whole-number range");
            }
        }
        // The shown size starts as the rectangle's size and is replaced only if both source
        // attributes are present; a 40 by 30 sprite with sourceWidth 64 alone stays 40 by 30. The
        // offset follows the same rule and otherwise remains (0, 0).
        Vector2 size(static_cast<float>(source.Width), static_cast<float>(source.Height));
        if (attrs.Has("sourceWidth") && attrs.Has("sourceHeight"))
            size = Vector2(static_cast<float>(attrs.Int("sourceWidth")), static_cast<float>(attrs.Int("sourceHeight")));
        Vector2 offset;
        if (attrs.Has("offsetX") && attrs.Has("offsetY"))
            offset = Vector2(static_cast<float>(attrs.Int("offsetX")), static_cast<float>(attrs.Int("offsetY")));
        std::shared_ptr<Triggers::TriggerFlag> flag;
        // Each frame gets a flag object of its own, even when two frames name the same event; a
        // frame without an event keeps a null pointer.
        if (attrs.Has("event")) flag = std::make_shared<Triggers::TriggerFlag>(attrs.Text("event"), false);
        int priority = attrs.Has("priority") ? attrs.Int("priority") : 100;
        std::string frameName = attrs.Text("id");
        int pageIndex = attrs.Int("pageIndex");
        frames_.emplace_back(std::move(frameName), source, size, pageIndex, offset, std::move(flag), priority);
    }

    if (sortFrames) {
        // Every name is read as a number before anything moves, so a bad name is reported as such.
        std::vector<std::pair<int, std::size_t>> keys;
        keys.reserve(frames_.size());
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            try {
                keys.emplace_back(Text::ParseInt(frames_[i].Name()), i);
            } catch (const std::exception& e) {
                throw std::invalid_argument(document.SourceName() + ": sprite sheet '" + name_ + "' is sorted by number, but frame '" +
                                            frames_[i].Name() + "' has no whole-number name (" + e.what() + ")");
            }
        }
        // Comparing the numbers alone keeps document order among equal ones. Frames "10", "2", "1"
        // give the keys (10, 0), (2, 1), (1, 2), which end up as 1, 2, 10.
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<SpriteSheetFrame> sorted;
        sorted.reserve(frames_.size());
        for (const auto& k : keys) sorted.push_back(std::move(frames_[k.second]));
        frames_ = std::move(sorted);
    }
}

void SpriteSheet::LoadContent(framework::ContentManager& content) {
    for (SpriteSheetPage& page : pages_) page.SetTexture(content.Load<framework::Texture2D>(page.AssetName()));
}

const SpriteSheetFrame* SpriteSheet::FindFrame(const std::string& name) const {
    for (const SpriteSheetFrame& f : frames_)
        if (f.Name() == name) return &f;
    return nullptr;
}

framework::Rectangle SpriteSheet::GetFrameRectangle(const std::string& name) const {
    const SpriteSheetFrame* f = FindFrame(name);
    return f ? f->Source() : framework::Rectangle::Empty();
}

framework::Vector2 SpriteSheet::GetFrameSize(const std::string& name) const {
    const SpriteSheetFrame* f = FindFrame(name);
    return f ? f->SourceSize() : framework::Vector2::Zero();
}

std::shared_ptr<framework::Texture2D> SpriteSheet::GetFrameTexture(const std::string& name) const {
    const SpriteSheetFrame* f = FindFrame(name);
    return f ? GetPageTexture(f->PageIndex()) : nullptr;
}

std::shared_ptr<framework::Texture2D> SpriteSheet::GetPageTexture(int pageIndex) const {
    // Matches the id from the document, not the position in pages_: with pages of ids 5 and 7,
    // index 7 finds the second.
    for (const SpriteSheetPage& p : pages_)
        if (p.Id() == pageIndex) return p.Texture();
    return nullptr;
}

std::shared_ptr<SpriteSheet> SpriteSheet::Open(framework::ContentManager& content, const std::string& graphicsFolder,
                                               const std::string& key, bool sortFrames) {
    // Joined without a separator, so the folder has to end in one: "gfx/" and "ui/hero" give
    // "gfx/ui/hero".
    const std::string sheetPath = graphicsFolder + key;
    // The content manager's own path rules: backslashes are separators, ".." is refused.
    const std::string file = content.ResolveAssetPath(sheetPath) + ".xml";
    XmlDocument doc = XmlDocument::LoadFile(file);
    // Gets the unresolved path, because its directory becomes the front of the page asset names
    // that LoadContent passes to the content manager.
    auto sheet = std::make_shared<SpriteSheet>(sheetPath, doc, sortFrames);
    sheet->LoadContent(content);
    return sheet;
}

std::shared_ptr<SpriteSheet> SpriteSheet::Open(const IScene& scene, const std::string& key, bool sortFrames) {
    framework::ContentManager* content = scene.Content();
    if (content == nullptr) throw std::runtime_error("sprite sheet '" + key + "': the scene has no content manager");
    return Open(*content, GlobalSettings::GetString("graphicsAssetsFolder"), key, sortFrames);
}

}  // namespace iPelmar::Graphics
