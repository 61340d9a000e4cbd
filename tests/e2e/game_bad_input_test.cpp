// The game with parts of its content missing: a built-in scene's sheet, picture or sound stops
// the program with one line naming the file and the scene; a missing document that a scene adds
// is one diagnostic line, and the scene plays on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game_walk.h"

namespace e2e {
namespace {

struct MissingAsset {
    const char* Name;
    const char* File;       // below the application folder
    Place Group;            // the menu button that leads to the scene
    const char* Scene;      // the scene that needs it
    const char* Named;      // what the error line says of the file
};

TEST(GameBadInput, ABuiltInScenesMissingAssetStopsTheGameNamingTheFileAndTheScene) {
    const MissingAsset cases[] = {
        {"sheet", "Scenes/Graphics/s01Sheet01.xml", At::FirstGroup, "picture01", "s01Sheet01.xml"},
        {"picture", "Scenes/Graphics/sharedAtlas06.png", At::SecondGroup, "picture09", "sharedAtlas06.png"},
        {"sound", "Scenes/s01Sound01.wav", At::FirstGroup, "picture01", "s01Sound01.wav"},
    };
    for (const MissingAsset& c : cases) {
        SCOPED_TRACE(c.Name);
        SampleApp app;
        ASSERT_TRUE(std::filesystem::remove(app.AppFolder() / c.File)) << c.File;
        const RunResult run = app.Run(160, GameWalk().Repeat(70, 80, {c.Group}).Script());
        EXPECT_EQ(run.ExitStatus, 1);
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
        EXPECT_NE(run.Err.find(c.Named), std::string::npos) << run.Err;
        EXPECT_NE(run.Err.find(std::string("'") + c.Scene + "'"), std::string::npos) << run.Err;
        EXPECT_EQ(app.SavedValue("chapterId"), "") << "the scene never started";
    }
}

// Without the overlay the first group's hub greets, saves where the player is, and its buddy
// still leads to its document and back.
TEST(GameBadInput, AMissingOverlayIsOneLineAndTheSceneGoesOn) {
    SampleApp app;
    std::filesystem::remove(app.AppFolder() / "Scenes" / "hudOverlay.xml");
    GameWalk walk;
    walk.Repeat(70, 80, {At::FirstGroup}).Repeat(120, 640, {At::BuddyIn01}).Repeat(443, 493, {At::DocumentBack});
    RunResult run = app.Run(650, walk.Script());

    std::istringstream lines(run.Out);
    std::string kept;
    int missing = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("'hudOverlay' cannot be loaded") != std::string::npos) {
            ++missing;
            EXPECT_NE(line.find("hudOverlay.xml"), std::string::npos) << line;
            EXPECT_NE(line.find("keeps running"), std::string::npos) << line;
        } else {
            kept += line + "\n";
        }
    }
    EXPECT_EQ(missing, 2) << "one line for each start of picture01\n" << run.Out;
    run.Out = kept;
    EXPECT_TRUE(WalkedThrough(run, app, {"picture01", "s01XmlScene01", "picture01"}));
}

}  // namespace
}  // namespace e2e
