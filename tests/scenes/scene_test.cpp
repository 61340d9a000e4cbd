/*
 * Drives a scene frame by frame and checks when its triggers, entities, touch claims, adds,
 * removals and drawing take effect. Callbacks hooked into trigger actions and entity components
 * append to a log or raise a counter, the test ticks the game, and the result is compared with the
 * expected one. Every test calls Start first and then makes its scene; most hand it to the
 * manager, which updates and draws it from then on. Entities added while the scene is in use are
 * queued until the next update, so several checks come in pairs around a Tick.
 */
#include <gtest/gtest.h>

#include "components/interactive_component.h"
#include "components/transformation_component.h"
#include "framework/touch_panel.h"
#include "scene_fixture.h"
#include "screens/screen_manager.h"
#include "triggers/trigger.h"
#include "triggers/trigger_flag.h"
#include "triggers/trigger_variable.h"
#include "triggers/trigger_fakes.h"

namespace iPelmar::Scenes::Testing {
namespace {

using iPelmar::Testing::FakeCondition;
using iPelmar::Testing::ScriptedAction;
using Triggers::Trigger;
using Triggers::TriggerFlag;
using Triggers::TriggerVariable;

// A trigger that starts at once and runs `onUpdate` in every update of its one action.
std::shared_ptr<Trigger> RunningTrigger(const std::string& name, int order, std::function<void()> onUpdate) {
    // The condition is registered under the same "go" that the trigger is built with. The tests
    // tick several times or loop until the callback has run, so they do not count on the action
    // running in the very first frame.
    auto t = std::make_shared<Trigger>(name, "go", order, true);
    t->AddCondition(std::make_shared<FakeCondition>(true), "go");
    auto action = std::make_shared<ScriptedAction>(name + "-action", false, 1000000);
    action->onUpdate = std::move(onUpdate);
    t->AddAction(action);
    return t;
}

class SceneTest : public SceneFixture {};

TEST_F(SceneTest, FrameOrderClaimsAndInactiveScenes) {
    Start();
    auto scene = MakeScene("s");
    std::vector<std::string> log;
    bool sawManagerClaim = false;
    auto e = std::make_shared<Entities::Entity>("e", 0);
    // The probe reads the scene's touch claim and then sets its press claim, so one entity update
    // tests both directions: the value coming in from the manager and the value going back out.
    e->AddComponent(std::make_shared<Probe>([&](Probe& p) {
        log.push_back("entity");
        sawManagerClaim = p.GetScene()->TouchClaimed();
        p.GetScene()->SetPressClaimed(true);
    }));
    scene->AddEntity(e);
    scene->AddTrigger(RunningTrigger("t", 0, [&] { log.push_back("trigger"); }));
    Manager().AddScreen(scene);
    for (int i = 0; i < 4; ++i) Tick();
    // The trigger runs before the entities within a frame once its action is under way.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.back(), "entity");
    EXPECT_EQ(log[log.size() - 2], "trigger");

    // Claims are copied in from the manager and back out to it.
    Manager().SetTouchClaimed(true);
    // The probe has already claimed the press during the ticks; clearing it here means the true
    // read below comes from the update that follows.
    Manager().SetPressClaimed(false);
    scene->Update(framework::GameTime{}, false, false);
    EXPECT_TRUE(sawManagerClaim);
    EXPECT_TRUE(Manager().PressClaimed());

    // Covered by another screen's focus: entities still update, triggers do not.
    log.clear();
    scene->Update(framework::GameTime{}, true, false);
    EXPECT_FALSE(scene->IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"entity"}));
}

// A start delay holds back drawing, not updating. Ten seconds are 600 steps of 1/60 s, so after
// three ticks the entity has updated three times and drawn nothing; MarkReady ends the wait early,
// and the next tick draws once.
TEST_F(SceneTest, StartDelayHoldsDrawingOnlyUntilMarkReady) {
    Start();
    auto scene = MakeScene("s");
    scene->SetStartDelay(10);
    int updates = 0;
    std::vector<std::string> drawn;
    auto d = Drawable("d", 0, &drawn);
    d->AddComponent(std::make_shared<Probe>([&](Probe&) { ++updates; }));
    scene->AddEntity(d);
    Manager().AddScreen(scene);
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_EQ(updates, 3);
    EXPECT_TRUE(drawn.empty());
    scene->MarkReady();
    Tick();
    EXPECT_EQ(drawn, (std::vector<std::string>{"d"}));
}

TEST_F(SceneTest, EntityAddedDuringATriggerJoinsAtTheNextUpdate) {
    Start();
    auto scene = MakeScene("s");
    std::vector<std::string> drawn;
    auto late = Drawable("late", 0, &drawn);
    bool added = false;
    int addedInFrame = 0;
    scene->AddTrigger(RunningTrigger("t", 0, [&] {
        if (!added) {
            added = true;
            addedInFrame = frame;
            scene->AddEntity(late);
            scene->AddEntity(late);  // queued once
        }
    }));
    Manager().AddScreen(scene);
    while (!added && frame < 10) Tick();
    ASSERT_TRUE(added);
    EXPECT_EQ(scene->FindEntity("late"), nullptr);
    EXPECT_TRUE(drawn.empty());  // this frame's draw came after the trigger
    // Read as a baseline, since only the difference made by the next tick matters: it must be
    // exactly one flush.
    const int flushes = scene->PendingFlushCount();
    Tick();
    EXPECT_EQ(scene->FindEntity("late"), late);
    EXPECT_TRUE(late->IsInitialized());
    EXPECT_EQ(scene->PendingFlushCount(), flushes + 1);
    EXPECT_EQ(drawn, (std::vector<std::string>{"late"}));
    EXPECT_EQ(scene->GetEntities().size(), 1u);
    EXPECT_EQ(addedInFrame + 1, frame);
}

TEST_F(SceneTest, EntityQueuedWhileAddsAreAppliedWaitsForTheNextUpdate) {
    Start();
    auto scene = MakeScene("s");
    Manager().AddScreen(scene);
    auto second = std::make_shared<Entities::Entity>("second", 0);
    auto first = std::make_shared<Entities::Entity>("first", 0);
    // The first entity's initialisation queues the second.
    first->AddComponent(std::make_shared<Probe>(nullptr));
    scene->AddEntity(first);
    // Adds the other entity from within its own initialisation, which runs while the scene is
    // applying its queued adds. The new request must not join the round in progress, so first is
    // found after one tick and second only after two.
    struct Queuer : Entities::EntityComponent {
        Queuer(std::shared_ptr<Entities::Entity> e) : EntityComponent("Queuer", 1), other(std::move(e)) {}
        void OnInitialize() override { GetScene()->AddEntity(other); }
        std::shared_ptr<IXmlStorable> Clone() const override { return nullptr; }
        std::shared_ptr<Entities::Entity> other;
    };
    first->AddComponent(std::make_shared<Queuer>(second));
    Tick();
    EXPECT_EQ(scene->FindEntity("first"), first);
    EXPECT_EQ(scene->FindEntity("second"), nullptr);
    Tick();
    EXPECT_EQ(scene->FindEntity("second"), second);
}

TEST_F(SceneTest, RemovalDetachesParentChildrenAndDrag) {
    Start();
    auto scene = MakeScene("s");
    std::vector<std::string> drawn;
    auto parent = std::make_shared<Entities::Entity>("parent", 0);
    auto middle = Drawable("middle", 0, &drawn);
    auto child = std::make_shared<Entities::Entity>("child", 0);
    // middle sits between the two others, so its removal has to undo a link on each side: it
    // leaves its parent's child list, and its own child list is emptied.
    middle->SetParent(parent);
    child->SetParent(middle);
    // The cast gives the braced list a single element type; without it the type could not be
    // deduced, since middle points to a drawable entity.
    for (const auto& e : {parent, std::static_pointer_cast<Entities::Entity>(middle), child}) scene->AddEntity(e);
    Manager().AddScreen(scene);
    // The entity is also the one being dragged, so its removal must clear both the pointer and the
    // dragging state, or the scene would go on dragging an entity it no longer holds.
    scene->SetDraggedEntity(middle);
    scene->SetIsDragging(true);
    scene->RemoveEntity(middle);
    scene->RemoveEntity(middle);
    Tick();
    EXPECT_EQ(scene->FindEntity("middle"), nullptr);
    EXPECT_TRUE(parent->GetChildren().empty());
    EXPECT_TRUE(middle->GetChildren().empty());
    EXPECT_EQ(child->Parent(), middle);  // keeps its parent reference, stays in the scene
    EXPECT_EQ(scene->FindEntity("child"), child);
    EXPECT_TRUE(scene->DrawList().empty());
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(scene->DraggedEntity(), nullptr);
    EXPECT_FALSE(scene->IsDragging());
}

TEST_F(SceneTest, AChildGivenAnotherParentKeepsFollowingItWhenTheFirstIsRemoved) {
    // The removed entity's children were once unhooked through their own parent link, which
    // took a re-parented child out of its new parent's list.
    Start();
    auto scene = MakeScene("s");
    auto placed = [](const std::string& name) {
        auto e = std::make_shared<Entities::Entity>(name, 0);
        e->AddComponent(std::make_shared<Entities::Components::TransformationComponent>());
        return e;
    };
    auto first = placed("first");
    auto second = placed("second");
    auto child = placed("child");
    child->SetParent(first);
    child->SetParent(second);  // the first keeps it in its list as well
    for (const auto& e : {first, second, child}) scene->AddEntity(e);
    Manager().AddScreen(scene);
    scene->RemoveEntity(first);
    Tick();
    // The removed parent's list is emptied although the child's own link points elsewhere; that
    // link and the second parent's list must come through unchanged.
    EXPECT_TRUE(first->GetChildren().empty());
    EXPECT_EQ(second->GetChildren(), (std::vector<std::shared_ptr<Entities::Entity>>{child}));
    EXPECT_EQ(child->Parent(), second);

    auto transformation = [](const std::shared_ptr<Entities::Entity>& e) {
        return e->GetComponent<Entities::Components::TransformationComponent>(
            Entities::Components::TransformationComponent::Key);
    };
    const framework::Vector2 before = transformation(child)->Position();
    transformation(second)->SetPosition(framework::Vector2(40, 30));
    // Among equal update orders the entity added last updates first, so the child runs ahead of
    // its new parent; two ticks leave room for the move to reach it.
    Tick();
    Tick();
    EXPECT_EQ(transformation(child)->Position(), before + framework::Vector2(40, 30));
}

TEST_F(SceneTest, ASceneLeavingWithoutTransitionFinishesTheFrameOfItsOwnAction) {
    // A zero transition-off time removes the scene inside the action's update; its unload once
    // came at once too, and the later triggers and the entities skipped the rest of the frame.
    Start();
    auto scene = MakeScene("s");
    scene->SetTransitionOffTime(framework::TimeSpan::Zero());
    std::vector<std::string> log;
    bool left = false;
    scene->AddTrigger(RunningTrigger("leave", 0, [&] {
        if (left) return;
        left = true;
        log.push_back("leave");
        scene->ExitScreen();
        log.push_back(StackNames().empty() ? "removed" : "still there");
    }));
    scene->AddTrigger(RunningTrigger("later", 1, [&] { log.push_back("later trigger"); }));
    auto e = std::make_shared<Entities::Entity>("e", 0);
    e->AddComponent(std::make_shared<Probe>([&](Probe&) { log.push_back("entity"); }));
    scene->AddEntity(e);
    Manager().AddScreen(scene);
    while (!left && frame < 10) {
        // Cleared before each tick so that the log ends up holding the leaving frame alone,
        // without entries from frames before the action was under way.
        log.clear();
        Tick();
    }
    ASSERT_TRUE(left);
    EXPECT_EQ(log, (std::vector<std::string>{"leave", "removed", "later trigger", "entity"}));
    // Unloaded once the frame is over.
    EXPECT_TRUE(scene->GetEntities().empty());
    EXPECT_EQ(scene->FindTrigger("later"), nullptr);
    log.clear();
    Tick();
    EXPECT_TRUE(log.empty());
}

TEST_F(SceneTest, VariableAndFlagRegistration) {
    Start();
    auto a = MakeScene("a");
    auto b = MakeScene("b");
    auto globalVar = std::make_shared<TriggerVariable>("score", 5);
    // The second argument chooses the global list. A global name blocks both kinds in the other
    // scene: b may register "score" neither as a second global nor as its own, and its lookup
    // returns the very object a registered.
    EXPECT_TRUE(a->AddVariable(globalVar, true));
    EXPECT_FALSE(b->AddVariable(std::make_shared<TriggerVariable>("score", 9), true));
    EXPECT_FALSE(b->AddVariable(std::make_shared<TriggerVariable>("score", 9), false));
    EXPECT_EQ(b->FindVariable("score"), globalVar);
    EXPECT_EQ(b->FindVariable("Score"), nullptr);
    EXPECT_EQ(b->VariableCount(), 0);

    auto local = std::make_shared<TriggerFlag>("done", false);
    EXPECT_TRUE(a->AddFlag(local, false));
    EXPECT_EQ(b->FindFlag("done"), nullptr);
    // A global registered later of the same name is refused while the scene's flag exists,
    // but a global registered first wins the lookup in every scene.
    auto shared = std::make_shared<TriggerFlag>("done", true);
    EXPECT_FALSE(a->AddFlag(shared, true));
    // b holds no flag named "done" itself, so it may register the global that a has just refused:
    // a flag local to another scene does not stand in the way.
    EXPECT_TRUE(b->AddFlag(shared, true));
    EXPECT_EQ(a->FindFlag("done"), shared);
    EXPECT_EQ(a->FlagCount(), 1);

    EXPECT_TRUE(a->RemoveFlag(local));
    EXPECT_FALSE(a->RemoveFlag(local));
    EXPECT_TRUE(a->RemoveFlag(shared));  // from the global list
    EXPECT_TRUE(Manager().GlobalFlags().empty());
    // FlagCount is not the number of flags held. It stood at 1 after the one accepted add, and two
    // successful removals with one refused between them bring it to 3.
    EXPECT_EQ(a->FlagCount(), 3);
    // Either scene can take a global away, not just the one that registered it. Global variables
    // are read through the Scene class without an instance, the global flags through the manager.
    EXPECT_TRUE(b->RemoveVariable(globalVar));
    EXPECT_TRUE(Scene::GlobalVariables().empty());
}

TEST_F(SceneTest, TriggerAddedDuringTheLoopIsSortedIn) {
    Start();
    auto scene = MakeScene("s");
    std::vector<std::string> log;
    bool added = false;
    // Order -1 puts it ahead of the trigger that adds it, so it goes in before the position the
    // running loop has reached.
    auto early = RunningTrigger("early", -1, [&] { log.push_back("early"); });
    scene->AddTrigger(RunningTrigger("b", 2, [&] { log.push_back("b"); }));
    scene->AddTrigger(RunningTrigger("a", 1, [&] {
        log.push_back("a");
        if (!added) {
            added = true;
            EXPECT_TRUE(scene->AddTrigger(early));
            EXPECT_FALSE(scene->AddTrigger(early));
        }
    }));
    Manager().AddScreen(scene);
    while (!added && frame < 10) Tick();
    ASSERT_TRUE(added);
    std::vector<std::string> order;
    for (const auto& t : scene->GetTriggers()) order.push_back(t->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"early", "a", "b"}));
    EXPECT_EQ(scene->FindTrigger("early"), early);
    EXPECT_TRUE(scene->RemoveTrigger(early));
    EXPECT_FALSE(scene->RemoveTrigger(early));
}

TEST_F(SceneTest, DrawListKeepsItsOrderUntilResorted) {
    Start();
    auto scene = MakeScene("s");
    std::vector<std::string> drawn;
    auto first = Drawable("first", 1, &drawn);
    auto second = Drawable("second", 2, &drawn);
    auto hidden = Drawable("hidden", 0, &drawn);
    hidden->SetVisible(false);
    // Added out of order, so the first drawing shows the sort: order 1 before order 2. The hidden
    // entity has the lowest order and would come first if visibility were ignored.
    scene->AddEntity(second);
    scene->AddEntity(first);
    scene->AddEntity(hidden);
    Manager().AddScreen(scene);
    Tick();
    EXPECT_EQ(drawn, (std::vector<std::string>{"first", "second"}));
    first->SetDrawOrder(5);  // not through the scene: no re-sort
    drawn.clear();
    Tick();
    EXPECT_EQ(drawn, (std::vector<std::string>{"first", "second"}));
    // The value is already 5, so it is the call through the scene and not a change of value that
    // brings the re-sort: second with 2 now comes before first with 5.
    EXPECT_TRUE(scene->SetDrawOrder(*first, 5));
    Entities::DrawableEntity stranger("stranger", 0, 0);
    EXPECT_FALSE(scene->SetDrawOrder(stranger, 1));
    drawn.clear();
    Tick();
    EXPECT_EQ(drawn, (std::vector<std::string>{"second", "first"}));
}

// Among equal update orders the entity added last updates first, whether it was added while
// the scene was built or queued later; a removal leaves the others in their order. The draw
// list keeps the order of adding among equal draw orders.
TEST_F(SceneTest, EqualUpdateOrdersRunTheLastAddedFirst) {
    Start();
    auto scene = MakeScene("s");
    std::vector<std::string> updated, drawn;
    auto make = [&](const std::string& name, int order) {
        auto e = std::make_shared<Entities::DrawableEntity>(name, 0, order);
        e->AddComponent(std::make_shared<Probe>([&updated, name](Probe&) { updated.push_back(name); }));
        e->AddComponent(std::make_shared<DrawProbe>(&drawn));
        return e;
    };
    // The numbers are update orders; the draw order is 0 for all of them. Hence the updates go b
    // with 0, then c and a with 1, then the twins with 2, while drawing keeps a, b, c as added.
    auto a = make("a", 1), b = make("b", 0), c = make("c", 1), twin1 = make("twin", 2), twin2 = make("twin", 2);
    for (const auto& e : {a, b, c, twin1, twin2}) scene->AddEntity(e);
    // Of two entities with one name the lookup returns the one that comes first in update order,
    // here the twin added last.
    EXPECT_EQ(scene->FindEntity("twin"), twin2);
    Manager().AddScreen(scene);
    Tick();
    EXPECT_EQ(updated, (std::vector<std::string>{"b", "c", "a", "twin", "twin"}));
    EXPECT_EQ(drawn, (std::vector<std::string>{"a", "b", "c", "twin", "twin"}));

    auto d = make("d", 1);
    scene->AddEntity(d);
    Tick();  // d joins at the start of this update
    updated.clear();
    Tick();
    EXPECT_EQ(updated, (std::vector<std::string>{"b", "d", "c", "a", "twin", "twin"}));

    scene->RemoveEntity(c);
    scene->RemoveEntity(twin2);
    // The removals are carried out in this tick; the log is cleared afterwards so that only a
    // frame without changes is compared.
    Tick();
    updated.clear();
    Tick();
    EXPECT_EQ(updated, (std::vector<std::string>{"b", "d", "a", "twin"}));
    EXPECT_EQ(scene->FindEntity("twin"), twin1);
    const auto entities = scene->GetEntities();
    EXPECT_EQ(entities, (std::vector<std::shared_ptr<Entities::Entity>>{b, d, a, twin1}));
}

// Two touchable entities of one update order on the same spot: the last added is asked first
// and claims the touch.
TEST_F(SceneTest, TheLastAddedOfTwoEqualInteractiveEntitiesTakesTheTouch) {
    Start();
    auto scene = MakeScene("s");
    auto make = [](const std::string& name) {
        auto e = std::make_shared<Entities::DrawableEntity>(name, 0, 3);
        auto t = std::make_shared<Entities::Components::TransformationComponent>(framework::Vector2(100, 100));
        t->SetWidth(200);
        t->SetHeight(200);
        e->AddComponent(t);
        auto touch = std::make_shared<Entities::Components::InteractiveComponent>();
        e->AddComponent(touch);
        return std::pair{e, touch};
    };
    auto [first, firstTouch] = make("first");
    auto [last, lastTouch] = make("last");
    scene->AddEntity(first);
    scene->AddEntity(last);
    Manager().AddScreen(scene);
    // The touch panel is shared by the whole process, so it is reset before the touch and again at
    // the end; a finger left down could reach later tests.
    framework::TouchPanel::Reset();
    // The area is 200 by 200 at 100, 100, so a finger at 150, 150 falls inside it whether that
    // point is its corner or its centre.
    framework::TouchPanel::HostFingerDown(1, framework::Vector2(150, 150));
    framework::TouchPanel::HostBeginFrame();
    Tick();
    EXPECT_TRUE(lastTouch->Touched());
    EXPECT_TRUE(lastTouch->JustPressed());
    EXPECT_FALSE(firstTouch->Touched());
    EXPECT_TRUE(Manager().PressClaimed());
    framework::TouchPanel::Reset();
}

TEST_F(SceneTest, OnlyAPlainSceneClearsTheBackBuffer) {
    Start();
    for (bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        auto scene = MakeScene("s");
        scene->SetIsPopup(popup);
        scene->Initialize();
        auto* device = game->GetGraphicsDevice();
        // Red is put in first so that the two outcomes differ: a plain scene clears and leaves 0
        // in the red channel, while a popup keeps the 255 of what lies beneath.
        device->Clear(framework::Color(255, 0, 0, 255));
        scene->Draw(framework::GameTime{});
        const framework::Color px = device->BackBuffer().Pixels()[0];
        EXPECT_EQ(px.R, popup ? 255 : 0);
    }
}

TEST_F(SceneTest, UnsupportedOperations) {
    Start();
    auto scene = MakeScene("s");
    EXPECT_EQ(scene->Platform(), 2);
    EXPECT_EQ(scene->DesignWidth(), 1024);
    EXPECT_THROW(scene->SetIsActive(true), NotImplementedError);
    EXPECT_THROW(scene->Clone(), NotImplementedError);
    pugi::xml_document doc;
    EXPECT_THROW(scene->ToXml(doc), NotImplementedError);
}

TEST_F(SceneTest, ASceneThatExitsStopsItsUpdate) {
    Start();
    auto scene = MakeScene("s");
    scene->SetTransitionOffTime(framework::TimeSpan::Zero());
    int updates = 0;
    auto e = std::make_shared<Entities::Entity>("e", 0);
    e->AddComponent(std::make_shared<Probe>([&](Probe&) { ++updates; }));
    scene->AddEntity(e);
    Manager().AddScreen(scene);
    Tick();
    EXPECT_EQ(updates, 1);
    // The scene is marked as exiting before its update starts, so the tick takes it off the stack
    // with the entities left out: the count stays at 1. A scene that calls ExitScreen from a
    // trigger, by contrast, still finishes its frame.
    scene->SetIsExiting(true);
    Tick();
    EXPECT_TRUE(StackNames().empty());
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(scene->GetEntities().empty());
}

}  // namespace
}  // namespace iPelmar::Scenes::Testing
