// The demo document: what happens to a ball let go outside the picture and to a stroke that
// does not colour the apple.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "components/drawing_component.h"
#include "entities/entity.h"
#include "scenes/scene.h"
#include "screens/screen_manager.h"
#include "support/scene_harness.h"

namespace iPelmar::Scenes::Testing {
namespace {

using framework::Vector2;
using iPelmar::Testing::SceneHarness;

class DemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.Add(Scene::Load("demo", &h.Manager()));
        h.RunSeconds(0.2);
        ASSERT_EQ(h.Faults(), std::vector<std::string>{});
    }
    bool Played(const std::string& sound) const {
        const auto played = h.PlayedSounds();
        return std::any_of(played.begin(), played.end(),
                           [&](const std::string& s) { return s.find(sound) != std::string::npos; });
    }
    SceneHarness h;
};

TEST_F(DemoTest, ABallLetGoOutsideThePictureGoesBackToItsPlace) {
    // It once stayed where it was let go, out of sight and out of reach.
    // The drop is seen one check after the release, so the answer comes a frame later than the
    // harness waits for a release.
    const Vector2 start = h.CentreOf("ball");
    h.DragEntity("ball", {1100, 600});
    h.Step(2);
    EXPECT_EQ(h.CentreOf("ball"), start);
    h.DragEntity("ball", {-60, 300});
    h.Step(2);
    EXPECT_EQ(h.CentreOf("ball"), start);

    // Let go in the picture but off the basket, it stays.
    h.DragEntity("ball", {300, 450});
    h.Step(2);
    EXPECT_EQ(h.CentreOf("ball"), Vector2(300, 450));
    EXPECT_EQ(h.Variable("tasksDone"), 0);
}

TEST_F(DemoTest, AStrokeMostlyOutsideTheAppleSaysTryAgainAndGreysTheAppleAgain) {
    // The stroke once only counted the strokes, without a sound.
    auto drawing = h.Current()->FindEntity("paint")->GetComponent<Entities::Components::DrawingComponent>("Drawing");
    ASSERT_TRUE(drawing);
    // Along the top and left edges of the paint area (420, 120, 192 x 192), around the apple.
    h.Press({425, 300});
    h.Step(2);
    for (const Vector2 at : {Vector2(425, 210), Vector2(425, 125), Vector2(515, 125), Vector2(605, 125)}) {
        h.Move(at);
        h.Step(3);
    }
    EXPECT_NE(drawing->Score(), drawing->InitialScore());  // painted while the stroke lasts
    h.Release();
    h.Step(SceneHarness::kFramesToReactToARelease + 2);
    EXPECT_TRUE(Played("buzz"));
    EXPECT_FALSE(Played("chime"));
    EXPECT_EQ(drawing->Score(), drawing->InitialScore()) << "the apple is grey again";
    EXPECT_EQ(h.Variable("strokes"), 1);
    EXPECT_EQ(h.Variable("tasksDone"), 0);
}

}  // namespace
}  // namespace iPelmar::Scenes::Testing
