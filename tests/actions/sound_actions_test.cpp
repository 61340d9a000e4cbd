/*
 * Runs the sound, song, stop and highlight actions against the components of one entity, with a
 * silent audio device that logs what it is asked to play. The fixture writes short WAV files and a
 * settings file, binds the components and clears the log, and each test then reads back the log,
 * the current music or the state of the glow. Time moves only when a test says so: Step updates
 * the action alone, while Frame also updates the entities and then the device. The device, the
 * media player and the settings are global, so they are put back after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/global_settings.h"
#include "components/highlight_component.h"
#include "components/interactive_component.h"
#include "components/song_component.h"
#include "components/sound_component.h"
#include "framework/audio_device.h"
#include "framework/media_player.h"
#include "media_action_fixture.h"
#include "support/sprite_sheet_files.h"
#include "triggers/actions/highlight_action.h"
#include "triggers/actions/play_song_action.h"
#include "triggers/actions/play_sound_action.h"
#include "triggers/actions/stop_sound_action.h"
#include "triggers/random_source.h"

using framework::SilentAudioDevice;
using iPelmar::Entities::Components::HighlightComponent;
using iPelmar::Entities::Components::HighlightMode;
using iPelmar::Entities::Components::InteractiveComponent;
using iPelmar::Entities::Components::SongComponent;
using iPelmar::Entities::Components::SoundComponent;
using iPelmar::Triggers::RandomSource;
using namespace iPelmar::Triggers::Actions;

namespace {

using Event = SilentAudioDevice::Event;

// An 8-bit mono WAV at 1000 Hz lasting `milliseconds`.
std::string Wav(std::uint32_t milliseconds) {
    // At 1000 samples a second with one byte each, a millisecond is exactly one byte, so the
    // duration doubles as the data size.
    std::string b;
    // Lowest byte first, as RIFF wants it: 500 is 0x1F4 and becomes F4 01 00 00.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>(v >> 8));
    };
    b += "RIFF";
    // Counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for the data
    // header, then the samples. A 500 ms sound gives 536.
    u32(36 + milliseconds);
    b += "WAVEfmt ";
    // A format chunk of 16 bytes: plain PCM, one channel, 1000 samples and 1000 bytes a second, 1
    // byte per sample frame, 8 bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(1000);
    u32(1000);
    u16(1);
    u16(8);
    b += "data";
    u32(milliseconds);
    // Samples of 8 bits are unsigned, so silence is the middle value 128 and not 0.
    b.append(milliseconds, static_cast<char>(128));
    return b;
}

// The hero with a sound component (three half-second sounds), a song component (two songs),
// an interactive and a highlight component, on the silent audio device.
class SoundActionTest : public media_actions::MediaActionFixture {
protected:
    void SetUp() override {
        MediaActionFixture::SetUp();
        auto device = std::make_unique<SilentAudioDevice>();
        // The raw pointer is taken before ownership moves to the framework. It is good only until
        // another device is set.
        audio_ = device.get();
        framework::SetAudioDevice(std::move(device));
        framework::MediaPlayer::Reset();
        // Comes before any action is bound, because the switches are read at activation.
        Settings(true, true);
        for (const char* name : {"Sounds/bell", "Sounds/drum", "Sounds/horn"})
            folder_.WriteFile(std::string(name) + ".wav", Wav(500));
        for (const char* name : {"Music/theme", "Music/night"}) folder_.WriteFile(std::string(name) + ".wav", Wav(500));
        scene_.SetContent(&folder_.Content());
        sound_ = std::make_shared<SoundComponent>();
        for (const char* name : {"Sounds/bell", "Sounds/drum", "Sounds/horn"}) sound_->AddSound(name);
        song_ = std::make_shared<SongComponent>();
        song_->AddSong("Music/theme");
        song_->AddSong("Music/night");
        highlight_ = std::make_shared<HighlightComponent>();
        hero_->AddComponent(sound_);
        hero_->AddComponent(song_);
        hero_->AddComponent(std::make_shared<InteractiveComponent>());
        hero_->AddComponent(highlight_);
        // Runs once the files exist, the content is set and all components are attached, since
        // initialisation may need each of them.
        scene_.InitializeEntities();
        // Removes whatever the setup logged, so a test starts with an empty list of plays.
        audio_->ClearLog();
    }
    void TearDown() override {
        framework::MediaPlayer::Reset();
        // Replaces the device of this test, after which audio_ must not be used.
        framework::SetAudioDevice(std::make_unique<SilentAudioDevice>());
        iPelmar::GlobalSettings::Reset();
    }

    // Writes both switches to the file and loads it again. Actions that are already bound keep the
    // values they read before.
    void Settings(bool sounds, bool music) {
        auto text = [](bool v) { return v ? "true" : "false"; };
        folder_.WriteFile("config.xml", std::string("<settings><playSounds>") + text(sounds) + "</playSounds><playMusic>" +
                                            text(music) + "</playMusic></settings>");
        iPelmar::GlobalSettings::Load((folder_.Root() / "config.xml").string());
    }
    // The audio device moves on by the frame's time after the action's update.
    bool Frame(iPelmar::Triggers::TriggerAction& action, double seconds) {
        // The result is taken before the device moves on, so an action notices the end of a sound
        // one frame later. With frames of 0.25 s a sound of 0.5 s runs out at the end of frame 1,
        // and the waiting action finishes in frame 2.
        const bool finished = Step(action, seconds);
        scene_.UpdateEntities(media_actions::Seconds(seconds));
        audio_->Advance(framework::TimeSpan::FromSeconds(seconds));
        return finished;
    }
    // Keeps only the starts, in order, so stops and other events do not disturb the comparison.
    std::vector<std::string> Played() const {
        std::vector<std::string> played;
        for (const Event& e : audio_->Log())
            if (e.What == "play") played.push_back(e.Asset);
        return played;
    }

    testing_support::ContentFolder folder_;
    // Not owned: the framework holds the device.
    SilentAudioDevice* audio_ = nullptr;
    std::shared_ptr<SoundComponent> sound_;
    std::shared_ptr<SongComponent> song_;
    std::shared_ptr<HighlightComponent> highlight_;
};

TEST_F(SoundActionTest, PlaySoundFrames) {
    struct Case {
        const char* name;
        bool soundsOn;
        std::vector<std::string> sounds;
        float duration;  // read by nothing
        bool wait;
        int finishingFrame;  // 0-based, frames of 0.25 s for a sound of 0.5 s
        std::vector<std::string> played;
    };
    // Nothing to play finishes in frame 0. Without wait the first update starts the sound and the
    // second one finishes. With wait the sound has to run out first.
    const std::vector<Case> cases = {
        {"sounds off", false, {"Sounds/bell"}, -1, true, 0, {}},
        {"an empty list", true, {}, -1, true, 0, {}},
        {"without wait", true, {"Sounds/bell"}, -1, false, 1, {"Sounds/bell"}},
        {"with wait", true, {"Sounds/bell"}, -1, true, 2, {"Sounds/bell"}},
        {"a duration changes nothing", true, {"Sounds/bell"}, 0.01f, true, 2, {"Sounds/bell"}},
        {"a long duration neither", true, {"Sounds/bell"}, 60, false, 1, {"Sounds/bell"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings(c.soundsOn, true);
        audio_->ClearLog();
        PlaySoundAction action("hero", c.sounds, c.duration, c.wait);
        Bind(action);
        // Counts the updates that did not finish, so it ends as the index of the finishing one.
        // The limit of 10 keeps an action that never finishes from hanging the test.
        int frame = 0;
        while (!Frame(action, 0.25) && frame < 10) ++frame;
        EXPECT_EQ(frame, c.finishingFrame);
        EXPECT_EQ(Played(), c.played);
    }
}

TEST_F(SoundActionTest, AWaitingSoundEndsOnceItsInstanceIsStoppedFromElsewhere) {
    PlaySoundAction action("hero", {"Sounds/bell"}, true);
    Bind(action);
    // After these two frames the device has played 0.2 s of a sound of 0.5 s, so the action cannot
    // finish by itself yet.
    EXPECT_FALSE(Frame(action, 0.1));
    EXPECT_FALSE(Frame(action, 0.1));
    StopSoundAction stop("hero");
    Bind(stop);
    EXPECT_TRUE(Step(stop, 0));
    // Step does not move the device, so only the stop can have ended the wait.
    EXPECT_TRUE(Step(action, 0.1));

    // Another sound of the same component stops it too.
    action.Reset();
    // The reset action starts the bell again, which is why the bell is listed twice at the end.
    EXPECT_FALSE(Frame(action, 0.1));
    PlaySoundAction other("hero", {"Sounds/drum"}, false);
    Bind(other);
    // A component holds one playing sound at a time: starting the drum stops the bell that the
    // first action waits for.
    Step(other, 0);
    EXPECT_TRUE(Step(action, 0.1));
    EXPECT_EQ(Played(), (std::vector<std::string>{"Sounds/bell", "Sounds/bell", "Sounds/drum"}));
}

TEST_F(SoundActionTest, EachRunDrawsOneSoundOfTheListAtRandom) {
    // A fixed seed gives the same draws in every run, so the limits below cannot fail by chance.
    RandomSource::Seed(1234);
    PlaySoundAction action("hero", {"Sounds/bell", "Sounds/drum", "Sounds/horn"}, false);
    Bind(action);
    const int runs = 600;
    for (int i = 0; i < runs; ++i) {
        // An action draws once per run, so it has to be reset to draw again.
        action.Reset();
        Step(action, 0);
    }
    std::map<std::string, int> counts;
    for (const std::string& s : Played()) ++counts[s];
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [name, count] : counts) {
        // An even draw gives 600 / 3 = 200 for each sound, and 141 to 259 are accepted.
        EXPECT_GT(count, runs / 3 - 60) << name;
        EXPECT_LT(count, runs / 3 + 60) << name;
    }
    // A list of one always plays its sound.
    audio_->ClearLog();
    PlaySoundAction one("hero", {"Sounds/horn"}, false);
    Bind(one);
    for (int i = 0; i < 20; ++i) {
        one.Reset();
        Step(one, 0);
    }
    EXPECT_EQ(Played(), std::vector<std::string>(20, "Sounds/horn"));
}

TEST_F(SoundActionTest, AnUnknownSoundIsTheComponentsErrorNamingEntityAndSound) {
    PlaySoundAction action("hero", {"Sounds/none"}, false);
    // Binding succeeds with an unknown name. The sound is looked up when it is played, so the
    // error comes from the first update.
    Bind(action);
    try {
        action.Update(media_actions::Seconds(0));
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("hero"), std::string::npos) << what;
        EXPECT_NE(what.find("Sounds/none"), std::string::npos) << what;
    }
}

TEST_F(SoundActionTest, PlaySongPlaysOnlyWhenAskedAndMusicIsOn) {
    struct Case {
        const char* name;
        bool musicOn, play, loop;
        std::string music;  // what plays afterwards, with "theme" playing before
        bool repeat;
    };
    // Asking for a song while music is off and asking to stop both end in silence, even though
    // another song was playing.
    const std::vector<Case> cases = {
        {"play", true, true, true, "Music/night", true},
        {"play once", true, true, false, "Music/night", false},
        {"a play request with music off stops the music", false, true, true, "", false},
        {"stop", true, false, true, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings(true, c.musicOn);
        // Started straight from the component, so that an empty result means the action stopped
        // something.
        song_->Play("Music/theme", false);
        PlaySongAction action("hero", "Music/night", c.loop, c.play);
        Bind(action);
        // Songs are not waited for: the action is done in its first update, also when it loops.
        EXPECT_TRUE(Step(action, 0));
        EXPECT_EQ(audio_->Music(), c.music);
        if (!c.music.empty()) {
            // The repeat flag is compared only while a song plays. It has to follow the action's
            // loop setting, not the false used for the song before.
            EXPECT_EQ(framework::MediaPlayer::IsRepeating(), c.repeat);
        }
    }
}

TEST_F(SoundActionTest, TheSwitchesAreReadWhenTheSceneIsActivated) {
    // Read at activation, not at every run.
    Settings(false, false);
    PlaySoundAction sound("hero", {"Sounds/bell"}, false);
    PlaySongAction song("hero", "Music/theme", false, true);
    Bind(sound);
    Bind(song);
    // Both switches are now on, but the actions were bound while they were off and must stay
    // silent.
    Settings(true, true);
    Step(sound, 0);
    Step(song, 0);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(audio_->Music(), "");

    // A missing switch fails the activation.
    folder_.WriteFile("config.xml", "<settings><playSounds>yes</playSounds></settings>");
    iPelmar::GlobalSettings::Load((folder_.Root() / "config.xml").string());
    // Two failures with two error types: "yes" is present but is no boolean, while playMusic is
    // missing altogether.
    EXPECT_THROW(sound.Initialize(scene_), std::invalid_argument);
    EXPECT_THROW(song.Initialize(scene_), std::out_of_range);
}

TEST_F(SoundActionTest, HighlightRestartsTheGlowAndWaitsForItToDecay) {
    // An automatic highlight pulses once by itself and then waits for its interval. With 100 s
    // between pulses, none can disturb the rest of the test.
    highlight_->SetMode(HighlightMode::Automatic);
    highlight_->SetFadeIn(0.2f);
    highlight_->SetFadeOut(1.0f);
    highlight_->SetInterval(100);
    // Let the automatic first pulse pass.
    for (int i = 0; i < 40 && highlight_->State() != HighlightComponent::Idle; ++i)
        scene_.UpdateEntities(media_actions::Seconds(0.0625));
    // The loop above gives up after 40 steps of 0.0625 s, which is 2.5 s, so it is checked that
    // the pulse really ended.
    ASSERT_EQ(highlight_->State(), HighlightComponent::Idle);

    HighlightAction quick("hero", false);
    Bind(quick);
    // Without wait the action is done at once, while the glow that it started goes on.
    EXPECT_TRUE(Step(quick, 0));
    EXPECT_EQ(highlight_->State(), HighlightComponent::FadingIn);
    for (int i = 0; i < 40 && highlight_->State() != HighlightComponent::Idle; ++i)
        scene_.UpdateEntities(media_actions::Seconds(0.0625));

    HighlightAction waiting("hero", true);
    Bind(waiting);
    double time = 0;
    while (!Frame(waiting, 0.0625) && time < 5) time += 0.0625;
    // The glow lasts 0.2 s of fading in and 1.0 s of fading out. The sum of 1.2 s lies between
    // frames 19 and 20, at 1.1875 and 1.25 s, so the limits leave a little room on both sides.
    EXPECT_GE(time, 1.1);
    EXPECT_LE(time, 1.3);

    // A disabled highlight never glows: a waiting action does not wait for it.
    highlight_->SetEnabled(false);
    waiting.Reset();
    // Finishing at the first update matters, because a disabled highlight would give no later
    // moment to end the wait.
    EXPECT_TRUE(Step(waiting, 0.0625));
}

TEST_F(SoundActionTest, ActivationNeedsTheEntityAndItsComponent) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<iPelmar::Triggers::TriggerAction>(const std::string&)> make;
        const char* key;
    };
    // The key is the component that the error must name. The sound case has an empty list, which
    // shows that the component is required even when there is nothing to play.
    const std::vector<Case> cases = {
        {"sound", [](const std::string& e) { return std::make_shared<PlaySoundAction>(e, std::vector<std::string>{}, false); }, "Sound"},
        {"stop", [](const std::string& e) { return std::make_shared<StopSoundAction>(e); }, "Sound"},
        {"song", [](const std::string& e) { return std::make_shared<PlaySongAction>(e, "x", false, true); }, "Song"},
        {"highlight", [](const std::string& e) { return std::make_shared<HighlightAction>(e, false); }, "Highlight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto action = c.make("nobody");
        EXPECT_THROW(action->Initialize(scene_), std::out_of_range);
        // This entity exists but lacks the component, so the second kind of failure is reached.
        action = c.make("kid");
        try {
            action->Initialize(scene_);
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& e) {
            // Looked for together with its quotes, so the name has to appear as a key of its own.
            EXPECT_NE(std::string(e.what()).find(std::string("'") + c.key + "'"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
