/*
 * Checks how asset names turn into normalised names, file paths and cache entries, and how a
 * failed load names the asset. The name tests mostly call the static normaliser directly; the
 * others use a fixture that points the application folder at a scratch folder and installs a
 * silent audio device, then load assets by name, with or without a file behind them. The
 * application folder and the audio device outlive a single content manager, so each fixture test
 * puts the folder back and clears the device when it ends.
 */
#include "framework/content_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "framework/audio_device.h"
#include "framework/graphics_device.h"
#include "framework/song.h"
#include "framework/sound_effect.h"
#include "framework/texture2d.h"
#include "scratch_wav.h"

namespace framework {
namespace {

using framework_test::MakeWav;
using framework_test::ScratchFolder;

TEST(ContentManagerNames, NormalisesSeparatorsAndEmptyComponents) {
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"hero", "hero"},
        {"Graphics//hero", "Graphics/hero"},
        {"Graphics\\hero", "Graphics/hero"},
        {"/croak", "croak"},
        {"\\croak", "croak"},
        {"Sounds\\Frog/croak", "Sounds/Frog/croak"},
        {"a//\\//b/", "a/b"},
        {"..x/y..", "..x/y.."},  // only a whole ".." component is refused
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ContentManager::NormalizeAssetName(c.name), c.expected) << c.name;
    }
}

TEST(ContentManagerNames, RefusesNamesThatLeaveTheRootOrNameNothing) {
    // A ".." component is refused behind either kind of separator. Names made of separators alone
    // leave no component after splitting, so they are refused as well.
    for (const char* name : {"..", "../secret", "a/../../b", "Graphics\\..\\..\\etc", "", "//", "\\"}) {
        try {
            ContentManager::NormalizeAssetName(name);
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the remaining names are still tried.
            ADD_FAILURE() << "accepted '" << name << "'";
        } catch (const ContentLoadError& e) {
            // The message has to quote the name exactly as it was passed in, backslashes included.
            EXPECT_NE(std::string(e.what()).find("'" + std::string(name) + "'"), std::string::npos) << e.what();
        }
    }
    // The refusal has to come through Load as the same exception type, so callers need to catch
    // only one.
    ContentManager content(nullptr, "Content");
    EXPECT_THROW(content.Load<SoundEffect>("../outside"), ContentLoadError);
}

class ContentManagerFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the next line replaces it, or TearDown would have nothing but the scratch
        // path to restore.
        savedFolder_ = ContentManager::ApplicationFolder();
        ContentManager::SetApplicationFolder(folder_.Path().string());
        SetAudioDevice(std::make_unique<SilentAudioDevice>());
    }
    void TearDown() override {
        ContentManager::SetApplicationFolder(savedFolder_);
        SetAudioDevice(nullptr);
    }
    // The cast holds only while the device installed by SetUp is the current one. A test that
    // installs another kind of device must not call this.
    SilentAudioDevice& Audio() { return static_cast<SilentAudioDevice&>(CurrentAudioDevice()); }

    // Destroyed after TearDown has run, so the application folder no longer points here when the
    // scratch folder goes away.
    ScratchFolder folder_;
    std::string savedFolder_;
};

TEST_F(ContentManagerFiles, RelativeRootsResolveAgainstTheApplicationFolder) {
    // The generic form uses forward slashes on every platform, as the expected paths below do.
    const std::string app = folder_.Path().generic_string();
    // A relative root goes under the application folder and an absolute one is used as it stands.
    // A leading separator on the asset does not make it absolute: "\frog" under "Content\Scenes"
    // ends in Content/Scenes/frog.
    const struct {
        std::string root;
        std::string asset;
        std::string expected;
    } cases[] = {
        {"Content", "Graphics//hero", app + "/Content/Graphics/hero"},
        {"Content\\Scenes", "\\frog", app + "/Content/Scenes/frog"},
        {"", "hero", app + "/hero"},
        {"/abs/root", "a\\b", "/abs/root/a/b"},
    };
    for (const auto& c : cases) {
        ContentManager content(nullptr, c.root);
        EXPECT_EQ(content.ResolveAssetPath(c.asset), c.expected) << c.root << " + " << c.asset;
    }
}

TEST_F(ContentManagerFiles, CachesByNormalisedNameUntilUnload) {
    folder_.Write("Content/Sounds/croak.wav", MakeWav(1000, 10));
    ContentManager content(nullptr, "Content");
    const auto first = content.Load<SoundEffect>("Sounds\\croak");
    // Both spellings normalise to Sounds/croak, so this has to return the very object the first
    // call made, not an equal copy.
    EXPECT_EQ(content.Load<SoundEffect>("/Sounds//croak"), first);
    EXPECT_EQ(first->Name(), "Sounds/croak");

    // Unload has to empty the cache, so the same name afterwards reads the file again and gives a
    // new object.
    content.Unload();
    const auto reloaded = content.Load<SoundEffect>("Sounds/croak");
    EXPECT_NE(reloaded, first);
}

TEST_F(ContentManagerFiles, AMissingAssetIsNamedAsItIsCached) {
    // Documents store "folder/" + "/name"; the message once showed the doubled separator.
    ContentManager content(nullptr, "Content");
    // Each load is wrapped in a function so that the loop can run it inside its own try block. The
    // lambdas hold the content manager by reference and must run while it lives.
    const std::vector<std::pair<const char*, std::function<void()>>> loads = {
        {"texture", [&] { content.Load<Texture2D>("Graphics//missing"); }},
        {"sound", [&] { content.Load<SoundEffect>("Graphics//missing"); }},
        {"song", [&] { content.Load<Song>("Graphics\\/missing"); }},
    };
    for (const auto& [kind, load] : loads) {
        try {
            load();
            ADD_FAILURE() << kind << ": a missing asset loaded";
        } catch (const ContentLoadError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("asset 'Graphics/missing'"), std::string::npos) << kind << ": " << what;
            // The search covers the whole message, so a file path quoted in it must be free of
            // doubled separators too.
            EXPECT_EQ(what.find("//"), std::string::npos) << kind << ": " << what;
        }
    }
}

TEST_F(ContentManagerFiles, TexturesLoadOnTheDeviceTheServicesHoldAtFirstLoad) {
    // SaveAsPng writes to a plain path, so the folder has to exist first.
    std::filesystem::create_directories(folder_.Path() / "Content/Graphics");
    Texture2D picture(nullptr, 3, 2);
    picture.SaveAsPng((folder_.Path() / "Content/Graphics/hero.png").string());
    // Begins like a PNG and then breaks off, so the file is found but cannot be decoded. That
    // reaches a different error from a missing file.
    folder_.Write("Content/Graphics/broken.png", {0x89, 'P', 'N', 'G', 0, 1, 2});

    GameServiceContainer services;
    ContentManager content(&services, "Content");  // made before the device exists
    GraphicsDevice device(4, 4);
    // The manager has to ask the services for the device when it loads. Had it read the device in
    // its constructor, it would have found none.
    services.SetGraphicsDevice(&device);
    const auto texture = content.Load<Texture2D>("Graphics//hero");
    EXPECT_EQ(texture->Device(), &device);
    EXPECT_EQ(texture->Bounds(), (Rectangle{0, 0, 3, 2}));
    EXPECT_EQ(content.Load<Texture2D>("\\Graphics\\hero"), texture);

    try {
        content.Load<Texture2D>("Graphics/broken");
        ADD_FAILURE() << "a broken PNG loaded";
    } catch (const ContentLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("asset 'Graphics/broken'"), std::string::npos) << e.what();
        // Besides the asset name the message gives the file, since the name alone does not show
        // which extension was tried.
        EXPECT_NE(std::string(e.what()).find("broken.png"), std::string::npos) << e.what();
    }
}

TEST_F(ContentManagerFiles, OneNameLoadedAsTwoKindsGivesTwoAssets) {
    folder_.Write("Content/tune.wav", MakeWav(1000, 10));
    ContentManager content(nullptr, "Content");
    // One file backs both kinds here. The cache has to keep the kind apart as well as the name, or
    // the second load would hand back an object of the wrong type.
    const auto effect = content.Load<SoundEffect>("tune");
    const auto song = content.Load<Song>("tune");
    // 10 samples at 1000 per second last 10 ms.
    EXPECT_EQ(effect->Duration(), TimeSpan::FromMilliseconds(10));
    // There is no tune.ogg, so the song falls back to the .wav file.
    EXPECT_EQ(song->Path(), (folder_.Path() / "Content/tune.wav").generic_string());
    EXPECT_EQ(content.Load<SoundEffect>("tune"), effect);
    EXPECT_EQ(content.Load<Song>("tune"), song);
}

TEST_F(ContentManagerFiles, SongPrefersOggOverWav) {
    // Four bytes are no playable stream, yet the load has to succeed: choosing the path of a song
    // must not depend on decoding it.
    folder_.Write("Content/Music/theme.ogg", {'O', 'g', 'g', 'S'});
    folder_.Write("Content/Music/theme.wav", MakeWav(1000, 10));
    ContentManager content(nullptr, "Content");
    EXPECT_EQ(content.Load<Song>("Music/theme")->Path(), (folder_.Path() / "Content/Music/theme.ogg").generic_string());
}

TEST_F(ContentManagerFiles, MissingAssetNamesTheFileItLookedFor) {
    ContentManager content(nullptr, "Content");
    const std::string base = (folder_.Path() / "Content/Graphics/none").generic_string();
    // A song can come from .ogg or .wav, but when both are missing the message has to name the
    // .ogg file, the preferred one.
    const struct {
        const char* kind;
        std::function<void()> load;
        std::string file;
    } cases[] = {
        {"texture", [&] { content.Load<Texture2D>("Graphics\\none"); }, base + ".png"},
        {"sound", [&] { content.Load<SoundEffect>("Graphics\\none"); }, base + ".wav"},
        {"song", [&] { content.Load<Song>("Graphics\\none"); }, base + ".ogg"},
    };
    for (const auto& c : cases) {
        try {
            c.load();
            ADD_FAILURE() << c.kind << " loaded";
        } catch (const ContentLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << c.kind << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("asset 'Graphics/none'"), std::string::npos) << c.kind << ": " << e.what();
        }
    }
}

TEST_F(ContentManagerFiles, UnloadStopsTheInstancesOfItsSounds) {
    // 1000 samples at 1000 per second last one second, and nothing advances the device in this
    // test, so the sound is still playing when Unload comes.
    folder_.Write("Content/long.wav", MakeWav(1000, 1000));
    ContentManager content(nullptr, "Content");
    const auto instance = content.Load<SoundEffect>("long")->CreateInstance();
    instance->Play();
    content.Unload();
    EXPECT_EQ(instance->State(), SoundState::Stopped);
    // The stop has to reach the device itself as its latest event, under the asset name, and not
    // just change the state of the instance.
    EXPECT_EQ(Audio().Log().back(), (SilentAudioDevice::Event{"stop", "long"}));
}

}  // namespace
}  // namespace framework
