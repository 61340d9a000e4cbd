// The name check finds each kind of name that binds but finds nothing at run time, also inside a
// "when" action, and leaves the names that resolve alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "components/anim_sprite_component.h"
#include "components/song_component.h"
#include "components/sound_component.h"
#include "components/transformation_component.h"
#include "entities/drawable_entity.h"
#include "graphics/animation_info.h"
#include "scenes/scene.h"
#include "support/scene_harness.h"
#include "support/scene_name_check.h"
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
#include "triggers/conditions/state_condition.h"
#include "triggers/trigger.h"
#include "triggers/trigger_flag.h"

namespace {

using namespace iPelmar;
using namespace iPelmar::Triggers::Actions;
using Entities::Components::AnimSpriteComponent;
using Entities::Components::SongComponent;
using Entities::Components::SoundComponent;
using Entities::Components::TransformationComponent;
using Testing::NameFault;
using Testing::SceneHarness;

// A drawable entity with a transformation and nothing else. Tests add further components where a
// name has to resolve.
std::shared_ptr<Entities::DrawableEntity> Placed(const std::string& name) {
    auto e = std::make_shared<Entities::DrawableEntity>(name, 1, 0);
    e->AddComponent(std::make_shared<TransformationComponent>());
    return e;
}

// "mascot" with a four-frame animation "talk", the sound "lineA" and the song "songA"; "board"
// with the hook "peg"; "kid", which an attach action makes a child of "board"; and "prop",
// placed only.
std::shared_ptr<Scenes::Scene> Cast(SceneHarness& h) {
    auto scene = h.MakeScene("names");
    auto mascot = Placed("mascot");
    auto anim = std::make_shared<AnimSpriteComponent>();
    // The animation runs from frame 0 to frame 3, both included. Frame 3 is therefore the last
    // valid one, and 4 is the first that must be reported.
    anim->AddAnimation(std::make_shared<Graphics::AnimationInfo>("talk", 0, 3), false);
    mascot->AddComponent(anim);
    auto sound = std::make_shared<SoundComponent>();
    sound->AddSound("lineA");
    mascot->AddComponent(sound);
    auto song = std::make_shared<SongComponent>();
    song->AddSong("songA");
    mascot->AddComponent(song);
    scene->AddEntity(mascot);
    auto board = Placed("board");
    // The hook belongs to "board", so another entity can use "peg" only once the board is its
    // parent.
    board->AddHook("peg", {0, 0, 0});
    scene->AddEntity(board);
    // "kid" and "prop" start out alike and without a parent. The difference comes from the attach
    // action in the test, which names only "kid".
    scene->AddEntity(Placed("kid"));
    scene->AddEntity(Placed("prop"));
    scene->AddFlag(std::make_shared<Triggers::TriggerFlag>("readyFlag", false), false);
    return scene;
}

// Builds a trigger without conditions and with an empty expression. The check looks at the actions
// of a scene that is never run here, so it doesn't matter when the trigger would fire.
void AddTrigger(Scenes::Scene& scene, const std::string& name, std::vector<std::shared_ptr<Triggers::TriggerAction>> actions) {
    auto trigger = std::make_shared<Triggers::Trigger>(name, "", 0, false);
    for (auto& a : actions) trigger->AddAction(std::move(a));
    scene.AddTrigger(trigger);
}

// Wraps an action so that the check has to look inside it. The condition uses a registered flag
// and adds no fault of its own. Calls can be nested.
std::shared_ptr<Triggers::TriggerAction> When(std::shared_ptr<Triggers::TriggerAction> inner) {
    return std::make_shared<WhenAction>(std::make_shared<Triggers::Conditions::StateCondition>("readyFlag", false),
                                        std::move(inner));
}

// The "good" trigger uses names that resolve and the "bad" one names that don't, both over the
// same cast. An empty result for the first matters as much as the full list for the second.
TEST(SceneNameCheck, FindsEveryNameThatResolvesToNothingAndOnlyThose) {
    SceneHarness h;
    // Gives the go-to action of the "good" trigger a real document to find; "noSuchDocument" gets
    // none.
    h.WriteSceneDocument("nameCheckTarget", SceneHarness::EmptySceneDocument("nameCheckTarget"));
    auto scene = Cast(h);
    // Here "kid" may use the hook "peg" because the attach action before it makes "board" its
    // parent. That hook action sits in a When, so a valid name must be accepted inside a wrapper
    // too. Frame 3 tests the upper edge of the animation.
    AddTrigger(*scene, "good",
               {std::make_shared<PlaySoundAction>("mascot", std::vector<std::string>{"lineA"}, false),
                std::make_shared<PlaySongAction>("mascot", "songA", true, true),
                std::make_shared<PlaySongAction>("mascot", "anySong", true, false),  // stops: no name used
                std::make_shared<PlaySpriteAnimationAction>("mascot", "talk", 100, false, true, Entities::FlipMode::None, true),
                std::make_shared<SetAnimationFrameAction>("mascot", "talk", 3, true),
                std::make_shared<AttachEntityAction>("board", "kid"),
                When(std::make_shared<AttachToHookAction>("kid", "peg")),
                std::make_shared<WaitFlagTrueAction>("readyFlag", true),
                std::make_shared<StartSceneAction>("picture02"),
                std::make_shared<GoToSceneAction>("nameCheckTarget")});
    // Each of the twelve actions gives exactly one fault. The first lists "lineA" and "lineZ" for
    // the mascot, and only the second name is unknown. Some names fail through the entity instead:
    // "lineA" exists, but not on "prop". The frame action is wrapped twice, so looking one level
    // deep isn't enough.
    AddTrigger(*scene, "bad",
               {std::make_shared<PlaySoundAction>("mascot", std::vector<std::string>{"lineA", "lineZ"}, false),
                When(std::make_shared<PlaySoundAction>("prop", std::vector<std::string>{"lineA"}, true)),
                std::make_shared<PlaySongAction>("mascot", "songZ", true, true),
                std::make_shared<PlaySpriteAnimationAction>("mascot", "walk", 100, false, true, Entities::FlipMode::None, true),
                When(When(std::make_shared<SetAnimationFrameAction>("mascot", "talk", 4, true))),
                std::make_shared<SetAnimationFrameAction>("prop", "talk", 0, true),
                std::make_shared<AttachToHookAction>("kid", "hand"),
                std::make_shared<AttachToHookAction>("prop", "peg"),
                std::make_shared<WaitFlagTrueAction>("neverRegistered", true),
                std::make_shared<StartSceneAction>("picture18"),
                std::make_shared<GoToSceneAction>("noSuchDocument"),
                std::make_shared<AddSceneAction>("noOverlay")});

    // Reduced to pairs of kind and name, so the whole result can be compared at once. The trigger
    // is checked separately in the loop.
    std::vector<std::pair<std::string, std::string>> found;
    for (const NameFault& f : Testing::CheckActionNames(*scene)) {
        // A fault from "good" would be a false alarm; the message prints the whole fault.
        EXPECT_EQ(f.trigger, "bad") << f;
        found.emplace_back(f.kind, f.name);
    }
    // Listed in the order of the actions above. Wrapped actions appear under their own kind and
    // not as WhenAction, and a bad frame is reported as the animation name followed by its number.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"PlaySoundAction", "lineZ"},
        {"PlaySoundAction", "lineA"},  // prop has no sound component
        {"PlaySongAction", "songZ"},
        {"PlaySpriteAnimationAction", "walk"},
        {"SetAnimationFrameAction", "talk frame 4"},
        {"SetAnimationFrameAction", "talk"},  // prop has no animated sprite
        {"AttachToHookAction", "hand"},
        {"AttachToHookAction", "peg"},  // prop never gets the board as its parent
        {"WaitFlagTrueAction", "neverRegistered"},
        {"StartSceneAction", "picture18"},
        {"GoToSceneAction", "noSuchDocument"},
        {"AddSceneAction", "noOverlay"},
    };
    // Comparing the vectors checks content, order and count together, so an extra, lost or doubled
    // fault fails the test.
    EXPECT_EQ(found, expected);
}

}  // namespace
