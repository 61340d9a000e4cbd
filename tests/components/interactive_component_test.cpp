#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "components/interactive_component.h"
#include "entities/component_registry.h"
#include "framework/matrix.h"
#include "touch_fixture.h"

namespace iPelmar::Entities::Components {
namespace {

using framework::Rectangle;
using touch_testing::Moved;
using touch_testing::Pressed;
using touch_testing::Released;
using touch_testing::TouchFixture;

using InteractiveTest = TouchFixture;

TEST_F(InteractiveTest, TouchAreaGrowsToTheMinimumAboutTheBounds) {
    struct Case {
        int x, y, w, h;
        Rectangle area;
    } cases[] = {
        {200, 300, 100, 40, {185, 255, 130, 130}},
        {0, 0, 101, 130, {-14, 0, 129, 130}},  // an odd shortfall loses a pixel
        {0, 0, 130, 129, {0, 0, 130, 129}},    // a shortfall of one grows nothing
        {10, 20, 300, 200, {10, 20, 300, 200}},
        {50, 50, 0, 0, {-15, -15, 130, 130}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        auto p = Make("e", 0, static_cast<float>(c.x), static_cast<float>(c.y), c.w, c.h);
        p.Entity->Initialize(scene_);
        EXPECT_EQ(p.Interactive->TouchArea(), c.area);
        EXPECT_EQ(p.Interactive->LastBounds(), Rectangle(c.x, c.y, c.w, c.h));
    }
}

// An entity moved far off the design area (a document's or a tween's huge coordinate) keeps a
// touch area that fits in whole numbers and takes no touch.
TEST_F(InteractiveTest, FarAwayEntityKeepsASaneTouchAreaAndTakesNoTouch) {
    for (float far : {-3e9f, 3e9f, 2.1e9f, -2.1e9f}) {
        SCOPED_TRACE(far);
        auto p = Make("far", 0, far, far, 10, 10);
        Start({p});
        Frame({Pressed(1, 150, 150)});
        const Rectangle area = p.Interactive->TouchArea();
        EXPECT_GE(area.Width, 0);
        EXPECT_GE(area.Height, 0);
        EXPECT_FALSE(p.Interactive->Touched());
        scene_.RemoveEntity(p.Entity);
    }
}

TEST_F(InteractiveTest, TouchAreaFollowsTheBoundsOnTheNextUpdate) {
    auto p = Make("e", 0, 100, 100, 200, 200);
    Start({p});
    p.Transformation->SetWidth(400);
    Frame({Pressed(1, 450, 150)});
    EXPECT_EQ(p.Interactive->TouchArea(), Rectangle(100, 100, 400, 200));
    EXPECT_TRUE(p.Interactive->JustPressed());
}

TEST_F(InteractiveTest, ReportsPressHoldAndReleaseOfOneTouchAcrossFrames) {
    auto p = Make("e", 0, 100, 100, 200, 200);  // area x 100..299
    Start({p});
    struct Step {
        std::vector<framework::TouchLocation> touches;
        bool touched, justPressed, held;
        framework::Vector2 delta, position;
    } steps[] = {
        {{Pressed(1, 50, 150)}, false, false, false, {0, 0}, {50, 150}},       // outside: only followed
        {{Moved(1, 120, 150)}, true, true, false, {0, 0}, {120, 150}},        // slides in: new, no delta
        {{Moved(1, 130, 160)}, true, false, true, {10, 10}, {130, 160}},
        {{Moved(1, 400, 160)}, false, false, false, {0, 0}, {400, 160}},      // leaves
        {{Moved(1, 140, 170)}, true, false, true, {10, 10}, {140, 170}},      // back: held, delta since last inside
        {{Released(1, 140, 170)}, true, false, false, {0, 0}, {140, 170}},    // released: touched only
        {{}, false, false, false, {0, 0}, {0, 0}},
        {{Pressed(2, 140, 170)}, true, true, false, {0, 0}, {140, 170}},      // a new finger is new
    };
    int frame = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "frame " << ++frame);
        Frame(s.touches);
        EXPECT_EQ(p.Interactive->Touched(), s.touched);
        EXPECT_EQ(p.Interactive->JustPressed(), s.justPressed);
        EXPECT_EQ(p.Interactive->Held(), s.held);
        EXPECT_EQ(p.Interactive->Delta(), s.delta);
        EXPECT_EQ(p.Interactive->Position(), s.position);
    }
    EXPECT_EQ(p.Interactive->LastTouch(), Pressed(2, 140, 170));
}

TEST_F(InteractiveTest, MapsTouchesThroughTheScaleMatrixAndKeepsToTheDesignArea) {
    // Screen = design x 2 + (10, 20).
    scene_.SetScaleMatrix(framework::Matrix::CreateScale(2, 2, 1) * framework::Matrix::CreateTranslation(10, 20, 0));
    auto p = Make("e", 0, 900, 600, 200, 200);  // area reaches past the 1024 x 768 design area
    Start({p});
    struct Case {
        float designX, designY;
        bool touched;
    } cases[] = {
        {1024, 700, true},    // the edge belongs to the design area
        {1024.5f, 700, false},
        {1000, 768, true},
        {1000, 768.5f, false},
        {950, 650, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.designX << ", " << c.designY);
        Frame({Pressed(1, c.designX * 2 + 10, c.designY * 2 + 20)});
        EXPECT_EQ(p.Interactive->Touched(), c.touched);
        EXPECT_EQ(p.Interactive->Position(), framework::Vector2(c.designX, c.designY));
        Frame({});
    }
    auto q = Make("left", 1, -100, -100, 200, 200);  // area holds negative points too
    Start({q});
    Frame({Pressed(3, 10 - 2 * 5, 20 + 2 * 5)});
    EXPECT_FALSE(q.Interactive->Touched());
    Frame({Pressed(4, 10 + 2 * 5, 20 + 2 * 5)});
    EXPECT_TRUE(q.Interactive->Touched());
}

TEST_F(InteractiveTest, TheFirstComponentInUpdateOrderClaimsTheFrame) {
    // b is added first but updates later; c has a's update order and, added after it, updates
    // before it.
    auto b = Make("b", 2, 100, 100, 200, 200);
    auto a = Make("a", 1, 100, 100, 200, 200);
    auto c = Make("c", 1, 100, 100, 200, 200);
    Start({b, a, c});
    const std::vector<std::vector<framework::TouchLocation>> frames = {
        {Pressed(1, 150, 150)}, {Moved(1, 160, 150)}, {Released(1, 160, 150)}};
    for (const auto& touches : frames) {
        Frame(touches);
        EXPECT_TRUE(c.Interactive->Touched());
        for (const auto* later : {&b, &a}) {
            SCOPED_TRACE(later->Entity->Name());
            EXPECT_FALSE(later->Interactive->Touched());
            EXPECT_FALSE(later->Interactive->JustPressed());
            EXPECT_FALSE(later->Interactive->Held());
        }
    }
    EXPECT_TRUE(scene_.PressClaimed());
    EXPECT_FALSE(scene_.TouchClaimed());  // a released touch claims the press only

    // A claim made earlier in the frame (a screen above) leaves every component quiet.
    scene_.SetTouches(framework::TouchCollection({Pressed(2, 150, 150)}));
    scene_.SetPressClaimed(true);
    scene_.UpdateEntities();
    EXPECT_FALSE(c.Interactive->Touched());
}

TEST_F(InteractiveTest, AClaimedTouchStopsTheSearchAndASecondFingerCanTouchLater) {
    auto a = Make("a", 1, 100, 100, 200, 200);
    auto b = Make("b", 2, 500, 100, 200, 200);
    Start({a, b});
    // Both fingers in a's area: the first one is taken and the loop ends there.
    Frame({Pressed(1, 150, 150), Pressed(2, 250, 150)});
    EXPECT_TRUE(a.Interactive->JustPressed());
    EXPECT_EQ(a.Interactive->Position(), framework::Vector2(150, 150));
    // A released finger in a's area, a moving one further on: the search goes on past the
    // released one and takes the second, new to this component since the last touch it
    // accepted was the first finger.
    Frame({Released(1, 150, 150), Moved(2, 260, 150)});
    EXPECT_TRUE(a.Interactive->JustPressed());
    EXPECT_FALSE(a.Interactive->Held());
    EXPECT_EQ(a.Interactive->Delta(), framework::Vector2(0, 0));
    EXPECT_EQ(a.Interactive->LastTouch(), Moved(2, 260, 150));
    EXPECT_TRUE(scene_.TouchClaimed());
    EXPECT_FALSE(b.Interactive->Touched());
}

TEST_F(InteractiveTest, ReportsNothingWhileInactiveOrAnotherEntityIsDragged) {
    auto a = Make("a", 1, 100, 100, 200, 200);
    auto b = Make("b", 2, 500, 100, 200, 200);
    Start({a, b});
    Frame({Pressed(1, 550, 150)});
    ASSERT_TRUE(b.Interactive->JustPressed());
    EXPECT_EQ(a.Interactive->Position(), framework::Vector2(550, 150));  // followed, though outside

    scene_.SetActive(false);
    Frame({Pressed(2, 150, 150)});
    EXPECT_FALSE(a.Interactive->Touched());
    EXPECT_EQ(a.Interactive->Position(), framework::Vector2(550, 150));  // early return: unchanged
    scene_.SetActive(true);

    scene_.SetIsDragging(true);
    scene_.SetDraggedEntity(a.Entity);
    Frame({Pressed(3, 550, 150)});
    EXPECT_FALSE(b.Interactive->Touched());
    Frame({Pressed(4, 150, 150)});
    EXPECT_TRUE(a.Interactive->JustPressed());
}

TEST_F(InteractiveTest, SettingEnabledClearsTheFrameReport) {
    // The child updates first; its parent's component then hands its state down, which clears
    // the child's report every frame.
    auto parent = Make("parent", 2, 600, 100, 200, 200);
    auto child = Make("child", 1, 100, 100, 200, 200);
    parent.Entity->AddChild(child.Entity);
    Start({parent, child});
    Frame({Pressed(1, 150, 150)});
    EXPECT_FALSE(child.Interactive->Touched());
    EXPECT_FALSE(child.Interactive->JustPressed());
    EXPECT_EQ(child.Interactive->Position(), framework::Vector2(150, 150));
    EXPECT_TRUE(scene_.TouchClaimed());  // it did claim the touch before being cleared

    auto alone = Make("alone", 3, 100, 100, 200, 200);
    Start({alone});
    alone.Interactive->SetEnabled(true);
    scene_.SetPressClaimed(false);
    scene_.SetTouchClaimed(false);
    alone.Interactive->Update({});
    ASSERT_TRUE(alone.Interactive->Touched());
    alone.Interactive->SetEnabled(true);
    EXPECT_FALSE(alone.Interactive->Touched());
    EXPECT_FALSE(alone.Interactive->Held());
}

TEST_F(InteractiveTest, JoinsTheRegistryAndItsCloneStartsFresh) {
    auto made = ComponentRegistry::Create("Interactive");
    ASSERT_TRUE(std::dynamic_pointer_cast<InteractiveComponent>(made));
    EXPECT_EQ(made->Order(), 3);
    EXPECT_EQ(made->RequiredComponents(), std::vector<std::string>{"Transformation"});

    auto p = Make("e", 0, 100, 100, 200, 200);
    Start({p});
    Frame({Pressed(1, 150, 150)});
    auto copy = std::dynamic_pointer_cast<InteractiveComponent>(p.Interactive->Clone());
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->Touched());
    EXPECT_EQ(copy->Position(), framework::Vector2(0, 0));
    EXPECT_EQ(copy->MinimumWidth(), 130);
}

}  // namespace
}  // namespace iPelmar::Entities::Components
