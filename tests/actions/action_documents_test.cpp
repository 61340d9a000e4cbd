/*
 * Checks that actions described in XML come out of the kind table with the right class, defaults
 * and settings, and that bad settings stop the load. The settings tests share one path:
 * ActionKinds().Create makes an empty action from its kind name, a load fills it from an Action
 * element, and the accessors are compared with the text. Another test goes the opposite way and
 * writes actions back to XML, comparing the result with a reread and a cloned action. The last one
 * lets a Trigger read a whole list of actions by itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "entities/ixml_storable.h"
#include "flow_fixture.h"
#include "triggers/action_kinds.h"
#include "triggers/actions/attach_entity_action.h"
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
#include "triggers/actions/wait_action.h"
#include "triggers/actions/wait_flag_true_action.h"
#include "triggers/trigger.h"

using namespace iPelmar;
using namespace iPelmar::Triggers;
using namespace iPelmar::Triggers::Actions;
using flow_actions::LoadFromText;
using flow_actions::ThrowingLoad;
using framework::Vector2;

namespace {

// Creates an action through the table, checks that its class is T, and loads it from an Action
// element named "n". The settings become the content of that element, and extra is put among its
// attributes as it stands, so it must be valid attribute text.
template <class T>
std::shared_ptr<T> Loaded(const std::string& type, const std::string& settings, const std::string& extra = "") {
    auto created = ActionKinds().Create(type);
    EXPECT_NE(created, nullptr) << type;
    auto action = std::dynamic_pointer_cast<T>(created);
    EXPECT_NE(action, nullptr) << type;
    // The expectations above are non-fatal, since the ASSERT macros of gtest work only in
    // functions returning void. This return keeps the load from running on a null pointer.
    if (!action) return nullptr;
    LoadFromText(*action, "<Action name=\"n\" type=\"" + type + "\" " + extra + ">" + settings + "</Action>");
    EXPECT_EQ(action->Name(), "n");
    return action;
}

// The kind table builds every document kind of this group with its parameterless form.
TEST(ActionDocumentTest, EveryKindIsInTheTableWithItsDocumentDefaults) {
    struct Case {
        const char* type;
        // The expected Wait() of an action that has been created but not loaded. It is true for
        // the two position kinds and the two wait kinds.
        bool wait;
    };
    const Case cases[] = {
        {"AttachEntityAction", false},        {"ChangeDrawOrderAction", false},
        {"ComponentSwitchAction", false},     {"ComponentVisibilityAction", false},
        {"SetTriggerStateAction", false},     {"EntityEnabledAction", false},
        {"EntityVisibilityAction", false},    {"ChangeVariableAction", false},
        {"ChangeVariableByAnotherVariableAction", false},
        {"SetOriginAction", false},           {"SetPositionAction", true},
        {"SetPositionToEntityAction", true},  {"ForceTriggerFireAction", false},
        {"SetFlagValueAction", false},        {"WaitAction", true},
        {"WaitFlagTrueAction", true},
    };
    for (const auto& c : cases) {
        // The trace adds the kind to a failure message, which would otherwise show the same line
        // for each row of the table.
        SCOPED_TRACE(c.type);
        auto action = ActionKinds().Create(c.type);
        // This one is fatal because the following lines dereference the action.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->KindName(), c.type);
        EXPECT_EQ(action->Wait(), c.wait);
        EXPECT_TRUE(action->Enabled());
    }
    // These two classes exist and can be built in code, but a document must not be able to name
    // them, so the lookup has to answer -1.
    EXPECT_EQ(ActionKinds().IndexOf("WhenAction"), -1);
    EXPECT_EQ(ActionKinds().IndexOf("AttachToHookAction"), -1);
}

// Every name a document may give, in table order, builds an object of the class of that name;
// a kind that failed to register would make documents drop its actions.
TEST(ActionDocumentTest, EveryNameOfTheTableIsRegisteredInItsFixedPlace) {
    // The order matters as much as the content. Adding, removing or moving a kind in the table has
    // to be matched here at the same position.
    const std::vector<std::string_view> expected{
        "AttachEntityAction", "ChangeDrawOrderAction", "ChangeOpacityAction", "ComponentSwitchAction",
        "ComponentVisibilityAction", "SetTriggerStateAction", "EntityEnabledAction", "EntityVisibilityAction",
        "ExitGameAction", "ScreenPropertyValuesAction", "HighlightAction", "GoToSceneAction", "LoadVariableAction",
        "ChangeVariableAction", "ChangeVariableByAnotherVariableAction", "PlaySongAction", "PlaySoundAction",
        "PlaySpriteAnimationAction", "SetAnimationFrameAction", "OpenUrlAction", "StartSceneAction",
        "TriggerCommentAction", "RotateAction", "SaveVariableAction", "SetSceneReadyAction",
        "SetLineDrawingFigureAction", "ClearPaintCanvasAction", "EmptyTriggerAction", "ScaleAction",
        "SetOriginAction", "SetPositionAction", "SetPositionToEntityAction", "SetSpriteTextureAction",
        "SetSpriteImageFromVariableAction", "StopSpriteAnimationAction", "StopSoundAction", "TranslateAction",
        "CurvePositionTweenAction", "ForceTriggerFireAction", "SetFlagValueAction", "WaitAction",
        "WaitFlagTrueAction", "FadeTintAction", "AddSceneAction",
    };
    // Comparing whole vectors catches a missing name, an extra one and a swapped pair alike; the
    // loop below then shows that each name also leads to a working object.
    EXPECT_EQ(ActionKinds().Names(), expected);
    for (std::string_view name : ActionKinds().Names()) {
        SCOPED_TRACE(std::string(name));
        auto action = ActionKinds().Create(name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->KindName(), name);
        EXPECT_TRUE(action->Enabled());
        // A new action has not run yet, so even a kind that does its work at once must not report
        // itself finished.
        EXPECT_FALSE(action->Finished());
    }
}

TEST(ActionDocumentTest, FlowKindsReadTheirSettings) {
    auto wait = Loaded<WaitAction>("WaitAction", "<time1>0.5</time1><time2>1.5</time2>");
    // The times are stored by element: time1 fills the first place and time2 the second.
    EXPECT_EQ(wait->Times(), (std::vector<double>{0.5, 1.5}));
    EXPECT_TRUE(wait->Wait());
    // Wait follows the first time only; an absent time stays 0.
    wait = Loaded<WaitAction>("WaitAction", "<time2>3</time2>");
    EXPECT_EQ(wait->Times(), (std::vector<double>{0, 3}));
    EXPECT_FALSE(wait->Wait());

    // "TRUE" shows that booleans are read in any letter case. Enumeration names are stricter: the
    // malformed cases below refuse "on" where "On" is valid.
    auto flagWait = Loaded<WaitFlagTrueAction>("WaitFlagTrueAction", "<stateName>ready</stateName><reset>TRUE</reset>");
    EXPECT_EQ(flagWait->FlagName(), "ready");
    EXPECT_TRUE(flagWait->ClearFlag());

    // The isEnabled attribute belongs to the Action element itself rather than to its settings, so
    // this also shows that the common part is read along with those of the kind.
    auto setFlag = Loaded<SetFlagValueAction>(
        "SetFlagValueAction", "<triggerFlagName>ready</triggerFlagName><switchMode>Toggle</switchMode>", "isEnabled=\"false\"");
    EXPECT_EQ(setFlag->FlagName(), "ready");
    EXPECT_EQ(setFlag->Mode(), SwitchMode::Toggle);
    EXPECT_FALSE(setFlag->Enabled());

    // An enumeration may be written as a number: 1 is read as Off. The stored mode is the same as
    // if the name had been given.
    auto state = Loaded<SetTriggerStateAction>("SetTriggerStateAction",
                                               "<otherTrigger>intro</otherTrigger><switchMode>1</switchMode>");
    EXPECT_EQ(state->TriggerName(), "intro");
    EXPECT_EQ(state->Mode(), SwitchMode::Off);

    auto fire = Loaded<ForceTriggerFireAction>("ForceTriggerFireAction", "<otherTrigger>intro</otherTrigger>");
    EXPECT_EQ(fire->TriggerName(), "intro");

    // Operands are placed by element name, not by order of appearance. value1 puts 1 in the first
    // place, value2 puts 4 in the second, and the repeated value1 replaces the 1 with 2. The
    // unknown element is passed over without an error.
    auto change = Loaded<ChangeVariableAction>(
        "ChangeVariableAction",
        "<variableName>score</variableName><changeType>RandomCycle</changeType><value1>1</value1><value2>4</value2>"
        "<value1>2</value1><unknown>x</unknown>");
    EXPECT_EQ(change->VariableName(), "score");
    EXPECT_EQ(change->Operation(), VariableOperation::RandomCycle);
    EXPECT_EQ(change->Operands(), (std::vector<std::int32_t>{2, 4}));  // the last value1 wins

    auto byAnother = Loaded<ChangeVariableByAnotherVariableAction>(
        "ChangeVariableByAnotherVariableAction",
        "<variableName>score</variableName><operandVariableName>bonus</operandVariableName><changeType>Set</changeType>");
    EXPECT_EQ(byAnother->VariableName(), "score");
    // The setting is called operandVariableName in the document and SourceVariableName in the
    // class; both mean the variable that supplies the operand.
    EXPECT_EQ(byAnother->SourceVariableName(), "bonus");
    EXPECT_EQ(byAnother->Operation(), VariableOperation::Set);
}

TEST(ActionDocumentTest, EntityKindsReadTheirSettings) {
    auto attach = Loaded<AttachEntityAction>("AttachEntityAction", "<parentName>car</parentName><childName>wheel</childName>");
    EXPECT_EQ(attach->ParentName(), "car");
    EXPECT_EQ(attach->ChildName(), "wheel");

    auto order = Loaded<ChangeDrawOrderAction>("ChangeDrawOrderAction", "<entityName>car</entityName><order>-3</order>");
    EXPECT_EQ(order->EntityName(), "car");
    // A draw order may be negative.
    EXPECT_EQ(order->DrawOrder(), -3);

    auto sw = Loaded<ComponentSwitchAction>(
        "ComponentSwitchAction", "<entityName>car</entityName><componentId>Highlight</componentId><switchMode>Off</switchMode>");
    EXPECT_EQ(sw->EntityName(), "car");
    // The document's componentId is what the class returns as ComponentName.
    EXPECT_EQ(sw->ComponentName(), "Highlight");
    EXPECT_EQ(sw->Mode(), SwitchMode::Off);

    auto vis = Loaded<ComponentVisibilityAction>(
        "ComponentVisibilityAction", "<entityName>car</entityName><componentId>AnimSprite</componentId><switchMode>7</switchMode>");
    EXPECT_EQ(vis->ComponentName(), "AnimSprite");
    EXPECT_EQ(static_cast<int>(vis->Mode()), 7);  // any number is accepted

    auto enabled = Loaded<EntityEnabledAction>(
        "EntityEnabledAction", "<entityName>car</entityName><switchMode>Toggle</switchMode><affectChildren>true</affectChildren>");
    EXPECT_EQ(enabled->EntityName(), "car");
    EXPECT_EQ(enabled->Mode(), SwitchMode::Toggle);
    EXPECT_TRUE(enabled->AffectChildren());

    auto visible = Loaded<EntityVisibilityAction>(
        "EntityVisibilityAction", "<entityName>car</entityName><switchMode>On</switchMode><affectChildren>False</affectChildren>");
    EXPECT_EQ(visible->Mode(), SwitchMode::On);
    // "False" with a capital letter is again accepted, as booleans ignore case.
    EXPECT_FALSE(visible->AffectChildren());

    auto position = Loaded<SetPositionAction>(
        "SetPositionAction", "<entityName>car</entityName><newPosition>12 -34 99</newPosition><relativePosition>true</relativePosition>");
    // The setting holds three numbers but the target takes the first two, so 99 is dropped. Too
    // few numbers are an error, as the case with a lone 12 below shows.
    EXPECT_EQ(position->Target(), Vector2(12, -34));
    EXPECT_TRUE(position->Relative());

    auto origin = Loaded<SetOriginAction>(
        "SetOriginAction",
        "<entityName>car</entityName><anchorPosition>BottomRight</anchorPosition><relativeOrigin>true</relativeOrigin>"
        "<newOrigin>5 6</newOrigin>");
    // Anchor and point are kept side by side: naming an anchor does not discard newOrigin, and the
    // order of the elements does not matter.
    EXPECT_EQ(origin->Anchor(), OriginAnchor::BottomRight);
    EXPECT_TRUE(origin->Relative());
    EXPECT_EQ(origin->Point(), Vector2(5, 6));

    auto toEntity = Loaded<SetPositionToEntityAction>(
        "SetPositionToEntityAction",
        "<entityName>car</entityName><destinationEntity>garage</destinationEntity><alignToCentre>true</alignToCentre>");
    EXPECT_EQ(toEntity->DestinationName(), "garage");
    EXPECT_TRUE(toEntity->AlignToCentre());
}

TEST(ActionDocumentTest, MalformedValuesFailTheLoadNamingTheSetting) {
    struct Case {
        const char* type;
        const char* settings;
        // The element name that the error message has to contain, so that the author of a document
        // can find the bad value.
        const char* setting;
    };
    // Many rows are near misses rather than nonsense: "on" differs from a valid name by case
    // alone, 1 is not accepted as a boolean, 1.5 is a number but not a whole one, and a position
    // with one coordinate lacks its second. "nan" must be refused as a time although it can be
    // read as a floating-point value.
    const Case cases[] = {
        {"WaitAction", "<time1>soon</time1>", "time1"},
        {"WaitAction", "<time2>nan</time2>", "time2"},
        {"WaitFlagTrueAction", "<reset>yes</reset>", "reset"},
        {"SetFlagValueAction", "<switchMode>on</switchMode>", "switchMode"},
        {"ChangeVariableAction", "<value1>1.5</value1>", "value1"},
        {"ChangeVariableAction", "<changeType>add</changeType>", "changeType"},
        {"ChangeDrawOrderAction", "<order>x</order>", "order"},
        {"EntityEnabledAction", "<affectChildren>1</affectChildren>", "affectChildren"},
        {"SetPositionAction", "<newPosition>12</newPosition>", "newPosition"},
        {"SetPositionAction", "<newPosition>1.5 2</newPosition>", "newPosition"},
        {"SetOriginAction", "<anchorPosition>Middle</anchorPosition>", "anchorPosition"},
        {"SetPositionToEntityAction", "<alignToCentre>centre</alignToCentre>", "alignToCentre"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.settings);
        auto action = ActionKinds().Create(c.type);
        ASSERT_NE(action, nullptr);
        try {
            ThrowingLoad(*action, std::string("<Action name=\"bad\" type=\"") + c.type + "\">" + c.settings + "</Action>");
            // Reached only when the load did not throw, which would mean that the bad value was
            // silently accepted.
            ADD_FAILURE() << "loaded";
        } catch (const std::logic_error& e) {  // invalid_argument and out_of_range
            EXPECT_NE(std::string(e.what()).find(c.setting), std::string::npos) << e.what();
            // The quotes are part of the search, so the message has to name the action itself and
            // not merely contain the word.
            EXPECT_NE(std::string(e.what()).find("'bad'"), std::string::npos) << e.what();
        }
    }
}

// The four kinds that write and copy themselves round-trip through their settings; the others
// write the base element only and refuse to be copied.
TEST(ActionDocumentTest, WritingAndCopying) {
    pugi::xml_document doc;
    // The written elements gather under this one parent, and each e below stays valid while doc
    // lives.
    auto root = doc.append_child("Actions");

    std::vector<std::shared_ptr<TriggerAction>> writers{
        std::make_shared<WaitAction>(std::vector<double>{0.5, 2}),
        std::make_shared<WaitFlagTrueAction>("ready", true),
        std::make_shared<SetFlagValueAction>("ready", SwitchMode::Toggle),
        std::make_shared<ForceTriggerFireAction>("intro"),
    };
    // Each action is turned into XML three times: by the original, by an action reread from that
    // XML, and by a clone. Equal texts show that neither the reading nor the cloning lost a
    // setting.
    for (const auto& original : writers) {
        SCOPED_TRACE(std::string(original->KindName()));
        original->SetName("x");
        pugi::xml_node e = original->ToXml(root);
        // Written types carry a namespace prefix, whereas the table is asked with the short kind
        // name in the next step.
        EXPECT_EQ(std::string(e.attribute("type").value()), "iPelmar.Triggers.Actions." + std::string(original->KindName()));
        auto reread = ActionKinds().Create(original->KindName());
        reread->Load(e);
        auto copy = std::dynamic_pointer_cast<TriggerAction>(original->Clone());
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->Name().empty());  // the name is not copied
        pugi::xml_document a, b;
        reread->ToXml(a);
        // The name is part of the written element, so the clone needs the original's name before
        // the two texts can be equal.
        copy->SetName("x");
        copy->ToXml(b);
        std::ostringstream first, second, third;
        a.save(first);
        b.save(second);
        pugi::xml_document c;
        // e sits under the shared root next to its siblings. Copying it into a document of its own
        // makes the saved text comparable with a and b, which hold one element each.
        c.append_copy(e);
        c.save(third);
        EXPECT_EQ(first.str(), third.str());
        EXPECT_EQ(second.str(), third.str());
    }
    // A wait with a single time cannot be cloned, unlike the one with two times above.
    EXPECT_THROW(WaitAction({1}).Clone(), std::out_of_range);

    ChangeVariableAction change("score", VariableOperation::Add, {1});
    EXPECT_THROW(change.Clone(), NotImplementedError);
    // ToXml still returns an element, but without content: an empty pugixml node converts to
    // false, so no setting was written.
    EXPECT_FALSE(change.ToXml(root).first_child());
    SetOriginAction origin("car", OriginAnchor::Centre, false, {0, 0});
    EXPECT_THROW(origin.Clone(), NotImplementedError);
}

// A trigger element builds the kinds in document order through the table.
TEST(ActionDocumentTest, ATriggerElementQueuesTheKindsInDocumentOrder) {
    pugi::xml_document doc;
    // The load is asserted because a parse error would leave no trigger element, and the later
    // comparison would fail for a misleading reason.
    ASSERT_TRUE(doc.load_string(R"(
        <Trigger name="t" expression="" repeat="false" isEnabled="true">
          <Conditions/>
          <Actions>
            <Action name="a" type="WaitFlagTrueAction"><stateName>ready</stateName></Action>
            <Action name="b" type="ChangeVariableAction"><variableName>score</variableName></Action>
            <Action name="c" type="EntityVisibilityAction"><entityName>car</entityName></Action>
          </Actions>
        </Trigger>)"));
    Trigger trigger;
    // The root of the text is the trigger itself, so Load receives it directly and no scene is
    // needed. Its empty condition list and empty expression are accepted.
    trigger.Load(doc.document_element());
    std::vector<std::string> kinds;
    for (const auto& action : trigger.Actions()) kinds.emplace_back(action->KindName());
    // Comparing the collected names at once checks number, order and class of the queued actions
    // together.
    EXPECT_EQ(kinds, (std::vector<std::string>{"WaitFlagTrueAction", "ChangeVariableAction", "EntityVisibilityAction"}));
}

}  // namespace
