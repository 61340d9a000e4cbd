// A manifest with a malformed entry stops the generator before it writes anything, with one line
// that names the manifest file, the entry and the fault; a good one gives the files it declares.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/content_manager.h"
#include "framework/graphics_device.h"
#include "framework/texture2d.h"
#include "graphics/sprite_sheet.h"

namespace {

namespace fs = std::filesystem;
using iPelmar::Graphics::SpriteSheet;

// Status stays -1 when the generator could not be started or did not exit normally, so it cannot
// be taken for success.
struct RunResult {
    int Status = -1;
    std::string Output;
};

// Runs the generator on a manifest folder holding the given files, into a fresh output folder.
class GeneratorRun {
public:
    // Only the manifest folder is made here. The output folder is left to the generator, so that a
    // test can tell from its absence that nothing was written.
    explicit GeneratorRun(const std::vector<std::pair<std::string, std::string>>& files) {
        static std::atomic<int> counter{0};
        root_ = fs::temp_directory_path() / ("ipelmar-manifest-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root_);
        Write(files);
    }
    // Replaces the manifest folder's files.
    void Write(const std::vector<std::pair<std::string, std::string>>& files) const {
        // The whole folder goes, so a file of the earlier set that is not in the new one does not
        // linger. The output folder is kept, which lets a second Start meet the results of the
        // first.
        fs::remove_all(root_ / "manifest");
        fs::create_directories(root_ / "manifest");
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the generator starts.
        for (const auto& [name, text] : files) std::ofstream(root_ / "manifest" / name) << text;
    }
    ~GeneratorRun() {
        // The error code form does not throw, which a destructor must not do.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    // A copy would remove the same folder a second time, perhaps while the other object still
    // needs it.
    GeneratorRun(const GeneratorRun&) = delete;
    GeneratorRun& operator=(const GeneratorRun&) = delete;

    fs::path Output() const { return root_ / "out"; }

    RunResult Start() const {
        // The quotes keep paths with spaces whole. The pipe carries standard output only, so
        // "2>&1" is needed to catch messages written to standard error.
        const std::string command = std::string("'") + IPELMAR_CONTENT_GENERATOR + "' --manifest '" +
                                    (root_ / "manifest").string() + "' '" + Output().string() + "' 2>&1";
        RunResult run;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) return run;
        // A line longer than 511 characters arrives in several pieces, which are joined again in
        // Output.
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) run.Output += buffer.data();
        // Called only after the output has been read to its end, so the generator is not left
        // waiting on a full pipe. pclose waits for the process and returns a wait status, which
        // has to be unpacked to get the exit code.
        const int status = ::pclose(pipe);
        run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

private:
    fs::path root_;
};

std::string Manifest(const std::string& body) { return "<manifest>\n" + body + "\n</manifest>\n"; }

// One malformed manifest and the three pieces of text its message must contain. They are looked
// for separately, so the wording between them is free.
struct Case {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Files;
    const char* File;   // the file the message names
    const char* Entry;  // the entry it names
    const char* Fault;  // and its fault
};

const char* const GoodSheet = R"(<sheet key="good" kind="atlas"><frame id="a" width="10" height="10" shape="disc"/></sheet>)";

// Each case holds a single fault. In the held sheet the offsets add up from frame to frame: the
// width of 100 becomes 40 at frame 2 and -20 at frame 3, and the message gives the line of the
// sheet, not of the frame. A duplicate is reported at the later entry and names the earlier one,
// with a.xml counting as earlier than b.xml. Sounds and songs share their names, so a song may not
// reuse a sound's. A new case must shift its expected line whenever its text gains or loses a line
// above the fault.
const Case Cases[] = {
    {"NonNumericAnimatedFrameId",
     {{"scene.xml", Manifest(R"(<sheet key="keeperSheet" kind="animated" animation="keeperIdle" width="50" height="50" shape="figure">
  <frame id="11"/>
  <frame id="pic11"/>
</sheet>)")}},
     "scene.xml:4:", "sheet 'keeperSheet'", "frame id 'pic11' is not a whole number"},
    {"AnimatedFrameIdWithALeadingZero",
     {{"scene.xml", Manifest(R"(<sheet key="counter" kind="animated" animation="count" frames="2" width="50" height="50" shape="tile">
  <frame id="01"/>
</sheet>)")}},
     "scene.xml:3:", "sheet 'counter'", "frame id '01' is not a whole number"},
    {"FrameOutsideAPageItSetsItself",
     {{"scene.xml", Manifest(R"(<sheet key="stills" kind="atlas" pageWidth="256" pageHeight="256">
  <frame id="wide" width="300" height="100" shape="panel"/>
</sheet>)")}},
     "scene.xml:3:", "sheet 'stills'", "frame 'wide' (300 x 100) lies outside its page of 256 x 256"},
    {"FrameOutsideTheLargestPage",
     {{"scene.xml", Manifest(R"(<sheet key="tall" kind="animated" animation="tallAnim" frames="2" width="100" height="3000" shape="disc"/>)")}},
     "scene.xml:2:", "sheet 'tall'", "lies outside its page of 2048 x 2048"},
    {"HeldSheetWhoseOffsetsTakeTheWidthBelowZero",
     {{"scene.xml", Manifest(R"(<sheet key="wagon" kind="animated" held="true" animation="wagonIdle" frames="3" width="100" height="40" shape="vehicle">
  <frame id="2" offsetX="-60"/>
  <frame id="3" offsetX="-60"/>
</sheet>)")}},
     "scene.xml:2:", "sheet 'wagon'", "frame '3' of a held sheet is -20 wide"},
    {"DuplicateKeyInOneFile",
     {{"scene.xml", Manifest(std::string(GoodSheet) + "\n" + GoodSheet)}},
     "scene.xml:3:", "sheet 'good'", "duplicate key: already declared as sheet 'good' (scene.xml)"},
    {"DuplicateKeyAcrossFiles",
     {{"a.xml", Manifest(GoodSheet)}, {"b.xml", Manifest(GoodSheet)}},
     "b.xml:2:", "sheet 'good'", "duplicate key: already declared as sheet 'good' (a.xml)"},
    {"SoundAndSongOfOneName",
     {{"scene.xml", Manifest(R"(<sound name="tune" kind="effect" effect="pop"/>
<song name="tune" tune="C4 D4"/>)")}},
     "scene.xml:3:", "song 'tune'", "duplicate key: already declared as sound 'tune' (scene.xml)"},
    {"UnknownSoundKind",
     {{"scene.xml", Manifest(R"(<sound name="lineHi" kind="music" text="Hi"/>)")}},
     "scene.xml:2:", "sound 'lineHi'", "unknown sound kind 'music'"},
    {"UnknownEffect",
     {{"scene.xml", Manifest(R"(<sound name="boom" kind="effect" effect="explosion"/>)")}},
     "scene.xml:2:", "sound 'boom'", "unknown effect 'explosion'"},
    {"UnknownShape",
     {{"scene.xml", Manifest(R"(<texture name="thing" width="10" height="10" shape="hexagon"/>)")}},
     "scene.xml:2:", "texture 'thing'", "unknown shape 'hexagon'"},
    {"MissingSpeechText",
     {{"scene.xml", Manifest(R"(<sound name="lineHi" kind="speech"/>)")}},
     "scene.xml:2:", "sound 'lineHi'", "lacks the required attribute 'text'"},
    {"MissingAnimationName",
     {{"scene.xml", Manifest(R"(<sheet key="anim" kind="animated" frames="2" width="10" height="10" shape="disc"/>)")}},
     "scene.xml:2:", "sheet 'anim'", "lacks the required attribute 'animation'"},
    {"MisspeltAttribute",
     {{"scene.xml", Manifest(R"(<texture name="thing" width="10" height="10" shape="disc" colour="#FF0000"/>)")}},
     "scene.xml:2:", "texture 'thing'", "unknown attribute 'colour'"},
    {"BadColour",
     {{"scene.xml", Manifest(R"(<texture name="thing" width="10" height="10" shape="disc" color="red"/>)")}},
     "scene.xml:2:", "texture 'thing'", "colour 'red' is not written #RRGGBB"},
    {"BadNote",
     {{"scene.xml", Manifest(R"(<song name="tune" tune="C4 H4 -"/>)")}},
     "scene.xml:2:", "song 'tune'", "note 'H4'"},
    {"NotXml",
     {{"scene.xml", "<manifest>\n<sheet key=\"x\"\n"}},
     "scene.xml:", "", "not well-formed XML"},
};

// The test framework finds this by the type of its argument, so it must stay in the namespace of
// Case. Without it a failure would print the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.Name; }

class MalformedManifestTest : public ::testing::TestWithParam<Case> {};

TEST_P(MalformedManifestTest, StopsWithOneLineNamingFileEntryAndFault) {
    const Case& c = GetParam();
    GeneratorRun generator(c.Files);
    const RunResult run = generator.Start();
    EXPECT_NE(run.Status, 0);
    // Must come before the next check: for empty output size() - 1 wraps round to npos, which is
    // also what find returns, and the two would compare equal.
    ASSERT_FALSE(run.Output.empty());
    // The first line break must be the last character, which rules out both a second line and a
    // message without a line break.
    EXPECT_EQ(run.Output.find('\n'), run.Output.size() - 1) << run.Output;
    EXPECT_NE(run.Output.find(c.File), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find(c.Entry), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find(c.Fault), std::string::npos) << run.Output;
    // Nothing is written before the whole manifest is found sound.
    EXPECT_FALSE(fs::exists(generator.Output()));
}

// The names become part of the test names, so each must be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedManifestTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Runs the generator on one manifest with every kind of entry, then opens the sheets with the
// runtime's reader, so that writer and reader are checked against each other.
TEST(ManifestGeneratorTest, WritesTheDeclaredFilesOfAGoodManifest) {
    GeneratorRun generator({{"scene.xml", Manifest(R"(
<sheet key="Sub/walker" kind="animated" animation="walkerWalk" frames="3" width="40" height="50" shape="figure" motion="walk">
  <frame id="2" offsetX="-5" offsetY="0" event="walkerStep"/>
  <frame id="10" width="60" height="50"/>
</sheet>
<sheet key="spread" kind="atlas" pageWidth="100" pageHeight="64">
  <frame id="a" width="40" height="40" shape="disc"/>
  <frame id="b" width="40" height="40" shape="star"/>
  <frame id="c" width="100" height="64" shape="panel"/>
  <frame id="d" width="30" height="20" shape="tile" label="7"/>
</sheet>
<texture name="item" width="20" height="30" shape="star" color="#FFCC00" label="item"/>
<sound name="ping" kind="effect" effect="chime"/>
<sound name="lineHi" kind="speech" text="Hi!"/>
<song name="loop" tune="C5 E5 G5 -" tempo="240"/>)")}});
    const RunResult run = generator.Start();
    ASSERT_EQ(run.Status, 0) << run.Output;
    const fs::path scenes = generator.Output() / "Scenes";
    // The slash in the key "Sub/walker" becomes a folder, and both the sheet's document and its
    // page are expected in it.
    for (const char* file : {"Graphics/Sub/walker.xml", "Graphics/Sub/walker.png", "Graphics/item.png", "ping.wav",
                             "lineHi.wav", "loop.wav"})
        EXPECT_TRUE(fs::exists(scenes / file)) << file;

    framework::GraphicsDevice device(16, 16);
    // Declared between the device and the content manager because it points to the one and is
    // pointed to by the other.
    framework::GameServiceContainer services;
    services.SetGraphicsDevice(&device);
    framework::ContentManager content(&services, scenes.string());

    const auto walker = SpriteSheet::Open(content, "Graphics/", "Sub/walker", true);
    EXPECT_EQ(walker->Name(), "walkerWalk");
    std::vector<std::string> ids;
    for (const auto& frame : walker->Frames()) ids.push_back(frame.Name());
    // frames="3" declares 1 to 3; the element for 2 only changes a frame already declared, while
    // the one for 10 adds a frame. Sorted as text, 10 would stand before 2.
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3", "10"}));
    EXPECT_EQ(walker->FindFrame("2")->Offset().X, -5.0f);
    ASSERT_NE(walker->FindFrame("2")->EventFlag(), nullptr);
    EXPECT_EQ(walker->FindFrame("2")->EventFlag()->Name(), "walkerStep");
    // The frame's own width replaces the 40 given on the sheet.
    EXPECT_EQ(walker->FindFrame("10")->Source().Width, 60);

    // Frames that do not fit one page go on to further pages, each frame whole on its own page.
    const auto spread = SpriteSheet::Open(content, "Graphics/", "spread", false);
    // Frame c is 100 x 64 and fills a page alone, so the other three need at least one more.
    EXPECT_GT(spread->Pages().size(), 1u);
    for (const char* id : {"a", "b", "c", "d"}) {
        SCOPED_TRACE(id);
        const auto* frame = spread->FindFrame(id);
        ASSERT_NE(frame, nullptr);
        const auto texture = spread->GetFrameTexture(id);
        ASSERT_NE(texture, nullptr);
        // The limits are the pageWidth and pageHeight of the manifest; a page may be smaller but
        // not larger.
        EXPECT_LE(texture->Width(), 100);
        EXPECT_LE(texture->Height(), 64);
        EXPECT_LE(frame->Source().Right(), texture->Width());
        EXPECT_LE(frame->Source().Y + frame->Source().Height, texture->Height());
    }
    // Frame c leaves no room on its page, so a on the same page would mean that the two overlap.
    EXPECT_NE(spread->FindFrame("a")->PageIndex(), spread->FindFrame("c")->PageIndex());
}

// Runs the generator twice into the same output folder, the second time with a sheet and a sound
// removed from the manifest, and checks which files are left.
TEST(ManifestGeneratorTest, AnEntryTakenOutOfTheManifestLeavesNoFileBehind) {
    const std::string sheet = R"(<sheet key="kept" kind="atlas"><frame id="a" width="8" height="8" shape="disc"/></sheet>)";
    GeneratorRun generator({{"scene.xml", Manifest(sheet + R"(
<sheet key="dropped" kind="atlas"><frame id="a" width="8" height="8" shape="disc"/></sheet>
<sound name="ping" kind="effect" effect="tick"/>)")}});
    ASSERT_EQ(generator.Start().Status, 0);
    const fs::path graphics = generator.Output() / "Scenes" / "Graphics";
    // Without this the later check that the file is gone would also pass if it had never been
    // written.
    ASSERT_TRUE(fs::exists(graphics / "dropped.xml"));
    // Reuses the same text for the kept sheet, so the only change between the runs is the two
    // missing entries.
    generator.Write({{"scene.xml", Manifest(sheet)}});
    ASSERT_EQ(generator.Start().Status, 0);
    EXPECT_TRUE(fs::exists(graphics / "kept.xml"));
    EXPECT_TRUE(fs::exists(graphics / "kept.png"));
    // Both files of a sheet must go, its document and its page picture.
    EXPECT_FALSE(fs::exists(graphics / "dropped.xml"));
    EXPECT_FALSE(fs::exists(graphics / "dropped.png"));
    // Sounds lie outside the graphics folder, so this shows that the clearing reaches there as
    // well.
    EXPECT_FALSE(fs::exists(generator.Output() / "Scenes" / "ping.wav"));
    // The demo's own files are not the manifest's and stay.
    EXPECT_TRUE(fs::exists(graphics / "demoSheet.png"));
}

}  // namespace
