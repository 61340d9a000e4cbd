// The code-built scene, constructed directly (no key leads to it) and added through the screen
// manager: the item carried from hook to hook, and the sliding menu panel.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "components/transformation_component.h"
#include "entities/entity.h"
#include "scenes/builtin/coded_scene.h"
#include "support/scene_harness.h"

namespace framework {
// Readable positions in the failure messages.
[[maybe_unused]] static void PrintTo(Vector2 v, std::ostream* os) { *os << "(" << v.X << ", " << v.Y << ")"; }
}  // namespace framework

namespace iPelmar::Scenes {
namespace {

using framework::Vector2;
using iPelmar::Testing::SceneHarness;

class CodedSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = std::make_shared<CodedScene>(&h.Manager());
        EXPECT_TRUE(scene->GetEntities().empty()) << "nothing is built before the scene is added";
        h.Add(scene);
    }
    Vector2 PositionOf(const std::string& entity) const {
        auto e = scene->FindEntity(entity);
        if (!e) {
            ADD_FAILURE() << "no entity '" << entity << "'";
            return {};
        }
        auto t = e->GetComponent<Entities::Components::TransformationComponent>("Transformation");
        return t ? t->Position() : Vector2();
    }
    // Runs until the game time since the scene was added reaches `seconds`.
    void RunTo(double seconds) { h.Step(static_cast<int>(seconds * SceneHarness::kFramesPerSecond) - h.FrameCount()); }

    SceneHarness h;
    std::shared_ptr<CodedScene> scene;
};

TEST_F(CodedSceneTest, TheFigureCarriesTheItemFromTheFirstHookToTheSecond) {
    EXPECT_EQ(scene->Name(), "codedScene");
    RunTo(2.8);
    EXPECT_EQ(PositionOf("codedItem"), Vector2(100, 100)) << "where it was placed";
    RunTo(3.2);
    EXPECT_EQ(PositionOf("codedItem"), Vector2(430, 220)) << "on the first hook, at the figure";
    RunTo(5.8);
    EXPECT_EQ(PositionOf("codedItem"), Vector2(430, 220));
    RunTo(6.2);
    EXPECT_EQ(PositionOf("codedItem"), Vector2(530, 220)) << "on the second hook, 100 to the right";
    EXPECT_EQ(h.Faults(), std::vector<std::string>{});
}

TEST_F(CodedSceneTest, EachReleaseOnTheHandleSlidesThePanelWithItsButtonsUpOrDown) {
    h.RunSeconds(0.2);
    // The panel starts below the picture; its buttons came along from their places.
    EXPECT_EQ(PositionOf("menuPanel"), Vector2(50, 800));
    EXPECT_EQ(PositionOf("menuExitButton"), Vector2(440, 828));
    EXPECT_EQ(PositionOf("menuCharacterButton"), Vector2(120, 845));

    struct Slide {
        const char* name;
        float panelY;
        bool open;
    };
    for (const Slide& s : {Slide{"up", 600, true}, Slide{"down", 800, false}}) {
        SCOPED_TRACE(s.name);
        const float fromY = PositionOf("menuPanel").Y;
        h.TapEntity("menuHandle");
        h.RunSeconds(0.4);
        const float midY = PositionOf("menuPanel").Y;
        EXPECT_TRUE(midY != fromY && midY != s.panelY) << "on its way after half a second: " << midY;
        h.RunSeconds(0.7);
        EXPECT_EQ(PositionOf("menuPanel"), Vector2(50, s.panelY));
        EXPECT_EQ(PositionOf("menuExitButton"), Vector2(440, s.panelY + 28));
        EXPECT_EQ(PositionOf("menuPanelButton3"), Vector2(316, s.panelY + 32));
        EXPECT_EQ(h.Flag("menuPanelOpen"), s.open);
    }
    EXPECT_EQ(PositionOf("menuHandle"), Vector2(340, 700)) << "the handle stays";
    EXPECT_EQ(h.Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace iPelmar::Scenes
