/*
 * Checks the actions that change entities and their components: parent links, hooks, draw order,
 * switching, visibility, origin and position. A test binds an action to the fake scene, updates it
 * and reads the state from the entity or component, which the fixture keeps pointers to. Several
 * tests move something between binding and updating, or run an action twice, because the actions
 * differ in when they read their input. Switch modes outside the known ones must finish and change
 * nothing. The cycle test stands apart from the fixture, since it has to watch its whole scene
 * being destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/transformation_component.h"
#include "entities/drawable_entity.h"
#include "entities/drawable_entity_component.h"
#include "entities/hook.h"
#include "flow_fixture.h"
#include "triggers/actions/attach_entity_action.h"
#include "triggers/actions/attach_to_hook_action.h"
#include "triggers/actions/change_draw_order_action.h"
#include "triggers/actions/component_switch_action.h"
#include "triggers/actions/component_visibility_action.h"
#include "triggers/actions/entity_enabled_action.h"
#include "triggers/actions/entity_visibility_action.h"
#include "triggers/actions/set_origin_action.h"
#include "triggers/actions/set_position_action.h"
#include "triggers/actions/set_position_to_entity_action.h"
#include "util/diagnostics.h"

using namespace iPelmar;
using namespace iPelmar::Entities;
using namespace iPelmar::Triggers;
using namespace iPelmar::Triggers::Actions;
using Entities::Components::TransformationComponent;
using flow_actions::Bind;
using flow_actions::UpdatesToFinish;
using framework::Vector2;

namespace {

// Counts the calls of its enabled setter, so a test sees whether the component's own reaction
// to being switched would run.
class SwitchRecorder : public EntityComponent {
public:
    SwitchRecorder() : EntityComponent("Recorder", 5) {}
    void SetEnabled(bool value) override {
        ++setterCalls;
        // Forwards to the base class, so the state really changes and a test can check both the
        // value and the number of calls.
        EntityComponent::SetEnabled(value);
    }
    std::shared_ptr<IXmlStorable> Clone() const override { return std::make_shared<SwitchRecorder>(); }
    int setterCalls = 0;
};

// The smallest component that can be shown or hidden. SwitchRecorder derives from the plain
// component class instead and serves as the one that the visibility action must refuse.
class Painter : public DrawableEntityComponent {
public:
    Painter() : DrawableEntityComponent("Painter", 6, 0) {}
    std::shared_ptr<IXmlStorable> Clone() const override { return std::make_shared<Painter>(); }
};

// "hero": drawable, a transformation at (100, 50) sized 101 x 60, a recorder, a painter and a
// hook "hand" at (10, 5); its children "kid" (drawable, transformation) and "plain" (not
// drawable); "other": drawable, a transformation at (300, 200) sized 40 x 21; "bare": neither
// drawable nor placed.
class EntityActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        hero_ = std::make_shared<DrawableEntity>("hero", 5, 1);
        heroPlace_ = std::make_shared<TransformationComponent>(Vector2(100, 50));
        hero_->AddComponent(heroPlace_);
        hero_->AddComponent(recorder_);
        hero_->AddComponent(painter_);
        hero_->AddHook("hand", framework::Vector3(10, 5, 0));
        kid_ = std::make_shared<DrawableEntity>("kid", 1, 2);
        kidPlace_ = std::make_shared<TransformationComponent>(Vector2(0, 0));
        kid_->AddComponent(kidPlace_);
        plain_ = std::make_shared<Entity>("plain", 3);
        other_ = std::make_shared<DrawableEntity>("other", 9, 4);
        otherPlace_ = std::make_shared<TransformationComponent>(Vector2(300, 200));
        other_->AddComponent(otherPlace_);
        bare_ = std::make_shared<Entity>("bare", 5);
        hero_->AddChild(kid_);
        hero_->AddChild(plain_);
        // The list mixes drawable and plain entities, so the vector names the common base type for
        // them.
        for (std::shared_ptr<Entity> e : std::vector<std::shared_ptr<Entity>>{hero_, kid_, plain_, other_, bare_})
            scene_.AddEntity(e);
        scene_.InitializeEntities();
        // The odd sizes are useful: half of 101 is 50.5 and half of 21 is 10.5, so a centre worked
        // out with integer division would fail the tests below.
        heroPlace_->SetWidth(101);
        heroPlace_->SetHeight(60);
        otherPlace_->SetWidth(40);
        otherPlace_->SetHeight(21);
    }

    Testing::FakeScene scene_;
    std::shared_ptr<DrawableEntity> hero_, kid_, other_;
    std::shared_ptr<Entity> plain_, bare_;
    std::shared_ptr<TransformationComponent> heroPlace_, kidPlace_, otherPlace_;
    // Created with the fixture object, so both components exist by the time SetUp adds them to
    // "hero".
    std::shared_ptr<SwitchRecorder> recorder_ = std::make_shared<SwitchRecorder>();
    std::shared_ptr<Painter> painter_ = std::make_shared<Painter>();
};

// Each kind finishes in its first update; Wait decides only when its followers start.
TEST_F(EntityActionTest, EveryKindFinishesInItsFirstUpdateWithItsOwnWait) {
    struct Case {
        std::shared_ptr<TriggerAction> action;
        bool wait;
    };
    // Three of these make followers wait: hanging on a hook and the two that set a position. The
    // cases share one scene and run in order, so later ones meet a "hero" that earlier ones have
    // already changed.
    const Case cases[] = {
        {std::make_shared<AttachEntityAction>("other", "bare"), false},
        {std::make_shared<AttachToHookAction>("kid", "hand"), true},
        {std::make_shared<ChangeDrawOrderAction>("hero", 2), false},
        {std::make_shared<ComponentSwitchAction>("hero", "Recorder", SwitchMode::Off), false},
        {std::make_shared<ComponentVisibilityAction>("hero", "Painter", SwitchMode::Off), false},
        {std::make_shared<EntityEnabledAction>("hero", SwitchMode::Off, true), false},
        {std::make_shared<EntityVisibilityAction>("hero", SwitchMode::Off, true), false},
        {std::make_shared<SetPositionAction>("hero", 1.0f, 2.0f, false), true},
        {std::make_shared<SetOriginAction>("hero", OriginAnchor::Centre, false, std::vector<float>{0, 0}), false},
        {std::make_shared<SetPositionToEntityAction>("hero", "other", false), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action->KindName()));
        EXPECT_EQ(c.action->Wait(), c.wait);
        Bind(*c.action, scene_);
        EXPECT_EQ(UpdatesToFinish(*c.action, 1), 1);
    }
}

TEST_F(EntityActionTest, AttachEntityAddsTheChildOnceAndNeverToItself) {
    AttachEntityAction attach("other", "bare");
    Bind(attach, scene_);
    // The second run finds "bare" already attached. The whole child list is compared afterwards,
    // so a duplicate entry would show.
    for (int run = 0; run < 2; ++run) {
        attach.Reset();
        attach.Update({});
    }
    EXPECT_EQ(other_->GetChildren(), (std::vector<std::shared_ptr<Entity>>{bare_}));
    EXPECT_EQ(bare_->Parent(), other_);

    // "bare" already has a parent here, which shows that the refused attachment also leaves the
    // existing link alone.
    AttachEntityAction self("bare", "bare");
    Bind(self, scene_);
    EXPECT_EQ(UpdatesToFinish(self, 1), 1);
    EXPECT_TRUE(bare_->GetChildren().empty());
    EXPECT_EQ(bare_->Parent(), other_);
}

// Attaching an entity below one of its own descendants would make the child lists own each
// other in a loop that outlives the scene (LeakSanitizer reports it at exit; the weak
// references below show it at once). It does nothing and says so in one line, as attaching an
// entity to itself does.
TEST(AttachEntityCycleTest, AnEntityIsNeverAttachedBelowItselfAndEverythingIsFreed) {
    std::vector<std::string> lines;
    // The sink writes to lines by reference and copies the text, because a string_view does not
    // own what it points to.
    auto oldSink = Diagnostics::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    // Weak references do not keep the entities alive, so they can tell after the block whether
    // anything else still does.
    std::vector<std::weak_ptr<Entity>> watched;
    {
        // Scene and actions live in this inner block, so both are gone before the weak references
        // are checked.
        Testing::FakeScene scene;
        for (const char* name : {"a", "b", "c"}) {
            auto e = std::make_shared<Entity>(name, 0);
            watched.push_back(e);
            scene.AddEntity(e);
        }
        scene.InitializeEntities();
        // Holds the actions until the end of the block, since the lambda that creates them returns
        // while the scene is still in use.
        std::vector<std::shared_ptr<AttachEntityAction>> actions;
        const auto attach = [&](const char* parent, const char* child) {
            actions.push_back(std::make_shared<AttachEntityAction>(parent, child));
            Bind(*actions.back(), scene);
            EXPECT_EQ(UpdatesToFinish(*actions.back(), 1), 1);
        };
        attach("a", "b");
        attach("b", "c");
        EXPECT_TRUE(lines.empty());
        // With a above b and b above c, these cover a loop through one link (b <- a, c <- b),
        // through two links (c <- a) and an entity below itself (a <- a). A check of the direct
        // parent alone would miss c <- a.
        const struct {
            const char* parent;
            const char* child;
        } refused[] = {{"b", "a"}, {"c", "a"}, {"c", "b"}, {"a", "a"}};
        for (const auto& r : refused) {
            SCOPED_TRACE(std::string(r.parent) + " <- " + r.child);
            lines.clear();
            attach(r.parent, r.child);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(std::string("'") + r.child + "'"), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find(std::string("'") + r.parent + "'"), std::string::npos) << lines[0];
        }
        // The refused attempts left the chain as it was: a holds only b, b holds only c, and c
        // holds nothing.
        EXPECT_EQ(scene.FindEntity("a")->GetChildren().size(), 1u);
        EXPECT_EQ(scene.FindEntity("b")->GetChildren().size(), 1u);
        EXPECT_TRUE(scene.FindEntity("c")->GetChildren().empty());
    }
    // Two entities that owned each other would keep their counts above zero and would not have
    // expired here.
    for (const auto& e : watched) EXPECT_TRUE(e.expired());
    Diagnostics::SetSink(oldSink);
}

TEST_F(EntityActionTest, AttachToHookPlacesTheEntityAtItsParentsHookOrDoesNothing) {
    AttachToHookAction hang("kid", "hand");
    Bind(hang, scene_);
    hang.Update({});
    EXPECT_EQ(kid_->HangingOn(), hero_->FindHook("hand"));
    // The parent's position plus the hook's offset: 100 + 10 and 50 + 5.
    EXPECT_EQ(kidPlace_->Position(), Vector2(110, 55));

    // No parent, or a parent without that hook: nothing changes.
    struct Case {
        const char* entity;
        const char* hook;
    };
    // "other" has no parent at all; "plain" is a child of "hero", which has a hook "hand" but none
    // called "foot".
    for (const auto& c : {Case{"other", "hand"}, Case{"plain", "foot"}}) {
        SCOPED_TRACE(c.entity);
        AttachToHookAction action(c.entity, c.hook);
        Bind(action, scene_);
        EXPECT_EQ(UpdatesToFinish(action, 1), 1);
        EXPECT_EQ(scene_.FindEntity(c.entity)->HangingOn(), nullptr);
    }
}

TEST_F(EntityActionTest, ChangeDrawOrderResortsTheDrawList) {
    ChangeDrawOrderAction action("other", 0);
    Bind(action, scene_);
    action.Update({});
    EXPECT_EQ(other_->DrawOrder(), 0);
    // The order of the entity alone is not enough: the list must be sorted again, with "other"
    // moved to the front although it was added after "hero" and "kid".
    EXPECT_EQ(scene_.DrawList().front(), other_);
}

TEST_F(EntityActionTest, ComponentSwitchGoesThroughTheComponentsOwnSetter) {
    struct Case {
        int mode;
        bool initial;
        bool expected;
        int setterCalls;
    };
    // Mode 0 switches on, 1 switches off and 2 inverts, hence its two rows. Mode 3 is unknown: the
    // value stays and the setter is not called at all, not even with the old value.
    const Case cases[] = {
        {0, false, true, 1}, {1, true, false, 1}, {2, true, false, 1}, {2, false, true, 1}, {3, true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // The qualified name bypasses the override in SwitchRecorder, so preparing the case is not
        // counted as a call.
        recorder_->EntityComponent::SetEnabled(c.initial);
        recorder_->setterCalls = 0;
        ComponentSwitchAction action("hero", "Recorder", static_cast<SwitchMode>(c.mode));
        Bind(action, scene_);
        EXPECT_EQ(UpdatesToFinish(action, 1), 1);
        EXPECT_EQ(recorder_->Enabled(), c.expected);
        EXPECT_EQ(recorder_->setterCalls, c.setterCalls);
    }
}

TEST_F(EntityActionTest, ComponentVisibilityShowsOrHidesOnlyThatComponent) {
    struct Case {
        int mode;
        bool initial;
        bool expected;
    };
    // The same modes as for switching: 2 inverts, so it appears with both starting values, and 3
    // keeps what was there.
    const Case cases[] = {{0, false, true}, {1, true, false}, {2, true, false}, {2, false, true}, {3, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        painter_->SetVisible(c.initial);
        ComponentVisibilityAction action("hero", "Painter", static_cast<SwitchMode>(c.mode));
        Bind(action, scene_);
        action.Update({});
        EXPECT_EQ(painter_->Visible(), c.expected);
        // Hiding must not disable the component or hide the entity that it belongs to.
        EXPECT_TRUE(painter_->Enabled());
        EXPECT_TRUE(hero_->Visible());
    }
    // The component exists but cannot be drawn. That is noticed on activation, with an error of
    // its own type and not the one for a missing name.
    ComponentVisibilityAction notDrawing("hero", "Recorder", SwitchMode::Off);
    EXPECT_THROW(notDrawing.Initialize(scene_), TypeMismatchError);
}

TEST_F(EntityActionTest, EntityEnabledSetsThePendingStateOfTheEntityAndItsChildren) {
    // Gives "kid" a different state from "hero", to tell passing on a value from toggling each
    // entity. "hero" goes from on to off and "kid" must be off too; toggled by itself it would
    // come on.
    kid_->SetEnabled(false);
    scene_.UpdateEntities();  // the kid is now disabled, the others enabled
    ASSERT_FALSE(kid_->Enabled());

    EntityEnabledAction toggle("hero", SwitchMode::Toggle, true);
    Bind(toggle, scene_);
    toggle.Update({});
    // Pending only: every one of them still has its old state until its next update.
    EXPECT_TRUE(hero_->Enabled());
    EXPECT_FALSE(hero_->PendingEnabled());
    EXPECT_FALSE(kid_->PendingEnabled());
    EXPECT_FALSE(plain_->PendingEnabled());
    // The update turns the pending values into the current ones.
    scene_.UpdateEntities();
    EXPECT_FALSE(hero_->Enabled());
    EXPECT_FALSE(kid_->Enabled());
    EXPECT_FALSE(plain_->Enabled());

    // Without the flag for children only "hero" changes, and "kid" keeps the pending off that the
    // toggle gave it.
    EntityEnabledAction on("hero", SwitchMode::On, false);
    Bind(on, scene_);
    on.Update({});
    EXPECT_TRUE(hero_->PendingEnabled());
    EXPECT_FALSE(kid_->PendingEnabled());

    // Mode 3 is unknown. Even with the flag for children set, "hero" stays pending on and "kid"
    // pending off, so no value is passed down.
    EntityEnabledAction unknown("hero", static_cast<SwitchMode>(3), true);
    Bind(unknown, scene_);
    EXPECT_EQ(UpdatesToFinish(unknown, 1), 1);
    EXPECT_TRUE(hero_->PendingEnabled());
    EXPECT_FALSE(kid_->PendingEnabled());
}

TEST_F(EntityActionTest, EntityVisibilityGivesItsNewValueToDrawableChildren) {
    // Starts with opposite values: "hero" toggles from hidden to shown and hands that on. If "kid"
    // were toggled by itself, it would end up hidden.
    hero_->SetVisible(false);
    kid_->SetVisible(true);
    EntityVisibilityAction toggle("hero", SwitchMode::Toggle, true);
    Bind(toggle, scene_);
    toggle.Update({});  // "plain" does not draw and is skipped
    EXPECT_TRUE(hero_->Visible());
    EXPECT_TRUE(kid_->Visible());

    EntityVisibilityAction off("hero", SwitchMode::Off, false);
    Bind(off, scene_);
    off.Update({});
    EXPECT_FALSE(hero_->Visible());
    EXPECT_TRUE(kid_->Visible());

    // An unknown mode with the children included: "hero" stays hidden and "kid" shown, although
    // passing on the parent's value would have hidden it.
    EntityVisibilityAction unknown("hero", static_cast<SwitchMode>(7), true);
    Bind(unknown, scene_);
    EXPECT_EQ(UpdatesToFinish(unknown, 1), 1);
    EXPECT_FALSE(hero_->Visible());
    EXPECT_TRUE(kid_->Visible());
}

TEST_F(EntityActionTest, SetPositionRelativeIsFixedAtActivation) {
    SetPositionAction relative("hero", 10, 0, true);
    Bind(relative, scene_);
    // The target was settled in Bind as (100 + 10, 50 + 0), so neither this move nor a second run
    // shifts it. Reading the position in Update would give (410, 400).
    heroPlace_->SetPosition(Vector2(400, 400));  // moved after activation
    for (int run = 0; run < 2; ++run) {
        relative.Reset();
        relative.Update({});
        EXPECT_EQ(heroPlace_->Position(), Vector2(110, 50));
        // Moves "hero" away, so the second run has to write the position again to pass.
        heroPlace_->SetPosition(Vector2(1, 1));
    }

    SetPositionAction absolute("hero", 7, 8, false);
    Bind(absolute, scene_);
    absolute.Update({});
    EXPECT_EQ(heroPlace_->Position(), Vector2(7, 8));

    heroPlace_->SetEnabled(false);  // a disabled transformation ignores its setters
    SetPositionAction ignored("hero", 70, 80, false);
    Bind(ignored, scene_);
    // The action still finishes, so a disabled transformation does not hold up what follows it.
    EXPECT_EQ(UpdatesToFinish(ignored, 1), 1);
    EXPECT_EQ(heroPlace_->Position(), Vector2(7, 8));
}

TEST_F(EntityActionTest, SetOriginComputesTheAnchorFromTheIntegerSize) {
    struct Case {
        int anchor;
        Vector2 expected;
    };
    // For a size of 101 x 60, anchor 0 is the centre (101 / 2 = 50.5, 60 / 2 = 30) and 1 to 4 are
    // the corners. Anchor 5 and the unknown 9 both take the point given to the action.
    const Case cases[] = {
        {0, {50.5f, 30}}, {1, {0, 0}}, {2, {0, 60}}, {3, {101, 0}}, {4, {101, 60}}, {5, {7, 8}}, {9, {7, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anchor);
        // No case expects this value, so an action that did nothing could not pass.
        heroPlace_->SetOrigin(Vector2(-1, -1));
        SetOriginAction action("hero", static_cast<OriginAnchor>(c.anchor), false, {7, 8});
        Bind(action, scene_);
        action.Update({});
        EXPECT_EQ(heroPlace_->Origin(), c.expected);
        EXPECT_EQ(action.Point(), c.expected);
    }
}

TEST_F(EntityActionTest, SetOriginCustomRelativeAddsTheCurrentOriginAtEveryRun) {
    heroPlace_->SetOrigin(Vector2(10, 20));
    SetOriginAction action("hero", OriginAnchor::Custom, true, {1, 2});
    Bind(action, scene_);
    action.Update({});
    EXPECT_EQ(heroPlace_->Origin(), Vector2(11, 22));
    action.Reset();
    action.Update({});
    // The sum replaces the stored point. The first run makes it (10 + 1, 20 + 2) = (11, 22), and
    // the second adds the origin, now also (11, 22), which gives (22, 44). With a fixed offset it
    // would be (12, 24).
    EXPECT_EQ(heroPlace_->Origin(), Vector2(22, 44));

    // The constructor itself throws, since a list of one number has no second coordinate.
    EXPECT_THROW(SetOriginAction("hero", OriginAnchor::Custom, false, {1}), std::out_of_range);
}

TEST_F(EntityActionTest, SetPositionToEntityFollowsTheDestinationOrKeepsTheLastPosition) {
    SetPositionToEntityAction centred("hero", "other", true);
    Bind(centred, scene_);
    centred.Update({});
    // The centre of "other": 300 + 40 / 2 and 200 + 21 / 2. The size of "hero" plays no part.
    EXPECT_EQ(heroPlace_->Position(), Vector2(320, 210.5f));
    // Here the destination is read at each run, unlike the relative position above: after the move
    // the same action gives (0 + 20, 0 + 10.5).
    otherPlace_->SetPosition(Vector2(0, 0));
    centred.Reset();
    centred.Update({});
    EXPECT_EQ(heroPlace_->Position(), Vector2(20, 10.5f));

    SetPositionToEntityAction plain("hero", "other", false);
    Bind(plain, scene_);
    plain.Update({});
    EXPECT_EQ(heroPlace_->Position(), Vector2(0, 0));

    // No such destination: the last position, (0, 0) before any.
    heroPlace_->SetPosition(Vector2(5, 5));
    // "hero" was put at (5, 5) first, so ending at (0, 0) shows that the action writes its
    // remembered position and does not just leave "hero" where it is. A missing destination is no
    // error on activation, and centring adds nothing to the result.
    SetPositionToEntityAction missing("hero", "nobody", true);
    Bind(missing, scene_);
    EXPECT_EQ(UpdatesToFinish(missing, 1), 1);
    EXPECT_EQ(heroPlace_->Position(), Vector2(0, 0));
}

}  // namespace
