/*
 * Checks sound effects, their instances and the media player against a silent device that keeps a
 * log of calls and moves only when told to. The fixture installs that device for each test, and
 * tests step its clock by whole game steps, so playing times are exact and no real time passes.
 * Sounds are built from generated WAV files in a scratch folder. Most tests drive an instance or
 * the player through its states and then compare the log, which shows which calls reached the
 * device and which were dropped.
 */
#include <gtest/gtest.h>

#include "framework/audio_device.h"
#include "framework/content_manager.h"
#include "framework/game.h"
#include "framework/media_player.h"
#include "framework/song.h"
#include "framework/sound_effect.h"
#include "scratch_wav.h"

namespace framework {
namespace {

using framework_test::MakeWav;
using framework_test::ScratchFolder;
using Event = SilentAudioDevice::Event;

constexpr TimeSpan kStep = Game::TargetElapsedTime();

class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        // The device goes in first so that the Reset that follows acts on it, and the log is
        // cleared last so that a test starts with no entries from the setup.
        SetAudioDevice(std::make_unique<SilentAudioDevice>());
        MediaPlayer::Reset();
        Device().ClearLog();
    }
    void TearDown() override {
        // The player is static and outlives the test, so it must let go of its song while the
        // device is still in place.
        MediaPlayer::Reset();
        SetAudioDevice(nullptr);
    }
    // The cast holds only while the device installed by SetUp is current; a test that sets another
    // kind of device must not call this.
    SilentAudioDevice& Device() { return static_cast<SilentAudioDevice&>(CurrentAudioDevice()); }
    void Advance(int steps) {
        // The clock moves in single steps, as it would in the game loop, and not in one large
        // jump.
        for (int i = 0; i < steps; ++i) Device().Advance(kStep);
    }
    // A sound of the given length: 1000 Hz, 8-bit mono, one byte per millisecond.
    std::shared_ptr<SoundEffect> Sound(const std::string& name, std::uint32_t milliseconds) {
        return SoundEffect::FromWavFile(folder_.Write(name + ".wav", MakeWav(1000, milliseconds)).string(), name);
    }

    ScratchFolder folder_;
};

TEST_F(Audio, WavDurationComesFromTheHeader) {
    // 4000 bytes at 8000 bytes per second make 500 ms; the plain file has 44100 bytes at 44100 per
    // second, one second.
    const auto odd = folder_.Write("odd.wav", MakeWav(8000, 4000, true));
    const auto plain = folder_.Write("plain.wav", MakeWav(44100, 44100));
    EXPECT_EQ(SoundEffect::FromWavFile(odd.string(), "odd")->Duration(), TimeSpan::FromMilliseconds(500));
    const auto effect = SoundEffect::FromWavFile(plain.string(), "plain");
    EXPECT_EQ(effect->Duration(), TimeSpan::FromSeconds(1));
    EXPECT_EQ(effect->SampleRate(), 44100);
    EXPECT_EQ(effect->Channels(), 1);
}

TEST_F(Audio, BadWavFilesAreErrorsNamingTheFile) {
    auto wav = MakeWav(1000, 10);
    std::vector<std::uint8_t> noData(wav.begin(), wav.begin() + 36);  // RIFF, WAVE and fmt only
    // The cut at 24 leaves the 12 bytes of the RIFF header, the 8 of the chunk header and only 4
    // of the format data.
    std::vector<std::uint8_t> shortFmt(wav.begin(), wav.begin() + 24);
    std::vector<std::uint8_t> zeroRate = wav;
    // In this layout bytes 24 to 31 hold the sample rate and the byte rate; with both at zero a
    // duration could only be had by dividing by zero.
    for (int i = 24; i < 32; ++i) zeroRate[i] = 0;
    const struct {
        const char* file;
        std::vector<std::uint8_t> bytes;
        const char* why;
    } cases[] = {
        {"text.wav", {'h', 'e', 'l', 'l', 'o'}, "not a RIFF WAVE"},
        {"nodata.wav", noData, "no data chunk"},
        {"shortfmt.wav", shortFmt, "format chunk too short"},
        {"zerorate.wav", zeroRate, "no rate"},
    };
    for (const auto& c : cases) {
        const auto path = folder_.Write(c.file, c.bytes).string();
        try {
            SoundEffect::FromWavFile(path, "x");
            ADD_FAILURE() << c.file << " loaded";
        } catch (const ContentLoadError& e) {
            // The message must hold the full path as well as the reason, so that a broken file can
            // be found from the error alone.
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
    }
    // A file that cannot be opened raises the same exception type as one with bad contents, so
    // callers need a single catch.
    EXPECT_THROW(SoundEffect::FromWavFile((folder_.Path() / "absent.wav").string(), "x"), ContentLoadError);
}

TEST_F(Audio, InstancePlaysForItsLengthOfGameTime) {
    // 100 ms is six steps less a little: still playing after five, stopped after six.
    const auto instance = Sound("croak", 100)->CreateInstance();
    EXPECT_EQ(instance->State(), SoundState::Stopped);
    instance->Play();
    Advance(5);
    EXPECT_EQ(instance->State(), SoundState::Playing);
    Advance(1);
    EXPECT_EQ(instance->State(), SoundState::Stopped);

    instance->Play();  // a finished instance starts again from the beginning
    EXPECT_EQ(instance->State(), SoundState::Playing);
    // The log has no "stop" entry, since a sound that runs out ends without a call to the device.
    EXPECT_EQ(Device().Log(), (std::vector<Event>{{"play", "croak"}, {"play", "croak"}}));
}

TEST_F(Audio, PauseKeepsThePosition) {
    const auto instance = Sound("croak", 100)->CreateInstance();
    instance->Play();
    Advance(3);
    instance->Pause();
    // A hundred steps are far more than the sound's length, so it would have ended if the pause
    // did not hold its position.
    Advance(100);
    EXPECT_EQ(instance->State(), SoundState::Paused);
    instance->Play();  // play on a paused instance resumes it
    // Three steps before the pause and two now make five of six, so it is still playing; the one
    // step after the second pause ends it.
    Advance(2);
    EXPECT_EQ(instance->State(), SoundState::Playing);
    instance->Pause();
    instance->Resume();
    Advance(1);
    EXPECT_EQ(instance->State(), SoundState::Stopped);
    // Play on the paused instance reaches the device as "resume", not as a second "play".
    EXPECT_EQ(Device().Log(), (std::vector<Event>{{"play", "croak"},
                                                  {"pause", "croak"},
                                                  {"resume", "croak"},
                                                  {"pause", "croak"},
                                                  {"resume", "croak"}}));
}

TEST_F(Audio, StopActsOnlyOnAPlayingOrPausedInstance) {
    const auto effect = Sound("croak", 100);
    const auto instance = effect->CreateInstance();
    // None of these three calls may reach the device while the instance is stopped, hence the
    // empty log.
    instance->Stop();   // never played
    instance->Pause();  // nor paused
    instance->Resume();
    EXPECT_TRUE(Device().Log().empty());

    instance->Play();
    instance->Pause();
    instance->Stop();
    // The second Stop finds the instance stopped already and adds nothing to the log.
    instance->Stop();
    EXPECT_EQ(instance->State(), SoundState::Stopped);
    EXPECT_EQ(Device().Log(), (std::vector<Event>{{"play", "croak"}, {"pause", "croak"}, {"stop", "croak"}}));

    // A sound that ended by itself is not stopped again.
    Device().ClearLog();
    instance->Play();
    // Six steps are just past the 100 ms, so the sound has ended before Stop is called.
    Advance(6);
    instance->Stop();
    EXPECT_EQ(Device().Log(), (std::vector<Event>{{"play", "croak"}}));
}

TEST_F(Audio, DroppedInstanceStopsItsSoundAndInstancesAreIndependent) {
    const auto effect = Sound("croak", 100);
    auto first = effect->CreateInstance();
    const auto second = effect->CreateInstance();
    first->Play();
    second->Play();
    // Dropping the last reference must stop the sound, or it would play on with nobody able to
    // reach it. The other instance of the same effect keeps playing.
    first.reset();
    EXPECT_EQ(Device().Log().back(), (Event{"stop", "croak"}));
    EXPECT_EQ(second->State(), SoundState::Playing);

    const auto silent = Sound("empty", 0)->CreateInstance();
    silent->Play();
    // A sound without data is over as soon as it is played, without any step of the clock.
    EXPECT_EQ(silent->State(), SoundState::Stopped);
}

TEST_F(Audio, MediaPlayerReplacesTheSongAndRepeatActsOnThePlayingOne) {
    // Four bytes are enough because these songs are never decoded here; the silent device only
    // notes their names.
    folder_.Write("a.ogg", {'O', 'g', 'g', 'S'});
    folder_.Write("b.ogg", {'O', 'g', 'g', 'S'});
    const auto a = Song::FromFile((folder_.Path() / "a.ogg").string(), "a");
    const auto b = Song::FromFile((folder_.Path() / "b.ogg").string(), "b");

    MediaPlayer::Play(a);
    // Set while a is playing, so the flag goes to the device at once. It then stays on for b
    // without a second "music-repeat" entry in the log.
    MediaPlayer::SetIsRepeating(true);
    EXPECT_TRUE(Device().MusicRepeat());
    MediaPlayer::Play(b);
    EXPECT_EQ(MediaPlayer::CurrentSong(), b);
    EXPECT_EQ(Device().Music(), "b");
    EXPECT_TRUE(Device().MusicRepeat()) << "the flag carries over to the next song";
    Advance(10000);
    EXPECT_EQ(MediaPlayer::State(), MediaState::Playing) << "songs never end on the silent device";

    MediaPlayer::Pause();
    EXPECT_EQ(MediaPlayer::State(), MediaState::Paused);
    MediaPlayer::Resume();
    MediaPlayer::Stop();
    // Stopping twice logs one "music-stop". Likewise, changing from a to b logs no stop for a,
    // only the new "music".
    MediaPlayer::Stop();
    EXPECT_EQ(MediaPlayer::State(), MediaState::Stopped);
    EXPECT_EQ(Device().Log(), (std::vector<Event>{{"music", "a"},
                                                  {"music-repeat", "on"},
                                                  {"music", "b"},
                                                  {"music-pause", "b"},
                                                  {"music-resume", "b"},
                                                  {"music-stop", "b"}}));
    EXPECT_THROW(MediaPlayer::Play(nullptr), std::invalid_argument);
}

TEST_F(Audio, MediaPlayerKeepsItsSongAliveAfterUnload) {
    folder_.Write("Content/theme.ogg", {'O', 'g', 'g', 'S'});
    // The application folder is shared by the whole process, so it is kept here and put back after
    // the block for the tests that follow.
    const std::string saved = ContentManager::ApplicationFolder();
    ContentManager::SetApplicationFolder(folder_.Path().string());
    std::weak_ptr<Song> weak;
    {
        // With the application folder set to the scratch folder and "Content" as root, the asset
        // "theme" is Content/theme.ogg.
        ContentManager content(nullptr, "Content");
        const auto song = content.Load<Song>("theme");
        weak = song;
        MediaPlayer::Play(song);
        content.Unload();
    }
    ContentManager::SetApplicationFolder(saved);
    // The local pointer and the content manager are both gone by now, so the player holds the only
    // reference left. Reset gives it up, and the weak pointer expires.
    EXPECT_FALSE(weak.expired());
    EXPECT_EQ(MediaPlayer::State(), MediaState::Playing);
    MediaPlayer::Reset();
    EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace framework
