// A long run of the program itself: thousands of frames of a scene under seeded random touches,
// in the sanitizer build of the tests; the run must end normally with nothing reported.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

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

TEST(Soak, SceneRunsTwentyThousandFramesOfRandomTouchesCleanly) {
    const fs::path dir = fs::temp_directory_path() / ("ipelmar-soak-" + std::to_string(::getpid()));
    fs::create_directories(dir / "documents");
    const fs::path content = ContentFolder();
    const std::string scene = kSoakScene;
    ASSERT_TRUE(fs::exists(content / "Scenes" / (scene + ".xml"))) << "the build lays no sample content in " << content;

    // The sample settings with the soak's scene first and the small back buffer. Their folders
    // are linked into the run's own application folder, so relative paths stay relative.
    std::string settings = ReadAll(content / "config.xml");
    ASSERT_FALSE(settings.empty());
    const auto setting = [&](const std::string& key, const std::string* newValue) {
        const std::string open = "<" + key + ">", close = "</" + key + ">";
        const std::size_t from = settings.find(open), to = settings.find(close);
        if (from == std::string::npos || to == std::string::npos || to < from) {
            ADD_FAILURE() << "no setting " << key;
            return std::string();
        }
        const std::size_t inner = from + open.size();
        const std::string old = settings.substr(inner, to - inner);
        if (newValue != nullptr) settings.replace(inner, to - inner, *newValue);
        return old;
    };
    for (const char* folder : {"scenesRoot", "contentDirectory"}) {
        const fs::path relative = setting(folder, nullptr);
        ASSERT_TRUE(relative.is_relative()) << folder;
        if (!fs::exists(content / relative)) continue;
        fs::create_directories((dir / relative).parent_path());
        fs::create_directory_symlink(content / relative, dir / relative);
    }
    const std::string width = std::to_string(kBackBufferWidth), height = std::to_string(kBackBufferHeight);
    setting("defaultScene", &scene);
    setting("screenWidth", &width);
    setting("screenHeight", &height);
    std::ofstream(dir / "config.xml") << settings;
    std::ofstream(dir / "touches.txt") << RandomTouches(20261219, kFrames);

    const fs::path shot = dir / "last.png", log = dir / "run.log";
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 '" +
        std::string(IPELMAR_EXECUTABLE) + "' --app '" + dir.string() + "' --headless --frames " +
        std::to_string(kFrames) + " --input '" + (dir / "touches.txt").string() + "' --documents '" +
        (dir / "documents").string() + "' --seed 17 --screenshot " + std::to_string(kFrames - 1) + ":'" +
        shot.string() + "' >'" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = ReadAll(log);

    SCOPED_TRACE("scene " + scene + " of " + content.string());
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
    EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
    // The screenshot of the last frame shows that every frame ran.
    EXPECT_TRUE(fs::exists(shot)) << output;
    fs::remove_all(dir);
}

}  // namespace
