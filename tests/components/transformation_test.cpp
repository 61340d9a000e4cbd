/*
 * Checks the transformation component, which holds an entity's position, origin, size, scale and
 * rotation, and the hooks that place one entity at a point of another. Setters on an enabled
 * component change the value and record a delta; a scene update hands the parent's deltas to its
 * direct children and then clears them. Hooks work differently: they compute a position on
 * initialisation or update, and hanging an entity on one copies that stored position once. The
 * tests therefore depend on the order of moving, updating and attaching.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>

#include "components/transformation_component.h"
#include "entities/entity.h"
#include "entities/hook.h"
#include "support/fake_scene.h"
#include "util/xml_document.h"

namespace iPelmar::Entities::Components {
namespace {

using framework::Rectangle;
using framework::Vector2;
using Testing::FakeScene;

// The entity shares ownership of the component; the returned pointer lets a test move it directly
// without looking it up.
std::shared_ptr<TransformationComponent> Place(Entity& e, Vector2 at) {
    auto t = std::make_shared<TransformationComponent>(at);
    e.AddComponent(t);
    return t;
}

TEST(Transformation, AreaAndBoundsFollowScaleOriginAndRotation) {
    FakeScene scene;
    TransformationComponent t(Vector2(100, 100));
    t.SetOrigin({5, 10});
    t.SetWidth(10);
    t.SetHeight(20);
    t.SetScale(2.0f);
    // The area is the position minus the origin, (100 - 5, 100 - 10), with the plain size. The
    // bounds scale the origin too: (100 - 5 * 2, 100 - 10 * 2) = (90, 80), with the size 20 x 40.
    EXPECT_EQ(t.Area(), Rectangle(95, 90, 10, 20));
    EXPECT_EQ(t.Bounds(), Rectangle(90, 80, 20, 40));

    // A quarter turn clockwise: corner (x, y) maps to position + s·(-(y - oy), x - ox).
    const float quarter = 1.5707963267948966f;
    t.SetRotation(quarter);
    // The cosine of the rounded angle is not exactly 0, and casting to int drops fractions, so a
    // tiny error could shift an edge by one. The expected values are therefore computed in float
    // instead of being written out; they come to about (80, 90) with the size 40 x 20.
    float c = std::cos(quarter), s = std::sin(quarter);
    float xs[4], ys[4];
    const float cx[4] = {0, 10, 0, 10}, cy[4] = {0, 0, 20, 20};
    for (int i = 0; i < 4; ++i) {
        // The corner is taken relative to the origin and scaled before it is turned, so the origin
        // is the point that stays fixed at the position.
        float px = (cx[i] - 5) * 2.0f, py = (cy[i] - 10) * 2.0f;
        xs[i] = px * c - py * s + 100;
        ys[i] = px * s + py * c + 100;
    }
    auto [minX, maxX] = std::minmax_element(xs, xs + 4);
    auto [minY, maxY] = std::minmax_element(ys, ys + 4);
    // The size is the cast of the float difference, not the difference of two cast edges; the two
    // can differ by one.
    EXPECT_EQ(t.Bounds(), Rectangle(static_cast<int>(*minX), static_cast<int>(*minY), static_cast<int>(*maxX - *minX),
                                    static_cast<int>(*maxY - *minY)));
    EXPECT_EQ(t.Area(), Rectangle(95, 90, 10, 20));  // the area ignores turn and scale

    TransformationComponent empty(Vector2(3, 4));
    empty.Initialize(scene);
    // Without a size the rectangle shrinks to the position itself.
    EXPECT_EQ(empty.Bounds(), Rectangle(3, 4, 0, 0));
}

TEST(Transformation, DisabledComponentIgnoresEverySetter) {
    const std::pair<const char*, std::function<void(TransformationComponent&)>> setters[] = {
        {"SetPosition", [](auto& t) { t.SetPosition(Vector2(50, 60)); }},
        {"SetPosition(x, y)", [](auto& t) { t.SetPosition(50.0f, 60.0f); }},
        {"SetPositionXY", [](auto& t) { t.SetPositionXY(50, 60); }},
        {"Move", [](auto& t) { t.Move({5, 5}); }},
        {"SetRotation", [](auto& t) { t.SetRotation(1.0f); }},
        {"SetScale", [](auto& t) { t.SetScale(3.0f); }},
        {"SetOrigin", [](auto& t) { t.SetOrigin({2, 2}); }},
        {"SetWidth", [](auto& t) { t.SetWidth(40); }},
        {"SetHeight", [](auto& t) { t.SetHeight(40); }},
    };
    for (const auto& [name, set] : setters) {
        SCOPED_TRACE(name);
        // A fresh component for each setter, so that one which does get through cannot hide or
        // cause a failure in the next row.
        TransformationComponent t(Vector2(1, 2));
        t.SetWidth(10);
        t.SetHeight(10);
        // Runs an update while still enabled, so that the deltas read below belong to the setter
        // under test and not to the preparation.
        t.Update({});
        t.SetEnabled(false);
        set(t);
        EXPECT_EQ(t.Position(), Vector2(1, 2));
        EXPECT_EQ(t.Origin(), Vector2(0, 0));
        EXPECT_EQ(t.Rotation(), 0.0f);
        EXPECT_EQ(t.Scale(), 1.0f);
        // The bounds also stand in for the width and height, which have no check of their own
        // here.
        EXPECT_EQ(t.Bounds(), Rectangle(1, 2, 10, 10));
        EXPECT_EQ(t.PositionDelta(), Vector2());
        EXPECT_EQ(t.ScaleDelta(), 0.0f);
    }
    TransformationComponent raw(Vector2(1, 2));
    raw.SetEnabled(false);
    raw.SetPositionRaw(7, 8);  // the one setter that ignores the enabled state
    EXPECT_EQ(raw.Position(), Vector2(7, 8));
    // The raw setter records no delta either, so children would not follow such a move.
    EXPECT_EQ(raw.PositionDelta(), Vector2());
}

// Only an entity's own changes are passed on. What a child receives from its parent does not count
// as its own change, so the chain ends after one level.
TEST(Transformation, ChildrenFollowTheFramesChangesButGrandchildrenDoNot) {
    FakeScene scene;
    auto parent = std::make_shared<Entity>("parent", 0);
    auto child = std::make_shared<Entity>("child", 1);
    auto grandchild = std::make_shared<Entity>("grandchild", 2);
    auto tp = Place(*parent, {100, 100});
    auto tc = Place(*child, {10, 10});
    auto tg = Place(*grandchild, {0, 0});
    tc->SetScale(2.0f);
    // Makes the scale of 2 the child's starting state, so that it is not taken for a change in the
    // first scene frame.
    tc->Update({});
    parent->AddChild(child);
    child->AddChild(grandchild);
    for (auto& e : {parent, child, grandchild}) scene.AddEntity(e);
    scene.InitializeEntities();

    tp->Move({10, 0});
    tp->SetScale(1.5f);
    tp->SetRotation(0.25f);
    scene.UpdateEntities();
    // The changes are added, not combined as a matrix would: the position gains (10, 0), the scale
    // gains 1.5 - 1 = 0.5 and becomes 2.5 rather than 3, and the rotation gains 0.25 without
    // swinging the child around its parent.
    EXPECT_EQ(tc->Position(), Vector2(20, 10));
    EXPECT_EQ(tc->Scale(), 2.5f);
    EXPECT_EQ(tc->Rotation(), 0.25f);
    EXPECT_EQ(tc->PositionDelta(), Vector2());  // the child's own deltas are untouched
    EXPECT_EQ(tc->Area(), Rectangle(20, 10, 0, 0));
    EXPECT_EQ(tg->Position(), Vector2(0, 0));
    // The parent's delta is cleared by the update; otherwise the second update below would move
    // the child again.
    EXPECT_EQ(tp->PositionDelta(), Vector2());

    scene.UpdateEntities();  // nothing moved: nothing passes on
    EXPECT_EQ(tc->Position(), Vector2(20, 10));
}

// Placed beyond the whole-number range (a huge coordinate from a document or a tween), the
// rectangles keep far edges that are whole numbers, so every edge test on them is sound.
TEST(Transformation, RectanglesOfAFarAwayEntityKeepWholeNumberEdges) {
    // In the second row 2147483008 + 5000 passes INT_MAX, so the width is cut to 2147483647 -
    // 2147483008 = 639. In the third the far edge is clamped to INT_MAX, but its distance from
    // -2100000000 would be 4247483647, so the width itself is limited as well. A coordinate that
    // is not a number becomes INT_MIN with no extent, while the other axis keeps its values.
    const struct {
        Vector2 position;
        float scale;
        int width, height;
        Rectangle bounds;
    } cases[] = {
        {{3e9f, -3e9f}, 1, 10, 10, {INT_MAX, INT_MIN, 0, 0}},  // 10 is below a float's step there
        {{2147483000.0f, 0}, 1, 5000, 10, {2147483008, 0, 639, 10}},  // the float nearest the point
        {{-2.1e9f, -2.1e9f}, 1e6f, 10000, 10000, {-2100000000, -2100000000, INT_MAX, INT_MAX}},
        {{NAN, 5}, 1, 10, 10, {INT_MIN, 5, 0, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.X << ", " << c.position.Y);
        TransformationComponent t(c.position);
        t.SetScale(c.scale);
        t.SetWidth(c.width);
        t.SetHeight(c.height);
        EXPECT_EQ(t.Bounds(), c.bounds);
        for (const Rectangle& r : {t.Bounds(), t.Area()}) {
            // The sum is formed in a wider type, since an int addition could itself overflow and
            // spoil the check.
            EXPECT_LE(static_cast<long long>(r.X) + r.Width, INT_MAX);
            EXPECT_LE(static_cast<long long>(r.Y) + r.Height, INT_MAX);
            EXPECT_GE(r.Width, 0);
        }
    }
}

// Components are found by name, so a different class can carry the name "Transformation". The
// parent must then report a type mismatch instead of treating the object as its own kind.
TEST(Transformation, ChildComponentOfAnotherTypeIsATypeMismatch) {
    class Impostor : public EntityComponent {
    public:
        Impostor() : EntityComponent("Transformation", 2) {}
        std::shared_ptr<IXmlStorable> Clone() const override { return nullptr; }
    } impostor;
    TransformationComponent t;
    EXPECT_THROW(t.UpdateChild(impostor), TypeMismatchError);
}

TEST(TransformationLoad, ReadsSettingsAndRefusesBadNumbers) {
    // Wraps the inner elements in a component element and loads a new component from them; errors
    // from parsing or loading pass through to the caller.
    auto load = [](const std::string& inner) {
        auto doc = XmlDocument::Parse("<c name='Transformation'>" + inner + "</c>", "t.xml");
        auto t = std::make_shared<TransformationComponent>();
        t->Load(doc.Root());
        return t;
    };
    auto t = load("<position>1.5 -2</position><origin>3 4</origin><size>10 20</size><rotation>0.5</rotation>"
                  "<scale>2</scale>");
    EXPECT_EQ(t->Position(), Vector2(1.5f, -2));
    EXPECT_EQ(t->Origin(), Vector2(3, 4));
    EXPECT_EQ(t->Width(), 10);
    EXPECT_EQ(t->Height(), 20);
    EXPECT_EQ(t->Rotation(), 0.5f);
    EXPECT_EQ(t->Scale(), 2.0f);
    // Loading sets a starting state and is not a move, so it leaves no delta for children to
    // follow.
    EXPECT_EQ(t->PositionDelta(), Vector2());
    // Origin and size may be left out, and a third number in the position is ignored.
    auto minimal = load("<position>1 2 9</position><rotation>0</rotation><scale>1</scale>");
    EXPECT_EQ(minimal->Position(), Vector2(1, 2));
    EXPECT_EQ(minimal->Width(), 0);

    // The first three rows each lack one required element. The others break the number format: a
    // doubled space, a single coordinate, a decimal comma, values that are not finite, a
    // fractional size, and 1e39, which exceeds the range of a float. The origin is optional but
    // still checked when present.
    const char* bad[] = {
        "<rotation>0</rotation><scale>1</scale>",
        "<position>1 2</position><scale>1</scale>",
        "<position>1 2</position><rotation>0</rotation>",
        "<position>1  2</position><rotation>0</rotation><scale>1</scale>",
        "<position>1</position><rotation>0</rotation><scale>1</scale>",
        "<position>1,5 2</position><rotation>0</rotation><scale>1</scale>",
        "<position>NaN 2</position><rotation>0</rotation><scale>1</scale>",
        "<position>1 2</position><rotation>inf</rotation><scale>1</scale>",
        "<position>1 2</position><rotation>0</rotation><scale>-Infinity</scale>",
        "<position>1 2</position><origin>nan 0</origin><rotation>0</rotation><scale>1</scale>",
        "<position>1 2</position><size>1.5 2</size><rotation>0</rotation><scale>1</scale>",
        "<position>1 2</position><rotation>1e39</rotation><scale>1</scale>",
    };
    for (const char* inner : bad) {
        SCOPED_TRACE(inner);
        EXPECT_THROW(load(inner), std::exception);
    }
}

TEST(Hooks, PlaceTheAttachedEntityOnceAtTheLastComputedPosition) {
    FakeScene scene;
    auto host = std::make_shared<Entity>("host", 0);
    auto rider = std::make_shared<Entity>("rider", 1);
    auto th = Place(*host, {100.7f, 50.2f});
    auto tr = Place(*rider, {0, 0});
    // The third offset has no effect: the hook's position keeps 0 there, as the checks below show.
    auto hook = host->AddHook("seat", {10, -5, 99});
    rider->SetParent(host);
    rider->HangOn(hook);  // before initialisation only the reference is kept
    EXPECT_EQ(tr->Position(), Vector2(0, 0));
    scene.AddEntity(host);
    scene.AddEntity(rider);
    // Initialisation computes the hook's own position, (100.7 + 10, 50.2 - 5), but does not move
    // the rider, although it already refers to the hook.
    scene.InitializeEntities();
    EXPECT_EQ(tr->Position(), Vector2(0, 0));
    EXPECT_EQ(hook->Position(), framework::Vector3(110.7f, 45.2f, 0));

    th->Move({100, 0});  // the hook still holds the position of its last update
    rider->HangOnParentHook("seat");
    // Placing drops the fractions of the stored (110.7, 45.2). The host already stands at x =
    // 200.7, but the hook has not been updated since.
    EXPECT_EQ(tr->Position(), Vector2(110, 45));
    EXPECT_EQ(hook->Attached(), rider);
    EXPECT_EQ(rider->HangingOn(), hook);

    scene.UpdateEntities();  // from now on the rider follows only as a child
    // The rider gains the host's delta of 100, giving 110 + 100 = 210. The hook is recomputed from
    // the host and keeps its fraction.
    EXPECT_EQ(tr->Position(), Vector2(210, 45));
    EXPECT_EQ(hook->Position(), framework::Vector3(210.7f, 45.2f, 0));

    tr->SetEnabled(false);
    hook->PlaceAttached();  // a disabled transformation stays where it is
    EXPECT_EQ(tr->Position(), Vector2(210, 45));

    auto late = host->AddHook("late", {1, 1, 0});  // added after initialisation: bound at once
    // Uses the host's present position: 200.7 + 1 and 50.2 + 1.
    EXPECT_EQ(late->Position(), framework::Vector3(201.7f, 51.2f, 0));
}

TEST(Hooks, MissingTransformationIsAnErrorNamingEntityAndHook) {
    FakeScene scene;
    auto host = std::make_shared<Entity>("bareHost", 0);
    // Adding a hook before initialisation succeeds even without a transformation; the lack is
    // reported once the entity is initialised.
    host->AddHook("peg", {});
    try {
        host->Initialize(scene);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("bareHost"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("peg"), std::string::npos) << e.what();
    }

    auto placed = std::make_shared<Entity>("placedHost", 0);
    Place(*placed, {1, 1});
    auto hook = placed->AddHook("peg", {});
    placed->Initialize(scene);
    auto bare = std::make_shared<Entity>("bareRider", 0);
    bare->Initialize(scene);
    // On an initialised entity the hook is bound at once, so the call itself throws, and the next
    // check makes sure the failed hook is not kept.
    EXPECT_THROW(bare->AddHook("late", {}), std::runtime_error);
    EXPECT_TRUE(bare->Hooks().empty());
    try {
        // The hook is valid here; it is the rider that has no transformation to be placed, so the
        // message has to name the rider and not the host.
        bare->HangOn(hook);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("bareRider"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("peg"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace iPelmar::Entities::Components
