/*
 * Looks up the names that a scene's trigger actions refer to and returns a fault for each one it
 * cannot find, without running the scene. CheckActionNames builds a Checker, which first gathers
 * every parent and child pair from the attach actions and then walks all triggers again to check
 * their actions. Names are looked up in the scene's entities and flags, in the built-in scene
 * table or among the scene documents on disk. Each fault carries the trigger's name, the kind of
 * action, the name and what it should have been.
 */
#include "support/scene_name_check.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>

#include "components/anim_sprite_component.h"
#include "components/song_component.h"
#include "components/sound_component.h"
#include "entities/entity.h"
#include "entities/hook.h"
#include "scenes/builtin/builtin_scene_registry.h"
#include "scenes/scene.h"
#include "triggers/actions/add_scene_action.h"
#include "triggers/actions/attach_entity_action.h"
#include "triggers/actions/attach_to_hook_action.h"
#include "triggers/actions/go_to_scene_action.h"
#include "triggers/actions/play_song_action.h"
#include "triggers/actions/play_sound_action.h"
#include "triggers/actions/play_sprite_animation_action.h"
#include "triggers/actions/set_animation_frame_action.h"
#include "triggers/actions/start_scene_action.h"
#include "triggers/actions/wait_flag_true_action.h"
#include "triggers/actions/when_action.h"
#include "triggers/trigger.h"
#include "triggers/trigger_action.h"

namespace iPelmar::Testing {

namespace {

using namespace Triggers::Actions;
using Entities::Components::AnimSpriteComponent;
using Entities::Components::SongComponent;
using Entities::Components::SoundComponent;

bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

class Checker {
public:
    // The pairs must be complete before Run starts, because a hook action in one trigger may
    // depend on an attachment made by a later trigger. The scene is held by reference and has to
    // outlive the Checker.
    explicit Checker(const Scenes::Scene& scene) : scene_(scene) {
        // Parents that attach actions give their children while the scene runs.
        for (const auto& trigger : scene_.GetTriggers())
            for (const auto& action : trigger->Actions()) CollectAttachments(action);
    }

    std::vector<NameFault> Run() {
        for (const auto& trigger : scene_.GetTriggers()) {
            // Fault stamps each entry with trigger_, so it is set before the trigger's actions are
            // checked.
            trigger_ = trigger->Name();
            for (const auto& action : trigger->Actions()) Check(action);
        }
        // The list is moved out, so a Checker is good for one Run.
        return std::move(faults_);
    }

private:
    void CollectAttachments(const std::shared_ptr<Triggers::TriggerAction>& action) {
        if (auto attach = std::dynamic_pointer_cast<AttachEntityAction>(action))
            attachments_.emplace_back(attach->ParentName(), attach->ChildName());
        // A conditional action may wrap an attach action or another conditional one, so this
        // recurses. A null inner action fails both casts and ends the recursion.
        if (auto when = std::dynamic_pointer_cast<WhenAction>(action)) CollectAttachments(when->InnerAction());
    }

    void Fault(const Triggers::TriggerAction& action, const std::string& name, const std::string& what) {
        faults_.push_back({trigger_, std::string(action.KindName()), name, what});
    }

    // Gives nullptr for a missing entity, a missing component and a component of another type
    // alike, so callers cannot tell these apart.
    template <class T>
    std::shared_ptr<T> Component(const std::string& entity, const char* key) const {
        auto found = scene_.FindEntity(entity);
        return found ? std::dynamic_pointer_cast<T>(found->GetComponent(key)) : nullptr;
    }

    // The animation, or a fault.
    std::shared_ptr<Graphics::AnimationInfo> Animation(const Triggers::TriggerAction& action, const std::string& entity,
                                                       const std::string& animation) {
        auto anim = Component<AnimSpriteComponent>(entity, AnimSpriteComponent::Key);
        if (!anim) {
            Fault(action, animation, "entity '" + entity + "' has no animated sprite");
            return nullptr;
        }
        // Fault has already been called whenever this method returns early, so the caller needs
        // only to stop on nullptr.
        auto it = anim->Animations().find(animation);
        if (it == anim->Animations().end()) {
            Fault(action, animation, "an animation of entity '" + entity + "'");
            return nullptr;
        }
        return it->second;
    }

    bool HasHook(const std::shared_ptr<Entities::Entity>& parent, const std::string& hook) const {
        return parent && parent->FindHook(hook) != nullptr;
    }

    // The first matching kind decides, and kinds not listed here pass without a check. A
    // conditional action is judged by its inner action, so a fault carries the inner action's
    // kind.
    void Check(const std::shared_ptr<Triggers::TriggerAction>& action) {
        if (!action) return;
        if (auto when = std::dynamic_pointer_cast<WhenAction>(action)) {
            Check(when->InnerAction());
        } else if (auto say = std::dynamic_pointer_cast<PlaySoundAction>(action)) {
            // Without a sound component each sound the action lists becomes a fault of its own.
            auto sound = Component<SoundComponent>(say->EntityName(), SoundComponent::Key);
            for (const auto& name : say->Sounds())
                if (!sound || !Lists(sound->SoundNames(), name))
                    Fault(*say, name, "a sound of entity '" + say->EntityName() + "'");
        } else if (auto song = std::dynamic_pointer_cast<PlaySongAction>(action)) {
            auto songs = Component<SongComponent>(song->EntityName(), SongComponent::Key);
            // The song name counts only when the action starts a song; with Play() false it is not
            // looked up.
            if (song->Play() && (!songs || !Lists(songs->SongNames(), song->SongName())))
                Fault(*song, song->SongName(), "a song of entity '" + song->EntityName() + "'");
        } else if (auto play = std::dynamic_pointer_cast<PlaySpriteAnimationAction>(action)) {
            Animation(*play, play->EntityName(), play->AnimationName());
        } else if (auto frame = std::dynamic_pointer_cast<SetAnimationFrameAction>(action)) {
            if (auto animation = Animation(*frame, frame->EntityName(), frame->AnimationName())) {
                // First and last frame both belong to the animation, and the action's index counts
                // from its start. Frames 4 to 9 make 6, so 0 to 5 are valid and 6 is a fault.
                const int count = animation->LastFrame() - animation->FirstFrame() + 1;
                if (frame->Frame() < 0 || frame->Frame() >= count)
                    Fault(*frame, frame->AnimationName() + " frame " + std::to_string(frame->Frame()),
                          "a frame index of its " + std::to_string(count) + " frames");
            }
        } else if (auto hang = std::dynamic_pointer_cast<AttachToHookAction>(action)) {
            auto entity = scene_.FindEntity(hang->EntityName());
            // The hook may sit on the parent the entity has now or on one that an attach action
            // names for it. One parent with the hook is enough; whether that attachment happens
            // before the hook action runs is not examined.
            bool found = entity && HasHook(entity->Parent(), hang->HookName());
            for (const auto& [parent, child] : attachments_)
                if (child == hang->EntityName()) found = found || HasHook(scene_.FindEntity(parent), hang->HookName());
            if (!found) Fault(*hang, hang->HookName(), "a hook of a parent of entity '" + hang->EntityName() + "'");
        } else if (auto await = std::dynamic_pointer_cast<WaitFlagTrueAction>(action)) {
            if (!scene_.FindFlag(await->FlagName())) Fault(*await, await->FlagName(), "a scene or global flag");
        } else if (auto start = std::dynamic_pointer_cast<StartSceneAction>(action)) {
            // A negative index means the key has no row in the table. Nothing is created here, so
            // this tests the key alone.
            if (Scenes::BuiltInSceneRegistry::IndexOf(start->SceneName()) < 0)
                Fault(*start, start->SceneName(), "a key of the built-in scene table");
        } else if (auto go = std::dynamic_pointer_cast<GoToSceneAction>(action)) {
            CheckDocument(*go, go->SceneName());
        } else if (auto add = std::dynamic_pointer_cast<AddSceneAction>(action)) {
            CheckDocument(*add, add->SceneName());
        }
    }

    void CheckDocument(const Triggers::TriggerAction& action, const std::string& name) {
        std::string path;
        // DocumentPath may throw for a name it does not accept. That becomes a fault with the
        // exception's text, and the remaining actions are still checked.
        try {
            path = Scenes::Scene::DocumentPath(name);
        } catch (const std::exception& e) {
            Fault(action, name, std::string("a document name (") + e.what() + ")");
            return;
        }
        // With an error code the test does not throw; a path that cannot be examined counts as a
        // missing document.
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) Fault(action, name, "a scene document at " + path);
    }

    const Scenes::Scene& scene_;
    std::string trigger_;
    // Pairs of parent name and child name. A child may appear with several parents.
    std::vector<std::pair<std::string, std::string>> attachments_;
    std::vector<NameFault> faults_;
};

}  // namespace

// Writes a fault as one sentence, so what has to read on from "is not": the name bark with "a
// sound of entity 'dog'" ends as "'bark' is not a sound of entity 'dog'".
std::ostream& operator<<(std::ostream& out, const NameFault& fault) {
    return out << "trigger '" << fault.trigger << "', " << fault.kind << ": '" << fault.name << "' is not "
               << fault.what;
}

// An empty result means that no checked name failed its lookup.
std::vector<NameFault> CheckActionNames(const Scenes::Scene& scene) { return Checker(scene).Run(); }

}  // namespace iPelmar::Testing
