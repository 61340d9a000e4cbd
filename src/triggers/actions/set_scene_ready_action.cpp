/*
 * Marks the scene it was activated in as ready and finishes in the same update.
 */
#include "triggers/actions/set_scene_ready_action.h"

#include <stdexcept>

#include "scenes/iscene.h"
#include "triggers/action_kinds.h"
#include "triggers/actions/action_targets.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<SetSceneReadyAction> registration("SetSceneReadyAction");
}

SetSceneReadyAction::SetSceneReadyAction() : TriggerAction(true) {}

// Keeps a plain pointer without ownership, so the scene must outlive any later Update of this
// action.
void SetSceneReadyAction::Initialize(IScene& scene) { scene_ = &scene; }

bool SetSceneReadyAction::Update(const framework::GameTime&) {
    // Checked before the dereference; running before Initialize is an error here, not a silent
    // finish.
    if (scene_ == nullptr) throw std::logic_error(DescribeAction(*this) + " runs before its scene was activated");
    scene_->MarkReady();
    SetFinished(true);
    return true;
}

}  // namespace iPelmar::Triggers::Actions
