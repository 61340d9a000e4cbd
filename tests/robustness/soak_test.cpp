// A long run of the program itself: thousands of frames of a scene under seeded random touches,
// in the sanitizer build of the tests; the run must end normally with nothing reported. The demo
// runs longest; every built-in scene runs a while, and the touches walk on from it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "scenes/builtin/builtin_scene_registry.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 20000;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sample content as the build lays it out beside the program, pictures and sounds included.
fs::path ContentFolder() { return fs::path(IPELMAR_BINARY_DIR); }

// The demo scene: dragging, painting, line drawing, sounds, saved values and scene changes.
constexpr const char* kSoakScene = "demo";

// The back buffer of the soak, as the device holds it (portrait): a quarter of the sample's
// size keeps each frame's drawing cheap, while the scene still works in its design units.
constexpr int kBackBufferWidth = 192, kBackBufferHeight = 256;

// Presses, drags and releases of up to three fingers at once, mostly on the picture (landscape:
// kBackBufferHeight x kBackBufferWidth pixels) and now and then just off it.
std::string RandomTouches(std::uint32_t seed, int frames) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(-5.0f, kBackBufferHeight + 5.0f), y(-5.0f, kBackBufferWidth + 5.0f),
        step(-10.0f, 10.0f);
    std::uniform_int_distribution<int> percent(0, 99);
    struct Finger {
        long long id;
        float x, y;
    };
    std::vector<Finger> down;
    long long nextId = 1;
    std::ostringstream script;
    script << "# seeded random touches\n";
    for (int f = 0; f < frames; ++f) {
        for (auto it = down.begin(); it != down.end();) {
            const int roll = percent(random);
            if (roll < 6) {
                script << f << ' ' << it->id << " released " << it->x << ' ' << it->y << '\n';
                it = down.erase(it);
                continue;
            }
            if (roll < 70) {
                it->x += step(random);
                it->y += step(random);
                script << f << ' ' << it->id << " moved " << it->x << ' ' << it->y << '\n';
            }
            ++it;
        }
        if (down.size() < 3 && percent(random) < (down.empty() ? 8 : 2)) {
            Finger finger{nextId++, x(random), y(random)};
            script << f << ' ' << finger.id << " pressed " << finger.x << ' ' << finger.y << '\n';
            down.push_back(finger);
        }
    }
    return script.str();
}

// A first document of the soak's own that starts a built-in scene, as the menu would: it
// registers the milestone goal as the menu does, so the scene's tasks reach the bonus scene.
std::string StarterDocument(const std::string& name, const std::string& key) {
    return "<scene name=\"" + name + "\" comment=\"starts " + key + "\" width=\"1024\" height=\"768\">\n"
           "  <properties><property name=\"isPopup\" value=\"false\"/>"
           "<property name=\"timeout\" value=\"0\"/></properties>\n"
           "  <entities/>\n"
           "  <triggerSet>\n"
           "    <trigger name=\"start\" expression=\"\" repeat=\"false\" updateOrder=\"0\" isEnabled=\"true\">\n"
           "      <Conditions/>\n"
           "      <Actions><action type=\"StartSceneAction\" name=\"start\"><target>" +
           key + "</target></action></Actions>\n"
           "    </trigger>\n"
           "  </triggerSet>\n"
           "  <variables><variable name=\"solvedGoal\" isGlobal=\"true\">2</variable></variables>\n"
           "  <states/>\n"
           "</scene>\n";
}

// Runs the program for `frames` frames of seeded random touches from the first scene `scene`
// (a document of the sample content, or one that starts the built-in scene `key`); the run must
// end normally with no sanitizer report and, for a built-in scene, no console line but the
// reports of saved and read values.
void Soak(const std::string& scene, int frames, const std::string& key = "") {
    const fs::path dir = fs::temp_directory_path() / ("ipelmar-soak-" + std::to_string(::getpid()) + "-" + scene + key);
    fs::remove_all(dir);
    fs::create_directories(dir / "documents");
    const fs::path content = ContentFolder();
    if (key.empty()) {
        ASSERT_TRUE(fs::exists(content / "Scenes" / (scene + ".xml")))
            << "the build lays no sample content in " << content;
    }

    // The sample settings with the soak's scene first and the small back buffer. Their folders
    // are linked into the run's own application folder, so relative paths stay relative; with a
    // starter document the scenes folder is a real one, its entries linked one by one.
    std::string settings = ReadAll(content / "config.xml");
    ASSERT_FALSE(settings.empty());
    const auto setting = [&](const std::string& name, const std::string* newValue) {
        const std::string open = "<" + name + ">", close = "</" + name + ">";
        const std::size_t from = settings.find(open), to = settings.find(close);
        if (from == std::string::npos || to == std::string::npos || to < from) {
            ADD_FAILURE() << "no setting " << name;
            return std::string();
        }
        const std::size_t inner = from + open.size();
        const std::string old = settings.substr(inner, to - inner);
        if (newValue != nullptr) settings.replace(inner, to - inner, *newValue);
        return old;
    };
    const fs::path scenesRoot = setting("scenesRoot", nullptr);
    for (const char* folder : {"scenesRoot", "contentDirectory"}) {
        const fs::path relative = setting(folder, nullptr);
        ASSERT_TRUE(relative.is_relative()) << folder;
        if (!fs::exists(content / relative) || fs::exists(dir / relative)) continue;
        fs::create_directories((dir / relative).parent_path());
        if (!key.empty() && relative == scenesRoot) {
            fs::create_directories(dir / relative);
            for (const auto& entry : fs::directory_iterator(content / relative))
                fs::create_symlink(entry.path(), dir / relative / entry.path().filename());
            std::ofstream(dir / relative / (scene + ".xml")) << StarterDocument(scene, key);
        } else {
            fs::create_directory_symlink(content / relative, dir / relative);
        }
    }
    const std::string width = std::to_string(kBackBufferWidth), height = std::to_string(kBackBufferHeight);
    setting("defaultScene", &scene);
    setting("screenWidth", &width);
    setting("screenHeight", &height);
    std::ofstream(dir / "config.xml") << settings;
    std::ofstream(dir / "touches.txt") << RandomTouches(20261219, frames);

    const fs::path shot = dir / "last.png", log = dir / "run.log", out = dir / "out.log";
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 '" +
        std::string(IPELMAR_EXECUTABLE) + "' --app '" + dir.string() + "' --headless --frames " +
        std::to_string(frames) + " --input '" + (dir / "touches.txt").string() + "' --documents '" +
        (dir / "documents").string() + "' --seed 17 --screenshot " + std::to_string(frames - 1) + ":'" +
        shot.string() + "' >'" + out.string() + "' 2>'" + log.string() + "'";
    const int status = std::system(command.c_str());
    const std::string errors = ReadAll(log), console = ReadAll(out);

    SCOPED_TRACE("scene " + scene + " of " + content.string());
    EXPECT_EQ(status, 0) << errors << console;
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
    if (!key.empty()) {
        EXPECT_EQ(errors, "");
        std::istringstream lines(console);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("Value saved to ", 0) == 0 || line.rfind("Value read from ", 0) == 0) continue;
            ADD_FAILURE() << line;
        }
    }
    // The screenshot of the last frame shows that every frame ran.
    EXPECT_TRUE(fs::exists(shot)) << errors;
    fs::remove_all(dir);
}

TEST(Soak, SceneRunsTwentyThousandFramesOfRandomTouchesCleanly) { Soak(kSoakScene, kFrames); }

// Every built-in scene, with the game's overlay on top and the menu its menu button leads to:
// the random touches walk on from it through the game.
class SoakBuiltIn : public ::testing::TestWithParam<std::string> {};

TEST_P(SoakBuiltIn, FourThousandFramesFromTheSceneCleanly) {
    if (!iPelmar::Scenes::BuiltInSceneRegistry::IsRegistered(GetParam())) GTEST_SKIP() << "not landed";
    Soak("soakStart", 4000, GetParam());
}

std::vector<std::string> BuiltInKeys() {
    std::vector<std::string> keys;
    for (auto key : iPelmar::Scenes::BuiltInSceneRegistry::Keys()) keys.emplace_back(key);
    return keys;
}

INSTANTIATE_TEST_SUITE_P(Keys, SoakBuiltIn, ::testing::ValuesIn(BuiltInKeys()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
