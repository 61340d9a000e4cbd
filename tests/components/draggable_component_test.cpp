/*
 * Runs draggable and cursor components in a fake scene, feeding it one list of touches per frame
 * and then checking positions, travel and the scene's drag state. Entities get their components
 * before Start; after that a drag begins either with a touch held into its third frame or with a
 * direct SetGrabbed. The component's grab and the scene's dragged entity are two records of one
 * drag, and several tests check that they change together or that one is left alone. The last
 * tests build the components from XML and from the registry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "components/cursor_component.h"
#include "components/draggable_component.h"
#include "components/highlight_component.h"
#include "entities/component_registry.h"
#include "framework/matrix.h"
#include "touch_fixture.h"
#include "util/xml_document.h"

namespace iPelmar::Entities::Components {
namespace {

using framework::Vector2;
using touch_testing::Moved;
using touch_testing::Placed;
using touch_testing::Pressed;
using touch_testing::Released;

class DragTest : public touch_testing::TouchFixture {
protected:
    // The tests call this before Start, so that the component is already on its entity when the
    // scene starts. By default the entity goes back to where it was when its drag ends.
    std::shared_ptr<DraggableComponent> AddDraggable(const Placed& p, bool returnToStart = true) {
        auto d = std::make_shared<DraggableComponent>();
        d->SetReturnToStart(returnToStart);
        p.Entity->AddComponent(d);
        return d;
    }
};

TEST_F(DragTest, AHeldTouchBecomesADragInItsThirdFrameAndTheReleaseEndsIt) {
    for (bool returnToStart : {true, false}) {
        SCOPED_TRACE(returnToStart ? "returning" : "staying");
        // Each round gets a fresh scene, so neither the entity nor the drag state of the first
        // round reaches the second.
        scene_ = Testing::FakeScene();
        auto p = Make("block", 1, 100, 100, 200, 200);
        auto drag = AddDraggable(p, returnToStart);
        Start({p});
        // Position follows the signed moves while travel adds up their absolute values. From frame
        // 3 to frame 4 the finger goes from (170, 155) to (150, 165), a move of (-20, 10): the
        // position goes from (110, 105) to (90, 115), and travel from (10, 5) to (30, 15).
        struct Step {
            std::vector<framework::TouchLocation> touches;
            bool grabbed;
            Vector2 position, travel;
        } steps[] = {
            {{Pressed(1, 150, 150)}, false, {100, 100}, {0, 0}},
            {{Moved(1, 160, 150)}, false, {100, 100}, {0, 0}},
            {{Moved(1, 170, 155)}, true, {110, 105}, {10, 5}},     // grabbed, first move applied
            {{Moved(1, 150, 165)}, true, {90, 115}, {30, 15}},
            {{Released(1, 150, 165)}, true, {90, 115}, {30, 15}},  // a released touch is still there
            {{}, false, returnToStart ? Vector2(100, 100) : Vector2(90, 115), {0, 0}},
        };
        int frame = 0;
        for (const auto& s : steps) {
            SCOPED_TRACE(testing::Message() << "frame " << ++frame);
            Frame(s.touches);
            EXPECT_EQ(drag->IsGrabbed(), s.grabbed);
            EXPECT_EQ(scene_.IsDragging(), s.grabbed);
            EXPECT_EQ(scene_.DraggedEntity(), s.grabbed ? p.Entity : nullptr);
            EXPECT_EQ(p.Transformation->Position(), s.position);
            EXPECT_EQ(drag->Travel(), s.travel);
            // Frame 3 is the frame of the grab. The start position must be the place before the
            // first move, although that move has already been applied by now.
            if (frame == 3) {
                EXPECT_EQ(drag->StartPosition(), Vector2(100, 100));
                // The entity's own interactive component goes on reporting during its drag.
                EXPECT_TRUE(p.Interactive->Held());
                EXPECT_TRUE(scene_.DragClaimed());
            }
        }
    }
}

TEST_F(DragTest, WhileOneEntityIsDraggedNoOtherGrabsOrReports) {
    auto a = Make("a", 1, 100, 100, 200, 200);
    auto b = Make("b", 2, 500, 100, 200, 200);
    auto dragA = AddDraggable(a);
    auto dragB = AddDraggable(b);
    Start({a, b});
    Frame({Pressed(1, 150, 150)});
    Frame({Moved(1, 160, 150)});
    Frame({Moved(1, 170, 150)});
    ASSERT_TRUE(dragA->IsGrabbed());
    // Dragged across b, the finger reaches nobody else.
    for (float x : {570.0f, 580.0f, 590.0f}) {
        // These points lie within b, which spans x from 500 to 700, so b would report the touch if
        // the drag did not hold it back.
        Frame({Moved(1, x, 150)});
        EXPECT_FALSE(b.Interactive->Touched());
        EXPECT_FALSE(dragB->IsGrabbed());
    }
    // The drag counts from the finger's place in the frame before the grab, x = 160, not from the
    // press at 150: 100 + 590 - 160 = 530.
    EXPECT_EQ(a.Transformation->Position(), Vector2(100 + 590 - 160, 100));
    // A second finger on b during the drag is not b's either.
    Frame({Moved(1, 590, 150), Pressed(2, 600, 200)});
    // The second finger is held for three frames, long enough to start a drag of its own if a were
    // not being dragged.
    Frame({Moved(1, 590, 150), Moved(2, 600, 210)});
    Frame({Moved(1, 590, 150), Moved(2, 600, 220)});
    EXPECT_FALSE(b.Interactive->Touched());
    EXPECT_FALSE(dragB->IsGrabbed());
    EXPECT_EQ(b.Transformation->Position(), Vector2(500, 100));
}

TEST_F(DragTest, OnlyTheFirstGrabbedComponentMovesInAFrame) {
    auto a = Make("a", 1, 100, 100, 50, 50);
    auto b = Make("b", 2, 600, 100, 50, 50);
    auto dragA = AddDraggable(a);
    auto dragB = AddDraggable(b);
    Start({a, b});
    // b is grabbed before a, and still a is the one that moves, so the order of the SetGrabbed
    // calls does not decide it. The finger is over neither entity; the forced grabs alone make the
    // drag.
    dragB->SetGrabbed(true, true);
    dragA->SetGrabbed(true, true);
    // This frame gives the finger a previous place; the move of (10, 0) comes with the next one.
    Frame({Moved(1, 800, 500)});
    Frame({Moved(1, 810, 500)});
    EXPECT_EQ(a.Transformation->Position(), Vector2(110, 100));
    EXPECT_EQ(b.Transformation->Position(), Vector2(600, 100));
    EXPECT_EQ(dragB->Travel(), Vector2(0, 0));
}

TEST_F(DragTest, TheMovePairsTheFirstFingerWithItsOwnPreviousPlaceInDesignUnits) {
    // Touches arrive in screen units and moves are in design units. The shift of 40 cancels out in
    // a difference, so only the scale matters: a screen move of (10, 5) becomes (5, 2.5).
    scene_.SetScaleMatrix(framework::Matrix::CreateScale(2, 2, 1) * framework::Matrix::CreateTranslation(40, 0, 0));
    auto p = Make("block", 1, 100, 100, 50, 50);
    auto drag = AddDraggable(p);
    Start({p});
    drag->SetGrabbed(true, false);
    // No previous frame of this finger: no move.
    Frame({Moved(1, 0, 0), Moved(2, 300, 300)});
    EXPECT_EQ(drag->LastMove(), Vector2(0, 0));
    // The first finger is now 2, whose previous place is second in the previous frame.
    Frame({Moved(2, 310, 305), Moved(1, 50, 50)});
    // Finger 2 went from (300, 300) to (310, 305). Pairing by place in the list would have
    // measured from finger 1 at (0, 0) and made the block jump.
    EXPECT_EQ(drag->LastMove(), Vector2(5, 2.5f));
    EXPECT_EQ(p.Transformation->Position(), Vector2(105, 102.5f));
    Frame({Moved(2, 300, 315)});
    // The last screen move is (-10, 10), in design units (-5, 5), so travel grows from (5, 2.5) to
    // (10, 7.5) although x went back.
    EXPECT_EQ(drag->Travel(), Vector2(10, 7.5f));  // absolute moves add up
}

TEST_F(DragTest, AnInactiveSceneFreezesTheDragWhichSurvivesThePause) {
    auto p = Make("block", 1, 100, 100, 200, 200);
    auto drag = AddDraggable(p);
    Start({p});
    Frame({Pressed(1, 150, 150)});
    Frame({Moved(1, 160, 150)});
    Frame({Moved(1, 170, 150)});
    ASSERT_TRUE(drag->IsGrabbed());
    scene_.SetActive(false);
    // Neither this move nor the empty frame after it may reach the drag: an empty frame in an
    // active scene would end the grab and send the block back.
    Frame({Moved(1, 250, 150)});
    Frame({});  // the finger lifts while the scene is covered
    EXPECT_TRUE(drag->IsGrabbed());
    EXPECT_EQ(p.Transformation->Position(), Vector2(110, 100));
    scene_.SetActive(true);
    // A new finger with no previous frame: the grab goes on without a jump.
    Frame({Pressed(2, 600, 600)});
    EXPECT_TRUE(drag->IsGrabbed());
    EXPECT_EQ(p.Transformation->Position(), Vector2(110, 100));
    // Without a touch in the active scene the drag ends now, and the start position kept through
    // the pause takes the block back to (100, 100).
    Frame({});
    EXPECT_FALSE(drag->IsGrabbed());
    EXPECT_EQ(p.Transformation->Position(), Vector2(100, 100));
}

TEST_F(DragTest, DisablingReleasesOnlyItsOwnGrabWithoutGoingBack) {
    auto a = Make("a", 1, 100, 100, 50, 50);
    auto b = Make("b", 2, 600, 100, 50, 50);
    auto dragA = AddDraggable(a);
    auto dragB = AddDraggable(b);
    Start({a, b});
    dragA->SetGrabbed(true, true);
    Frame({Moved(1, 800, 500)});
    Frame({Moved(1, 810, 500)});
    ASSERT_EQ(a.Transformation->Position(), Vector2(110, 100));

    // Disabling a component that holds no grab leaves a's drag alone.
    dragB->SetEnabled(false);
    EXPECT_TRUE(scene_.IsDragging());
    EXPECT_EQ(scene_.DraggedEntity(), a.Entity);
    Frame({Moved(1, 820, 500)});
    EXPECT_EQ(a.Transformation->Position(), Vector2(120, 100));

    // A grab that the scene does not name ends without touching the scene's drag state.
    dragB->SetEnabled(true);
    dragB->SetGrabbed(true, true);
    // Both components are grabbed at this point, and the scene is told that a is the dragged
    // entity. Letting go of b must then clear b's own grab and nothing that belongs to a.
    scene_.SetDraggedEntity(a.Entity);
    dragB->SetGrabbed(false, true);
    EXPECT_TRUE(scene_.IsDragging());
    EXPECT_EQ(scene_.DraggedEntity(), a.Entity);

    dragA->SetEnabled(false);
    EXPECT_FALSE(dragA->IsGrabbed());
    EXPECT_FALSE(scene_.IsDragging());
    EXPECT_EQ(scene_.DraggedEntity(), nullptr);
    // The component was set to return to its start, but disabling it leaves the entity where the
    // drag had brought it. Travel is reset all the same.
    EXPECT_EQ(a.Transformation->Position(), Vector2(120, 100));
    EXPECT_EQ(dragA->Travel(), Vector2(0, 0));
}

TEST_F(DragTest, ReadsWritesAndCopiesReturnToStart) {
    // The value is read without regard to case or surrounding blanks, so " TRUE " is true. An
    // absent element and a word such as "yes" are errors, not a silent default.
    struct Case {
        const char* xml;
        bool ok, value;
    } cases[] = {
        {"<component name='Draggable'><returnToStart>false</returnToStart></component>", true, false},
        {"<component name='Draggable' enabled='false'><returnToStart> TRUE </returnToStart></component>", true, true},
        {"<component name='Draggable'/>", false, false},
        {"<component name='Draggable'><returnToStart>yes</returnToStart></component>", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        auto doc = XmlDocument::Parse(c.xml, "test.xml");
        DraggableComponent d;
        if (!c.ok) {
            try {
                d.Load(doc.Root());
                ADD_FAILURE() << "loaded";
            } catch (const std::exception& e) {
                // The message has to name the element, so that whoever wrote the document can find
                // the setting.
                EXPECT_NE(std::string(e.what()).find("returnToStart"), std::string::npos) << e.what();
            }
            continue;
        }
        d.Load(doc.Root());
        EXPECT_EQ(d.ReturnToStart(), c.value);
        auto copy = std::dynamic_pointer_cast<DraggableComponent>(d.Clone());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->ReturnToStart(), c.value);

        pugi::xml_document out;
        // The written node is a handle into out, so out has to stay alive until back has loaded
        // from it. The second case also shows that enabled='false' survives the round trip.
        pugi::xml_node written = d.ToXml(out);
        DraggableComponent back;
        back.Load(written);
        EXPECT_EQ(back.ReturnToStart(), c.value);
        EXPECT_EQ(back.Enabled(), d.Enabled());
    }
    auto made = ComponentRegistry::Create("Draggable");
    ASSERT_TRUE(std::dynamic_pointer_cast<DraggableComponent>(made));
    EXPECT_EQ(made->Order(), 1);
    EXPECT_EQ(made->RequiredComponents(), (std::vector<std::string>{"Transformation", "Interactive"}));
}

TEST_F(DragTest, ACursorStaysParkedWhileTheSceneIsActive) {
    auto p = Make("cursor", 1, 300, 300, 10, 10, false);
    p.Entity->AddComponent(std::make_shared<CursorComponent>());
    Start({p});
    Frame({});
    // The cursor was made at (300, 300) and one active frame moves it to (-100, -100). It is put
    // back there in the next frame after another position was set.
    EXPECT_EQ(p.Transformation->Position(), Vector2(-100, -100));
    p.Transformation->SetPosition(Vector2(400, 400));
    Frame({});
    EXPECT_EQ(p.Transformation->Position(), Vector2(-100, -100));
    scene_.SetActive(false);
    p.Transformation->SetPosition(Vector2(400, 400));
    // In an inactive scene the component leaves the position alone, so the value set just before
    // stays.
    Frame({});
    EXPECT_EQ(p.Transformation->Position(), Vector2(400, 400));
    auto made = ComponentRegistry::Create("Cursor");
    ASSERT_TRUE(std::dynamic_pointer_cast<CursorComponent>(made));
    EXPECT_EQ(made->Order(), 1);
}

TEST(TouchDocument, AnEntityElementBuildsTheTouchComponentsAndNamesItselfInErrors) {
    auto doc = XmlDocument::Parse(R"(<e name="card"><updateOrder>2</updateOrder><drawOrder>1</drawOrder><components>
        <c name="Transformation"><position>10 20</position><rotation>0</rotation><scale>1</scale></c>
        <c name="Interactive"/>
        <c name="Draggable" enabled="false"><returnToStart>false</returnToStart></c>
        <c name="Cursor"/>
        <c name="Highlight"><shade>1 2 3 4</shade><fadeIn>0.1</fadeIn><fadeOut>0.2</fadeOut><idleFor>5</idleFor>
          <kind>OnTouch</kind><easeIn>Linear</easeIn><easeOut>Linear</easeOut><texture/></c>
        </components></e>)",
                                  "scene.xml");
    // One Load builds all five components from the children of the element, choosing each by its
    // name attribute. The typed lookups below would give null for a wrong type.
    DrawableEntity card;
    card.Load(doc.Root());
    auto drag = card.GetComponent<DraggableComponent>("Draggable");
    ASSERT_TRUE(drag);
    EXPECT_FALSE(drag->ReturnToStart());
    EXPECT_FALSE(drag->Enabled());
    EXPECT_TRUE(card.GetComponent<InteractiveComponent>("Interactive"));
    EXPECT_TRUE(card.GetComponent<CursorComponent>("Cursor"));
    auto highlight = card.GetComponent<HighlightComponent>("Highlight");
    ASSERT_TRUE(highlight);
    EXPECT_EQ(highlight->Mode(), HighlightMode::OnTouch);
    // An empty texture element is accepted and read as an empty name.
    EXPECT_EQ(highlight->TextureName(), "");

    auto bad = XmlDocument::Parse(R"(<e name="broken"><updateOrder>2</updateOrder><components>
        <c name="Draggable"><returnToStart>maybe</returnToStart></c></components></e>)",
                                  "scene.xml");
    // The entity starts with an empty name, so "broken" can reach the message only from the name
    // attribute of the document. The name must therefore be known before the components are read.
    Entity broken("", 0);
    try {
        broken.Load(bad.Root());
        ADD_FAILURE() << "loaded";
    } catch (const std::exception& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("broken"), std::string::npos) << what;
        EXPECT_NE(what.find("returnToStart"), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace iPelmar::Entities::Components
