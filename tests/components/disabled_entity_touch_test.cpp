// A press on an entity whose enabled value turns false in that frame: nothing updates its
// interactive component while it is disabled, so what it reported then must not stay.
#include <gtest/gtest.h>

#include <vector>

#include "components/draggable_component.h"
#include "components/interactive_component.h"
#include "touch_fixture.h"
#include "triggers/conditions/entity_is_touched_condition.h"

namespace iPelmar::Entities::Components {
namespace {

using touch_testing::Moved;
using touch_testing::Pressed;
using touch_testing::TouchFixture;

using DisabledEntityTouchTest = TouchFixture;

// A trigger that disables the entity it reacts to (a hidden choice) must not see the press of
// that frame again on every later frame: nothing updates the component while it is disabled.
TEST_F(DisabledEntityTouchTest, APressOnAnEntityDisabledInItsFrameDoesNotStayReported) {
    auto p = Make("choice", 0, 100, 100, 200, 200);
    Start({p});
    Triggers::Conditions::EntityIsTouchedCondition press("choice", true, false), release("choice", false, false);
    press.Initialize(scene_);
    release.Initialize(scene_);

    p.Entity->SetEnabled(false);  // pending: the entity still updates in this frame
    Frame({Pressed(1, 150, 150)});
    ASSERT_FALSE(p.Entity->Enabled());
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_FALSE(press.Check({}));
        EXPECT_FALSE(release.Check({}));
        EXPECT_FALSE(p.Interactive->Touched());
        EXPECT_FALSE(p.Interactive->JustPressed());
        EXPECT_FALSE(p.Interactive->Held());
        Frame(frame < 2 ? std::vector<framework::TouchLocation>{Moved(1, 150, 150)}
                        : std::vector<framework::TouchLocation>{});
    }

    // A hold that the disabling cuts off is not held any more.
    p.Entity->SetEnabled(true);
    Frame({});
    Frame({Pressed(2, 150, 150)});
    EXPECT_TRUE(press.Check({}));
    Frame({Moved(2, 150, 150)});
    EXPECT_TRUE(p.Interactive->Held());
    p.Entity->SetEnabled(false);
    Frame({Moved(2, 150, 150)});
    EXPECT_FALSE(p.Interactive->Held());
    EXPECT_FALSE(press.Check({}));
}

// An entity disabled while it is dragged lets go of the scene's drag, so that the other entities
// can be touched again.
TEST_F(DisabledEntityTouchTest, AnEntityDisabledWhileDraggedLetsGoOfTheScenesDrag) {
    auto dragged = Make("dragged", 0, 100, 100, 200, 200);
    auto drag = std::make_shared<DraggableComponent>();
    drag->SetReturnToStart(false);
    dragged.Entity->AddComponent(drag);
    auto other = Make("other", 1, 600, 100, 200, 200);
    Start({dragged, other});
    Frame({Pressed(1, 150, 150)});
    Frame({Moved(1, 160, 150)});
    Frame({Moved(1, 170, 150)});
    ASSERT_TRUE(drag->IsGrabbed());
    ASSERT_EQ(scene_.DraggedEntity(), dragged.Entity);

    dragged.Entity->SetEnabled(false);
    Frame({Moved(1, 180, 150)});
    EXPECT_FALSE(drag->IsGrabbed());
    EXPECT_FALSE(scene_.IsDragging());
    EXPECT_EQ(scene_.DraggedEntity(), nullptr);
    Frame({});
    Frame({Pressed(2, 650, 150)});
    EXPECT_TRUE(other.Interactive->JustPressed());
}

}  // namespace
}  // namespace iPelmar::Entities::Components
