/*
 * Turns short chained calls into the entities, triggers, conditions and actions of a scene. Each
 * builder holds one object, fills it step by step and hands it to the scene in Add(), so a chain
 * without Add() leaves the scene unchanged. The small functions in the middle wrap the
 * constructors of conditions and actions, fixing arguments that callers need not choose. The
 * functions at the end combine them into larger pieces that cooperate through shared flags and
 * variables, so their order of actions matters.
 */
#include "scenes/builtin/scene_building.h"

#include <stdexcept>

#include "components/anim_sprite_component.h"
#include "components/cursor_component.h"
#include "components/draggable_component.h"
#include "components/highlight_component.h"
#include "components/interactive_component.h"
#include "components/song_component.h"
#include "components/sound_component.h"
#include "components/sprite_component.h"
#include "components/transformation_component.h"
#include "entities/drawable_entity.h"
#include "entities/entity.h"
#include "scenes/builtin/shared_names.h"
#include "scenes/scene.h"
#include "triggers/actions/add_scene_action.h"
#include "triggers/actions/attach_entity_action.h"
#include "triggers/actions/attach_to_hook_action.h"
#include "triggers/actions/change_draw_order_action.h"
#include "triggers/actions/change_opacity_action.h"
#include "triggers/actions/change_variable_action.h"
#include "triggers/actions/change_variable_by_another_variable_action.h"
#include "triggers/actions/component_switch_action.h"
#include "triggers/actions/entity_enabled_action.h"
#include "triggers/actions/entity_visibility_action.h"
#include "triggers/actions/go_to_scene_action.h"
#include "triggers/actions/load_variable_action.h"
#include "triggers/actions/play_song_action.h"
#include "triggers/actions/play_sound_action.h"
#include "triggers/actions/play_sprite_animation_action.h"
#include "triggers/actions/rotate_action.h"
#include "triggers/actions/save_variable_action.h"
#include "triggers/actions/scale_action.h"
#include "triggers/actions/set_animation_frame_action.h"
#include "triggers/actions/set_flag_value_action.h"
#include "triggers/actions/set_position_action.h"
#include "triggers/actions/set_position_to_entity_action.h"
#include "triggers/actions/set_scene_ready_action.h"
#include "triggers/actions/set_sprite_image_from_variable_action.h"
#include "triggers/actions/set_sprite_texture_action.h"
#include "triggers/actions/set_trigger_state_action.h"
#include "triggers/actions/start_scene_action.h"
#include "triggers/actions/stop_sound_action.h"
#include "triggers/actions/stop_sprite_animation_action.h"
#include "triggers/actions/translate_action.h"
#include "triggers/actions/trigger_comment_action.h"
#include "triggers/actions/wait_action.h"
#include "triggers/actions/wait_flag_true_action.h"
#include "triggers/actions/when_action.h"
#include "triggers/conditions/comparison_operator.h"
#include "triggers/conditions/dragged_condition.h"
#include "triggers/conditions/entity_is_touched_condition.h"
#include "triggers/conditions/overlaps_condition.h"
#include "triggers/conditions/state_condition.h"
#include "triggers/conditions/variable_value_condition.h"
#include "triggers/conditions/variables_relation_condition.h"
#include "triggers/trigger.h"
#include "triggers/trigger_flag.h"
#include "triggers/trigger_variable.h"
#include "triggers/variable_operation.h"

namespace iPelmar::Scenes::Building {

namespace A = Triggers::Actions;
namespace C = Triggers::Conditions;
namespace Comp = Entities::Components;
namespace N = Names;
using Triggers::SwitchMode;
using Triggers::TweenEasing;
using Triggers::VariableOperation;

namespace {

// Options are joined bit by bit, as in Looped | Resized, and each is read back with a mask. A
// function that does not ask for an option ignores it without complaint.
bool Has(Options options, Option option) { return (options & option) != 0; }

// Runs while the scene is being built, so a misspelt operator fails there and not in the middle of
// play. The match is exact: "=" or ">= " with a trailing space throws.
Triggers::Conditions::ComparisonOperator Operator(const std::string& op) {
    using Triggers::Conditions::ComparisonOperator;
    if (op == ">") return ComparisonOperator::Greater;
    if (op == ">=") return ComparisonOperator::GreaterOrEqual;
    if (op == "<=") return ComparisonOperator::LessOrEqual;
    if (op == "<") return ComparisonOperator::Less;
    if (op == "==") return ComparisonOperator::Equal;
    if (op == "!=") return ComparisonOperator::NotEqual;
    throw std::logic_error("unknown comparison operator '" + op + "'");
}

// Size and Scale change a component that is already there, so At, PlacedAt, Transformation or a
// suitable With must come earlier in the chain. The exception names the entity whose chain is out
// of order.
std::shared_ptr<Comp::TransformationComponent> LastTransformation(const Entities::Entity& entity) {
    auto transformation = entity.GetComponent<Comp::TransformationComponent>("Transformation");
    if (!transformation) throw std::logic_error("entity '" + entity.Name() + "' has no transformation to size or scale");
    return transformation;
}

}  // namespace

// Pads single digits to two places: 7 gives "07" after the prefix, 12 gives "12", 100 gives "100".
// A negative number is not padded, so -3 gives "-3".
std::string Numbered(std::string_view prefix, int n) {
    return std::string(prefix).append(n >= 0 && n < 10 ? "0" : "").append(std::to_string(n));
}

// The key doubles as the scene's name.
void ApplyBuiltInSceneSettings(Scene& scene, const std::string& key) {
    scene.SetName(key);
    scene.SetDesignWidth(1024.0f);
    scene.SetDesignHeight(768.0f);
    scene.SetStartDelay(10.0);
    scene.SetIsPopup(false);
}

// --- Entities ---------------------------------------------------------------------------------

SpriteSource Images(std::string key, std::vector<std::string> names) {
    return {SpriteSource::Kind::Names, std::move(key), std::move(names)};
}
SpriteSource AllImages(std::string key) { return {SpriteSource::Kind::WholeList, std::move(key), {}}; }
// The path travels in the key field and the name list stays empty; Sprite() tells the cases apart
// by kind alone.
SpriteSource Texture(std::string path) { return {SpriteSource::Kind::Texture, std::move(path), {}}; }

EntityBuilder::EntityBuilder(Scene& scene, std::shared_ptr<Entities::Entity> entity)
    : scene_(scene), entity_(std::move(entity)) {}

EntityBuilder EntityBuilder::Drawable(Scene& scene, std::string name, int drawOrder, int updateOrder) {
    return EntityBuilder(scene, std::make_shared<Entities::DrawableEntity>(std::move(name), drawOrder, updateOrder));
}

// The result is not a DrawableEntity, so Tint throws for it; the component methods work as they do
// for a drawable one.
EntityBuilder EntityBuilder::Plain(Scene& scene, std::string name, int updateOrder) {
    return EntityBuilder(scene, std::make_shared<Entities::Entity>(std::move(name), updateOrder));
}

EntityBuilder& EntityBuilder::At(float x, float y) {
    auto transformation = std::make_shared<Comp::TransformationComponent>();
    transformation->SetPosition(x, y);
    return With(transformation);
}

// Passes the position to the constructor, where At makes a default component and then calls
// SetPosition on it.
EntityBuilder& EntityBuilder::PlacedAt(float x, float y) {
    return With(std::make_shared<Comp::TransformationComponent>(framework::Vector2(x, y)));
}

EntityBuilder& EntityBuilder::Transformation() { return With(std::make_shared<Comp::TransformationComponent>()); }

EntityBuilder& EntityBuilder::Size(int width, int height) {
    auto transformation = LastTransformation(*entity_);
    transformation->SetWidth(width);
    transformation->SetHeight(height);
    return *this;
}

EntityBuilder& EntityBuilder::Scale(float scale) {
    LastTransformation(*entity_)->SetScale(scale);
    return *this;
}

// Images are added in the order of the sources and, within a list of names, in the order of the
// names. An empty list still adds a sprite component, ready for an action to give it an image
// later.
EntityBuilder& EntityBuilder::Sprite(std::vector<SpriteSource> sources) {
    auto sprite = std::make_shared<Comp::SpriteComponent>();
    for (const auto& source : sources) {
        switch (source.kind) {
            case SpriteSource::Kind::Names:
                for (const auto& name : source.names) sprite->AddImageName(source.key, name);
                break;
            case SpriteSource::Kind::WholeList: sprite->AddImageList(source.key); break;
            case SpriteSource::Kind::Texture: sprite->AddImage(source.key); break;
        }
    }
    return With(sprite);
}

EntityBuilder& EntityBuilder::AnimSprite(std::vector<SheetSource> sheets) {
    auto anim = std::make_shared<Comp::AnimSpriteComponent>();
    for (const auto& sheet : sheets) {
        // continueOffsets counts only when withOption is set; otherwise the sheet goes through the
        // plain AddSheet and the value is not passed on.
        if (sheet.withOption)
            anim->AddSheetWithOption(sheet.key, sheet.continueOffsets);
        else
            anim->AddSheet(sheet.key);
    }
    return With(anim);
}

EntityBuilder& EntityBuilder::Sound(std::vector<std::string> sounds) {
    auto sound = std::make_shared<Comp::SoundComponent>();
    for (const auto& name : sounds) sound->AddSound(name);
    return With(sound);
}

EntityBuilder& EntityBuilder::Song(std::string song) {
    auto component = std::make_shared<Comp::SongComponent>();
    component->AddSong(song);
    return With(component);
}

EntityBuilder& EntityBuilder::Interactive() { return With(std::make_shared<Comp::InteractiveComponent>()); }
EntityBuilder& EntityBuilder::Draggable() { return With(std::make_shared<Comp::DraggableComponent>()); }
EntityBuilder& EntityBuilder::Cursor() { return With(std::make_shared<Comp::CursorComponent>()); }

// Every entity highlighted through the builder gets these same settings, with a fade-out five
// times as long as the fade-in. HighlightOn and HighlightOff reach the component later by the key
// "Highlight".
EntityBuilder& EntityBuilder::Highlight() {
    auto highlight = std::make_shared<Comp::HighlightComponent>();
    highlight->SetBaseColour(framework::Color::White());
    highlight->SetFadeIn(0.2f);
    highlight->SetFadeOut(1.0f);
    highlight->SetFadeInEasing(TweenEasing::Linear);
    highlight->SetFadeOutEasing(TweenEasing::Linear);
    highlight->SetInterval(3.0f);
    highlight->SetMode(Comp::HighlightMode::Automatic);
    return With(highlight);
}

// The methods that create a component all end here, and so can components the builder has no
// method for. Returning the builder keeps the chain going.
EntityBuilder& EntityBuilder::With(std::shared_ptr<Entities::EntityComponent> component) {
    entity_->AddComponent(std::move(component));
    return *this;
}

// Hooks are placed in the plane only; the third coordinate is fixed at zero.
EntityBuilder& EntityBuilder::Hook(std::string name, float x, float y) {
    entity_->AddHook(name, framework::Vector3(x, y, 0.0f));
    return *this;
}

// The entity is held by its base type, so the cast finds out whether it can take a colour. One
// made with Plain throws here instead of losing the tint unnoticed.
EntityBuilder& EntityBuilder::Tint(int r, int g, int b, int a) {
    auto drawable = std::dynamic_pointer_cast<Entities::DrawableEntity>(entity_);
    if (!drawable) throw std::logic_error("entity '" + entity_->Name() + "' is not drawable and takes no tint");
    drawable->SetTint(framework::Color(r, g, b, a));
    return *this;
}

// The returned pointer is the same object the scene was given, so the caller can still link it to
// a parent or child, as CodedScene does.
std::shared_ptr<Entities::Entity> EntityBuilder::Add() {
    scene_.AddEntity(entity_);
    return entity_;
}

// --- Variables and flags ----------------------------------------------------------------------

void RegisterVariable(Scene& scene, std::string name, std::int32_t value, Scope scope) {
    scene.AddVariable(std::make_shared<Triggers::TriggerVariable>(std::move(name), value), scope == Scope::Global);
}

void RegisterFlag(Scene& scene, std::string name, bool value, Scope scope) {
    scene.AddFlag(std::make_shared<Triggers::TriggerFlag>(std::move(name), value), scope == Scope::Global);
}

// Each flag starts as false; one that must start as true needs its own RegisterFlag call.
void RegisterGlobalFlags(Scene& scene, std::initializer_list<const char*> names) {
    for (const char* name : names) RegisterFlag(scene, name, false, Scope::Global);
}

// --- Triggers ---------------------------------------------------------------------------------

TriggerBuilder::TriggerBuilder(Scene& scene, std::string name, std::string expression, Runs runs, int updateOrder)
    : scene_(scene),
      trigger_(std::make_shared<Triggers::Trigger>(std::move(name), expression, updateOrder, runs == Runs::Repeat)) {}

// The trigger can refuse a slot by returning false. Turning that into an exception stops the
// build, where an ignored refusal would leave the expression without its condition.
TriggerBuilder& TriggerBuilder::If(const std::string& slot, ConditionPtr condition) {
    if (!trigger_->AddCondition(std::move(condition), slot))
        throw std::logic_error("trigger '" + trigger_->Name() + "' has no free condition slot '" + slot + "'");
    return *this;
}

TriggerBuilder& TriggerBuilder::Do(ActionPtr action) {
    trigger_->AddAction(std::move(action));
    return *this;
}

// Passes the actions on one at a time in list order, so a prepared list can be mixed with single
// Do calls. The pointers are copied, so giving one list to two triggers hands both the same action
// objects.
TriggerBuilder& TriggerBuilder::Do(const Actions& actions) {
    for (const auto& action : actions) Do(action);
    return *this;
}

std::shared_ptr<Triggers::Trigger> TriggerBuilder::Add() {
    scene_.AddTrigger(trigger_);
    return trigger_;
}

// --- Conditions -------------------------------------------------------------------------------

ConditionPtr FlagIs(std::string flag) { return std::make_shared<C::StateCondition>(std::move(flag), false); }
// Differs from FlagIs only in the second argument. The request triggers below use this form, so
// that a request is taken up once, while the loops use FlagIs and leave their flag standing to run
// again.
ConditionPtr FlagConsumed(std::string flag) { return std::make_shared<C::StateCondition>(std::move(flag), true); }
// The four touch conditions differ in two booleans: the first is true for a press and false for a
// release, the second is true for the per-pixel variants.
ConditionPtr PressOn(std::string entity) {
    return std::make_shared<C::EntityIsTouchedCondition>(std::move(entity), true, false);
}
ConditionPtr ReleaseOf(std::string entity) {
    return std::make_shared<C::EntityIsTouchedCondition>(std::move(entity), false, false);
}
ConditionPtr PixelPressOn(std::string entity) {
    return std::make_shared<C::EntityIsTouchedCondition>(std::move(entity), true, true);
}
ConditionPtr PixelReleaseOf(std::string entity) {
    return std::make_shared<C::EntityIsTouchedCondition>(std::move(entity), false, true);
}
ConditionPtr Var(std::string variable, const std::string& op, std::int32_t value) {
    return std::make_shared<C::VariableValueCondition>(std::move(variable), value, Operator(op));
}
// The right-hand side is another variable's name, not a number fixed at build time. LeafCompletion
// uses this to compare the solved count with a goal.
ConditionPtr Vars(std::string variable, const std::string& op, std::string other) {
    return std::make_shared<C::VariablesRelationCondition>(std::move(variable), std::move(other), Operator(op));
}
ConditionPtr Dragged(std::string entity, bool expected) {
    return std::make_shared<C::DraggedCondition>(std::move(entity), expected);
}
ConditionPtr Overlaps(std::string first, std::string second, int percent, bool perPixel, bool expected) {
    return std::make_shared<C::OverlapsCondition>(std::move(first), std::move(second), percent, perPixel, expected);
}

// --- Actions ----------------------------------------------------------------------------------

ActionPtr On(std::string flag) { return std::make_shared<A::SetFlagValueAction>(std::move(flag), SwitchMode::On); }
ActionPtr Off(std::string flag) { return std::make_shared<A::SetFlagValueAction>(std::move(flag), SwitchMode::Off); }
ActionPtr Toggle(std::string flag) {
    return std::make_shared<A::SetFlagValueAction>(std::move(flag), SwitchMode::Toggle);
}
// Operands go in as a list because their number depends on the operation: one for adding,
// subtracting and setting, two for the bounds of Random.
ActionPtr Inc(std::string variable, std::int32_t n) {
    return std::make_shared<A::ChangeVariableAction>(std::move(variable), VariableOperation::Add, std::vector<std::int32_t>{n});
}
ActionPtr Dec(std::string variable, std::int32_t n) {
    return std::make_shared<A::ChangeVariableAction>(std::move(variable), VariableOperation::Subtract,
                                                     std::vector<std::int32_t>{n});
}
ActionPtr SetVar(std::string variable, std::int32_t n) {
    return std::make_shared<A::ChangeVariableAction>(std::move(variable), VariableOperation::Set, std::vector<std::int32_t>{n});
}
// Callers count on both bounds being possible results: AddLeaveTrigger asks for 1 up to the number
// of lines and has a branch for every value in that range.
ActionPtr Random(std::string variable, std::int32_t a, std::int32_t b) {
    return std::make_shared<A::ChangeVariableAction>(std::move(variable), VariableOperation::RandomNew,
                                                     std::vector<std::int32_t>{a, b});
}
// Only the name of the source is stored here; no value is read while the scene is being built.
ActionPtr CopyVar(std::string variable, std::string source) {
    return std::make_shared<A::ChangeVariableByAnotherVariableAction>(std::move(variable), VariableOperation::Set,
                                                                      std::move(source));
}
// Guards a single action. Several actions under the same test need a When each, so an action that
// changes the tested variable can alter the outcome for the ones after it.
ActionPtr When(ConditionPtr condition, ActionPtr action) {
    return std::make_shared<A::WhenAction>(std::move(condition), std::move(action));
}
ActionPtr Wait(double seconds) { return std::make_shared<A::WaitAction>(std::vector<double>{seconds}); }
// Two values give a range to wait within, one value a fixed time; AddIdleLoop hands over such a
// list directly.
ActionPtr Wait(double from, double to) { return std::make_shared<A::WaitAction>(std::vector<double>{from, to}); }
ActionPtr Await(std::string flag) { return std::make_shared<A::WaitFlagTrueAction>(std::move(flag), true); }

// Reads all four options. Looped | Resized, for example, passes true for looping and resizing, no
// flip, and false for waiting, so the trigger's next action need not wait for the animation.
ActionPtr Play(std::string entity, std::string animation, int frameMs, Options options) {
    return std::make_shared<A::PlaySpriteAnimationAction>(std::move(entity), std::move(animation), frameMs,
                                                          Has(options, Looped), Has(options, Resized),
                                                          Has(options, Mirrored) ? Entities::FlipMode::Horizontal
                                                                                 : Entities::FlipMode::None,
                                                          Has(options, Awaited));
}
ActionPtr Frame(std::string entity, std::string animation, int frame) {
    return std::make_shared<A::SetAnimationFrameAction>(std::move(entity), std::move(animation), frame, true);
}
ActionPtr Stop(std::string entity) { return std::make_shared<A::StopSpriteAnimationAction>(std::move(entity), false); }

// Resized is the only option read here; Looped, Mirrored and Awaited have no effect on a still
// image.
ActionPtr Image(std::string entity, std::string image, Options options) {
    return std::make_shared<A::SetSpriteTextureAction>(std::move(entity), std::move(image), Has(options, Resized),
                                                       Entities::FlipMode::None);
}
ActionPtr ImageEmpty(std::string entity, Options options) { return Image(std::move(entity), "", options); }
ActionPtr ImageEntry(std::string entity, std::string variable) {
    return std::make_shared<A::SetSpriteImageFromVariableAction>(std::move(entity), std::move(variable), false,
                                                                 Entities::FlipMode::None);
}

ActionPtr Say(std::string entity, std::vector<std::string> sounds, Options options) {
    return std::make_shared<A::PlaySoundAction>(std::move(entity), std::move(sounds), Has(options, Awaited));
}
// The duration goes to a separate constructor, so leaving it out is not the same as passing zero.
// AddTalkTrigger chooses between the two forms.
ActionPtr Say(std::string entity, std::vector<std::string> sounds, float duration, Options options) {
    return std::make_shared<A::PlaySoundAction>(std::move(entity), std::move(sounds), duration, Has(options, Awaited));
}
ActionPtr Hush(std::string entity) { return std::make_shared<A::StopSoundAction>(std::move(entity)); }
ActionPtr PlaySong(std::string entity, std::string song) {
    return std::make_shared<A::PlaySongAction>(std::move(entity), std::move(song), true, true);
}
// Works on the component that EntityBuilder::Highlight adds, so the entity should have been built
// with it.
ActionPtr HighlightOn(std::string entity) { return Switch(std::move(entity), "Highlight", SwitchMode::On); }
ActionPtr HighlightOff(std::string entity) { return Switch(std::move(entity), "Highlight", SwitchMode::Off); }
ActionPtr Switch(std::string entity, std::string componentKey, SwitchMode mode) {
    return std::make_shared<A::ComponentSwitchAction>(std::move(entity), std::move(componentKey), mode);
}
ActionPtr Show(std::string entity) {
    return std::make_shared<A::EntityVisibilityAction>(std::move(entity), SwitchMode::On, false);
}
ActionPtr Hide(std::string entity) {
    return std::make_shared<A::EntityVisibilityAction>(std::move(entity), SwitchMode::Off, false);
}
ActionPtr Enable(std::string entity) {
    return std::make_shared<A::EntityEnabledAction>(std::move(entity), SwitchMode::On, false);
}
ActionPtr Disable(std::string entity) {
    return std::make_shared<A::EntityEnabledAction>(std::move(entity), SwitchMode::Off, false);
}
ActionPtr Fade(std::string entity, float alpha, float seconds, Options options) {
    return std::make_shared<A::ChangeOpacityAction>(std::move(entity), alpha, seconds, false, false, TweenEasing::Linear,
                                                    false, Has(options, Awaited));
}
ActionPtr Place(std::string entity, std::string at) {
    return std::make_shared<A::SetPositionToEntityAction>(std::move(entity), std::move(at), false);
}
ActionPtr MoveTo(std::string entity, float x, float y) {
    return std::make_shared<A::SetPositionAction>(std::move(entity), x, y, false);
}
// The same action as MoveTo, with the last argument making the numbers an offset: from y = 800,
// MoveBy with dy = -200 leads to 600.
ActionPtr MoveBy(std::string entity, float dx, float dy) {
    return std::make_shared<A::SetPositionAction>(std::move(entity), dx, dy, true);
}
// With relative set, x and y are a distance to travel; without it they are the target. Pass
// Awaited when a following step must not begin before the movement ends, as the coded menu does
// for its flag.
ActionPtr Translate(std::string entity, float x, float y, float seconds, bool relative, TweenEasing easing,
                    Options options) {
    return std::make_shared<A::TranslateAction>(std::move(entity), x, y, seconds, relative, easing, Has(options, Awaited));
}
ActionPtr ScaleTo(std::string entity, float scale, float seconds, bool relative, TweenEasing easing, Options options) {
    return std::make_shared<A::ScaleAction>(std::move(entity), scale, seconds, relative, easing, Has(options, Awaited));
}
ActionPtr Rotate(std::string entity, float degrees, float seconds, bool relative, TweenEasing easing, Options options) {
    return std::make_shared<A::RotateAction>(std::move(entity), degrees, seconds, relative, easing, Has(options, Awaited));
}
ActionPtr TriggerState(std::string trigger, SwitchMode mode) {
    return std::make_shared<A::SetTriggerStateAction>(std::move(trigger), mode);
}
ActionPtr Attach(std::string parent, std::string child) {
    return std::make_shared<A::AttachEntityAction>(std::move(parent), std::move(child));
}
// Only the hook's name is passed, not the entity that owns it. In CodedScene the item is already a
// child of the hook's owner when this action is used.
ActionPtr HangOnHook(std::string entity, std::string hook) {
    return std::make_shared<A::AttachToHookAction>(std::move(entity), std::move(hook));
}
ActionPtr DrawOrder(std::string entity, int order) {
    return std::make_shared<A::ChangeDrawOrderAction>(std::move(entity), order);
}
ActionPtr Ready() { return std::make_shared<A::SetSceneReadyAction>(); }
// Takes a scene key, such as those in the built-in table, while GoTo and AddScene take a document
// name.
ActionPtr Start(std::string key) { return std::make_shared<A::StartSceneAction>(std::move(key), false); }
ActionPtr GoTo(std::string document) { return std::make_shared<A::GoToSceneAction>(std::move(document), false); }
ActionPtr AddScene(std::string document) { return std::make_shared<A::AddSceneAction>(std::move(document)); }
ActionPtr SaveValue(std::string variable) { return std::make_shared<A::SaveVariableAction>(std::move(variable)); }
ActionPtr LoadValue(std::string variable) { return std::make_shared<A::LoadVariableAction>(std::move(variable)); }
// Produces a text of that many dots, so 3 gives "...". A negative count is raised to zero before
// the cast, because converting it to an unsigned size would ask for an enormous string.
ActionPtr Remark(int characters) {
    return std::make_shared<A::TriggerCommentAction>(std::string(static_cast<std::size_t>(characters < 0 ? 0 : characters), '.'));
}

ActionPtr Remark(std::string text) { return std::make_shared<A::TriggerCommentAction>(std::move(text)); }

// --- Repeated triggers ------------------------------------------------------------------------

Actions HubModeFlags() {
    // Sets the two hub flags to the opposite of LeafModeFlags and clears the same two HUD options.
    // The hub marker is touched only here; LeafModeFlags leaves it as it stands.
    return {On(N::FlagHubModeA), On(N::FlagHubModeB), Off(N::FlagHudOptionA), Off(N::FlagHudOptionB),
            On(N::FlagHubMarker)};
}

Actions LeafModeFlags() {
    return {Off(N::FlagHubModeA), Off(N::FlagHubModeB), Off(N::FlagHudOptionA), Off(N::FlagHudOptionB)};
}

// Each talk request starts the looping animation, waits for the sound and then stops the
// animation. The sound has to be awaited: otherwise Stop would follow at once and cut the movement
// short.
std::shared_ptr<Triggers::Trigger> AddTalkTrigger(Scene& scene, const TalkSettings& s) {
    TriggerBuilder t(scene, s.name, N::SlotA, Runs::Repeat);
    t.If(N::SlotA, FlagConsumed(N::FlagTalkRequested));
    // The guard is off for the length of the talk and goes back on as the last step. Given the
    // guard of an idle loop, it keeps that loop from starting its own animation in between. With
    // no guard named, both steps are left out.
    if (!s.guard.empty()) t.Do(Off(s.guard));
    t.Do(Play(s.entity, s.animation, s.frameMs, Looped | Resized));
    // A negative duration means that none was set. Zero is passed on as a real duration.
    t.Do(s.duration < 0 ? Say(s.entity, {s.hint}, Awaited) : Say(s.entity, {s.hint}, s.duration, Awaited));
    t.Do(Stop(s.entity));
    if (!s.guard.empty()) t.Do(On(s.guard));
    return t.Add();
}

std::shared_ptr<Triggers::Trigger> AddMenuRequestTrigger(Scene& scene) {
    return TriggerBuilder(scene, N::TriggerOnOverlayRequest, N::SlotA, Runs::Repeat)
        .If(N::SlotA, FlagConsumed(N::FlagMenuRequested))
        .Do(GoTo(N::DocMainMenu))
        .Add();
}

// Carries the same trigger name as the menu version, but consumes a different flag and starts a
// scene by key instead of opening a document.
std::shared_ptr<Triggers::Trigger> AddHubRequestTrigger(Scene& scene, std::string hubKey) {
    return TriggerBuilder(scene, N::TriggerOnOverlayRequest, N::SlotA, Runs::Repeat)
        .If(N::SlotA, FlagConsumed(N::FlagHubRequested))
        .Do(Start(std::move(hubKey)))
        .Add();
}

std::shared_ptr<Triggers::Trigger> AddMascotHushTrigger(Scene& scene, std::vector<std::string> alsoHushed) {
    TriggerBuilder t(scene, N::TriggerOnMascotTouch, N::SlotA, Runs::Repeat);
    t.If(N::SlotA, PressOn(N::EntityMascot)).Do(Hush(N::EntityMascot));
    // The list was taken by value, so its names can be moved out without touching the caller's
    // copy.
    for (auto& entity : alsoHushed) t.Do(Hush(std::move(entity)));
    return t.Add();
}

// The guard is read without being consumed, so the loop repeats for as long as the flag stays on.
// The animation is not awaited: the wait starts alongside it, and waitTimes must therefore cover
// the animation as well as the pause after it.
std::shared_ptr<Triggers::Trigger> AddIdleLoop(Scene& scene, std::string name, std::string guard,
                                                std::vector<double> waitTimes) {
    return TriggerBuilder(scene, std::move(name), N::SlotA, Runs::Repeat)
        .If(N::SlotA, FlagIs(std::move(guard)))
        .Do(Play(N::EntityMascot, N::AnimMascotIdle, 100, Resized))
        .Do(std::make_shared<A::WaitAction>(std::move(waitTimes)))
        .Add();
}

// Two triggers pass control to each other through a pair of flags. Neither flag is set here at the
// outset, so the scene must turn one of them on before the figure moves.
void AddFigureLoop(Scene& scene, const std::string& figure, const std::string& loopFlag, const std::string& restFlag,
                   const std::string& draw) {
    // The tests "< 30" and ">= 30" cover every draw without overlap. A draw of 12 plays the
    // animation and leaves loopFlag on for another round; a draw of 30 or 75 turns loopFlag off
    // and restFlag on, which hands over to the second trigger.
    TriggerBuilder(scene, "sharedTrigger26", N::SlotA, Runs::Repeat)
        .If(N::SlotA, FlagIs(loopFlag))
        .Do(ImageEmpty(figure))
        .Do(Random(draw, 0, 100))
        .Do(When(Var(draw, "<", 30), Play(figure, N::AnimShared05, 100, Resized | Awaited)))
        .Do(When(Var(draw, ">=", 30), Off(loopFlag)))
        .Do(When(Var(draw, ">=", 30), On(restFlag)))
        .Do(Wait(2, 5))
        .Add();
    // Clearing restFlag first keeps this trigger from being due again straight after its run.
    // loopFlag comes back on last, after both animations and 5 to 11 seconds of waiting in total,
    // so the first loop does not cut in.
    TriggerBuilder(scene, "sharedTrigger27", N::SlotA, Runs::Repeat)
        .If(N::SlotA, FlagIs(restFlag))
        .Do(Off(restFlag))
        .Do(Play(figure, N::AnimShared06, 100, Awaited))
        .Do(Wait(2, 5))
        .Do(Play(figure, N::AnimShared07, 100, Awaited))
        .Do(Wait(3, 6))
        .Do(On(loopFlag))
        .Add();
}

// The expression is written out by hand, so its two names must match N::SlotA and N::SlotB. The
// trigger runs once, and only while input is enabled.
std::shared_ptr<Triggers::Trigger> AddNavigationTrigger(Scene& scene, const NavigationSettings& s) {
    TriggerBuilder t(scene, s.name, "condA & condB", Runs::Once);
    t.If(N::SlotA, FlagConsumed(s.request)).If(N::SlotB, FlagIs(N::FlagInputEnabled));
    // Input is switched off before the awaited hop, so another navigation trigger cannot meet its
    // input condition while the mascot is still moving.
    t.Do({On(N::FlagHudReset), Off(N::FlagInputEnabled), Play(N::EntityMascot, N::AnimMascotHop, 100, Resized | Awaited),
          SetVar(N::VarLeaveDirection, s.code)});
    // Raised after the direction is stored, because the leave trigger starts on this flag and
    // chooses its destination by that code.
    t.Do(On(N::FlagLeaveNow));
    // With a direct key the next scene is started from here, without consulting the leave
    // trigger's destination list.
    if (!s.directKey.empty()) t.Do(Start(s.directKey));
    return t.Add();
}

// The second half of leaving: a navigation trigger raises the flag, then this one speaks a random
// phrase and starts the scene that belongs to the stored direction.
std::shared_ptr<Triggers::Trigger> AddLeaveTrigger(Scene& scene, const LeaveSettings& s) {
    TriggerBuilder t(scene, N::TriggerOnLeave, N::SlotA, Runs::Once);
    t.If(N::SlotA, FlagIs(N::FlagLeaveNow));
    // Needs at least one line, since an empty list would ask for a number between 1 and 0. Idling
    // is switched off first, so the idle loop is not started again over the talking animation.
    t.Do({Off(N::FlagIdleEnabled), Play(N::EntityMascot, N::AnimMascotTalk, 100, Resized),
          Random(N::VarPhraseIndex, 1, static_cast<std::int32_t>(s.lines.size()))});
    // The drawn number counts from 1 and the vector from 0: with three lines, a draw of 2 matches
    // k = 1 and speaks the second line. The sound is awaited, so the destination follows after the
    // phrase.
    for (std::size_t k = 0; k < s.lines.size(); ++k)
        t.Do(When(Var(N::VarPhraseIndex, "==", static_cast<std::int32_t>(k + 1)),
                  Say(N::EntityMascot, {s.lines[k]}, Awaited)));
    // Codes are compared one by one, so they should be distinct. A direction missing from the list
    // starts nothing here.
    for (const auto& [code, key] : s.destinations) t.Do(When(Var(N::VarLeaveDirection, "==", code), Start(key)));
    return t.Add();
}

// Returns a list of actions to be placed in a trigger; nothing is counted, saved or started until
// that trigger runs.
Actions LeafCompletion(const CompletionSettings& s) {
    Actions actions;
    // Both steps are optional, and a null remark is left out so that no empty pointer enters the
    // list. This is a lambda because the two branches below need it at different points.
    auto exit = [&] {
        if (s.exitAnimation) actions.push_back(Play(N::EntityMascot, N::AnimMascotHop, 100, Resized | Awaited));
        if (s.remark) actions.push_back(s.remark);
    };
    // The value is set before it is saved, since SaveValue receives only the variable's name.
    auto marker = [&] {
        actions.push_back(SetVar(s.doneMarker, 1));
        actions.push_back(SaveValue(s.doneMarker));
    };
    if (s.countsTowardsGoal) {
        // The stored count is loaded before it is raised, so the sum builds on earlier progress: a
        // stored 4 becomes 5 and is saved as 5. Without the load, the increment would start from
        // whatever the variable happens to hold.
        actions.push_back(LoadValue(N::SavedSolvedCount));
        actions.push_back(Inc(N::SavedSolvedCount, 1));
        actions.push_back(SaveValue(N::SavedSolvedCount));
        marker();
        // Tests for equality, so the bonus is due only when the count lands exactly on the goal:
        // with a goal of 9, the step from 8 to 9 opens it and the step to 10 does not. Count and
        // marker are saved beforehand, because this action may leave the scene.
        actions.push_back(When(Vars(N::SavedSolvedCount, "==", N::GlobalVarSolvedGoal), GoTo(N::DocBonusScene)));
        exit();
    } else {
        // With no goal to check, the hop and remark come first and the marker is saved after them.
        exit();
        marker();
    }
    // A handshake with whatever shows the reward: one flag asks for it, the other reports that it
    // is over. The return to the hub depends on FlagRewardDone being turned on elsewhere.
    actions.push_back(On(N::FlagRewardShown));
    actions.push_back(Await(N::FlagRewardDone));
    actions.push_back(Wait(0.5));
    actions.push_back(Start(s.hubKey));
    return actions;
}

}  // namespace iPelmar::Scenes::Building
