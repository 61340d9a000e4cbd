// Reading every condition kind's settings from its document element, the kind table rows, and
// the errors of activation when a name does not resolve.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "components/interactive_component.h"
#include "components/transformation_component.h"
#include "entities/drawable_entity.h"
#include "entities/entity.h"
#include "support/fake_scene.h"
#include "triggers/activation_context.h"
#include "triggers/condition_kinds.h"
#include "triggers/conditions/at_position_condition.h"
#include "triggers/conditions/dragged_condition.h"
#include "triggers/conditions/entity_is_touched_condition.h"
#include "triggers/conditions/entity_visible_condition.h"
#include "triggers/conditions/global_setting_condition.h"
#include "triggers/conditions/hold_on_condition.h"
#include "triggers/conditions/overlaps_condition.h"
#include "triggers/conditions/platform_condition.h"
#include "triggers/conditions/state_condition.h"
#include "triggers/conditions/tap_time_condition.h"
#include "triggers/conditions/time_condition.h"
#include "triggers/conditions/variable_range_check_condition.h"
#include "triggers/conditions/variable_value_condition.h"
#include "triggers/conditions/variables_relation_condition.h"
#include "triggers/trigger.h"
#include "triggers/trigger_flag.h"
#include "triggers/trigger_variable.h"

namespace {

using namespace iPelmar;
using namespace iPelmar::Triggers;
using namespace iPelmar::Triggers::Conditions;

// A condition of the kind read from <Condition type=".." name="slot">settings</Condition>.
std::shared_ptr<TriggerCondition> Read(const std::string& type, const std::string& settings) {
    // The document is local to this call, so the tests read every setting back after the XML is
    // gone. A condition has to copy what it takes from the element and must not hold on to the
    // node.
    pugi::xml_document doc;
    const std::string xml = "<Condition type=\"" + type + "\" name=\"slot\">" + settings + "</Condition>";
    // An ASSERT cannot be used here because the helper returns a value. A parse failure is
    // therefore recorded with the offending XML and the helper carries on.
    EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
    auto condition = ConditionKinds().Create(type);
    // Throwing replaces a null return, so callers can dereference the result unchecked. In the
    // conversion test this exception would be caught, but its text holds neither 'slot' nor the
    // setting, so the case would still fail.
    if (!condition) throw std::logic_error(type + " is not registered");
    // Exceptions from Load pass through to the caller; the conversion test depends on that to read
    // their messages.
    condition->Load(doc.document_element());
    return condition;
}

// Casts to the concrete kind so that its getters can be called. The returned pointer shares
// ownership, so As<K>(Read(...)) keeps the condition alive after the temporary from Read is gone.
// A wrong class throws instead of giving null.
template <class K>
std::shared_ptr<const K> As(const std::shared_ptr<TriggerCondition>& c) {
    auto k = std::dynamic_pointer_cast<const K>(c);
    if (!k) throw std::logic_error("another kind was built");
    return k;
}

// Checks the table both ways: which names it lists, and that each name's factory builds the class
// that reports that same name. Two rows with swapped factories would pass the list comparison but
// fail on KindName.
TEST(ConditionKindTableTest, EveryKindIsRegisteredAndBuildsItsOwnClass) {
    // The comparison with Names() covers order as well as content, so moving a row in the table
    // means moving it here.
    const std::vector<std::string_view> expected{
        "OverlapsCondition", "DraggedCondition", "EntityVisibleCondition", "StateCondition", "HoldOnCondition",
        "AtPositionCondition", "PlatformCondition", "TapTimeCondition", "TimeCondition",
        "VariablesRelationCondition", "VariableValueCondition", "VariableRangeCheckCondition",
        "EntityIsTouchedCondition", "GlobalSettingCondition",
    };
    EXPECT_EQ(ConditionKinds().Names(), expected);
    for (std::string_view name : ConditionKinds().Names()) {
        SCOPED_TRACE(std::string(name));
        EXPECT_TRUE(ConditionKinds().IsRegistered(name));
        auto condition = ConditionKinds().Create(name);
        // ASSERT leaves the test at a null condition, because the next line dereferences it.
        ASSERT_NE(condition, nullptr);
        EXPECT_EQ(condition->KindName(), name);
    }
    // Adding a kind means changing this count together with the list above.
    EXPECT_EQ(ConditionKinds().Names().size(), 14u);
}

// Reads one document per block and checks each value through the kind's getters. Where the next
// test fixes a default, the value here differs from it, such as the range 5 to 2 Outside against 0
// to 1 Inside, so a setting that was silently ignored would show up.
TEST(ConditionDocumentTest, ReadsEachKindsSettings) {
    {
        // Booleans ignore letter case: TRUE and true both count here, and True does for resetState
        // below. Words such as yes, or the digit 1, are rejected in the conversion test.
        auto c = Read("EntityIsTouchedCondition",
                      "<entityName>hero</entityName><expectedStateValue>TRUE</expectedStateValue><pixelPerfect>true</pixelPerfect>");
        const auto k = As<EntityIsTouchedCondition>(c);
        EXPECT_EQ(k->EntityName(), "hero");
        EXPECT_TRUE(k->ExpectedState());
        EXPECT_TRUE(k->PixelPerfect());
        EXPECT_EQ(c->Name(), "slot");
    }
    {
        const auto k = As<DraggedCondition>(Read("DraggedCondition", "<entityName>box</entityName><expectedStateValue>true</expectedStateValue>"));
        EXPECT_EQ(k->EntityName(), "box");
        EXPECT_TRUE(k->ExpectedState());
    }
    {
        // Blanks around a number are accepted. The values 0.5, 0.25 and 2.5 used in this test are
        // exact in binary, so the floats can be compared with EXPECT_EQ instead of a tolerance.
        const auto k = As<HoldOnCondition>(Read("HoldOnCondition", "<entityName>a</entityName><holdTime> 0.5 </holdTime>"));
        EXPECT_EQ(k->EntityName(), "a");
        EXPECT_EQ(k->HoldTime(), 0.5f);
    }
    {
        const auto k = As<TapTimeCondition>(Read(
            "TapTimeCondition", "<entityName>a</entityName><tapDuration>0.25</tapDuration><expectedStateValue>true</expectedStateValue>"));
        EXPECT_EQ(k->TapDuration(), 0.25f);
        EXPECT_TRUE(k->ExpectedState());
    }
    {
        // A position is two whole numbers, possibly negative, with a single space between them.
        // The conversion test shows a fraction, a lone number and a double space all being
        // refused.
        const auto k = As<AtPositionCondition>(Read("AtPositionCondition", "<entityName>a</entityName><position>-12 340</position>"));
        EXPECT_EQ(k->TargetPosition(), framework::Vector2(-12, 340));
    }
    EXPECT_EQ(As<EntityVisibleCondition>(Read("EntityVisibleCondition", "<entityName>sun</entityName>"))->EntityName(), "sun");
    {
        const auto k = As<OverlapsCondition>(Read("OverlapsCondition",
                                                   "<firstEntityName>a</firstEntityName><secondEntityName>b</secondEntityName>"
                                                   "<intersectionPercent>30</intersectionPercent><perPixel>true</perPixel>"
                                                   "<expectedStateValue>true</expectedStateValue>"));
        EXPECT_EQ(k->FirstEntityName(), "a");
        EXPECT_EQ(k->SecondEntityName(), "b");
        EXPECT_EQ(k->Percent(), 30);
        EXPECT_TRUE(k->PerPixel());
        EXPECT_TRUE(k->ExpectedState());
    }
    {
        const auto k = As<StateCondition>(Read("StateCondition", "<triggerFlagName>door</triggerFlagName><resetState>True</resetState>"));
        EXPECT_EQ(k->FlagName(), "door");
        EXPECT_TRUE(k->ResetState());
    }
    {
        // Here the operator is given by name; the next block gives it as a number, and both
        // spellings have to keep working.
        const auto k = As<VariablesRelationCondition>(Read(
            "VariablesRelationCondition",
            "<firstVariableName>x</firstVariableName><secondVariableName>y</secondVariableName><relationOperator>LessOrEqual</relationOperator>"));
        EXPECT_EQ(k->FirstVariableName(), "x");
        EXPECT_EQ(k->SecondVariableName(), "y");
        EXPECT_EQ(k->Operator(), ComparisonOperator::LessOrEqual);
    }
    {
        // The number 4 has to go on meaning Equal. Renumbering the operators would change what
        // documents that use digits say, without any load error.
        const auto k = As<VariableValueCondition>(Read(
            "VariableValueCondition", "<variableName>x</variableName><limit>-7</limit><relationOperator>4</relationOperator>"));
        EXPECT_EQ(k->VariableName(), "x");
        EXPECT_EQ(k->Limit(), -7);
        EXPECT_EQ(k->Operator(), ComparisonOperator::Equal);
    }
    {
        const auto k = As<VariableRangeCheckCondition>(
            Read("VariableRangeCheckCondition",
                 "<variableName>x</variableName><rangeStart>5</rangeStart><rangeEnd>2</rangeEnd><relationOperator>Outside</relationOperator>"));
        // The ends are kept exactly as written, 5 then 2. Load neither swaps them nor refuses
        // them, so code that uses the range must cope with a start above its end.
        EXPECT_EQ(k->RangeStart(), 5);
        EXPECT_EQ(k->RangeEnd(), 2) << "documents may reverse the range";
        EXPECT_EQ(k->Mode(), RangeCheckMode::Outside);
    }
    EXPECT_EQ(As<TimeCondition>(Read("TimeCondition", "<atGameTime>2.5</atGameTime>"))->AtGameTime(), 2.5f);
    // The platform is stored as a plain number; a word in its place fails the load, as the
    // conversion test shows.
    EXPECT_EQ(As<PlatformCondition>(Read("PlatformCondition", "<targetPlatform>3</targetPlatform>"))->TargetPlatform(), 3);
    {
        const auto k = As<GlobalSettingCondition>(
            Read("GlobalSettingCondition", "<settingKey>music</settingKey><settingValueText>on</settingValueText>"));
        EXPECT_EQ(k->SettingKey(), "music");
        EXPECT_EQ(k->SettingValueText(), "on");
    }
}

// Covers what Load tolerates: missing elements, elements it does not know and repeated ones. None
// of these throws, in contrast to a known element whose text does not convert.
TEST(ConditionDocumentTest, AbsentSettingsKeepTheDefaultsUnknownOnesAreSkippedAndTheLastRepeatWins) {
    const auto range = As<VariableRangeCheckCondition>(Read("VariableRangeCheckCondition", "<variableName>x</variableName><colour>red</colour>"));
    // The element <colour> is no setting of this kind and is passed over. The range keeps its
    // built-in 0 to 1, Inside.
    EXPECT_EQ(range->RangeStart(), 0);
    EXPECT_EQ(range->RangeEnd(), 1);
    EXPECT_EQ(range->Mode(), RangeCheckMode::Inside);

    // Each entityName element overwrites the one before it, so "b" replaces "a" and no duplicate
    // error is raised.
    const auto touched = As<EntityIsTouchedCondition>(Read("EntityIsTouchedCondition", "<entityName>a</entityName><entityName>b</entityName>"));
    EXPECT_EQ(touched->EntityName(), "b");
    EXPECT_FALSE(touched->ExpectedState());
    EXPECT_FALSE(touched->PixelPerfect());

    // An element without any settings still loads, even though no entity is named. Names are
    // looked up when the trigger is initialized, which the activation tests below cover.
    const auto overlaps = As<OverlapsCondition>(Read("OverlapsCondition", ""));
    EXPECT_EQ(overlaps->Percent(), 0);
    EXPECT_FALSE(overlaps->PerPixel());
    EXPECT_EQ(As<AtPositionCondition>(Read("AtPositionCondition", ""))->TargetPosition(), framework::Vector2(0, 0));
}

// A value that is present but unreadable must stop the load rather than fall back to the default.
// The message has to hold both the setting's element name and the condition's name, so that the
// place in the document can be found.
TEST(ConditionDocumentTest, ValuesThatDoNotConvertFailTheLoadNamingTheSetting) {
    struct Case {
        std::string type, settings, setting;
    };
    // Some rows mark less obvious limits. Enumerator names are case-sensitive, so inside fails
    // although booleans ignore case. The limit 99999999999 does not fit a 32-bit integer and must
    // not wrap. An empty atGameTime is an error, while an absent one is not.
    const std::vector<Case> cases{
        {"EntityIsTouchedCondition", "<expectedStateValue>yes</expectedStateValue>", "expectedStateValue"},
        {"HoldOnCondition", "<holdTime>0,5</holdTime>", "holdTime"},
        {"AtPositionCondition", "<position>100.5 100</position>", "position"},
        {"AtPositionCondition", "<position>100</position>", "position"},
        {"AtPositionCondition", "<position>1  2</position>", "position"},
        {"OverlapsCondition", "<intersectionPercent>ten</intersectionPercent>", "intersectionPercent"},
        {"StateCondition", "<resetState>1</resetState>", "resetState"},
        {"VariableValueCondition", "<relationOperator>Bigger</relationOperator>", "relationOperator"},
        {"VariableValueCondition", "<limit>99999999999</limit>", "limit"},
        {"VariableRangeCheckCondition", "<relationOperator>inside</relationOperator>", "relationOperator"},
        {"TimeCondition", "<atGameTime></atGameTime>", "atGameTime"},
        {"PlatformCondition", "<targetPlatform>Touch</targetPlatform>", "targetPlatform"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + c.settings);
        try {
            Read(c.type, c.settings);
            // Reached only when Read returns normally, which means the bad value was accepted.
            ADD_FAILURE() << "loaded";
        } catch (const std::exception& e) {
            // Any std::exception will do here; the test fixes the wording of the message, not the
            // exception's type.
            const std::string message = e.what();
            EXPECT_NE(message.find(c.setting), std::string::npos) << message;
            // Read gives each condition the name attribute "slot", so the name must be available
            // when a later setting fails.
            EXPECT_NE(message.find("'slot'"), std::string::npos) << message;
        }
    }
}

// Builds its document by hand because Read always writes a name attribute.
TEST(ConditionDocumentTest, TheNameAttributeIsRequired) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<Condition type=\"TimeCondition\"><atGameTime>1</atGameTime></Condition>"));
    // The type is known and atGameTime is valid, which leaves the missing name as the reason for
    // the exception.
    EXPECT_THROW(ConditionKinds().Create("TimeCondition")->Load(doc.document_element()), std::exception);
}

// A scene holding "hero" (drawable, touchable), "plain" (an entity with a transformation
// only), the flag "door" and the variable "count".
class ActivationErrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hero has no sprite and no draggable component. The error cases count on both gaps,
        // so adding either component here would make some of them activate.
        auto hero = std::make_shared<Entities::DrawableEntity>("hero", 1, 1);
        hero->AddComponent(std::make_shared<Entities::Components::TransformationComponent>());
        hero->AddComponent(std::make_shared<Entities::Components::InteractiveComponent>());
        // A plain Entity, not a DrawableEntity: looking it up succeeds, but kinds that need a
        // drawable must refuse it.
        auto plain = std::make_shared<Entities::Entity>("plain", 1);
        plain->AddComponent(std::make_shared<Entities::Components::TransformationComponent>());
        scene_.AddEntity(hero);
        scene_.AddEntity(plain);
        scene_.AddFlag(std::make_shared<TriggerFlag>("door", false), false);
        scene_.AddVariable(std::make_shared<TriggerVariable>("count", 0), true);
    }
    Testing::FakeScene scene_;
};

// Activates a trigger with one faulty condition per case, then checks the exception's type and
// that its message leads from the scene through the trigger and condition down to the unresolved
// name.
TEST_F(ActivationErrorTest, AnUnresolvedNameNamesTheSceneTriggerKindAndName) {
    struct Case {
        // A factory rather than a finished condition, so each case builds its own just before use.
        std::function<std::shared_ptr<TriggerCondition>()> make;
        std::string kind, name;
        bool wrongKind;  // invalid_argument rather than out_of_range
    };
    // An entity that exists but has the wrong class gives invalid_argument, as "plain" does for a
    // touch. An unknown name or a missing component gives out_of_range. HoldOnCondition accepts
    // "plain" as an entity and fails only on its missing Interactive component, hence false in
    // that row.
    const std::vector<Case> cases{
        {[] { return std::make_shared<EntityIsTouchedCondition>("ghost", true, false); }, "EntityIsTouchedCondition", "'ghost'", false},
        {[] { return std::make_shared<EntityIsTouchedCondition>("plain", true, false); }, "EntityIsTouchedCondition", "'plain'", true},
        {[] { return std::make_shared<EntityIsTouchedCondition>("hero", true, true); }, "EntityIsTouchedCondition", "Sprite", false},
        {[] { return std::make_shared<DraggedCondition>("hero", true); }, "DraggedCondition", "Draggable", false},
        {[] { return std::make_shared<HoldOnCondition>("plain", 1.0f); }, "HoldOnCondition", "Interactive", false},
        {[] { return std::make_shared<TapTimeCondition>("ghost", 1.0f, true); }, "TapTimeCondition", "'ghost'", false},
        {[] { return std::make_shared<AtPositionCondition>("ghost", framework::Vector2()); }, "AtPositionCondition", "'ghost'", false},
        {[] { return std::make_shared<EntityVisibleCondition>("plain"); }, "EntityVisibleCondition", "'plain'", true},
        {[] { return std::make_shared<OverlapsCondition>("hero", "ghost", 0, false, true); }, "OverlapsCondition", "'ghost'", false},
        {[] { return std::make_shared<OverlapsCondition>("hero", "plain", 0, true, true); }, "OverlapsCondition", "Sprite", false},
        {[] { return std::make_shared<StateCondition>("window", true); }, "StateCondition", "'window'", false},
        {[] { return std::make_shared<VariableValueCondition>("total", 1, ComparisonOperator::Equal); }, "VariableValueCondition", "'total'", false},
        {[] { return std::make_shared<VariablesRelationCondition>("total", "count", ComparisonOperator::Equal); }, "VariablesRelationCondition", "'total'", false},
        {[] { return std::make_shared<VariableRangeCheckCondition>("total", RangeCheckMode::Inside, 0, 1); }, "VariableRangeCheckCondition", "'total'", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + " " + c.name);
        Trigger trigger("opening", "ready", 0, false);
        auto condition = c.make();
        // A condition built through its constructor has no document to take a name from. The name
        // also matches the trigger's expression "ready".
        condition->SetName("ready");
        trigger.AddCondition(condition, "ready");
        // Must still be open while Initialize runs: it supplies the "scene 'garden'" part of the
        // message, a name that nothing else in this test passes on.
        ActivationScope scope("scene 'garden'");
        std::string message;
        try {
            trigger.Initialize(scene_);
            ADD_FAILURE() << "activated";
        } catch (const std::invalid_argument& e) {
            // The two caught types are siblings under std::logic_error, so neither handler hides
            // the other. An exception of another type escapes and fails the test.
            EXPECT_TRUE(c.wrongKind) << e.what();
            message = e.what();
        } catch (const std::out_of_range& e) {
            EXPECT_FALSE(c.wrongKind) << e.what();
            message = e.what();
        }
        // If nothing was thrown, message is still empty and these checks fail too.
        for (const std::string& part : {std::string("scene 'garden'"), std::string("trigger 'opening'"),
                                        std::string("condition 'ready'"), c.kind, c.name})
            EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

// The counterpart of the error cases: the same fixture with resolvable names must activate without
// throwing.
TEST_F(ActivationErrorTest, NamesThatResolveActivateQuietly) {
    Trigger trigger("opening", "a & b & c & d", 0, false);
    // Works without a sprite because the pixel test is off; with it on, the same hero fails in the
    // cases above.
    trigger.AddCondition(std::make_shared<EntityIsTouchedCondition>("hero", true, false), "a");
    trigger.AddCondition(std::make_shared<StateCondition>("door", true), "b");
    // The second variable, "missing", is not in the scene, yet activation succeeds. An unknown
    // first variable is an error, as the "total" case shows, so the two names follow different
    // rules.
    trigger.AddCondition(std::make_shared<VariablesRelationCondition>("count", "missing", ComparisonOperator::Equal), "c");
    trigger.AddCondition(std::make_shared<EntityVisibleCondition>("hero"), "d");
    EXPECT_NO_THROW(trigger.Initialize(scene_));
}

}  // namespace
