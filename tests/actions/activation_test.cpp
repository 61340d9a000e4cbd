/*
 * Checks what happens when an action inside a trigger is activated against a scene that lacks
 * something it refers to. Each test builds an action, and Activate wraps it in the trigger "rules"
 * and initializes that within the scope of scene 'demo', so names are resolved and errors gain
 * their location. Three outcomes are told apart: an exception for a missing or unsuitable object,
 * an inert action with one reported line, and silent tolerance. The entities come from SetUp;
 * flags and variables are reached through the FlowScene fixture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/transformation_component.h"
#include "entities/drawable_entity.h"
#include "flow_fixture.h"
#include "triggers/actions/attach_entity_action.h"
#include "triggers/actions/attach_to_hook_action.h"
#include "triggers/actions/change_draw_order_action.h"
#include "triggers/actions/change_variable_action.h"
#include "triggers/actions/change_variable_by_another_variable_action.h"
#include "triggers/actions/component_switch_action.h"
#include "triggers/actions/component_visibility_action.h"
#include "triggers/actions/entity_enabled_action.h"
#include "triggers/actions/entity_visibility_action.h"
#include "triggers/actions/force_trigger_fire_action.h"
#include "triggers/actions/set_flag_value_action.h"
#include "triggers/actions/set_origin_action.h"
#include "triggers/actions/set_position_action.h"
#include "triggers/actions/set_position_to_entity_action.h"
#include "triggers/actions/set_trigger_state_action.h"
#include "triggers/actions/wait_flag_true_action.h"
#include "triggers/actions/when_action.h"
#include "triggers/activation_context.h"
#include "triggers/trigger.h"
#include "triggers/trigger_fakes.h"

using namespace iPelmar;
using namespace iPelmar::Triggers;
using namespace iPelmar::Triggers::Actions;
using namespace flow_actions;
using Entities::Components::TransformationComponent;

namespace {

// A scene with the drawable "car" (transformation), the plain "ghost" (no components), the
// flag "ready", the variables "score" and "bonus".
class ActivationTest : public FlowScene {
protected:
    void SetUp() override {
        FlowScene::SetUp();
        auto car = std::make_shared<Entities::DrawableEntity>("car", 0, 0);
        // The car has this component and no other, which is why the cases below can ask it for
        // "Highlight" or "Sprite" and expect a failure.
        car->AddComponent(std::make_shared<TransformationComponent>());
        scene_.AddEntity(car);
        // A plain Entity, not a drawable one: it can be found by name, yet it cannot serve where
        // drawing is needed.
        scene_.AddEntity(std::make_shared<Entities::Entity>("ghost", 0));
    }

    // Activates one trigger "rules" holding the action, as the scene "demo" does.
    void Activate(std::shared_ptr<TriggerAction> action) {
        // The name is set here because the expected messages identify the action as 'step'.
        action->SetName("step");
        auto trigger = std::make_shared<Trigger>("rules", "", 0, false);
        trigger->AddAction(std::move(action));
        // The scope has to be alive while Initialize runs, since it supplies the scene part of the
        // messages; it ends with this function, also when an exception passes through.
        ActivationScope scope("scene 'demo'");
        trigger->Initialize(scene_);
    }
};

// Expects the activation to throw Error with a message that names scene, trigger, action with its
// kind, and the missing or unsuitable object. An exception of a different type is not caught here
// and fails the test through gtest.
template <class Error>
void ExpectActivationError(const std::function<void()>& activate, const std::string& kind, const std::string& name) {
    try {
        activate();
        ADD_FAILURE() << "activated";
    } catch (const Error& e) {
        const std::string message = e.what();
        // The parts are searched one by one, so their order is not checked here; the WhenAction
        // test below fixes the exact wording.
        for (const std::string& part : {std::string("scene 'demo'"), std::string("trigger 'rules'"),
                                        "action 'step' (" + kind + ")", "'" + name + "'"})
            EXPECT_NE(message.find(part), std::string::npos) << message << " lacks " << part;
    }
}

TEST_F(ActivationTest, MissingNamesAnActionNeedsFailTheActivation) {
    struct Case {
        // A factory instead of a ready action, so that each action is built inside the loop, just
        // before its only activation.
        std::function<std::shared_ptr<TriggerAction>()> make;
        std::string missing;
    };
    // The attach action appears twice, with the unknown name as parent and then as child, because
    // both must be looked up. For the component kinds the entity "car" exists and the component is
    // what is missing. "ghost" is found as well, but has no transformation to move.
    const Case cases[] = {
        {[] { return std::make_shared<AttachEntityAction>("nobody", "car"); }, "nobody"},
        {[] { return std::make_shared<AttachEntityAction>("car", "nobody"); }, "nobody"},
        {[] { return std::make_shared<AttachToHookAction>("nobody", "hand"); }, "nobody"},
        {[] { return std::make_shared<ChangeDrawOrderAction>("nobody", 1); }, "nobody"},
        {[] { return std::make_shared<ComponentSwitchAction>("nobody", "Transformation", SwitchMode::On); }, "nobody"},
        {[] { return std::make_shared<ComponentSwitchAction>("car", "Highlight", SwitchMode::On); }, "Highlight"},
        {[] { return std::make_shared<ComponentVisibilityAction>("car", "Sprite", SwitchMode::On); }, "Sprite"},
        {[] { return std::make_shared<EntityEnabledAction>("nobody", SwitchMode::On, false); }, "nobody"},
        {[] { return std::make_shared<EntityVisibilityAction>("nobody", SwitchMode::On, false); }, "nobody"},
        {[] { return std::make_shared<SetPositionAction>("ghost", 1.0f, 1.0f, false); }, "Transformation"},
        {[] { return std::make_shared<SetOriginAction>("nobody", OriginAnchor::Centre, false, std::vector<float>{0, 0}); },
         "nobody"},
        {[] { return std::make_shared<SetPositionToEntityAction>("nobody", "car", false); }, "nobody"},
        {[] { return std::make_shared<ChangeVariableAction>("lives", VariableOperation::Add, std::vector<std::int32_t>{1}); },
         "lives"},
        {[] { return std::make_shared<ChangeVariableByAnotherVariableAction>("lives", VariableOperation::Add, "bonus"); },
         "lives"},
    };
    for (const auto& c : cases) {
        auto action = c.make();
        const std::string kind(action->KindName());
        SCOPED_TRACE(kind + " missing " + c.missing);
        ExpectActivationError<std::out_of_range>([&] { Activate(action); }, kind, c.missing);
    }
}

// Here the name is found but the object is of the wrong class, which must be distinguishable from
// a missing name: TypeMismatchError instead of std::out_of_range.
TEST_F(ActivationTest, AnEntityThatDoesNotDrawIsATypeMismatch) {
    ExpectActivationError<Entities::TypeMismatchError>(
        [&] { Activate(std::make_shared<EntityVisibilityAction>("ghost", SwitchMode::On, false)); },
        "EntityVisibilityAction", "ghost");
    ExpectActivationError<Entities::TypeMismatchError>(
        [&] { Activate(std::make_shared<ChangeDrawOrderAction>("ghost", 2)); }, "ChangeDrawOrderAction", "ghost");
    // A component that does not draw, where a drawing one is needed.
    ExpectActivationError<Entities::TypeMismatchError>(
        [&] { Activate(std::make_shared<ComponentVisibilityAction>("car", "Transformation", SwitchMode::Off)); },
        "ComponentVisibilityAction", "Transformation");
}

TEST_F(ActivationTest, AnErrorInsideAWhenActionNamesTheInnerAction) {
    auto inner = std::make_shared<EntityEnabledAction>("nobody", SwitchMode::On, false);
    // Activate gives the outer action the name "step" too, so the kind in brackets is what shows
    // that the message means the inner action.
    inner->SetName("step");
    try {
        Activate(std::make_shared<WhenAction>(std::make_shared<Testing::FakeCondition>(true), inner));
        ADD_FAILURE() << "activated";
    } catch (const std::out_of_range& e) {
        // Searching for one continuous string also fixes the order and the punctuation of the
        // location.
        EXPECT_NE(std::string(e.what()).find("scene 'demo', trigger 'rules': action 'step' (EntityEnabledAction)"),
                  std::string::npos)
            << e.what();
    }
}

// Flags and triggers that nobody registers, and a missing source variable, leave the action
// inert: it changes nothing, finishes at its first update and says so once at activation.
TEST_F(ActivationTest, NamesAnActionCanDoWithoutLeaveItInertWithOneLine) {
    struct Case {
        std::function<std::shared_ptr<TriggerAction>()> make;
        // Says what sort of thing is missing as well as its name, since a flag, a trigger and a
        // variable are all called 'gone' here.
        std::string what;
    };
    const Case cases[] = {
        {[] { return std::make_shared<WaitFlagTrueAction>("gone", true); }, "flag named 'gone'"},
        {[] { return std::make_shared<SetFlagValueAction>("gone", SwitchMode::Toggle); }, "flag named 'gone'"},
        {[] { return std::make_shared<SetTriggerStateAction>("gone", SwitchMode::Off); }, "trigger named 'gone'"},
        {[] { return std::make_shared<ForceTriggerFireAction>("gone"); }, "trigger named 'gone'"},
        {[] { return std::make_shared<ChangeVariableByAnotherVariableAction>("score", VariableOperation::Set, "gone"); },
         "variable named 'gone'"},
    };
    for (const auto& c : cases) {
        auto action = c.make();
        const std::string kind(action->KindName());
        SCOPED_TRACE(kind);
        // Gives each case the same known start, so that a write to the variable would show as a
        // value other than 3.
        score_->SetValue(3);
        // Must exist before the activation to receive its line, and is new for each case so that
        // the count starts at zero.
        CapturedLines captured;
        ASSERT_NO_THROW(Activate(action));
        ASSERT_EQ(captured.lines.size(), 1u);
        const std::string& line = captured.lines[0];
        for (const std::string& part : {std::string("scene 'demo'"), std::string("trigger 'rules'"),
                                        "action 'step' (" + kind + ")", c.what})
            EXPECT_NE(line.find(part), std::string::npos) << line << " lacks " << part;
        action->Reset();
        // One update must be enough: an inert wait that never finished would hold up whatever
        // follows it.
        EXPECT_EQ(UpdatesToFinish(*action, 1), 1);
        EXPECT_EQ(score_->Value(), 3);
        EXPECT_FALSE(ready_->Value());
        // Still one line after the update, so the notice belongs to the activation and is not
        // repeated while running.
        EXPECT_EQ(captured.lines.size(), 1u);
    }
}

// The destination is treated differently from the entity to be moved: an unknown entity fails the
// activation in the first test, while an unknown destination neither throws nor reports a line.
TEST_F(ActivationTest, AMissingDestinationIsToleratedSilently) {
    CapturedLines captured;
    EXPECT_NO_THROW(Activate(std::make_shared<SetPositionToEntityAction>("car", "nobody", false)));
    EXPECT_TRUE(captured.lines.empty());
}

}  // namespace
