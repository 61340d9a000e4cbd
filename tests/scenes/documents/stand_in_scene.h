// A scene that stands in for a built-in one where the overlay and the menu are concerned: it
// registers the fourteen global flags, adds the overlay in its start trigger and sets the mode
// flags as a hub or a task does, a few frames later (the real start triggers save values first).
#pragma once
#include <memory>
#include <string>

#include "scenes/builtin/scene_building.h"
#include "scenes/builtin/shared_names.h"
#include "scenes/scene.h"
#include "support/scene_harness.h"

namespace iPelmar::Scenes::Testing {

enum class Mode { Hub, Task };

inline void RegisterFourteenFlags(Scene& scene) {
    namespace N = Names;
    Building::RegisterGlobalFlags(scene, {N::FlagHudReset, N::FlagIntroDone, N::FlagHubModeA, N::FlagHubModeB,
                                     N::FlagHudOptionA, N::FlagHudOptionB, N::FlagHubMarker, N::FlagNextRequested,
                                     N::FlagBackRequested, N::FlagHubRequested, N::FlagTalkRequested,
                                     N::FlagMenuRequested, N::FlagRewardShown, N::FlagRewardDone});
}

// Not yet added. `withRequestTriggers` adds the menu trigger (and in a task the hub trigger)
// that every built-in scene has, so that a request left raised would take the scene away.
inline std::shared_ptr<Scene> MakeStandIn(iPelmar::Testing::SceneHarness& h, const std::string& name, Mode mode,
                                          bool withRequestTriggers = false) {
    using namespace Building;
    auto scene = h.MakeScene(name);
    RegisterFourteenFlags(*scene);
    TriggerBuilder(*scene, Names::TriggerSceneStart, "", Runs::Once)
        .Do(AddScene(Names::DocHudOverlay))
        .Do(Wait(0.25))
        .Do(mode == Mode::Hub ? HubModeFlags() : LeafModeFlags())
        .Do(On(Names::FlagHudReset))
        .Do(Ready())
        .Add();
    if (withRequestTriggers) {
        AddMenuRequestTrigger(*scene);
        if (mode == Mode::Task) AddHubRequestTrigger(*scene, Names::KeyPicture02);
    }
    return scene;
}

}  // namespace iPelmar::Scenes::Testing
