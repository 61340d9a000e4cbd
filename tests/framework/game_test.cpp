/*
 * Checks the order in which a game starts, updates, draws and ends. Small components and games
 * append a line to a shared journal on their callbacks, and the tests compare it with the exact
 * list expected. Most tests call StartUp once and then Tick by hand, so each tick is one fixed
 * step with no real loop; the last test goes through Run, where a host makes those calls. The
 * audio device and the game host are global, so the tests that set them reset them with null.
 */
#include "framework/game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/audio_device.h"
#include "framework/game_host.h"
#include "framework/graphics_device.h"
#include "framework/graphics_device_manager.h"
#include "framework/sound_effect.h"
#include "scratch_wav.h"

namespace framework {
namespace {

using Journal = std::vector<std::string>;

// Writes its Initialize line before calling the base, because the base call is what leads to
// LoadContent; without that call the LoadContent line would never appear. The journal is not owned
// and must outlive the component.
class Recorder : public DrawableGameComponent {
public:
    Recorder(Game* game, Journal* journal, std::string name) : DrawableGameComponent(game), journal_(journal), name_(std::move(name)) {}
    void Initialize() override {
        journal_->push_back(name_ + ".Initialize");
        DrawableGameComponent::Initialize();
    }
    void LoadContent() override { journal_->push_back(name_ + ".LoadContent"); }
    void Update(const GameTime&) override { journal_->push_back(name_ + ".Update"); }
    void Draw(const GameTime&) override { journal_->push_back(name_ + ".Draw"); }

private:
    Journal* journal_;
    std::string name_;
};

// Has an Update but no Draw, so its line may turn up among the updates and never among the draws.
class Updater : public GameComponent {
public:
    Updater(Game* game, Journal* journal) : GameComponent(game), journal_(journal) {}
    void Update(const GameTime&) override { journal_->push_back("plain.Update"); }

private:
    Journal* journal_;
};

// Makes Initialize public so that a test can call it a second time directly, which StartUp would
// not do.
class RecordingGame : public Game {
public:
    explicit RecordingGame(Journal* journal) : journal_(journal) {}
    using Game::Initialize;

protected:
    void LoadContent() override { journal_->push_back("game.LoadContent"); }

private:
    Journal* journal_;
};

TEST(Game, InitialisesComponentsThenLoadsTheGamesContentOnce) {
    Journal journal;
    RecordingGame game(&journal);
    game.Components().Add(std::make_shared<Recorder>(&game, &journal, "a"));
    game.Components().Add(std::make_shared<Recorder>(&game, &journal, "b"));
    game.StartUp();
    // The second StartUp must add nothing: the journal below holds one set of lines.
    game.StartUp();
    EXPECT_EQ(journal, (Journal{"a.Initialize", "a.LoadContent", "b.Initialize", "b.LoadContent", "game.LoadContent"}));

    journal.clear();
    game.Initialize();  // a second initialisation does not load a component's content again
    // The LoadContent of the game itself does run again, unlike that of its components.
    EXPECT_EQ(journal, (Journal{"a.Initialize", "b.Initialize", "game.LoadContent"}));
}

TEST(Game, UpdatesAndDrawsByOrderSkippingDisabledAndHidden) {
    Journal journal;
    RecordingGame game(&journal);
    auto a = std::make_shared<Recorder>(&game, &journal, "a");
    auto b = std::make_shared<Recorder>(&game, &journal, "b");
    auto c = std::make_shared<Recorder>(&game, &journal, "c");
    auto plain = std::make_shared<Updater>(&game, &journal);
    // Lower numbers go first. In updates b and c at 1 come before a at 2 and plain at 5; in
    // drawing the -1 puts a ahead of b and c, which keep the default.
    a->SetUpdateOrder(2);
    a->SetDrawOrder(-1);
    b->SetUpdateOrder(1);  // b and c tie in draw order and keep the order they were added in
    c->SetUpdateOrder(1);
    plain->SetUpdateOrder(5);
    for (const auto& component : std::vector<std::shared_ptr<GameComponent>>{a, b, c, plain}) game.Components().Add(component);
    game.StartUp();
    // Drops the start-up lines so that the next comparison sees one tick only.
    journal.clear();

    game.Tick();
    // All updates of a tick come before its first draw.
    EXPECT_EQ(journal, (Journal{"b.Update", "c.Update", "a.Update", "plain.Update", "a.Draw", "b.Draw", "c.Draw"}));

    journal.clear();
    // The two switches are independent: the disabled b is still drawn, and the hidden c is still
    // updated.
    b->SetEnabled(false);
    c->SetVisible(false);
    plain->SetEnabled(false);
    game.Tick();
    EXPECT_EQ(journal, (Journal{"c.Update", "a.Update", "a.Draw", "b.Draw"}));
}

TEST(Game, StepsAreFixedAndTotalTimeIsTheirSum) {
    Journal journal;
    RecordingGame game(&journal);
    game.StartUp();
    // Raises a flag that stays up through the three ticks until ConsumeElapsedTimeReset reads it.
    // That read also clears it, so the second one below gives false.
    game.ResetElapsedTime();
    for (int i = 0; i < 3; ++i) game.Tick();
    // A tick of TimeSpan is 100 ns, so 166667 of them are a sixtieth of a second, rounded. The
    // total is the exact sum, 500001, with no drift from real time.
    EXPECT_EQ(game.CurrentGameTime().ElapsedGameTime, TimeSpan::FromTicks(166667));
    EXPECT_EQ(game.CurrentGameTime().TotalGameTime, TimeSpan::FromTicks(3 * 166667));
    EXPECT_TRUE(game.ConsumeElapsedTimeReset());
    EXPECT_FALSE(game.ConsumeElapsedTimeReset());
}

// Checks the state of a sound it starts: the audio device advances before each update.
class SoundProbe : public GameComponent {
public:
    SoundProbe(Game* game, std::shared_ptr<SoundEffect> effect) : GameComponent(game), effect_(std::move(effect)) {}
    void Update(const GameTime&) override {
        // The instance is made in the first update and not in the constructor, so that playback
        // begins inside a tick.
        if (instance_ == nullptr) {
            instance_ = effect_->CreateInstance();
            instance_->Play();
        }
        // The first entry is taken right after Play, in the same update. Each later one shows the
        // state after the device has advanced once more.
        states.push_back(instance_->State());
    }
    std::vector<SoundState> states;

private:
    std::shared_ptr<SoundEffect> effect_;
    std::shared_ptr<SoundEffectInstance> instance_;
};

TEST(Game, AudioAdvancesOneStepBeforeEachUpdate) {
    SetAudioDevice(std::make_unique<SilentAudioDevice>());
    framework_test::ScratchFolder folder;
    // At 100 kHz a sample is 100 ticks: 1666 samples fit in one step, 1667 do not.
    const auto oneStep = SoundEffect::FromWavFile(folder.Write("s.wav", framework_test::MakeWav(100000, 1666)).string(), "short");
    const auto longer = SoundEffect::FromWavFile(folder.Write("l.wav", framework_test::MakeWav(100000, 1667)).string(), "long");
    // 1666 samples are 166600 ticks and 1667 are 166700, on either side of the step of 166667.
    // These checks keep the case meaningful if the step changes.
    ASSERT_LE(oneStep->Duration(), Game::TargetElapsedTime());
    ASSERT_GT(longer->Duration(), Game::TargetElapsedTime());

    Journal journal;
    RecordingGame game(&journal);
    auto shortProbe = std::make_shared<SoundProbe>(&game, oneStep);
    auto longProbe = std::make_shared<SoundProbe>(&game, longer);
    game.Components().Add(shortProbe);
    game.Components().Add(longProbe);
    game.StartUp();
    for (int i = 0; i < 3; ++i) game.Tick();
    // Both sounds start in the first tick. Before the second update the device moves 166667 ticks,
    // which ends the short sound but leaves the longer one 33 ticks, so that one ends before the
    // third update.
    EXPECT_EQ(shortProbe->states, (std::vector<SoundState>{SoundState::Playing, SoundState::Stopped, SoundState::Stopped}));
    EXPECT_EQ(longProbe->states, (std::vector<SoundState>{SoundState::Playing, SoundState::Playing, SoundState::Stopped}));
    SetAudioDevice(nullptr);
}

// Reads the device by two routes, its own getter and the services of the game, at the moment its
// content loads. The test then checks that both were set and agree.
class DeviceProbe : public DrawableGameComponent {
public:
    using DrawableGameComponent::DrawableGameComponent;
    void LoadContent() override {
        device = GetGraphicsDevice();
        servicesDevice = GetGame()->Services().GetGraphicsDevice();
    }
    GraphicsDevice* device = nullptr;
    GraphicsDevice* servicesDevice = nullptr;
};

// The manager is tied to the game by its constructor argument. The size has to be set before
// StartUp, which is when the device is made.
class DeviceGame : public Game {
public:
    DeviceGame() : graphics(this) {
        graphics.PreferredBackBufferWidth = 6;
        graphics.PreferredBackBufferHeight = 8;
    }
    GraphicsDeviceManager graphics;
};

TEST(Game, DeviceExistsBeforeComponentsInitialise) {
    DeviceGame game;
    auto probe = std::make_shared<DeviceProbe>(&game);
    game.Components().Add(probe);
    EXPECT_EQ(game.GetGraphicsDevice(), nullptr);
    game.StartUp();
    // An assertion that ends the test, because the lines below dereference the pointer.
    ASSERT_NE(probe->device, nullptr);
    EXPECT_EQ(probe->device, probe->servicesDevice);
    EXPECT_EQ(probe->device, game.GetGraphicsDevice());
    EXPECT_EQ(probe->device->GetViewport().Width, 6);
    EXPECT_EQ(probe->device->GetViewport().Height, 8);
}

// Runs a single tick and returns without waiting for an exit request, so its effect differs from
// that of the default host. The count lives in the test because the host is handed over to
// SetGameHost.
class CountingHost : public GameHost {
public:
    explicit CountingHost(int* runs) : runs_(runs) {}
    void RunGame(Game& game) override {
        ++*runs_;
        game.StartUp();
        game.Tick();
    }

private:
    int* runs_;
};

// Asks the game to exit during its third update.
class Quitter : public GameComponent {
public:
    using GameComponent::GameComponent;
    void Update(const GameTime&) override {
        if (++updates == 3) GetGame()->Exit();
    }
    int updates = 0;
};

TEST(Game, RunHandsTheLoopToTheHost) {
    int runs = 0;
    SetGameHost(std::make_unique<CountingHost>(&runs));
    {
        Journal journal;
        RecordingGame game(&journal);
        game.Run();
        EXPECT_EQ(runs, 1);
        // One step of game time shows that the only tick was the one made by the host.
        EXPECT_EQ(game.CurrentGameTime().TotalGameTime, Game::TargetElapsedTime());
    }

    SetGameHost(nullptr);  // the default host ticks until the game asks to exit
    Journal journal;
    RecordingGame game(&journal);
    auto quitter = std::make_shared<Quitter>(&game);
    game.Components().Add(quitter);
    game.Run();
    // The loop has to end with the tick that asked for the exit: there is no fourth update.
    EXPECT_EQ(quitter->updates, 3);
    EXPECT_TRUE(game.ExitRequested());
    // Still 1, so the second run did not go through the replaced host.
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace framework
