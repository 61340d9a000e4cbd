// The scene harness itself: touches land where the design says, requests, saved files, flags and
// diagnostic lines are seen as the game produces them, and each harness starts from a clean slate.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/interactive_component.h"
#include "components/transformation_component.h"
#include "entities/drawable_entity.h"
#include "scenes/scene.h"
#include "support/scene_harness.h"
#include "triggers/actions/change_variable_action.h"
#include "triggers/actions/go_to_scene_action.h"
#include "triggers/actions/save_variable_action.h"
#include "triggers/actions/set_flag_value_action.h"
#include "triggers/actions/start_scene_action.h"
#include "triggers/conditions/entity_is_touched_condition.h"
#include "triggers/conditions/state_condition.h"
#include "triggers/trigger.h"
#include "triggers/trigger_flag.h"
#include "triggers/trigger_variable.h"

namespace {

using iPelmar::Entities::DrawableEntity;
using iPelmar::Entities::Components::InteractiveComponent;
using iPelmar::Entities::Components::TransformationComponent;
using iPelmar::Scenes::Scene;
using iPelmar::Testing::SceneHarness;
using iPelmar::Triggers::SwitchMode;
using iPelmar::Triggers::Trigger;
using iPelmar::Triggers::TriggerFlag;
using iPelmar::Triggers::TriggerVariable;
using iPelmar::Triggers::VariableOperation;
using namespace iPelmar::Triggers::Actions;
using namespace iPelmar::Triggers::Conditions;

// The position is the top left corner and each side is 130, so a box at (700, 300) has its centre
// at (765, 365). Touch conditions need the interactive component beside the transformation.
void AddBox(Scene& scene, const std::string& name, float x, float y) {
    auto entity = std::make_shared<DrawableEntity>(name, 1, 0);
    auto transformation = std::make_shared<TransformationComponent>();
    transformation->SetPosition(x, y);
    transformation->SetWidth(130);
    transformation->SetHeight(130);
    entity->AddComponent(transformation);
    entity->AddComponent(std::make_shared<InteractiveComponent>());
    scene.AddEntity(entity);
}

// A trigger (repeat) that switches `flag` on when the condition holds.
void AddFlagTrigger(Scene& scene, const std::string& name, std::shared_ptr<iPelmar::Triggers::TriggerCondition> condition,
                    const std::string& flag) {
    // The expression "condA" refers to the condition by the id it is added under on the next line;
    // the two must match.
    auto trigger = std::make_shared<Trigger>(name, "condA", 0, true);
    trigger->AddCondition(std::move(condition), "condA");
    trigger->AddAction(std::make_shared<SetFlagValueAction>(flag, SwitchMode::On));
    scene.AddTrigger(trigger);
}

// Two boxes side by side in the design area, each reporting its press and its release.
std::shared_ptr<Scene> TwoBoxes(SceneHarness& h) {
    auto scene = h.MakeScene("boxes");
    // The boxes cover x from 200 to 330 and from 700 to 830, with the same y range. The wide gap
    // means a touch mapped wrongly can't hit the other box by accident.
    AddBox(*scene, "left", 200, 300);
    AddBox(*scene, "right", 700, 300);
    // The flags start as false and belong to the scene. They are added first, so that the triggers
    // below have something to switch.
    for (const char* flag : {"leftPressed", "leftReleased", "rightPressed", "rightReleased"})
        scene->AddFlag(std::make_shared<TriggerFlag>(flag, false), false);
    // The first boolean of the condition selects the press (true) or the release (false), which
    // gives every box one trigger for each.
    AddFlagTrigger(*scene, "lp", std::make_shared<EntityIsTouchedCondition>("left", true, false), "leftPressed");
    AddFlagTrigger(*scene, "lr", std::make_shared<EntityIsTouchedCondition>("left", false, false), "leftReleased");
    AddFlagTrigger(*scene, "rp", std::make_shared<EntityIsTouchedCondition>("right", true, false), "rightPressed");
    AddFlagTrigger(*scene, "rr", std::make_shared<EntityIsTouchedCondition>("right", false, false), "rightReleased");
    return scene;
}

// One tap has to set both flags of the box it hits and neither flag of the other.
TEST(SceneHarness, TapAtAnEntitysCentreIsAPressAndARelease) {
    SceneHarness h;
    h.Add(TwoBoxes(h));
    h.Step();
    const auto centre = h.CentreOf("right");
    // 700 + 130 / 2 = 765 and 300 + 130 / 2 = 365, in design units rather than window pixels.
    EXPECT_FLOAT_EQ(centre.X, 765);
    EXPECT_FLOAT_EQ(centre.Y, 365);

    h.TapEntity("right");
    EXPECT_EQ(h.Flag("rightPressed"), true);
    EXPECT_EQ(h.Flag("rightReleased"), true);
    EXPECT_EQ(h.Flag("leftPressed"), false);  // the mapping lands on the right box only
    EXPECT_EQ(h.Flag("leftReleased"), false);
    EXPECT_TRUE(h.Faults().empty());
}

// The drag runs level from (265, 365) to (765, 365), from the centre of one box to that of the
// other, and the finger is lifted there.
TEST(SceneHarness, DragMovesTheFingerFromOneEntityToAnother) {
    SceneHarness h;
    h.Add(TwoBoxes(h));
    h.Step();
    h.DragEntity("left", h.CentreOf("right"), 6);
    EXPECT_EQ(h.Flag("leftPressed"), true);
    EXPECT_EQ(h.Flag("rightPressed"), true);  // the finger arrives there as a new press
    EXPECT_EQ(h.Flag("rightReleased"), true);
}

// A scene that waits for a global request flag, saves a value and then asks for a scene.
std::shared_ptr<Scene> Requester(SceneHarness& h, std::shared_ptr<iPelmar::Triggers::TriggerAction> leave) {
    auto scene = h.MakeScene("requester");
    // The last argument makes "goNow" global, so the test can set it through the harness from
    // outside the scene; "stamp" stays local.
    scene->AddFlag(std::make_shared<TriggerFlag>("goNow", false), true);
    scene->AddVariable(std::make_shared<TriggerVariable>("stamp", 0), false);
    // This trigger doesn't repeat, so a scene makes its request once at most.
    auto trigger = std::make_shared<Trigger>("leave", "condA", 0, false);
    trigger->AddCondition(std::make_shared<StateCondition>("goNow", true), "condA");
    // Actions are added in the order they have to run: the value is set to 42, then saved, and
    // only then does the scene ask to leave. Saving first would store the initial 0.
    trigger->AddAction(std::make_shared<ChangeVariableAction>("stamp", VariableOperation::Set, std::vector<int>{42}));
    trigger->AddAction(std::make_shared<SaveVariableAction>("stamp"));
    trigger->AddAction(std::move(leave));
    scene->AddTrigger(trigger);
    return scene;
}

// Follows one request from a quiet scene to the replaced stack, checking on the way what the
// harness records.
TEST(SceneHarness, SeesRequestsSavedFilesAndGlobalFlags) {
    SceneHarness h;
    // Gives the requested name an empty document, so that the request can be carried out instead
    // of ending as a fault.
    h.StandInEmpty("picture07");
    h.Add(Requester(h, std::make_shared<StartSceneAction>("picture07")));
    // Half a second with the flag off shows that nothing happens by itself, so what comes later is
    // due to the flag.
    h.RunSeconds(0.5);
    EXPECT_TRUE(h.RequestedScenes().empty());
    EXPECT_EQ(h.GlobalFlag("goNow"), false);
    // An unregistered flag gives nullopt and not false, which lets a test tell "off" from "doesn't
    // exist".
    EXPECT_EQ(h.GlobalFlag("nobodyRegisteredThis"), std::nullopt);

    h.SetGlobalFlag("goNow", true);
    // RunUntil returns false if the time runs out first. The ASSERT then ends the test, as the
    // checks below would only repeat that failure.
    ASSERT_TRUE(h.RunUntil([&] { return !h.RequestedScenes().empty(); }, 1.0));
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{"picture07"});
    EXPECT_EQ(h.GlobalFlag("goNow"), false);  // consumed
    EXPECT_EQ(h.SavedFiles(), std::vector<std::string>{"stamp"});
    EXPECT_EQ(h.SavedValue("stamp"), "42");
    // As with flags, a value that was never saved is nullopt and not an empty text.
    EXPECT_EQ(h.SavedValue("absent"), std::nullopt);
    EXPECT_TRUE(h.Faults().empty()) << h.Faults().front();
    EXPECT_EQ(h.DiagnosticLines().size(), 1u);  // the saved-value report

    // The loading goes on: the stand-in replaces the requester.
    ASSERT_TRUE(h.RunUntil([&] { return h.StackNames() == std::vector<std::string>{"picture07"}; }, 3.0));
    EXPECT_EQ(h.Current()->Name(), "picture07");
}

// Runs the same go-to request twice, first with the document in place and then in a new harness
// without it.
TEST(SceneHarness, AGoToADocumentOfTheTestsOwnIsRecordedAndAMissingOneIsAFault) {
    {
        // The inner block destroys the first harness, and with it the document, before the second
        // one is made.
        SceneHarness h;
        h.WriteSceneDocument("harnessTarget", SceneHarness::EmptySceneDocument("harnessTarget"));
        h.Add(Requester(h, std::make_shared<GoToSceneAction>("harnessTarget")));
        h.SetGlobalFlag("goNow", true);
        // There may be no current scene while one replaces the other, so the pointer is tested
        // before its name is read.
        ASSERT_TRUE(h.RunUntil([&] { return h.Current() && h.Current()->Name() == "harnessTarget"; }, 3.0));
        EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{"harnessTarget"});
    }
    SceneHarness h;
    h.Add(Requester(h, std::make_shared<GoToSceneAction>("harnessTarget")));
    h.SetGlobalFlag("goNow", true);
    h.RunSeconds(1.0);
    EXPECT_TRUE(h.RequestedScenes().empty());  // the document of the harness before is gone
    // Exactly one fault, since the trigger runs only once. A request that fails isn't listed among
    // the requested scenes.
    ASSERT_EQ(h.Faults().size(), 1u);
    EXPECT_NE(h.Faults()[0].find("harnessTarget"), std::string::npos) << h.Faults()[0];
    // The failed request leaves the old scene running.
    EXPECT_EQ(h.Current()->Name(), "requester");
}

// The first harness leaves traces of each kind, a global variable, a global flag and a saved
// value, and the second must see none of them.
TEST(SceneHarness, EachHarnessStartsWithNoGlobalsAndNoSavedValues) {
    {
        SceneHarness h;
        h.RegisterGlobalVariable("solvedGoal", 2);
        h.RegisterGlobalVariable("solvedGoal", 5);  // refused, as a second registration is
        // The scene is used here for what it registers and saves; where its last action leads
        // isn't checked.
        h.Add(Requester(h, std::make_shared<StartSceneAction>("picture18")));
        EXPECT_EQ(h.Variable("solvedGoal"), 2);
        h.SetGlobalFlag("goNow", true);
        h.RunSeconds(0.5);
        EXPECT_EQ(h.SavedValue("stamp"), "42");
    }
    SceneHarness h;
    // The blank scene declares nothing itself, so any value found afterwards would have come from
    // the harness before.
    h.Add(h.MakeScene("blank"));
    EXPECT_EQ(h.Variable("solvedGoal"), std::nullopt);
    EXPECT_EQ(h.GlobalFlag("goNow"), std::nullopt);
    EXPECT_TRUE(h.SavedFiles().empty());
}

}  // namespace
