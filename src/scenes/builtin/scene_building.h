// Building blocks of the built-in scenes: an entity builder that adds components in call order,
// a trigger builder, one short function per notation of the scene tables (a flag on, play an
// animation, say a line, ...), and the triggers every built-in scene repeats. They build exactly
// the objects the public constructors build and add no behaviour of their own, so a scene's
// BuildEntities and BuildLogic read line by line like its tables.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/vector3.h"
#include "triggers/switch_mode.h"
#include "triggers/tween_easing.h"

namespace iPelmar {
namespace Entities {
class Entity;
class EntityComponent;
}  // namespace Entities
namespace Triggers {
class Trigger;
class TriggerAction;
class TriggerCondition;
}  // namespace Triggers
namespace Scenes {
class Scene;
}
}  // namespace iPelmar

namespace iPelmar::Scenes::Building {

using ActionPtr = std::shared_ptr<Triggers::TriggerAction>;
using ConditionPtr = std::shared_ptr<Triggers::TriggerCondition>;
using Actions = std::vector<ActionPtr>;

// Options of the notation's words: "loop", "resize" and "wait", and an animation drawn mirrored
// left to right (flip mode 1). Combine with |.
enum Option : unsigned { Plain = 0, Looped = 1u << 0, Resized = 1u << 1, Awaited = 1u << 2, Mirrored = 1u << 3 };
using Options = unsigned;

// The scenes' numbered names: prefix and n in at least two digits ("glyph", 7 -> "glyph07").
std::string Numbered(std::string_view prefix, int n);

// The settings every built-in scene's constructor makes: the screen name is its key, the design
// size 1024 x 768, the start delay 10 s, not a popup; the transition times keep their defaults.
void ApplyBuiltInSceneSettings(Scene& scene, const std::string& key);

// ---------------------------------------------------------------------------------------------
// Entities

// One source of a sprite's pictures, in the order the sprite adds them.
struct SpriteSource {
    enum class Kind { Names, WholeList, Texture };
    Kind kind = Kind::Names;
    std::string key;
    std::vector<std::string> names;
};
// `key: a, b, c`: one AddImageName call per name.
SpriteSource Images(std::string key, std::vector<std::string> names);
// `key` with no image names: every frame of the sheet (AddImageList).
SpriteSource AllImages(std::string key);
// A single texture by path (AddImage).
SpriteSource Texture(std::string path);

// One sheet of an animated sprite: AddSheet, or AddSheetWithOption when the option is given.
struct SheetSource {
    SheetSource(const char* key) : key(key) {}  // NOLINT: a bare key reads as AddSheet
    SheetSource(std::string key) : key(std::move(key)) {}  // NOLINT
    SheetSource(std::string key, bool continueOffsets) : key(std::move(key)), withOption(true), continueOffsets(continueOffsets) {}
    std::string key;
    bool withOption = false;
    bool continueOffsets = false;
};

// Builds one entity and adds it to the scene. Components are added in the order of the calls;
// a position call adds the transformation at that point.
class EntityBuilder {
public:
    // Kind D: a drawable entity.
    static EntityBuilder Drawable(Scene& scene, std::string name, int drawOrder, int updateOrder);
    // Kind E: a plain entity.
    static EntityBuilder Plain(Scene& scene, std::string name, int updateOrder);

    // A transformation placed with SetPosition(x, y).
    EntityBuilder& At(float x, float y);
    // A transformation built with its position (the constructor form).
    EntityBuilder& PlacedAt(float x, float y);
    // A transformation without a position.
    EntityBuilder& Transformation();
    // Width and height of the transformation added before.
    EntityBuilder& Size(int width, int height);
    // Uniform scale of the transformation added before.
    EntityBuilder& Scale(float scale);
    EntityBuilder& Sprite(std::vector<SpriteSource> sources);
    EntityBuilder& Sprite(std::string key, std::vector<std::string> names) {
        return Sprite({Images(std::move(key), std::move(names))});
    }
    EntityBuilder& AnimSprite(std::vector<SheetSource> sheets);
    EntityBuilder& Sound(std::vector<std::string> sounds);
    EntityBuilder& Song(std::string song);
    EntityBuilder& Interactive();
    EntityBuilder& Draggable();
    EntityBuilder& Cursor();
    // The standard highlight: base colour opaque white, fade-in 0.2 s, fade-out 1.0 s, linear
    // easings, interval 3.0 s, automatic mode, each set as the scenes set them.
    EntityBuilder& Highlight();
    // Any other component, as it is.
    EntityBuilder& With(std::shared_ptr<Entities::EntityComponent> component);
    EntityBuilder& Hook(std::string name, float x, float y);
    // Tint (r, g, b, a) of the drawable entity, set after its components.
    EntityBuilder& Tint(int r, int g, int b, int a);
    // Scene.AddEntity; returns the entity.
    std::shared_ptr<Entities::Entity> Add();

    const std::shared_ptr<Entities::Entity>& Get() const { return entity_; }

private:
    EntityBuilder(Scene& scene, std::shared_ptr<Entities::Entity> entity);
    Scene& scene_;
    std::shared_ptr<Entities::Entity> entity_;
};

// ---------------------------------------------------------------------------------------------
// Variables and flags

// Named apart from Scene::AddVariable and Scene::AddFlag, which would hide them inside a scene.
enum class Scope { Scene, Global };
void RegisterVariable(Scene& scene, std::string name, std::int32_t value, Scope scope);
void RegisterFlag(Scene& scene, std::string name, bool value, Scope scope);
// Registers each named flag as a global flag, false, in the order given.
void RegisterGlobalFlags(Scene& scene, std::initializer_list<const char*> names);

// ---------------------------------------------------------------------------------------------
// Triggers

enum class Runs { Once, Repeat };

class TriggerBuilder {
public:
    TriggerBuilder(Scene& scene, std::string name, std::string expression, Runs runs, int updateOrder = 0);
    TriggerBuilder& If(const std::string& slot, ConditionPtr condition);
    TriggerBuilder& Do(ActionPtr action);
    TriggerBuilder& Do(const Actions& actions);
    // Scene.AddTrigger; returns the trigger.
    std::shared_ptr<Triggers::Trigger> Add();

private:
    Scene& scene_;
    std::shared_ptr<Triggers::Trigger> trigger_;
};

// ---------------------------------------------------------------------------------------------
// Conditions

ConditionPtr FlagIs(std::string flag);        // F
ConditionPtr FlagConsumed(std::string flag);  // F (consumed)
ConditionPtr PressOn(std::string entity);     // press on E
ConditionPtr ReleaseOf(std::string entity);   // release of E
ConditionPtr PixelPressOn(std::string entity);
ConditionPtr PixelReleaseOf(std::string entity);
// V op n and V op W with op one of ">", ">=", "<=", "<", "==", "!=" (std::logic_error otherwise).
ConditionPtr Var(std::string variable, const std::string& op, std::int32_t value);
ConditionPtr Vars(std::string variable, const std::string& op, std::string other);
ConditionPtr Dragged(std::string entity, bool expected = true);
ConditionPtr Overlaps(std::string first, std::string second, int percent = 0, bool perPixel = false, bool expected = true);

// ---------------------------------------------------------------------------------------------
// Actions

ActionPtr On(std::string flag);
ActionPtr Off(std::string flag);
ActionPtr Toggle(std::string flag);
ActionPtr Inc(std::string variable, std::int32_t n);              // V += n
ActionPtr Dec(std::string variable, std::int32_t n);              // V -= n
ActionPtr SetVar(std::string variable, std::int32_t n);           // V := n
ActionPtr Random(std::string variable, std::int32_t a, std::int32_t b);  // V := random a..b
ActionPtr CopyVar(std::string variable, std::string source);          // V := W
ActionPtr When(ConditionPtr condition, ActionPtr action);
ActionPtr Wait(double seconds);
ActionPtr Wait(double from, double to);  // wait a..b s
ActionPtr Await(std::string flag);       // await F (consume)
// play E A t ms [loop] [resize] [wait]
ActionPtr Play(std::string entity, std::string animation, int frameMs, Options options = Plain);
ActionPtr Frame(std::string entity, std::string animation, int frame);  // with resize
ActionPtr Stop(std::string entity);
// image E := I [resize]; image E := empty; image E := entry V
ActionPtr Image(std::string entity, std::string image, Options options = Plain);
ActionPtr ImageEmpty(std::string entity, Options options = Plain);
ActionPtr ImageEntry(std::string entity, std::string variable);
// say E s1 or s2 [wait]; say E s1 or s2 (n) [wait]
ActionPtr Say(std::string entity, std::vector<std::string> sounds, Options options = Plain);
ActionPtr Say(std::string entity, std::vector<std::string> sounds, float duration, Options options);
ActionPtr Hush(std::string entity);
ActionPtr PlaySong(std::string entity, std::string song);  // song E S
ActionPtr HighlightOn(std::string entity);
ActionPtr HighlightOff(std::string entity);
ActionPtr Switch(std::string entity, std::string componentKey, Triggers::SwitchMode mode);
ActionPtr Show(std::string entity);
ActionPtr Hide(std::string entity);
ActionPtr Enable(std::string entity);
ActionPtr Disable(std::string entity);
// fade E to a over s [wait]
ActionPtr Fade(std::string entity, float alpha, float seconds, Options options = Plain);
ActionPtr Place(std::string entity, std::string at);          // place E at F
ActionPtr MoveTo(std::string entity, float x, float y);        // move E to (x, y)
ActionPtr MoveBy(std::string entity, float dx, float dy);      // relative move
ActionPtr Translate(std::string entity, float x, float y, float seconds, bool relative,
                    Triggers::TweenEasing easing, Options options = Plain);
ActionPtr ScaleTo(std::string entity, float scale, float seconds, bool relative, Triggers::TweenEasing easing,
                  Options options = Plain);
ActionPtr Rotate(std::string entity, float degrees, float seconds, bool relative, Triggers::TweenEasing easing,
                 Options options = Plain);
ActionPtr TriggerState(std::string trigger, Triggers::SwitchMode mode);
ActionPtr Attach(std::string parent, std::string child);
ActionPtr HangOnHook(std::string entity, std::string hook);
ActionPtr DrawOrder(std::string entity, int order);
ActionPtr Ready();
ActionPtr Start(std::string key);       // start K
ActionPtr GoTo(std::string document);   // go to D
ActionPtr AddScene(std::string document);  // add D
// save V; load V; comment (n characters). Named apart from the scene's own Load and Comment,
// which would hide them inside a scene's member functions.
ActionPtr SaveValue(std::string variable);
ActionPtr LoadValue(std::string variable);
ActionPtr Remark(int characters);  // a comment of n characters: no effect
ActionPtr Remark(std::string text);

// ---------------------------------------------------------------------------------------------
// The repeated triggers and action runs of the frame

// Mode flags of a hub start: hubModeA on, hubModeB on, hudOptionA off, hudOptionB off, hubMarker on.
Actions HubModeFlags();
// Mode flags of a leaf start: hubModeA, hubModeB, hudOptionA, hudOptionB off.
Actions LeafModeFlags();

// onTalkRequest (repeat), condA = talkRequested (consumed): [guard off]; play mascot mascotTalk
// frameMs loop resize; say mascot hint [(n)], wait; stop mascot; [guard on]. An empty guard
// leaves both flag actions out; a duration below 0 uses the short say.
struct TalkSettings {
    std::string hint{};
    std::string guard{};
    float duration = -1.0f;
    int frameMs = 65;
    std::string name = "onTalkRequest";
    std::string entity = "mascot";
    std::string animation = "mascotTalk";
};
std::shared_ptr<Triggers::Trigger> AddTalkTrigger(Scene& scene, const TalkSettings& settings);

// onOverlayRequest (repeat), condA = menuRequested (consumed): go to mainMenu.
std::shared_ptr<Triggers::Trigger> AddMenuRequestTrigger(Scene& scene);
// onOverlayRequest (repeat), condA = hubRequested (consumed): start the hub.
std::shared_ptr<Triggers::Trigger> AddHubRequestTrigger(Scene& scene, std::string hubKey);
// onMascotTouch (repeat), condA = press on mascot: hush mascot, then each of `alsoHushed`.
std::shared_ptr<Triggers::Trigger> AddMascotHushTrigger(Scene& scene, std::vector<std::string> alsoHushed = {});
// The plain idle loop (repeat), condA = guard: play mascot mascotIdle 100 ms resize; wait.
// One wait time waits it; two wait a..b.
std::shared_ptr<Triggers::Trigger> AddIdleLoop(Scene& scene, std::string name, std::string guard,
                                                std::vector<double> waitTimes);
// A hub figure's loop in two states, sharedTrigger26 and sharedTrigger27 (both repeat). While
// `loopFlag`: its picture emptied, a draw of 0..100 into `draw`, below 30 sharedAnim05 (100 ms,
// resize, awaited), otherwise `loopFlag` off and `restFlag` on; wait 2..5. While `restFlag`: it
// off, sharedAnim06 awaited, wait 2..5, sharedAnim07 awaited, wait 3..6, `loopFlag` on.
void AddFigureLoop(Scene& scene, const std::string& figure, const std::string& loopFlag, const std::string& restFlag,
                   const std::string& draw);

// A hub's navigation trigger (once), `condA & condB`: condA = request (consumed), condB =
// inputEnabled. Actions: hudReset on; inputEnabled off; play mascot mascotHop 100 ms resize, wait;
// leaveDirection := code; leaveNow on; and in the direct form (a `directKey` given) start the key.
struct NavigationSettings {
    std::string name{};
    std::string request{};
    std::int32_t code = 0;
    std::string directKey{};
};
std::shared_ptr<Triggers::Trigger> AddNavigationTrigger(Scene& scene, const NavigationSettings& settings);

// onLeave (once), condA = leaveNow: idleEnabled off; play mascot mascotTalk 100 ms resize;
// phraseIndex := random 1..n; when phraseIndex == k: say mascot line k, wait (k = 1..n); then for
// each destination, when leaveDirection == code: start key.
struct LeaveSettings {
    std::vector<std::string> lines{};
    std::vector<std::pair<std::int32_t, std::string>> destinations{};
};
std::shared_ptr<Triggers::Trigger> AddLeaveTrigger(Scene& scene, const LeaveSettings& settings);

// The end of a leaf's completion trigger, after the scene's own closing actions. With
// `countsTowardsGoal`: load solvedCount, solvedCount += 1, save solvedCount, the done marker := 1
// and saved, then when solvedCount == solvedGoal: go to bonusScene (the marker and the count are
// saved before the milestone test, so the way to the bonus scene loses no record); then the
// exit animation (play mascot mascotHop 100 ms resize, wait, unless `exitAnimation` is false)
// and the `remark` (a comment action, when there is one). Without it: the exit animation, the
// remark, then the marker := 1 and saved. Then rewardShown on; await rewardDone; wait 0.5 s;
// start the hub.
struct CompletionSettings {
    std::string doneMarker{};
    std::string hubKey{};
    bool countsTowardsGoal = false;
    bool exitAnimation = true;
    ActionPtr remark{};
};
Actions LeafCompletion(const CompletionSettings& settings);

}  // namespace iPelmar::Scenes::Building
