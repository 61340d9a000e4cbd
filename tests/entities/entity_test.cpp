/*
 * Checks how entities and their components behave once built: update and draw order, delayed
 * enabling, parents and children, hooks, refused components and the comparers used for sorting.
 * Probe components write a line to a log owned by the test whenever they are updated or drawn, so
 * most behaviour is checked by comparing the log with an expected text. Tests of updating and
 * drawing add entities to a fake scene, initialize them and then step the scene by hand; the
 * others call the entities or comparers directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/transformation_component.h"
#include "entities/comparers.h"
#include "entities/component_registry.h"
#include "entities/drawable_entity.h"
#include "entities/entity.h"
#include "entities/hook.h"
#include "support/fake_scene.h"

namespace iPelmar::Entities {
namespace {

using Components::TransformationComponent;
using Testing::FakeScene;

// Appends "<entity>.<component>" to a shared log whenever it updates or draws.
class Probe : public EntityComponent {
public:
    Probe(std::string name, int order, std::vector<std::string>* log, std::vector<std::string> required = {})
        : EntityComponent(std::move(name), order), log_(log) {
        // The keys listed here must be present on the same entity when it is initialized; a
        // missing one is an error.
        SetRequiredComponents(std::move(required));
    }
    void Update(const framework::GameTime&) override { log_->push_back(Owner()->Name() + "." + Name()); }
    // The copy writes to the same log, but the list of required components is not passed on.
    std::shared_ptr<IXmlStorable> Clone() const override { return std::make_shared<Probe>(Name(), Order(), log_); }

private:
    // Not owned: the vector must outlive the probe, which is why the tests declare the log before
    // the scene and the entities.
    std::vector<std::string>* log_;
};

class DrawProbe : public DrawableEntityComponent {
public:
    // The update order is fixed at 3, since only the draw priority matters to the tests that use
    // this probe.
    DrawProbe(std::string name, int priority, std::vector<std::string>* log)
        : DrawableEntityComponent(std::move(name), 3, priority), log_(log) {}
    void Draw(const framework::GameTime&) override { log_->push_back("draw " + Owner()->Name() + "." + Name()); }
    std::shared_ptr<IXmlStorable> Clone() const override { return std::make_shared<DrawProbe>(Name(), DrawPriority(), log_); }

private:
    std::vector<std::string>* log_;
};

std::string Log(const std::vector<std::string>& log) {
    std::string text;
    // The blank goes before each line but the first, so an empty log gives an empty text, and an
    // expected log can be written as one string.
    for (const auto& line : log) text += (text.empty() ? "" : " ") + line;
    return text;
}

TEST(EntityUpdate, RunsComponentsInOrderAfterInitialize) {
    std::vector<std::string> log;
    FakeScene scene;
    auto e = std::make_shared<Entity>("e", 0);
    // Added as C, A, B with orders 3, 1, 2, so neither the order of adding nor its reverse could
    // produce the expected log.
    e->AddComponent(std::make_shared<Probe>("C", 3, &log));
    e->AddComponent(std::make_shared<Probe>("A", 1, &log));
    e->AddComponent(std::make_shared<Probe>("B", 2, &log));
    scene.AddEntity(e);
    scene.InitializeEntities();
    EXPECT_TRUE(e->IsInitialized());
    scene.UpdateEntities();
    EXPECT_EQ(Log(log), "e.A e.B e.C");
    EXPECT_EQ(e->GetComponent("A")->GetScene(), &scene);
    EXPECT_EQ(e->GetComponent("a"), nullptr);  // keys are case-sensitive
}

// SetEnabled on an entity only records a wish; the update that follows still runs under the old
// state and takes over the new one at its end.
TEST(EntityUpdate, PendingEnabledTakesEffectAtTheEndOfTheNextUpdate) {
    struct Case {
        const char* what;
        bool startEnabled;
        int setFalseBeforeFrame;  // -1: never
        int setTrueBeforeFrame;   // -1: never
        // One entry per frame, the number of probe updates expected in it; its length also sets
        // how many frames are run.
        std::vector<int> runsPerFrame;
    };
    // In the third row the entity is switched off before frame 1, yet frame 1 still runs and
    // frames 2 and 3 do not: 1, 1, 0, 0. In the second row it is switched on before frame 1 and
    // first runs in frame 2. In the last row both calls come before the same update, so the later
    // one wins and no frame is lost.
    const Case cases[] = {
        {"disabled from the start stays disabled", false, -1, -1, {0, 0, 0}},
        {"disabled from the start, enabled later", false, -1, 1, {0, 0, 1}},
        {"set false during a frame still runs once", true, 1, -1, {1, 1, 0, 0}},
        {"set false and true again before the update", true, 1, 1, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        FakeScene scene;
        auto e = std::make_shared<Entity>("e", 0);
        e->AddComponent(std::make_shared<Probe>("P", 1, &log));
        if (!c.startEnabled) {
            e->SetEnabled(false);
            e->Update({});  // the loader's state: applied before the first frame
        }
        scene.AddEntity(e);
        scene.InitializeEntities();
        for (int frame = 0; frame < static_cast<int>(c.runsPerFrame.size()); ++frame) {
            // The order of these two lines matters when both name the same frame: false first,
            // then true.
            if (frame == c.setFalseBeforeFrame) e->SetEnabled(false);
            if (frame == c.setTrueBeforeFrame) e->SetEnabled(true);
            // Clearing here makes the count one of this frame alone, and also drops anything
            // logged before the loop.
            log.clear();
            scene.UpdateEntities();
            EXPECT_EQ(static_cast<int>(log.size()), c.runsPerFrame[frame]) << "frame " << frame;
        }
    }
}

TEST(EntityUpdate, ParentComponentReEnablesTheChildsComponentOfTheSameKey) {
    std::vector<std::string> log;
    FakeScene scene;
    auto parent = std::make_shared<Entity>("parent", 0);
    // The child's update order is 1 and the parent's 0, so the parent is updated first and its
    // effect on the child shows in the same frame.
    auto child = std::make_shared<Entity>("child", 1);
    parent->AddComponent(std::make_shared<Probe>("K", 1, &log));
    child->AddComponent(std::make_shared<Probe>("K", 1, &log));
    child->AddComponent(std::make_shared<Probe>("Other", 2, &log));
    ASSERT_TRUE(parent->AddChild(child));
    // A second AddChild with the same child returns false and changes nothing about the link.
    EXPECT_FALSE(parent->AddChild(child));
    EXPECT_EQ(child->Parent(), parent);
    scene.AddEntity(parent);
    scene.AddEntity(child);
    scene.InitializeEntities();

    // On a component the switch acts at once, unlike on an entity: Other is already silent in the
    // very next update.
    child->GetComponent("K")->SetEnabled(false);
    child->GetComponent("Other")->SetEnabled(false);
    scene.UpdateEntities();
    EXPECT_TRUE(child->GetComponent("K")->Enabled());
    EXPECT_FALSE(child->GetComponent("Other")->Enabled());  // the parent has no "Other"
    // child.K is in the log of this one update, so it was switched on before the child's own
    // components ran.
    EXPECT_EQ(Log(log), "parent.K child.K");

    // A disabled parent passes nothing on.
    parent->SetEnabled(false);
    // This update only lets the parent's disabling take effect; the parent's K may still act
    // during it. The child's K is therefore switched off afterwards, and the next update shows
    // that nobody turns it on again.
    scene.UpdateEntities();
    child->GetComponent("K")->SetEnabled(false);
    log.clear();
    scene.UpdateEntities();
    EXPECT_FALSE(child->GetComponent("K")->Enabled());
    EXPECT_EQ(Log(log), "");
}

TEST(EntityDraw, DisabledButVisibleEntityIsDrawnInPriorityOrder) {
    std::vector<std::string> log;
    FakeScene scene;
    // The two numbers are the update order and the draw order. Late, with priority 2, is added
    // before Early, with priority 1, so the log shows that priority decides.
    auto e = std::make_shared<DrawableEntity>("e", 0, 0);
    e->AddComponent(std::make_shared<DrawProbe>("Late", 2, &log));
    e->AddComponent(std::make_shared<DrawProbe>("Early", 1, &log));
    auto hidden = std::make_shared<DrawableEntity>("hidden", 0, 0);
    hidden->AddComponent(std::make_shared<DrawProbe>("X", 1, &log));
    hidden->SetVisible(false);
    scene.AddEntity(e);
    scene.AddEntity(hidden);
    scene.InitializeEntities();
    e->SetEnabled(false);
    // Needed to carry the pending disabling into Enabled; the ASSERT below makes sure the drawing
    // is really tested on a disabled entity.
    scene.UpdateEntities();
    ASSERT_FALSE(e->Enabled());
    // Being disabled does not stop an entity from being drawn, but a disabled drawing component is
    // left out. The hidden entity stays out of both logs.
    e->GetComponent("Late")->SetEnabled(false);
    scene.DrawEntities();
    EXPECT_EQ(Log(log), "draw e.Early");
    e->GetComponent("Late")->SetEnabled(true);
    log.clear();
    scene.DrawEntities();
    EXPECT_EQ(Log(log), "draw e.Early draw e.Late");
}

TEST(EntityErrors, AddComponentAndInitializeRefuseWithMessagesNamingEntityAndKey) {
    std::vector<std::string> log;
    struct Case {
        const char* what;
        // The step that must throw. The lambdas capture the locals above by reference, so they may
        // only be run within this test.
        std::function<void()> run;
        std::vector<std::string> mustMention;
    };
    auto plain = std::make_shared<Entity>("plainOne", 0);
    auto drawable = std::make_shared<DrawableEntity>("drawnOne", 0, 0);
    FakeScene scene;
    const Case cases[] = {
        {"duplicate on a plain entity",
         [&] {
             plain->AddComponent(std::make_shared<Probe>("Dup", 1, &log));
             plain->AddComponent(std::make_shared<Probe>("Dup", 1, &log));
         },
         {"plainOne", "Dup"}},
        {"duplicate drawing component",
         [&] {
             drawable->AddComponent(std::make_shared<DrawProbe>("Pic", 1, &log));
             drawable->AddComponent(std::make_shared<DrawProbe>("Pic", 1, &log));
         },
         {"drawnOne", "Pic"}},
        {"drawing component on a plain entity",
         [&] { std::make_shared<Entity>("bare", 0)->AddComponent(std::make_shared<DrawProbe>("Pic", 1, &log)); },
         {"bare", "Pic"}},
        {"missing required sibling",
         [&] {
             auto e = std::make_shared<Entity>("needy", 0);
             e->AddComponent(std::make_shared<Probe>("Sprite", 3, &log, std::vector<std::string>{"Transformation"}));
             // The probe was added without complaint; the missing sibling is noticed only here, so
             // required components may be added in any order before Initialize.
             e->Initialize(scene);
         },
         {"needy", "Transformation"}},
        {"typed lookup of another type",
         [&] {
             auto e = std::make_shared<Entity>("typed", 0);
             // The key exists but holds a Probe, so asking for it as a TransformationComponent is
             // an error and not a null result.
             e->AddComponent(std::make_shared<Probe>("Transformation", 2, &log));
             e->GetComponent<TransformationComponent>("Transformation");
         },
         {"typed", "Transformation"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.run();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            for (const auto& word : c.mustMention) EXPECT_NE(std::string(e.what()).find(word), std::string::npos) << e.what();
        }
    }
    // After the refused additions only the first component of each entity is left, in the list of
    // all components and in the drawing list alike.
    EXPECT_EQ(plain->Components().size(), 1u);
    EXPECT_EQ(drawable->Components().size(), 1u);
    EXPECT_EQ(drawable->DrawableComponents().size(), 1u);
}

TEST(EntityErrors, RefusedComponentKeepsItsOwnerAndIsNeverDrawn) {
    std::vector<std::string> log;
    auto first = std::make_shared<DrawableEntity>("first", 0, 0);
    auto second = std::make_shared<DrawableEntity>("second", 0, 0);
    auto pic = std::make_shared<DrawProbe>("Pic", 1, &log);
    first->AddComponent(pic);
    second->AddComponent(std::make_shared<DrawProbe>("Pic", 1, &log));
    // The refusal has to come before the component is touched: pic belongs to first, and its owner
    // pointers must still say so.
    EXPECT_THROW(second->AddComponent(pic), std::runtime_error);
    EXPECT_EQ(pic->Owner(), first.get());
    EXPECT_EQ(pic->DrawableOwner(), first.get());
    second->Draw({});
    // Had pic slipped into the drawing list of second, there would be another entry, and it would
    // read "draw first.Pic", as a probe logs its owner's name.
    EXPECT_EQ(Log(log), "draw second.Pic");
}

TEST(EntityHierarchy, SetParentListsAChildOnceAndRemoveFromParentKeepsTheLink) {
    auto parent = std::make_shared<Entity>("parent", 0);
    auto child = std::make_shared<Entity>("child", 0);
    child->SetParent(parent);
    child->SetParent(parent);
    EXPECT_EQ(parent->GetChildren().size(), 1u);
    // Only the parent's list changes. The child still answers with its old parent, so Parent()
    // alone does not tell whether it is listed there.
    child->RemoveFromParent();
    EXPECT_TRUE(parent->GetChildren().empty());
    EXPECT_EQ(child->Parent(), parent);
}

TEST(EntityHooks, AddHookKeepsAnExistingHookAndItsOffset) {
    auto e = std::make_shared<Entity>("host", 0);
    auto hook = e->AddHook("seat", {1, 2, 3});
    // The offset (9, 9, 9) is ignored because the name is taken; the caller gets the existing
    // hook. Names are case-sensitive, as the lookup of "Seat" shows.
    EXPECT_EQ(e->AddHook("seat", {9, 9, 9}), hook);
    EXPECT_EQ(hook->Offset(), framework::Vector3(1, 2, 3));
    EXPECT_EQ(e->Hooks().size(), 1u);
    EXPECT_EQ(e->FindHook("seat"), hook);
    EXPECT_EQ(e->FindHook("Seat"), nullptr);
}

std::shared_ptr<DrawableEntity> Placed(const std::string& name, int order, std::optional<framework::Vector2> at) {
    auto e = std::make_shared<DrawableEntity>(name, order, 0);
    // Without a position the entity has no Transformation component at all, which is what the sort
    // treats as unplaced.
    if (at) e->AddComponent(std::make_shared<TransformationComponent>(*at));
    return e;
}

TEST(DrawOrder, SortsByOrderThenYThenXWithUnplacedEntitiesLast) {
    std::vector<std::shared_ptr<DrawableEntity>> list{
        Placed("bare1", 1, std::nullopt), Placed("low", 1, framework::Vector2(0, 50)),
        Placed("back", 0, framework::Vector2(500, 500)), Placed("bare2", 1, std::nullopt),
        Placed("highRight", 1, framework::Vector2(20, 10)), Placed("highLeft", 1, framework::Vector2(10, 10)),
        nullptr};
    // back comes first for its draw order of 0, although its y of 500 is the largest. Among those
    // with order 1, y decides before x: (10, 10), (20, 10), then (0, 50). bare1 and bare2 follow
    // in the order they were given, and the null pointer ends the list.
    DrawOrderComparer::Sort(list);
    std::vector<std::string> names;
    for (const auto& e : list) names.push_back(e ? e->Name() : "null");
    EXPECT_EQ(names, (std::vector<std::string>{"back", "highLeft", "highRight", "low", "bare1", "bare2", "null"}));

    const auto& cmp = DrawOrderComparer::Instance();
    auto a = Placed("a", 1, framework::Vector2(5, 5)), b = Placed("b", 1, framework::Vector2(5, 5));
    EXPECT_EQ(cmp.Compare(a.get(), b.get()), 0);
    // list[4] is bare1 after the sort. Compare answers 1 in both directions when one side has no
    // position, so its sign alone is no strict ordering and must not be fed to std::sort as it is;
    // the place of unplaced entities is fixed by Sort.
    EXPECT_EQ(cmp.Compare(a.get(), list[4].get()), 1);
    EXPECT_EQ(cmp.Compare(list[4].get(), a.get()), 1);
    EXPECT_EQ(cmp.Compare(nullptr, a.get()), 1);
    EXPECT_EQ(cmp.Compare(a.get(), nullptr), -1);
}

TEST(Comparers, EqualKeysOfDistinctObjectsAreNeverEqual) {
    std::vector<std::string> log;
    Probe p("P", 1, &log), q("Q", 1, &log), r("R", 0, &log);
    const auto& cmp = ComponentOrderComparer::Instance();
    // p and q share order 1, and the answer is 1 whichever comes first; 0 is kept for an object
    // compared with itself or null with null. A caller must not read 0 as "same order".
    EXPECT_EQ(cmp.Compare(&p, &q), 1);
    EXPECT_EQ(cmp.Compare(&q, &p), 1);
    EXPECT_EQ(cmp.Compare(&p, &p), 0);
    EXPECT_EQ(cmp.Compare(&r, &p), -1);
    EXPECT_EQ(cmp.Compare(nullptr, nullptr), 0);
}

}  // namespace
}  // namespace iPelmar::Entities
