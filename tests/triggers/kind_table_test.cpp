/*
 * Checks the tables that lead from a kind name to a factory, and the attribute handling shared by
 * conditions and actions. The first test reads the real tables. The second builds a table of two
 * rows and takes it through registration, creation and swapping, which leaves the shared tables
 * alone. The last one loads fakes from a small XML document, writes them to another one and looks
 * at the resulting attributes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "trigger_fakes.h"
#include "triggers/action_kinds.h"
#include "triggers/condition_kinds.h"

using namespace iPelmar;
using namespace iPelmar::Triggers;
using Testing::FakeCondition;
using Testing::ScriptedAction;

namespace {
// Names itself otherwise than it registers.
class Misnamed : public FakeCondition {
public:
    std::string_view KindName() const override { return "SomethingElse"; }
};
}  // namespace

TEST(KindTableTest, TablesHoldTheKindsInTheirFixedOrder) {
    struct Row {
        std::size_t index;
        std::string_view name;
    };
    const auto& conditions = ConditionKinds().Names();
    // Stops the test on a wrong size, because the rows below index up to 13 without a check of
    // their own.
    ASSERT_EQ(conditions.size(), 14u);
    for (const Row& r : std::vector<Row>{{0, "OverlapsCondition"},
                                         {3, "StateCondition"},
                                         {8, "TimeCondition"},
                                         {12, "EntityIsTouchedCondition"},
                                         {13, "GlobalSettingCondition"}}) {
        EXPECT_EQ(conditions[r.index], r.name);
    }
    const auto& actions = ActionKinds().Names();
    // The size guards the indexes below, and together with the sampled rows it shows a name that
    // was added or removed.
    ASSERT_EQ(actions.size(), 44u);
    for (const Row& r : std::vector<Row>{{0, "AttachEntityAction"},
                                         {5, "SetTriggerStateAction"},
                                         {21, "TriggerCommentAction"},
                                         {22, "RotateAction"},
                                         {38, "ForceTriggerFireAction"},
                                         {40, "WaitAction"},
                                         {43, "AddSceneAction"}}) {
        EXPECT_EQ(actions[r.index], r.name);
    }
    // Names are unique, so a lookup is unambiguous; only code-built classes are left out.
    for (std::size_t i = 0; i < actions.size(); ++i) EXPECT_EQ(ActionKinds().IndexOf(actions[i]), static_cast<int>(i));
    EXPECT_EQ(ActionKinds().IndexOf("WhenAction"), -1);
    EXPECT_EQ(ActionKinds().IndexOf("AttachToHookAction"), -1);
    // Lookup is case-sensitive: this differs from row 3 in its first letter alone.
    EXPECT_EQ(ConditionKinds().IndexOf("stateCondition"), -1);
}

TEST(KindTableTest, RegistrationFillsARowOnceAndOnlyForTableNames) {
    // The names are fixed when the table is built, and the rows start without a factory.
    KindTable<TriggerCondition> table({"FakeCondition", "Other"});
    // Create gives null both for a row without a factory and for a name the table does not have,
    // so callers must check the result.
    EXPECT_EQ(table.Create("FakeCondition"), nullptr);
    EXPECT_EQ(table.Create("Missing"), nullptr);

    // The constructor of the registration object fills the row; nothing else has to be called.
    const KindRegistration<TriggerCondition, FakeCondition> registration(table, "FakeCondition");
    EXPECT_TRUE(table.IsRegistered("FakeCondition"));
    EXPECT_FALSE(table.IsRegistered("Other"));
    auto a = table.Create("FakeCondition");
    auto b = table.Create("FakeCondition");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);  // a new object each time
    EXPECT_EQ(a->KindName(), "FakeCondition");

    EXPECT_THROW(table.Register("FakeCondition", [] { return std::make_shared<FakeCondition>(); }),
                 std::logic_error);
    // A name outside the table is refused rather than added, so the set and order of the names
    // cannot change through registration.
    EXPECT_THROW(table.Register("Missing", [] { return std::make_shared<FakeCondition>(); }), std::logic_error);
    // The class reports "SomethingElse" while registering as "Other", and that mismatch throws.
    // The extra parentheses keep the macro from splitting the template arguments at their comma.
    EXPECT_THROW((KindRegistration<TriggerCondition, Misnamed>(table, "Other")), std::logic_error);
    // A refused registration leaves the row empty.
    EXPECT_FALSE(table.IsRegistered("Other"));

    // Unlike Register, Swap may replace a filled row and accepts an empty factory. It returns the
    // old factory, which is what lets ScopedKind restore a row.
    auto previous = table.Swap("FakeCondition", nullptr);
    EXPECT_EQ(table.Create("FakeCondition"), nullptr);
    table.Swap("FakeCondition", previous);
    EXPECT_NE(table.Create("FakeCondition"), nullptr);
}

TEST(KindBaseTest, LoadsAndWritesTheCommonAttributes) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<root>
        <Condition type="X" name="c1" isEnabled="FALSE"><value>true</value><value>false</value><unknown>1</unknown></Condition>
        <Action type="Y" name="a1"><updates>3</updates></Action>
        <Action type="Y" name="a2" isEnabled="false"/>
      </root>)"));
    pugi::xml_node root = doc.document_element();

    // Starts as true, so a false value after loading must come from the document.
    FakeCondition condition(true);
    // The capitals in "FALSE" are accepted, and the unknown element is passed over without an
    // error.
    condition.Load(root.child("Condition"));
    EXPECT_EQ(condition.Name(), "c1");
    EXPECT_FALSE(condition.Enabled());
    EXPECT_FALSE(condition.value);  // the last of a repeated setting wins

    ScriptedAction action("old", true, 1);
    action.Load(root.child("Action"));
    EXPECT_EQ(action.Name(), "a1");
    // The element has no isEnabled attribute, and a missing one means enabled.
    EXPECT_TRUE(action.Enabled());
    EXPECT_EQ(action.updatesToFinish, 3);
    EXPECT_TRUE(action.Wait());  // the constructor's value stays unless a kind reads it
    ScriptedAction disabled;
    disabled.Load(root.child("Action").next_sibling("Action"));
    EXPECT_FALSE(disabled.Enabled());

    pugi::xml_document out;
    pugi::xml_node written = condition.ToXml(out);
    EXPECT_STREQ(written.name(), "Condition");
    EXPECT_STREQ(written.attribute("name").value(), "c1");
    // The written type is built from the class's own KindName; the "X" of the loaded element is
    // not kept.
    EXPECT_STREQ(written.attribute("type").value(), "iPelmar.Triggers.Conditions.FakeCondition");
    EXPECT_STREQ(written.attribute("isEnabled").value(), "False");
    written = action.ToXml(out);
    EXPECT_STREQ(written.name(), "Action");
    EXPECT_STREQ(written.attribute("type").value(), "iPelmar.Triggers.Actions.ScriptedAction");
    EXPECT_STREQ(written.attribute("isEnabled").value(), "True");

    // Cloning is left to the concrete kinds, and the fakes do not provide it.
    EXPECT_THROW(condition.Clone(), NotImplementedError);
    EXPECT_THROW(action.Clone(), NotImplementedError);

    // The base Reset clears Finished.
    action.SetFinished(true);
    action.Reset();
    EXPECT_FALSE(action.Finished());
}
