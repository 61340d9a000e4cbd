// A flag that only a sprite-sheet frame names exists by the time the scene binds its triggers,
// so a trigger may wait on it; and it rises when that frame is shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/anim_sprite_component.h"
#include "components/transformation_component.h"
#include "entities/drawable_entity.h"
#include "framework/png_image.h"
#include "scene_fixture.h"
#include "triggers/actions/play_sprite_animation_action.h"
#include "triggers/actions/set_flag_value_action.h"
#include "triggers/conditions/state_condition.h"
#include "triggers/trigger.h"
#include "triggers/trigger_flag.h"

namespace iPelmar::Scenes::Testing {
namespace {

using Entities::Components::AnimSpriteComponent;
using Entities::Components::TransformationComponent;
using Triggers::SwitchMode;
using Triggers::Trigger;
using Triggers::TriggerFlag;
using namespace Triggers::Actions;
using namespace Triggers::Conditions;

// Gives each test a two-frame sheet on disk whose second frame carries an event name, so the flag
// can come only from loading that sheet.
class FrameEventFlagTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Start();
        // 64 * 16 = 1024 pixels, matching the width and height passed to WriteFile; a shorter
        // buffer would be read past its end. The two frames cover x 0 to 9 and 10 to 19 of that
        // page.
        const std::vector<framework::Color> white(64 * 16, framework::Color::White());
        std::filesystem::create_directories(dir_ / "Scenes/Graphics/Sheets");
        framework::Png::WriteFile((dir_ / "Scenes/Graphics/Sheets/page.png").string(), 64, 16, white.data());
        // Frame 2 names the flag; nothing else registers it.
        WriteFile("Scenes/Graphics/Sheets/cue.xml",
                  R"(<spriteAtlas name="cue"><textures><texture source="page.png" id="1"/></textures><sprites>)"
                  R"(<sprite id="1" x="0" y="0" width="10" height="10" pageIndex="1"/>)"
                  R"(<sprite id="2" x="10" y="0" width="10" height="10" pageIndex="1" event="cueRaised"/>)"
                  R"(</sprites></spriteAtlas>)");
    }
};

TEST_F(FrameEventFlagTest, ATriggerOnAFrameFlagBindsAndRunsWhenTheFrameShows) {
    auto scene = MakeScene("cueScene");
    auto entity = std::make_shared<Entities::DrawableEntity>("figure", 1, 0);
    entity->AddComponent(std::make_shared<TransformationComponent>());
    auto anim = std::make_shared<AnimSpriteComponent>();
    // The path has no extension and leads to Scenes/Graphics/Sheets/cue.xml from SetUp. The play
    // action below uses the atlas name inside it, "cue".
    anim->AddSheet("Sheets/cue");
    entity->AddComponent(anim);
    scene->AddEntity(entity);
    // Registered by hand, unlike cueRaised, because no sheet names it. It records that onCue ran,
    // even after cueRaised has dropped again.
    scene->AddFlag(std::make_shared<TriggerFlag>("heard", false), false);

    auto start = std::make_shared<Trigger>("start", "", 0, false);
    start->AddAction(std::make_shared<PlaySpriteAnimationAction>("figure", "cue", 50, false, false,
                                                                 Entities::FlipMode::None, false));
    scene->AddTrigger(start);
    // "condA" must match the slot given to AddCondition below, which ties the condition to this
    // trigger.
    auto onCue = std::make_shared<Trigger>("onCue", "condA", 0, true);
    onCue->AddCondition(std::make_shared<StateCondition>("cueRaised", true), "condA");
    onCue->AddAction(std::make_shared<SetFlagValueAction>("heard", SwitchMode::On));
    scene->AddTrigger(onCue);

    EXPECT_EQ(scene->FindFlag("cueRaised"), nullptr);  // not before the sheet is loaded
    ASSERT_NO_THROW(Manager().AddScreen(scene));       // activation binds the condition
    // An ASSERT, since the next line dereferences the flag. It starts false, so onCue cannot run
    // merely because the flag was registered.
    ASSERT_NE(scene->FindFlag("cueRaised"), nullptr);
    EXPECT_FALSE(scene->FindFlag("cueRaised")->Value());

    // Stops at the first tick that sets heard; after 30 ticks without it the loop ends and the
    // next check fails instead of hanging.
    for (int i = 0; i < 30 && !scene->FindFlag("heard")->Value(); ++i) Tick();
    EXPECT_TRUE(scene->FindFlag("heard")->Value());
    // A false value alone would also fit a cue that never rose; only together with heard does it
    // show the flag was taken.
    EXPECT_FALSE(scene->FindFlag("cueRaised")->Value());  // consumed by the trigger
}

}  // namespace
}  // namespace iPelmar::Scenes::Testing
