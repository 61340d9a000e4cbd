/*
 * Checks how sound and song components take asset names from XML or code, load the assets when the
 * scene is initialised, and play them. A silent audio device logs each request and moves time only
 * when told to, so the tests can compare exact event lists without waiting. A test adds names,
 * attaches the component to the entity, calls Start and then alternates playing with Frame. Sounds
 * belong to their component, but music runs through the static MediaPlayer, which is why it is
 * reset before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "components/song_component.h"
#include "components/sound_component.h"
#include "components/transformation_component.h"
#include "entities/component_registry.h"
#include "entities/entity.h"
#include "framework/audio_device.h"
#include "framework/media_player.h"
#include "support/fake_scene.h"
#include "support/sprite_sheet_files.h"
#include "util/xml_document.h"

namespace iPelmar::Entities::Components {
namespace {

using Event = framework::SilentAudioDevice::Event;

// An 8-bit mono WAV of `milliseconds` at 1000 Hz.
void WriteWav(const std::filesystem::path& file, std::uint32_t milliseconds) {
    // At 1000 one-byte samples a second, one millisecond is one byte, so the duration doubles as
    // the data size: 500 ms gives 500 bytes.
    std::vector<std::uint8_t> b;
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    // WAV numbers are little-endian, so the lowest byte goes first: 500 is written as F4 01 00 00.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    tag("RIFF");
    // The RIFF size counts everything after its own eight bytes: 36 bytes of headers plus the
    // samples, 536 for a 500 ms file.
    u32(36 + milliseconds);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    // The format fields in order: PCM, one channel, sample rate, bytes per second, bytes per
    // sample frame and bits per sample. The two rates agree only because a frame is one byte.
    u16(1);
    u16(1);
    u32(1000);
    u32(1000);
    u16(1);
    u16(8);
    tag("data");
    u32(milliseconds);
    // Unsigned 8-bit samples have their midpoint at 128, so this is silence.
    b.insert(b.end(), milliseconds, 128);
    // An ofstream does not create missing folders.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Gives each test a fresh silent device, short WAV files on disk and an entity that is not yet in
// the scene, so components can be attached before Start.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto device = std::make_unique<framework::SilentAudioDevice>();
        // Ownership passes to the audio system on the next line; this plain pointer is kept to
        // read the log and advance the clock.
        audio_ = device.get();
        framework::SetAudioDevice(std::move(device));
        framework::MediaPlayer::Reset();
        // Every asset lasts 500 ms, a length the tests rely on when they let a sound run out or
        // keep it sounding.
        for (const char* name : {"Sounds/Frog/croak", "Sounds/bell", "Sounds/drum"}) WriteWav(folder_.Root() / (std::string(name) + ".wav"), 500);
        for (const char* name : {"Music/theme", "Music/night"}) WriteWav(folder_.Root() / (std::string(name) + ".wav"), 500);
        scene_.SetContent(&folder_.Content());
        entity_ = std::make_shared<Entity>("frog", 1);
        // The Sound component requires a Transformation on its entity.
        entity_->AddComponent(std::make_shared<TransformationComponent>());
    }
    void TearDown() override {
        framework::MediaPlayer::Reset();
        framework::SetAudioDevice(std::make_unique<framework::SilentAudioDevice>());
    }

    // Initialising the scene loads the assets, so components must be attached before this.
    // Clearing the log last leaves only the events the test itself causes.
    void Start() {
        scene_.AddEntity(entity_);
        scene_.InitializeEntities();
        audio_->ClearLog();
    }

    // Updates before moving the clock, so a sound that this update pauses does not use up any of
    // the frame's time.
    void Frame(double seconds = 0.1) {
        scene_.UpdateEntities();
        audio_->Advance(framework::TimeSpan::FromSeconds(seconds));
    }

    testing_support::ContentFolder folder_;
    Testing::FakeScene scene_;
    framework::SilentAudioDevice* audio_ = nullptr;
    std::shared_ptr<Entity> entity_;
};

TEST_F(AudioTest, DocumentChildrenBecomeAssetNamesInOrder) {
    struct Case {
        const char* xml;
        std::vector<std::string> names;
    } cases[] = {
        {"<component name='Sound'><sound>Sounds/Frog/croak.wav</sound><any>bell</any><sound>Sounds\\Frog\\croak.ogg</sound></component>",
         {"Sounds/Frog/croak", "/bell", "Sounds/Frog/croak"}},
        {"<component name='Sound'><sound>a.b/c.tar.gz</sound><sound>.hidden</sound></component>", {"a.b/c.tar", "/.hidden"}},
        {"<component name='Sound'/>", {}},
    };
    // Only the last extension is dropped, so c.tar.gz becomes c.tar, and .hidden counts as a name
    // without one. A name with no folder gains a leading slash, and the element's own name is
    // ignored, as "any" shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        auto doc = XmlDocument::Parse(c.xml, "scene.xml");
        SoundComponent sound;
        sound.AddSound("earlier");
        sound.Load(doc.Root());
        EXPECT_EQ(sound.SoundNames(), c.names);  // the list is replaced, duplicates kept
        SongComponent song;
        song.AddSong("earlier");
        // Reads the same element although its name attribute says Sound: Load looks at the
        // children only.
        song.Load(doc.Root());
        EXPECT_EQ(song.SongNames(), c.names);
    }
}

TEST_F(AudioTest, WritesOneChildPerNameWithForwardSlashes) {
    SoundComponent sound;
    sound.AddSound("Sounds\\bell");
    sound.AddSound("Sounds/drum");
    SongComponent song;
    song.AddSong("Music\\theme");
    pugi::xml_document out;
    pugi::xml_node s = sound.ToXml(out);
    pugi::xml_node m = song.ToXml(out);
    EXPECT_STREQ(s.attribute("name").value(), "Sound");
    std::vector<std::string> written;
    for (pugi::xml_node child : s.children("sound")) written.push_back(child.text().get());
    EXPECT_EQ(written, (std::vector<std::string>{"Sounds/bell", "Sounds/drum"}));
    EXPECT_STREQ(m.child("song").text().get(), "Music/theme");
    // The written names have no extension left to drop and already use forward slashes, so loading
    // them back changes nothing.
    SoundComponent back;
    back.Load(s);
    EXPECT_EQ(back.SoundNames(), written);
}

TEST_F(AudioTest, SoundNamesAreUniqueSongNamesAreNot) {
    auto sound = std::make_shared<SoundComponent>();
    sound->AddSound("Sounds/bell");
    sound->AddSound("Sounds/bell");
    sound->AddSound("Sounds/drum");
    EXPECT_EQ(sound->SoundNames(), (std::vector<std::string>{"Sounds/bell", "Sounds/drum"}));
    auto song = std::make_shared<SongComponent>();
    song->AddSong("Music/theme");
    song->AddSong("Music/theme");
    EXPECT_EQ(song->SongNames().size(), 2u);
    entity_->AddComponent(sound);
    entity_->AddComponent(song);
    Start();
    EXPECT_EQ(sound->Sounds().size(), 2u);
    // Loaded songs are keyed by name, so the two equal entries share one asset.
    ASSERT_EQ(song->Songs().size(), 1u);
    EXPECT_EQ(song->Songs().at("Music/theme")->Name(), "Music/theme");
}

TEST_F(AudioTest, PlaysOneSoundAtATimeAndStopsOnlyWhatStillSounds) {
    auto sound = std::make_shared<SoundComponent>();
    sound->AddSound("Sounds/bell");
    sound->AddSound("Sounds/drum");
    entity_->AddComponent(sound);
    Start();

    sound->Stop();  // never played: nothing happens
    EXPECT_TRUE(audio_->Log().empty());

    auto bell = sound->Play("Sounds/bell");
    // Uses 100 of the bell's 500 ms, so it is still sounding when the drum starts and has to be
    // stopped first.
    Frame();
    auto drum = sound->Play("Sounds/drum");
    EXPECT_EQ(sound->CurrentInstance(), drum);
    EXPECT_EQ(bell->State(), framework::SoundState::Stopped);
    EXPECT_EQ(drum->State(), framework::SoundState::Playing);
    EXPECT_EQ(audio_->Log(), (std::vector<Event>{{"play", "Sounds/bell"}, {"stop", "Sounds/bell"}, {"play", "Sounds/drum"}}));

    // An unknown name is refused before anything stops.
    try {
        sound->Play("Sounds/gong");
        ADD_FAILURE() << "played";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("frog"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Sounds/gong"), std::string::npos) << e.what();
    }
    EXPECT_EQ(drum->State(), framework::SoundState::Playing);

    // Once the drum has played out it stays current, and Stop leaves it alone.
    Frame(1.0);
    // The frame's full second is longer than the 500 ms file, so the drum ended by itself and not
    // through Stop.
    EXPECT_EQ(drum->State(), framework::SoundState::Stopped);
    audio_->ClearLog();
    sound->Stop();
    Frame();
    EXPECT_TRUE(audio_->Log().empty());
    EXPECT_EQ(sound->CurrentInstance(), drum);
}

TEST_F(AudioTest, ASoundPausesWhileTheSceneIsInactiveAndTheSongPlaysOn) {
    auto sound = std::make_shared<SoundComponent>();
    sound->AddSound("Sounds/Frog/croak");
    auto song = std::make_shared<SongComponent>();
    song->AddSong("Music/theme");
    entity_->AddComponent(sound);
    entity_->AddComponent(song);
    Start();
    // Repeating keeps the 500 ms song going through the more than two seconds this test advances.
    song->Play("Music/theme", true);
    auto croak = sound->Play("Sounds/Frog/croak");
    Frame();
    scene_.SetActive(false);
    // The update sees the inactive scene and pauses the croak after 100 ms, leaving 400 ms. That
    // is why it is still playing after one more frame at the end.
    Frame();
    EXPECT_EQ(croak->State(), framework::SoundState::Paused);
    Frame(2.0);  // a paused sound does not run out
    EXPECT_EQ(croak->State(), framework::SoundState::Paused);
    EXPECT_EQ(framework::MediaPlayer::State(), framework::MediaState::Playing);
    scene_.SetActive(true);
    Frame();
    EXPECT_EQ(croak->State(), framework::SoundState::Playing);
    // The exact list also shows that the music was neither paused nor resumed.
    EXPECT_EQ(audio_->Log(), (std::vector<Event>{{"music", "Music/theme"},
                                                 {"music-repeat", "on"},
                                                 {"play", "Sounds/Frog/croak"},
                                                 {"pause", "Sounds/Frog/croak"},
                                                 {"resume", "Sounds/Frog/croak"}}));
}

TEST_F(AudioTest, SongsReplaceEachOtherAndStopOnlyStopsAPlayingPlayer) {
    auto song = std::make_shared<SongComponent>();
    song->AddSong("Music/theme");
    song->AddSong("Music/night");
    entity_->AddComponent(song);
    Start();
    song->Play("Music/theme", true);
    // The second call replaces the song and also its repeat setting, so the earlier true does not
    // linger.
    song->Play("Music/night", false);
    EXPECT_EQ(audio_->Music(), "Music/night");
    EXPECT_FALSE(framework::MediaPlayer::IsRepeating());

    framework::MediaPlayer::Pause();
    // The player is paused, not playing, so Stop leaves it as it is; after Resume the same call
    // does stop it.
    song->Stop();
    EXPECT_EQ(framework::MediaPlayer::State(), framework::MediaState::Paused);
    framework::MediaPlayer::Resume();
    song->Stop();
    EXPECT_EQ(framework::MediaPlayer::State(), framework::MediaState::Stopped);

    EXPECT_THROW(song->Play("Music/day", false), std::out_of_range);
    SongComponent unloaded;
    unloaded.AddSong("Music/theme");
    EXPECT_THROW(unloaded.Play("Music/theme", false), std::out_of_range);  // content not loaded yet
}

TEST_F(AudioTest, MusicOutlivesItsSceneAndItsContent) {
    {
        // The block ends the test's own hold on the component. With the entity gone and the
        // content unloaded as well, the song can live on only through the player.
        auto song = std::make_shared<SongComponent>();
        song->AddSong("Music/theme");
        entity_->AddComponent(song);
        Start();
        song->Play("Music/theme", true);
        scene_.RemoveEntity(entity_);
        entity_.reset();
    }
    folder_.Content().Unload();
    ASSERT_TRUE(framework::MediaPlayer::CurrentSong());
    EXPECT_EQ(framework::MediaPlayer::CurrentSong()->Name(), "Music/theme");
    EXPECT_EQ(framework::MediaPlayer::State(), framework::MediaState::Playing);
    EXPECT_EQ(audio_->Music(), "Music/theme");
}

TEST_F(AudioTest, AMissingAssetFailsTheLoadNamingIt) {
    auto sound = std::make_shared<SoundComponent>();
    sound->AddSound("Sounds/missing");
    entity_->AddComponent(sound);
    // Does by hand what Start does, so that the expected exception comes from initialising and is
    // caught here.
    scene_.AddEntity(entity_);
    try {
        scene_.InitializeEntities();
        ADD_FAILURE() << "loaded";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Sounds/missing"), std::string::npos) << e.what();
    }
}

TEST_F(AudioTest, ClonesShareNamesAndLoadedAssets) {
    auto sound = std::make_shared<SoundComponent>();
    sound->AddSound("Sounds/bell");
    entity_->AddComponent(sound);
    Start();
    // Cloned after Start, so the bell is already loaded when the copy is made.
    auto copy = std::dynamic_pointer_cast<SoundComponent>(sound->Clone());
    ASSERT_TRUE(copy);
    // The name list is shared, so a name added to the copy shows up in the original too. The drum
    // is not loaded by this: the copy still holds one sound.
    copy->AddSound("Sounds/drum");
    EXPECT_EQ(sound->SoundNames().size(), 2u);
    EXPECT_EQ(copy->Sounds().size(), 1u);
    auto played = copy->Play("Sounds/bell");  // loaded through the original
    EXPECT_EQ(played->State(), framework::SoundState::Playing);

    auto song = std::make_shared<SongComponent>();
    // Neither song component was ever loaded, so the name list is shared from the moment of
    // cloning.
    auto songCopy = std::dynamic_pointer_cast<SongComponent>(song->Clone());
    ASSERT_TRUE(songCopy);
    songCopy->AddSong("Music/theme");
    EXPECT_EQ(song->SongNames().size(), 1u);

    for (const char* key : {"Sound", "Song"}) {
        SCOPED_TRACE(key);
        auto made = ComponentRegistry::Create(key);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->Name(), key);
        EXPECT_EQ(made->Order(), 3);
    }
    // The requirements differ: a sound needs a Transformation beside it, a song can stand on an
    // entity without one.
    EXPECT_EQ(ComponentRegistry::Create("Sound")->RequiredComponents(), std::vector<std::string>{"Transformation"});
    EXPECT_TRUE(ComponentRegistry::Create("Song")->RequiredComponents().empty());
}

}  // namespace
}  // namespace iPelmar::Entities::Components
