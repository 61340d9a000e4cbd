// Hostile documents and corrupt assets through every reader: truncated files, hostile
// nesting, numbers out of range, a fragment that inflates past the cap. Each ends in an error
// that names the file and what is wrong, or (where the reader tolerates it) in a clean load.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <zlib.h>

#include "app/global_settings.h"
#include "graphics/figure_document.h"
#include "graphics/sprite_sheet.h"
#include "scenes/scene.h"
#include "scenes/scene_fixture.h"
#include "screens/screen_manager.h"
#include "support/fifo_watchdog.h"
#include "support/sprite_sheet_files.h"
#include "triggers/trigger.h"
#include "util/diagnostics.h"
#include "util/xml_document.h"

namespace iPelmar::Scenes::Testing {
namespace {

// Reads a corpus file unchanged, in binary mode. A file that cannot be opened gives an empty
// string, which the truncation test catches because each seed must first load whole.
std::string Seed(const std::string& relative) {
    std::ifstream in(std::string(IPELMAR_SOURCE_DIR) + "/tests/fuzz_corpus/" + relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Wraps inner in depth elements of the same name: Nested("p", 2, "x") gives "<p><p>x</p></p>".
// Each level costs the name twice plus five characters of markup, here 2 * 7 + 1 = 15 in all, so
// the reserve is exact and 100000 levels build without reallocating.
std::string Nested(const std::string& name, int depth, const std::string& inner = "") {
    std::string text;
    text.reserve(static_cast<std::size_t>(depth) * (2 * name.size() + 5) + inner.size());
    for (int i = 0; i < depth; ++i) text += "<" + name + ">";
    text += inner;
    for (int i = 0; i < depth; ++i) text += "</" + name + ">";
    return text;
}

// Joins times copies of part; zero times gives an empty string.
std::string Repeat(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

// A fragment whose text inflates to more than the 64 MiB cap: compresses to about 64 KiB.
std::string BombFragment() {
    // 67108864 + 1 spaces, a single byte past the cap. The static keeps the compressed result, so
    // the scene case and the sprite sheet case share one compression.
    static const std::string fragment = testing_support::CompressFragment(std::string((std::size_t{64} << 20) + 1, ' '));
    return fragment;
}

// The five sections of a scene, all empty, for cases where the fault lies elsewhere, such as in
// the width.
const char* kSections = "<properties/><entities/><triggerSet/><variables/><states/>";

// The width is text rather than a number so that a case can pass one that does not fit or does not
// parse, such as "99999999999" or "1e3". The body goes in as it stands, so it must bring its own
// sections.
std::string SceneDoc(const std::string& body, const std::string& width = "1024") {
    return R"(<scene name="bad" comment="" width=")" + width + R"(" height="768">)" + body + "</scene>";
}

std::string SheetDoc(const std::string& inside) { return R"(<spriteAtlas name="s">)" + inside + "</spriteAtlas>"; }

// The expression lands in an attribute without escaping, so it must not hold a double quote, '<'
// or '&'. The name "hostile" is what the expected errors and diagnostics look for.
std::string TriggerDoc(const std::string& expression, const std::string& order = "0") {
    return R"(<Trigger name="hostile" expression=")" + expression + R"(" repeat="false" updateOrder=")" + order +
           R"(" isEnabled="true"><Conditions/><Actions/></Trigger>)";
}

// Feeds texts to each reader through one file name, bad.xml, and turns the result into a string
// that the tests compare. Diagnostics are collected alongside, since some documents load and only
// leave a line there.
class MalformedDocuments : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Installed before Start, so lines written while the game starts are collected too; a test
        // that looks for a line therefore clears the text first.
        oldSink_ = Diagnostics::SetSink([this](std::string_view line) { diagnostics_ += std::string(line) + "\n"; });
        Start();
    }
    void TearDown() override {
        // The sink writes into this fixture, so the former one goes back before the fixture is
        // taken down.
        Diagnostics::SetSink(oldSink_);
        SceneFixture::TearDown();
    }

    // The readers as the program uses them, each given a path below the application folder.
    struct Reader {
        const char* name;
        // Where bad.xml is written, relative to the test's folder: empty or ending in a slash,
        // because the file name is appended directly.
        const char* folder;
        std::function<void(const std::string& path)> load;
    };
    // Each entry loads and throws away the result; only an exception matters. The scene entry
    // ignores its path, because Scene::Load takes a name: "bad" must lead to the same
    // Scenes/bad.xml that the test wrote. It also captures the fixture, so the entries must not
    // outlive it.
    std::vector<Reader> Readers() {
        return {
            {"settings", "", [](const std::string& path) { GlobalSettings::Load(path); }},
            {"scene", "Scenes/",
             [this](const std::string&) {
                 LoadSettings();  // the settings reader's cases replace them
                 Scene::Load("bad", game->manager.get());
             }},
            {"sprite sheet", "",
             [](const std::string& path) { Graphics::SpriteSheet("Graphics/bad", XmlDocument::LoadFile(path), true); }},
            {"trigger", "",
             [](const std::string& path) {
                 XmlDocument doc = XmlDocument::LoadFile(path);
                 Triggers::Trigger().Load(doc.Root());
             }},
            {"figure", "", [](const std::string& path) { Graphics::FigureDocument::LoadFile(path); }},
        };
    }
    // Returns a reference into the given vector, so the caller has to keep that vector in a
    // variable while it uses the reader.
    const Reader& ReaderNamed(const std::vector<Reader>& readers, const std::string& name) {
        for (const auto& r : readers)
            if (name == r.name) return r;
        // A misspelt reader name in a case table fails the test instead of silently skipping the
        // case.
        throw std::logic_error("no reader " + name);
    }
    // The message of the error the reader gives for the text, or "" when it loads.
    std::string Outcome(const Reader& reader, const std::string& text) {
        const std::string relative = std::string(reader.folder) + "bad.xml";
        // Replaces the text of the previous case, so cases depend on their order only through what
        // a reader itself leaves behind.
        WriteFile(relative, text);
        try {
            reader.load((dir_ / relative).string());
        } catch (const std::exception& e) {
            // Only the message is kept, so a test tells failure from success by whether the string
            // is empty.
            return e.what();
        }
        return "";
    }

    std::function<void(std::string_view)> oldSink_;
    std::string diagnostics_;
};

TEST_F(MalformedDocuments, EveryTruncationFailsNamingTheFile) {
    const struct {
        const char* reader;
        std::string seed;
    } cases[] = {
        {"settings", Seed("settings/sample_config.xml")},
        {"scene", Seed("scene/entities_and_triggers.xml")},
        {"scene", Seed("scene/compressed.xml")},
        {"sprite sheet", Seed("sprite_sheet/numbered_frames.xml")},
        {"trigger", Seed("trigger/conditions_and_actions.xml")},
        {"figure", Seed("figure/two_figures.xml")},
    };
    const auto readers = Readers();
    for (const auto& c : cases) {
        const Reader& reader = ReaderNamed(readers, c.reader);
        // Without this a seed that is broken or missing would make each cut below fail for the
        // wrong reason and still pass.
        ASSERT_EQ(Outcome(reader, c.seed), "") << c.reader << " seed must load whole";
        // Every cut before the root element closes leaves a document that is not well-formed.
        const std::size_t end = c.seed.rfind('>');
        // Spreads about 60 cuts over a long seed: with end at 3000 the step is 50 and the cuts are
        // 0, 50, up to 2950. The lower bound of 1 keeps the loop moving when end is below 60,
        // where the division gives 0.
        const std::size_t step = std::max<std::size_t>(1, end / 60);
        // The cut at 0 tries an empty file. The largest cut still lacks the last '>', because
        // substr leaves out the character at the cut.
        for (std::size_t cut = 0; cut < end; cut += step) {
            SCOPED_TRACE(std::string(c.reader) + " cut at " + std::to_string(cut));
            const std::string message = Outcome(reader, c.seed.substr(0, cut));
            EXPECT_NE(message.find("bad.xml"), std::string::npos) << message;
        }
    }
}

TEST_F(MalformedDocuments, HostileContentGivesItsErrorOrLoads) {
    // 5000 pairs of parentheses must load without complaint, while the chains of 100000 negations
    // below load but must leave a diagnostic.
    const std::string deepExpression = Repeat("(", 5000) + "a" + Repeat(")", 5000);
    // Several numbers sit just outside a signed 32-bit value: 2147483648 is one above the largest
    // and -2147483649 one below the smallest. Nesting of 100000 levels in ignored places must
    // load, so a reader may not run out of stack on it. The trigger's bad update order is looked
    // up by trigger name and attribute, not by file.
    const struct {
        const char* reader;
        const char* what;
        std::string text;
        std::vector<std::string> mentions;  // empty: the document loads
        const char* diagnostic = nullptr;   // a line the load must write
    } cases[] = {
        {"settings", "wrong kind of file", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", {"bad.xml"}},
        {"settings", "deep nesting", "<settings>" + Nested("group", 100000, "<leaf>1</leaf>") + "</settings>", {}},
        {"scene", "wrong root", "<spriteAtlas/>", {"bad.xml", "<spriteAtlas>"}},
        {"scene", "width past 32 bits", SceneDoc(kSections, "99999999999"), {"bad.xml", "width"}},
        {"scene", "width not a number", SceneDoc(kSections, "1e3"), {"bad.xml", "width"}},
        {"scene", "update order past 32 bits",
         SceneDoc(R"(<properties/><entities><entity type="Entity" name="big"><updateOrder>4294967296</updateOrder><components/></entity></entities><triggerSet/><variables/><states/>)"),
         {"bad.xml", "big"}},
        {"scene", "variable value past 32 bits",
         SceneDoc(R"(<properties/><entities/><triggerSet/><variables><v name="n" isGlobal="false">-2147483649</v></variables><states/>)"),
         {"bad.xml", "'n'"}},
        {"scene", "deep nesting in a section",
         SceneDoc("<properties>" + Nested("p", 100000) + "</properties><entities/><triggerSet/><variables/><states/>"), {}},
        {"scene", "zlib bomb past the cap", SceneDoc("<compressed>" + BombFragment() + "</compressed>"),
         {"bad.xml", "64 MiB"}},
        {"scene", "fragment that is not XML content",
         SceneDoc("<compressed>" + testing_support::CompressFragment("<entities><entity") + "</compressed>"),
         {"bad.xml"}},
        {"scene", "fragment cut short",
         SceneDoc("<compressed>" + testing_support::CompressFragment(kSections).substr(0, 12) + "</compressed>"),
         {"bad.xml"}},
        {"scene", "deeply nested operators",
         SceneDoc("<properties/><entities/><triggerSet>" + TriggerDoc(Repeat("!", 100000) + "a") +
                  "</triggerSet><variables/><states/>"),
         {},
         "'hostile': its expression nests operators deeper"},
        {"sprite sheet", "wrong root", "<scene/>", {"bad.xml", "spriteAtlas"}},
        {"sprite sheet", "deep nesting around the frames",
         SheetDoc(R"(<textures><texture source="p.png" id="0"/></textures><sprites>)" +
                  Nested("group", 100000, R"(<sprite id="1" x="0" y="0" width="1" height="1" pageIndex="0"/>)") +
                  "</sprites>"),
         {}},
        {"sprite sheet", "coordinate past 32 bits",
         SheetDoc(R"(<textures/><sprites><sprite id="1" x="99999999999" y="0" width="1" height="1" pageIndex="0"/></sprites>)"),
         {"bad.xml", "'x'"}},
        {"sprite sheet", "zlib bomb past the cap", SheetDoc("<compressed>" + BombFragment() + "</compressed>"),
         {"bad.xml", "64 MiB"}},
        {"trigger", "deeply nested parentheses", TriggerDoc(deepExpression), {}},
        // Past the nesting limit an expression never holds, and the load says so.
        {"trigger", "long chain of negations", TriggerDoc(Repeat("!", 100000) + "a"), {},
         "'hostile': its expression nests operators deeper"},
        {"figure", "wrong root", "<figures/>", {"bad.xml", "'picture'"}},
        {"figure", "coordinate past 32 bits",
         R"(<picture><figure ID="1"><points><point ID="1" X="2147483648" Y="0"/></points><lines/></figure></picture>)",
         {"bad.xml", "'X'"}},
        {"figure", "line to a point of another figure",
         R"(<picture><figure ID="1"><points><point ID="1" X="0" Y="0"/></points><lines/></figure>)"
         R"(<figure ID="2"><points><point ID="2" X="0" Y="0"/></points><lines><line pt1="2" pt2="1"/></lines></figure></picture>)",
         {"bad.xml", "'pt2' names point 1"}},
        {"figure", "many figures, points and lines",
         "<picture>" + Repeat(R"(<figure ID="1"><points><point ID="1" X="1" Y="1"/></points><lines>)" +
                                  Repeat(R"(<line pt1="1" pt2="1"/>)", 100) + "</lines></figure>", 500) + "</picture>",
         {}},
        {"trigger", "update order past 32 bits", TriggerDoc("a", "2147483648"), {"hostile", "updateOrder"}},
    };
    const auto readers = Readers();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reader) + ": " + c.what);
        // The scene and the trigger case with 100000 negations expect the same line, so without
        // clearing, the second could pass on the line left by the first.
        diagnostics_.clear();
        const std::string message = Outcome(ReaderNamed(readers, c.reader), c.text);
        // No expected words means the document must load, with the diagnostic as an additional
        // demand where one is given.
        if (c.mentions.empty()) {
            EXPECT_EQ(message, "");
            if (c.diagnostic != nullptr) {
                EXPECT_NE(diagnostics_.find(c.diagnostic), std::string::npos) << diagnostics_;
            }
            continue;
        }
        // Reports a document that loaded by mistake as "no error", before the searches below fail
        // on an empty message.
        EXPECT_NE(message, "") << "no error";
        for (const auto& part : c.mentions) EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

// What stands at a document's name need not be a document: a FIFO that nobody writes (a read
// would wait for good), a link to an endless device, a folder, a file past the size cap. Every
// reader refuses each one at once, naming the file and what it is.
TEST_F(MalformedDocuments, WhatIsNotADocumentFileIsRefusedNamingIt) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        // A plain function pointer is enough, as the lambdas capture nothing. They return void,
        // which ASSERT_EQ requires of the function it is used in.
        void (*plant)(const fs::path& at);
        const char* mentions;
    } places[] = {
        {"FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "FIFO"},
        {"link to an endless device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }, "device"},
        {"folder", [](const fs::path& at) { fs::create_directory(at); }, "folder"},
        {"file past the cap", [](const fs::path& at) {
             // The temporary stream closes at the end of this statement, so its bytes are in the
             // file before the resize extends it to one byte past 64 MiB.
             std::ofstream(at, std::ios::binary) << "<settings/>";
             fs::resize_file(at, (std::uintmax_t{64} << 20) + 1);  // sparse: costs no disk
         }, "64 MiB"},
    };
    for (const Reader& reader : Readers()) {
        for (const auto& place : places) {
            SCOPED_TRACE(std::string(reader.name) + ": " + place.what);
            const fs::path at = dir_ / (std::string(reader.folder) + "bad.xml");
            fs::create_directories(at.parent_path());
            // mkfifo and create_symlink fail on a name that is taken. For a link, remove_all
            // deletes the link itself and leaves the device alone.
            fs::remove_all(at);
            place.plant(at);
            bool stuck = false;
            const std::string message = testing_support::RunReleasingFifo(
                at,
                [&]() -> std::string {
                    // The exception becomes a string inside the callable, so RunReleasingFifo gets
                    // an ordinary return value whether the load fails or not.
                    try {
                        reader.load(at.string());
                    } catch (const std::exception& e) {
                        return e.what();
                    }
                    return "";
                },
                stuck);
            EXPECT_FALSE(stuck) << "the read waited for a writer";
            // Asks for the full path, not just bad.xml. For the scene reader, which was given only
            // a name, this also shows that it looked at the planted file.
            EXPECT_NE(message.find(at.string()), std::string::npos) << message;
            EXPECT_NE(message.find(place.mentions), std::string::npos) << message;
            // Four of the five readers share the same path, so nothing planted may remain for the
            // next one.
            fs::remove_all(at);
        }
    }
}

}  // namespace
}  // namespace iPelmar::Scenes::Testing
