// Reading scene documents into scenes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "app/global_settings.h"
#include "entities/drawable_entity.h"
#include "entities/entity.h"
#include "framework/content_manager.h"
#include "framework/time_span.h"
#include "scenes/scene.h"
#include "triggers/trigger.h"
#include "triggers/trigger_flag.h"
#include "triggers/trigger_variable.h"
#include "util/text.h"
#include "util/text_compression.h"
#include "util/xml_document.h"

namespace iPelmar::Scenes {

namespace {

// The scene name's relative path components joined by '/'; backslashes separate folders.
std::string SceneNamePath(const std::string& name) {
    // Splits on either slash and drops empty components, so "a\\b//c" and "/a/b/c/" both become
    // "a/b/c". The result never starts with a slash, which lets DocumentPath append it below the
    // scene folder.
    std::string joined;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        const std::string component = name.substr(start, end - start);
        // Only a component that is exactly ".." is refused; a name such as "a..b" passes.
        if (component == "..") {
            throw std::invalid_argument("scene name '" + name + "': a '..' component would leave the scene folder");
        }
        if (!component.empty()) {
            if (!joined.empty()) joined += '/';
            joined += component;
        }
        // After the last component end equals the size, so start becomes size + 1 and the loop
        // ends. A trailing slash gives one more pass with an empty component, which is skipped.
        start = end + 1;
    }
    // Reached by "" and also by names made only of separators, such as "//".
    if (joined.empty()) throw std::invalid_argument("scene name '" + name + "' is empty");
    return joined;
}

// One-shot reader that fills a scene from its element. It borrows the scene, the node tree and the
// located document, so all three must outlive it. Run drives the other methods, and every error
// they detect goes through Fail, which adds the place and throws.
class Reader {
public:
    Reader(Scene& scene, pugi::xml_node root, std::string source)
        : scene_(scene), root_(root), source_(std::move(source)) {}

    // Asks the located document for the node's position while there is one. For a null node or
    // without a located document it falls back to source_, which carries the scene name once Run
    // has read it.
    std::string Where(pugi::xml_node node) const {
        if (located_ && node) return located_->Where(node) + " (scene '" + sceneName_ + "')";
        return source_;
    }

    // Being noreturn lets callers such as Convert end a branch here without returning a value.
    [[noreturn]] void Fail(pugi::xml_node node, const std::string& what) const {
        throw std::runtime_error("scene document " + Where(node) + ": " + what);
    }

    // Only a missing attribute is an error; a present but empty one is returned as an empty
    // string.
    std::string Required(pugi::xml_node node, const char* attribute) const {
        pugi::xml_attribute a = node.attribute(attribute);
        if (!a) Fail(node, std::string("<") + node.name() + "> lacks the attribute '" + attribute + "'");
        return a.value();
    }

    pugi::xml_node Section(const char* name) const {
        pugi::xml_node s = root_.child(name);
        if (!s) Fail(root_, std::string("the section <") + name + "> is missing");
        return s;
    }

    // Runs f and turns any std::exception into a Fail at the given node, with `what` in front of
    // the original message. A bad number thus reads like "variable 'x': ..." together with its
    // place.
    template <class F>
    auto Convert(pugi::xml_node node, const std::string& what, F&& f) const -> decltype(f()) {
        try {
            return f();
        } catch (const std::exception& e) {
            Fail(node, what + ": " + e.what());
        }
    }

    void Run(const XmlDocument* located) {
        located_ = located;
        if (std::string(root_.name()) != "scene") Fail(root_, std::string("the root element is <") + root_.name() + ">, not <scene>");
        // All four attributes are fetched before the first setter runs, so a missing one leaves
        // the scene untouched.
        const std::string name = Required(root_, "name");
        const std::string comment = Required(root_, "comment");
        const std::string widthText = Required(root_, "width");
        const std::string heightText = Required(root_, "height");
        scene_.SetName(name);
        sceneName_ = name;
        // From here on, messages that have no line position still name the scene.
        source_ += " (scene '" + name + "')";
        const int width = Convert(root_, "width", [&] { return Text::ParseInt(widthText); });
        const int height = Convert(root_, "height", [&] { return Text::ParseInt(heightText); });
        // Checked here, at the document, because Screen::ComputeScaleMatrix would otherwise reject
        // the design size only later, without the place in the file.
        if (width <= 0) Fail(root_, "width " + widthText + " is not positive");
        if (height <= 0) Fail(root_, "height " + heightText + " is not positive");
        scene_.SetComment(comment);
        scene_.SetDesignWidth(static_cast<float>(width));
        scene_.SetDesignHeight(static_cast<float>(height));

        // Must come before the first Section call: it removes the children of the root, so section
        // nodes looked up earlier would no longer be valid.
        if (pugi::xml_node compressed = root_.child("compressed")) Decompress(compressed);

        ReadProperties(Section("properties"));
        // Every section is checked before anything is registered.
        pugi::xml_node entities = Section("entities");
        pugi::xml_node triggers = Section("triggerSet");
        pugi::xml_node variables = Section("variables");
        pugi::xml_node states = Section("states");
        ReadEntities(entities);
        ReadTriggers(triggers);

        // Read into temporaries first: a failed load registers no global variable or flag.
        std::vector<std::pair<std::shared_ptr<Triggers::TriggerVariable>, bool>> vars;
        for (pugi::xml_node v : variables.children()) {
            // Skips comments and stray text between the elements.
            if (v.type() != pugi::node_element) continue;
            const std::string vname = Required(v, "name");
            // A variable must state isGlobal, while a flag may leave out its counterpart "shared",
            // which then counts as false.
            const std::string global = Required(v, "isGlobal");
            const std::string text = Xml::Text(v);
            const int value = Convert(v, "variable '" + vname + "'", [&] { return Text::ParseInt(text); });
            const bool isGlobal = Convert(v, "variable '" + vname + "' isGlobal", [&] { return Text::ParseBool(global); });
            vars.emplace_back(std::make_shared<Triggers::TriggerVariable>(vname, value), isGlobal);
        }
        std::vector<std::pair<std::shared_ptr<Triggers::TriggerFlag>, bool>> flags;
        for (pugi::xml_node f : states.children()) {
            if (f.type() != pugi::node_element) continue;
            const std::string fname = Required(f, "name");
            const std::string text = Xml::Text(f);
            const bool value = Convert(f, "flag '" + fname + "'", [&] { return Text::ParseBool(text); });
            bool shared = false;
            if (pugi::xml_attribute s = f.attribute("shared")) {
                const std::string st = s.value();
                shared = Convert(f, "flag '" + fname + "' shared", [&] { return Text::ParseBool(st); });
            }
            flags.emplace_back(std::make_shared<Triggers::TriggerFlag>(fname, value), shared);
        }
        // Nothing is parsed any more from here on, so a malformed variable or flag has already
        // thrown. In the second loop `global` holds the flag's "shared" value.
        for (auto& [v, global] : vars) scene_.AddVariable(v, global);
        for (auto& [f, global] : flags) scene_.AddFlag(f, global);
    }

private:
    // Inflates the element's text, parses it and puts the resulting nodes in place of the root's
    // children, so the section readers work the same for both kinds of document. The caller's node
    // tree is changed by this.
    void Decompress(pugi::xml_node compressed) {
        std::string inflated;
        try {
            inflated = Compression::TextCompression::DecompressFragment(Xml::Text(compressed));
        } catch (const std::exception& e) {
            Fail(compressed, std::string("compressed fragment: ") + e.what());
        }
        // The fragment can hold several sibling sections, but an XML document has a single root,
        // hence the wrapper element. Only the wrapper's children are copied below.
        fragment_ = std::make_unique<XmlDocument>(
            XmlDocument::Parse("<decompressed>" + inflated + "</decompressed>", source_ + " compressed fragment"));
        // The fragment's nodes replace the whole content of <scene>; its attributes stay.
        while (pugi::xml_node child = root_.first_child()) root_.remove_child(child);
        // append_copy makes deep copies owned by the root's own document.
        for (pugi::xml_node n : fragment_->Root().children()) root_.append_copy(n);
        located_ = nullptr;  // line numbers of the copies are not those of the file
    }

    // Applies each known property to the scene as soon as it is read; a repeated property
    // therefore overwrites the earlier one.
    void ReadProperties(pugi::xml_node properties) {
        for (pugi::xml_node p : properties.children("property")) {
            const std::string pname = Required(p, "name");
            // Unknown names are skipped before "value" is required, so they may lack it without
            // failing the load.
            if (pname != "isPopup" && pname != "contentDir" && pname != "timeout" && pname != "transitionOnTime" &&
                pname != "transitionOffTime") {
                continue;
            }
            const std::string value = Required(p, "value");
            const std::string what = "property '" + pname + "'";
            if (pname == "isPopup") {
                scene_.SetIsPopup(Convert(p, what, [&] { return Text::ParseBool(value); }));
            } else if (pname == "contentDir") {
                // Any value other than "global" leaves the content root as it was.
                if (value == "global") scene_.Content()->SetRootDirectory(GlobalSettings::GetString("contentDirectory"));
            } else {
                const float seconds = Convert(p, what, [&] { return Text::ParseFloat(value); });
                // The isfinite test is needed because NaN would pass the comparison with zero.
                if (!std::isfinite(seconds) || seconds < 0) Fail(p, what + ": " + value + " is not a time of zero or more seconds");
                // A transition time becomes a time span of whole ticks in 64 bits; a longer time has no
                // tick count.
                constexpr double kLongestSeconds =
                    static_cast<double>(std::numeric_limits<std::int64_t>::max() / framework::TimeSpan::TicksPerSecond);
                // "timeout" is exempt because the start delay is kept as plain seconds and never
                // becomes ticks. The limit comes from an integer division, so it is rounded down
                // to whole seconds whose ticks still fit.
                if (pname != "timeout" && seconds > kLongestSeconds)
                    Fail(p, what + ": " + value + " seconds is longer than a time span can hold");
                if (pname == "timeout") {
                    scene_.SetStartDelay(seconds);
                } else if (pname == "transitionOnTime") {
                    scene_.SetTransitionOnTime(framework::TimeSpan::FromSeconds(seconds));
                } else {
                    scene_.SetTransitionOffTime(framework::TimeSpan::FromSeconds(seconds));
                }
            }
        }
    }

    void ReadEntities(pugi::xml_node entities) {
        for (pugi::xml_node e : entities.children()) {
            if (e.type() != pugi::node_element) continue;
            const std::string type = Required(e, "type");
            std::shared_ptr<Entities::Entity> entity;
            // The two types differ only in the object created; the shared Load call below fills
            // either from the element.
            if (type == "Entity") {
                entity = std::make_shared<Entities::Entity>("", 0);
            } else if (type == "DrawableEntity") {
                entity = std::make_shared<Entities::DrawableEntity>();
            } else {
                Fail(e, "entity '" + std::string(e.attribute("name").value()) + "' has the unknown type '" + type + "'");
            }
            try {
                entity->Load(e);
            } catch (const std::exception& ex) {
                Fail(e, ex.what());
            }
            // The parent is looked up among what the scene already holds, and this entity is added
            // only afterwards. A parent must therefore come earlier in the document; when none is
            // found, this step sets nothing and reports no error.
            if (pugi::xml_attribute parent = e.attribute("parent")) {
                if (auto p = scene_.FindEntity(parent.value())) entity->SetParent(p);
            }
            scene_.AddEntity(entity);
        }
    }

    void ReadTriggers(pugi::xml_node triggers) {
        for (pugi::xml_node t : triggers.children()) {
            if (t.type() != pugi::node_element) continue;
            auto trigger = std::make_shared<Triggers::Trigger>();
            try {
                trigger->Load(t);
            } catch (const std::exception& ex) {
                // Load's own message is kept, and Fail adds the place of the trigger element.
                Fail(t, ex.what());
            }
            scene_.AddTrigger(trigger);
        }
    }

    Scene& scene_;
    pugi::xml_node root_;
    // Starts as the path or the caller's label; Run appends the scene name.
    std::string source_;
    // Not owned. Null when the element came without a file, and after decompression.
    const XmlDocument* located_ = nullptr;
    std::string sceneName_;
    std::unique_ptr<XmlDocument> fragment_;
};

}  // namespace

// With scenesRoot "Data\\Scenes" and the name "menu\\main" this gives "Data/Scenes/menu/main.xml",
// placed under the application folder if one is set. An absolute scenesRoot is used as it is.
std::string Scene::DocumentPath(const std::string& name) {
    const std::string relative = SceneNamePath(name);
    std::string root = GlobalSettings::GetString("scenesRoot");
    // std::filesystem treats a backslash as a separator only on Windows, so the setting is
    // converted first.
    std::replace(root.begin(), root.end(), '\\', '/');
    std::filesystem::path base(root);
    const std::string& app = framework::ContentManager::ApplicationFolder();
    if (base.is_relative() && !app.empty()) base = std::filesystem::path(app) / base;
    // The extension is appended as text, so "level.1" becomes "level.1.xml" and keeps its dot.
    // Normalising works on the text alone and does not need the file to exist.
    return (base / (relative + ".xml")).lexically_normal().generic_string();
}

// An invalid name throws before a scene is created, and a failed read discards the new scene. The
// document is declared before the reader because the reader keeps pointing into it.
std::shared_ptr<Scene> Scene::Load(const std::string& name, Screens::ScreenManager* manager) {
    const std::string path = DocumentPath(name);
    auto scene = std::make_shared<Scene>(manager);
    XmlDocument doc = XmlDocument::LoadFile(path);
    Reader reader(*scene, doc.Root(), path);
    reader.Run(&doc);
    return scene;
}

// Fills this existing scene, so values set before an error stay in it. Without a located document,
// errors carry the source label and scene name but no line.
void Scene::LoadFromXml(pugi::xml_node element, const std::string& source) {
    Reader reader(*this, element, source);
    reader.Run(nullptr);
}

void Scene::Load(pugi::xml_node element) { LoadFromXml(element, "scene element"); }

}  // namespace iPelmar::Scenes
