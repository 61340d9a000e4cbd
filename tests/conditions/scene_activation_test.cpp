// A real scene's activation fails on a condition whose name does not resolve, and says where.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "scenes/scene_fixture.h"
#include "triggers/conditions/entity_is_touched_condition.h"
#include "triggers/trigger.h"

namespace {

using namespace iPelmar;

// Gives a scene one trigger whose condition refers to an entity nobody added, then reads the
// error. Trigger, condition and name are put together first, because the failed lookup has to
// surface from AddScreen, not from building the parts.
class SceneActivationTest : public Scenes::Testing::SceneFixture {};

TEST_F(SceneActivationTest, AnUnresolvedEntityNamesTheSceneTriggerConditionAndEntity) {
    Start();
    auto scene = MakeScene("garden");
    auto trigger = std::make_shared<Triggers::Trigger>("opening", "tap", 0, false);
    auto condition = std::make_shared<Triggers::Conditions::EntityIsTouchedCondition>("ghost", true, false);
    condition->SetName("tap");
    trigger->AddCondition(condition, "tap");
    scene->AddTrigger(trigger);
    // Another exception type is not caught here and fails the test as well, so the type belongs to
    // what is checked.
    try {
        Manager().AddScreen(scene);
        FAIL() << "the scene was activated";
    } catch (const std::out_of_range& e) {
        const std::string m = e.what();
        for (const char* part : {"scene 'garden'", "trigger 'opening'", "condition 'tap'", "EntityIsTouchedCondition", "'ghost'"})
            EXPECT_NE(m.find(part), std::string::npos) << m;
    }
}

}  // namespace
