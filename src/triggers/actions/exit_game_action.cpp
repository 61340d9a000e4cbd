/*
 * Ends the game by reaching it through the scene's screen manager. Initialize only remembers the
 * scene, and the manager and game are looked up when Update runs.
 */
#include "triggers/actions/exit_game_action.h"

#include <stdexcept>

#include "framework/game.h"
#include "screens/screen_manager.h"
#include "triggers/action_kinds.h"
#include "triggers/actions/action_targets.h"
#include "triggers/actions/scene_change.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<ExitGameAction> registration("ExitGameAction");
}

ExitGameAction::ExitGameAction() : TriggerAction(true) {}

// Kept as a plain pointer without ownership, so the scene must outlive the action's use.
void ExitGameAction::Initialize(IScene& scene) { scene_ = &scene; }

bool ExitGameAction::Update(const framework::GameTime&) {
    Screens::ScreenManager& manager = SceneChange::RequireManager(*this, scene_);
    framework::Game* game = manager.GetGame();
    // Thrown before SetFinished, so the action is not marked finished when there is no game to
    // end.
    if (game == nullptr) throw std::logic_error(DescribeAction(*this) + ": the screen manager has no game");
    game->Exit();
    SetFinished(true);
    return true;
}

}  // namespace iPelmar::Triggers::Actions
