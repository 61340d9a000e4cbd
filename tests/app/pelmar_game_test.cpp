/*
 * Creates the game against a throwaway application folder and checks what construction, start-up
 * and the first frames leave behind. The constructor reads the settings and the default scene's
 * document, so these, and the main screen where it matters, have to be in place before it runs,
 * and bad input shows up as an exception from it. StartUp then initialises the screen manager, and
 * ticks carry the loading screen over to the scene. Content folder, settings, scene globals and
 * main screen are process-wide, so the fixture sets or resets them around each test.
 */
#include "app/pelmar_game.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include "app/global_settings.h"
#include "app/ios_program.h"
#include "framework/game_host.h"
#include "framework/content_manager.h"
#include "framework/graphics_device.h"
#include "platform/main_screen.h"
#include "scenes/scene.h"
#include "triggers/trigger_variable.h"
#include "screens/loading_screen.h"
#include "screens/screen_manager.h"

namespace iPelmar {
namespace {

namespace fs = std::filesystem;

class PelmarGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test processes that run side by side from writing into, or
        // deleting, the same folder.
        dir_ = fs::temp_directory_path() / ("game-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        framework::ContentManager::SetApplicationFolder(dir_.string());
        GlobalSettings::Reset();
        Scenes::Scene::SetEntityLoadPause(std::chrono::milliseconds(0));
        Scenes::Scene::ResetGlobalVariablesForTests();
    }
    void TearDown() override {
        // Static values outlive the fixture object. Later tests in the process would otherwise
        // inherit the zero pause, the screen of the last table row and the globals that scenes
        // registered.
        Scenes::Scene::SetEntityLoadPause(std::chrono::milliseconds(30));
        Scenes::Scene::ResetGlobalVariablesForTests();
        platform::MainScreen::Set({768, 1024}, 1, true);
        GlobalSettings::Reset();
        fs::remove_all(dir_);
    }
    // The settings every start reads, and the default scene's document unless told otherwise.
    void WriteSettings(const std::string& nativeResolution, bool withScreenWidth = true, bool withScene = true,
                       const std::string& screenWidth = "768") {
        // A scene left by an earlier call would satisfy a run that asks for none, so the folder
        // goes first and is rebuilt only on request. StartUpFailures depends on this: two of its
        // rows write the scene before the last one needs it missing.
        fs::remove_all(dir_ / "Scenes");
        if (withScene) {
            fs::create_directories(dir_ / "Scenes");
            // The temporary stream closes at the end of the statement, so the document is complete
            // on disk before a game can read it. Its one global variable lets a test tell that the
            // scene was read.
            std::ofstream(dir_ / "Scenes" / "firstScene.xml")
                << R"(<scene name="first" comment="" width="1024" height="768"><properties/><entities/>)"
                << R"(<triggerSet/><variables><v name="started" isGlobal="true">1</v></variables><states/></scene>)";
        }
        std::ofstream out(dir_ / "config.xml");
        out << "<settings>";
        if (withScreenWidth) out << "<screenWidth>" << screenWidth << "</screenWidth>";
        out << "<screenHeight>1024</screenHeight>"
            << "<useNativeScreenResolution>" << nativeResolution << "</useNativeScreenResolution>"
            << "<contentDirectory>Content</contentDirectory><scenesRoot>Scenes</scenesRoot>"
            << "<defaultScene>firstScene</defaultScene><graphicsAssetsFolder>Graphics/</graphicsAssetsFolder>"
            << "<display><pillarBars>false</pillarBars><keepAspectRatioOnScreen>true</keepAspectRatioOnScreen>"
            << "<aspectRatioRef>1.3333</aspectRatioRef></display></settings>";
    }
    fs::path dir_;
};

TEST_F(PelmarGameTest, BackBufferSize) {
    struct Case {
        const char* what;
        const char* native;
        platform::SizeF bounds;
        float scale;
        bool respondsToScale;
        int width, height;
    };
    // With the switch off the screen is ignored and the settings give 768 by 1024. With it on,
    // bounds times scale count: 768 x 2 = 1536 and 1024 x 2 = 2048. Where the screen does not
    // respond to scale, the 2 is not applied, and 320.7 by 480.2 is cut to 320 by 480.
    const Case cases[] = {
        {"settings only", "false", {320, 480}, 2, true, 768, 1024},
        {"native at scale 2", "true", {768, 1024}, 2, true, 1536, 2048},
        {"scale 1.5 counts as 1", "True", {768, 1024}, 1.5f, true, 768, 1024},
        {"no scale selector", "true", {320.7f, 480.2f}, 2, false, 320, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSettings(c.native);
        platform::MainScreen::Set(c.bounds, c.scale, c.respondsToScale);
        PelmarGame game;
        EXPECT_EQ(game.Graphics().PreferredBackBufferWidth, c.width);
        EXPECT_EQ(game.Graphics().PreferredBackBufferHeight, c.height);
    }
}

TEST_F(PelmarGameTest, StartUpFailures) {
    struct Case {
        const char* what;
        bool writeSettings;
        const char* native;
        bool withScreenWidth;
        const char* named;
        bool withScene = true;
    };
    // In the second row the native resolution would replace the width, yet a missing screenWidth
    // still fails: the settings are read first in either case.
    const Case cases[] = {
        {"no settings document", false, "false", true, "config.xml"},
        {"screenWidth read before the native switch", true, "true", false, "screenWidth"},
        {"malformed switch", true, "yes", true, "useNativeScreenResolution"},
        {"default scene document missing", true, "false", true, "firstScene.xml", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir_ / "config.xml");
        GlobalSettings::Reset();
        if (c.writeSettings) WriteSettings(c.native, c.withScreenWidth, c.withScene);
        try {
            PelmarGame game;
            ADD_FAILURE() << "started";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

// A back buffer side is a whole number from 1 to 16384; anything else is the settings
// document's error, naming it and the key, also when the native resolution replaces it.
TEST_F(PelmarGameTest, BackBufferSidesOutsideTheirRangeNameTheDocumentAndTheKey) {
    for (const char* native : {"false", "true"}) {
        // 0 is one below the smallest side and 16385 one above the largest. 7.5e2 would be 750,
        // well inside the range, so its refusal shows that the text has to be written as a whole
        // number too.
        for (const char* width : {"0", "-768", "16385", "2147483647", "7.5e2"}) {
            SCOPED_TRACE(std::string(native) + " " + width);
            GlobalSettings::Reset();
            WriteSettings(native, true, true, width);
            try {
                PelmarGame game;
                ADD_FAILURE() << "started";
            } catch (const std::exception& e) {
                EXPECT_NE(std::string(e.what()).find("screenWidth"), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find("config.xml"), std::string::npos) << e.what();
            }
        }
    }
    // The lower bound itself is accepted.
    WriteSettings("false", true, true, "1");
    PelmarGame game;
    EXPECT_EQ(game.Graphics().PreferredBackBufferWidth, 1);
}

TEST_F(PelmarGameTest, StartsWithTheLoadingScreenAndEndsOnTheDefaultScene) {
    WriteSettings("false");
    PelmarGame game;
    EXPECT_TRUE(game.Window().HideStatusBar);
    EXPECT_FALSE(game.Window().AllowUserResizing);
    EXPECT_EQ(game.Graphics().SupportedOrientations, framework::LandscapeLeft | framework::LandscapeRight);
    EXPECT_TRUE(game.Graphics().LinearTextureFiltering);
    EXPECT_EQ(game.Content().RootDirectory(), "Content");
    ASSERT_EQ(game.Components().Count(), 1u);
    EXPECT_EQ(game.Components().begin()->get(), game.GetScreenManager().get());

    // This is a copy of the list, so it has to be fetched again after the frames to show the
    // handover.
    auto screens = game.GetScreenManager()->GetScreens();
    ASSERT_EQ(screens.size(), 1u);
    auto loading = std::dynamic_pointer_cast<Screens::LoadingScreen>(screens[0]);
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->IsInitialized());  // added before the manager was initialised
    // The scene document was read at construction: its global variable is registered, while
    // the scene itself waits, unloaded, in the loading screen.
    ASSERT_EQ(Scenes::Scene::GlobalVariables().size(), 1u);
    EXPECT_EQ(Scenes::Scene::GlobalVariables()[0]->Name(), "started");

    game.StartUp();
    EXPECT_TRUE(game.GetScreenManager()->IsInitialized());
    framework::Texture2D& bb = game.GetGraphicsDevice()->BackBuffer();
    // The settings give 768 by 1024, but the back buffer lies in landscape: the longer side
    // becomes the width.
    EXPECT_EQ(bb.Width(), 1024);
    EXPECT_EQ(bb.Height(), 768);
    for (int frame = 1; frame <= 40; ++frame) {
        // frame * 7 runs from 7 to 280, within the first row of 1024 pixels. A frame that did not
        // repaint the whole buffer would leave its red pixel behind.
        bb.Pixels()[frame * 7] = framework::Color(255, 0, 0, 255);  // last frame's leftovers
        game.Tick();
        bool allBlack = true;
        for (int i = 0; i < bb.Width() * bb.Height(); ++i) allBlack = allBlack && bb.Pixels()[i] == framework::Color::Black();
        EXPECT_TRUE(allBlack) << frame;
    }
    // Its transition done and alone, the loading screen has handed over to the scene.
    screens = game.GetScreenManager()->GetScreens();
    ASSERT_EQ(screens.size(), 1u);
    auto scene = std::dynamic_pointer_cast<Scenes::Scene>(screens[0]);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Name(), "first");
    EXPECT_TRUE(scene->IsInitialized());
}

}  // namespace
}  // namespace iPelmar

namespace iPelmar {
namespace {

// Runs a few frames instead of the endless loop.
class FewFramesHost : public framework::GameHost {
public:
    void RunGame(framework::Game& game) override {
        game.StartUp();
        for (int i = 0; i < 3; ++i) game.Tick();
        ticked = true;
    }
    // Static because the host is moved into SetGameHost and the test keeps no pointer to it.
    inline static bool ticked = false;
};

TEST_F(PelmarGameTest, LaunchingCreatesKeepsAndRunsTheGame) {
    WriteSettings("false");
    framework::SetGameHost(std::make_unique<FewFramesHost>());
    EXPECT_EQ(IosProgram::Main({}), 0);
    framework::SetGameHost(nullptr);
    EXPECT_TRUE(FewFramesHost::ticked);
    // The program still holds the game after Main has returned, so it can be inspected here.
    ASSERT_NE(IosProgram::Game(), nullptr);
    EXPECT_TRUE(IosProgram::Game()->GetScreenManager()->IsInitialized());
}

}  // namespace
}  // namespace iPelmar
