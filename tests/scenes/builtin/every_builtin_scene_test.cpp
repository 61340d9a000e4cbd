// Every built-in scene whose class has landed, against the generated content: it builds, is added
// and runs half a minute of game time with no error and no diagnostic line, and every sound, song,
// animation, frame, hook, awaited flag, key and document its actions name exists. A key whose
// class has not landed is skipped, so the table grows as the scenes land.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "scenes/builtin/builtin_scene_registry.h"
#include "scenes/scene.h"
#include "support/scene_harness.h"
#include "support/scene_name_check.h"

namespace {

using iPelmar::Scenes::BuiltInSceneRegistry;
using iPelmar::Testing::SceneHarness;
using iPelmar::Testing::SceneHarnessOptions;

std::vector<std::string> AllKeys() {
    std::vector<std::string> keys;
    for (auto key : BuiltInSceneRegistry::Keys()) keys.emplace_back(key);
    return keys;
}

class EveryBuiltInScene : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (!BuiltInSceneRegistry::IsRegistered(GetParam())) GTEST_SKIP() << GetParam() << ": its class has not landed";
    }
    // The menu document registers the milestone goal before any built-in scene runs.
    static void AsAfterTheMenu(SceneHarness& h) { h.RegisterGlobalVariable("solvedGoal", 2); }
};

TEST_P(EveryBuiltInScene, RunsThirtySecondsWithoutAnErrorOrADiagnosticLine) {
    SceneHarness h;
    AsAfterTheMenu(h);
    try {
        ASSERT_NE(h.AddBuiltIn(GetParam()), nullptr);
        h.RunSeconds(30);
    } catch (const std::exception& e) {
        FAIL() << GetParam() << ": " << e.what();
    }
    for (const auto& line : h.Faults()) ADD_FAILURE() << GetParam() << ": " << line;
}

// Sounds and music off: a misspelt sound would never show in a run.
TEST_P(EveryBuiltInScene, EveryNameItsActionsUseExists) {
    SceneHarnessOptions quiet;
    quiet.playSounds = false;
    quiet.playMusic = false;
    SceneHarness h(quiet);
    AsAfterTheMenu(h);
    std::shared_ptr<iPelmar::Scenes::Scene> scene;
    try {
        scene = h.AddBuiltIn(GetParam());
    } catch (const std::exception& e) {
        FAIL() << GetParam() << " cannot be added: " << e.what();
    }
    ASSERT_NE(scene, nullptr);
    for (const auto& fault : iPelmar::Testing::CheckActionNames(*scene))
        ADD_FAILURE() << "scene '" << GetParam() << "', " << fault;
}

INSTANTIATE_TEST_SUITE_P(Keys, EveryBuiltInScene, ::testing::ValuesIn(AllKeys()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
