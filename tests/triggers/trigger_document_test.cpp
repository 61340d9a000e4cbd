/*
 * Loads triggers from small XML documents and checks what reaches the trigger, what is dropped
 * with a diagnostic and what makes loading fail. The fixture swaps fake kinds into the shared
 * tables and sends diagnostic lines to a list, and undoes both when a test ends. A test hands its
 * text to Load, which parses it and passes the root element to a new trigger; the test then looks
 * at the trigger, the captured lines or the exception. Unknown kinds and unmatched names leave a
 * line each, while missing required attributes, missing sections and unreadable values throw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "trigger_fakes.h"
#include "triggers/action_kinds.h"
#include "triggers/condition_kinds.h"
#include "triggers/trigger.h"
#include "util/diagnostics.h"

using namespace iPelmar;
using namespace iPelmar::Triggers;
using Testing::FakeCondition;
using Testing::ScopedKind;
using Testing::ScriptedAction;

namespace {

// Stands fakes in for a few kinds, takes two kinds out of their tables, and captures the
// diagnostic lines, for the duration of one test.
class TriggerDocumentTest : public ::testing::Test {
protected:
    // Each of these members puts its row back when the fixture is destroyed, so the shared tables
    // are unchanged for the next test.
    ScopedKind<TriggerCondition> state_{ConditionKinds(), "StateCondition",
                                        [] { return std::make_shared<FakeCondition>(); }};
    // A null factory keeps the name in the table but leaves nothing to build it with, which is a
    // different case from an unknown name.
    ScopedKind<TriggerCondition> time_{ConditionKinds(), "TimeCondition", nullptr};
    ScopedKind<TriggerAction> wait_{ActionKinds(), "WaitAction", [] { return std::make_shared<ScriptedAction>(); }};
    ScopedKind<TriggerAction> flag_{ActionKinds(), "SetFlagValueAction",
                                    [] { return std::make_shared<ScriptedAction>(); }};
    ScopedKind<TriggerAction> empty_{ActionKinds(), "EmptyTriggerAction", nullptr};
    // Must be declared before previousSink, whose initializer installs a sink that writes here.
    std::vector<std::string> lines;
    std::function<void(std::string_view)> previousSink =
        Diagnostics::SetSink([this](std::string_view line) { lines.emplace_back(line); });
    pugi::xml_document doc;

    // The sink captures this. The destructor body runs before the members are destroyed, so the
    // old sink is back before lines is gone.
    ~TriggerDocumentTest() override { Diagnostics::SetSink(previousSink); }

    std::shared_ptr<Trigger> Load(const std::string& xml) {
        // EXPECT is used because the ASSERT macros return without a value, which a function
        // returning a pointer cannot do.
        EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
        auto trigger = std::make_shared<Trigger>();
        // Exceptions from the trigger pass through to the caller; the tests for malformed input
        // rely on that.
        trigger->Load(doc.document_element());
        return trigger;
    }
    // The cast gives null both for an empty or unknown slot and for a condition that is not a
    // fake. Throwing then ends the test with the name instead of following a null pointer. The
    // returned reference lives as long as the trigger keeps the condition.
    static FakeCondition& Condition(const Trigger& t, const std::string& name) {
        auto c = std::dynamic_pointer_cast<FakeCondition>(t.FindCondition(name));
        if (!c) throw std::logic_error("no fake condition " + name);
        return *c;
    }
};

}  // namespace

TEST_F(TriggerDocumentTest, ReadsAttributesConditionsAndActions) {
    auto t = Load(R"(<Trigger name="door" expression="open &amp; !locked" repeat="TRUE" updateOrder=" 7 " isEnabled="true">
          <Conditions>
            <Condition type="StateCondition" name="open"><value>true</value></Condition>
            <!-- any element name will do -->
            <Whatever type="StateCondition" name="locked" isEnabled="false"><value>false</value><other>x</other></Whatever>
          </Conditions>
          <Actions>
            <Action type="WaitAction" name="first"><updates>2</updates><wait>true</wait></Action>
            <Action type="SetFlagValueAction" name="second" isEnabled="False"/>
          </Actions>
        </Trigger>)");
    EXPECT_EQ(t->Name(), "door");
    // Booleans are read without regard to case, and the blanks around the 7 in updateOrder are
    // ignored.
    EXPECT_TRUE(t->Repeat());
    EXPECT_EQ(t->UpdateOrder(), 7);
    EXPECT_TRUE(t->Enabled());
    // Names are listed in slot order, which is the order of their first appearance in the
    // expression.
    EXPECT_EQ(t->ConditionNames(), (std::vector<std::string>{"open", "locked"}));
    EXPECT_TRUE(Condition(*t, "open").value);
    EXPECT_TRUE(Condition(*t, "open").Enabled());
    EXPECT_FALSE(Condition(*t, "locked").Enabled());
    // The lines below index the list, so a wrong size has to stop the test here.
    ASSERT_EQ(t->Actions().size(), 2u);
    auto first = std::dynamic_pointer_cast<ScriptedAction>(t->Actions()[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name(), "first");
    EXPECT_EQ(first->updatesToFinish, 2);
    EXPECT_TRUE(first->Wait());
    EXPECT_TRUE(first->Enabled());
    EXPECT_EQ(t->Actions()[1]->Name(), "second");
    EXPECT_FALSE(t->Actions()[1]->Enabled());
    EXPECT_TRUE(lines.empty());

    // A disabled condition still counts: the trigger does not consult the flag.
    t->Update(framework::GameTime());
    EXPECT_TRUE(t->Running());
    // open is true, so the AND goes on to locked, whose false value is negated and starts the
    // trigger. The count shows that the disabled condition was asked rather than skipped.
    EXPECT_EQ(Condition(*t, "locked").checks, 1);
}

TEST_F(TriggerDocumentTest, DefaultsAndADisabledTrigger) {
    auto t = Load(R"(<Trigger name="t" expression="a" repeat="false" isEnabled="false">
          <Conditions><Condition type="StateCondition" name="a"><value>true</value></Condition></Conditions>
          <Actions/>
        </Trigger>)");
    // updateOrder may be left out and is then 0, unlike the other attributes of the trigger
    // element, which are required.
    EXPECT_EQ(t->UpdateOrder(), 0);
    EXPECT_FALSE(t->Enabled());
    // The condition is true in these frames, yet a disabled trigger does not even ask for it.
    for (int i = 0; i < 3; ++i) t->Update(framework::GameTime());
    EXPECT_EQ(Condition(*t, "a").checks, 0);
    t->SetEnabled(true);
    // Enabling alone does not start the trigger; it waits for its expression, which holds in this
    // frame.
    t->Update(framework::GameTime());
    EXPECT_TRUE(t->Running());
}

TEST_F(TriggerDocumentTest, DropsUnknownKindsAndStrayConditionsWithADiagnostic) {
    auto t = Load(R"(<Trigger name="t" expression="a &amp; b" repeat="false" isEnabled="true">
          <Conditions>
            <Condition type="StateCondition" name="a"><value>false</value></Condition>
            <Condition type="StateCondition" name="a"><value>true</value></Condition>
            <Condition type="statecondition" name="b"/>
            <Condition type="TimeCondition" name="b"/>
            <Condition type="StateCondition" name="nowhere"/>
          </Conditions>
          <Actions>
            <Action type="WaitAction" name="one"/>
            <Action type="NoSuchAction" name="typo"/>
            <Action type="EmptyTriggerAction" name="unbuilt"/>
            <Action type="iPelmar.Triggers.Actions.WaitAction" name="qualified"/>
            <Action type="SetFlagValueAction" name="two"/>
          </Actions>
        </Trigger>)");
    // The second condition under a replaced the first; b stayed empty.
    EXPECT_TRUE(Condition(*t, "a").value);
    // Both candidates for b were dropped: one type is spelled in the wrong case, and the other has
    // no factory in this test.
    EXPECT_EQ(t->FindCondition("b"), nullptr);
    // The condition called "nowhere" gets no slot, since the expression does not mention it.
    EXPECT_EQ(t->ConditionNames().size(), 2u);
    ASSERT_EQ(t->Actions().size(), 2u);
    EXPECT_EQ(t->Actions()[0]->Name(), "one");
    EXPECT_EQ(t->Actions()[1]->Name(), "two");

    // b is named by the expression but no condition filled it.
    const std::vector<std::string> mentioned = {"statecondition", "TimeCondition", "nowhere", "b", "NoSuchAction",
                                                "EmptyTriggerAction", "iPelmar.Triggers.Actions.WaitAction"};
    // The loop indexes mentioned by the same counter, so the sizes must agree first. Lines come in
    // document order, with the unfilled names of the expression reported between the conditions
    // and the actions. Replacing the first condition under a adds no line.
    ASSERT_EQ(lines.size(), mentioned.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_NE(lines[i].find("'t'"), std::string::npos);
        // The quotes are part of the search; without them the single letter b would match inside
        // other words.
        EXPECT_NE(lines[i].find("'" + mentioned[i] + "'"), std::string::npos);
    }
}

TEST_F(TriggerDocumentTest, AnExpressionNameNoConditionHasIsNamedInTheDiagnostic) {
    // A slip between the expression and the condition's name: the dropped condition's line
    // was the only one, so the expression's unknown name went unseen.
    Load(R"(<Trigger name="t" expression="pressd &amp; open" repeat="false" isEnabled="true">
          <Conditions>
            <Condition type="StateCondition" name="pressed"/>
            <Condition type="StateCondition" name="open"/>
          </Conditions><Actions/></Trigger>)");
    // One slip gives two lines: first the condition that no slot takes, then the slot that no
    // condition filled. open matches and adds none.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("'pressed'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("'t'"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("names 'pressd'"), std::string::npos) << lines[1];
}

TEST_F(TriggerDocumentTest, NoConditionsLeaveEverySlotEmpty) {
    auto t = Load(R"(<Trigger name="t" expression="!a &amp; !b" repeat="false" isEnabled="true">
          <Conditions/><Actions/></Trigger>)");
    EXPECT_EQ(t->ConditionNames(), (std::vector<std::string>{"a", "b"}));
    // An empty slot counts as false, so both negations hold and the trigger starts in its first
    // frame.
    t->Update(framework::GameTime());
    EXPECT_TRUE(t->Running());
}

TEST_F(TriggerDocumentTest, MalformedElementsFailNamingTheTriggerAndTheFault) {
    // mentions is the part of the message that points to the fault; the rest of the wording is
    // left open.
    struct Case {
        const char* what;
        std::string xml;
        std::string mentions;
    };
    const std::string body = "<Conditions/><Actions/>";
    // Each row breaks one thing in an otherwise loadable trigger, so the error can have just one
    // cause. Repeat accepts true and false but not "yes", and an update order must be a whole
    // number. Both sections must be present even when they are empty.
    const std::vector<Case> cases = {
        {"no name", R"(<Trigger expression="" repeat="false" isEnabled="true">)" + body + "</Trigger>", "'name'"},
        {"no expression", R"(<Trigger name="t" repeat="false" isEnabled="true">)" + body + "</Trigger>",
         "'expression'"},
        {"no repeat", R"(<Trigger name="t" expression="" isEnabled="true">)" + body + "</Trigger>", "'repeat'"},
        {"no isEnabled", R"(<Trigger name="t" expression="" repeat="false">)" + body + "</Trigger>", "'isEnabled'"},
        {"bad repeat", R"(<Trigger name="t" expression="" repeat="yes" isEnabled="true">)" + body + "</Trigger>",
         "repeat: 'yes'"},
        {"bad order", R"(<Trigger name="t" expression="" repeat="false" updateOrder="1.5" isEnabled="true">)" +
                          body + "</Trigger>",
         "updateOrder: '1.5'"},
        {"no Conditions", R"(<Trigger name="t" expression="" repeat="false" isEnabled="true"><Actions/></Trigger>)",
         "Conditions"},
        {"no Actions", R"(<Trigger name="t" expression="" repeat="false" isEnabled="true"><Conditions/></Trigger>)",
         "Actions"},
        {"condition without type",
         R"(<Trigger name="t" expression="a" repeat="false" isEnabled="true"><Conditions><Condition name="a"/></Conditions><Actions/></Trigger>)",
         "'type'"},
        {"condition without name",
         R"(<Trigger name="t" expression="a" repeat="false" isEnabled="true"><Conditions><Condition type="StateCondition"/></Conditions><Actions/></Trigger>)",
         "'name'"},
        {"action without name",
         R"(<Trigger name="t" expression="" repeat="false" isEnabled="true"><Conditions/><Actions><Action type="WaitAction"/></Actions></Trigger>)",
         "'name'"},
        {"bad action isEnabled",
         R"(<Trigger name="t" expression="" repeat="false" isEnabled="true"><Conditions/><Actions><Action type="WaitAction" name="w" isEnabled="no"/></Actions></Trigger>)",
         "'no'"},
        {"bad setting",
         R"(<Trigger name="t" expression="a" repeat="false" isEnabled="true"><Conditions><Condition type="StateCondition" name="a"><value>maybe</value></Condition></Conditions><Actions/></Trigger>)",
         "<value>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Load(c.xml);
            // Reached when nothing was thrown. It records the failure without leaving the loop, so
            // the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const std::exception& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
            // Without a name attribute the message has no trigger name to give. The conversion to
            // std::string makes this a comparison of text rather than of pointers.
            if (std::string(c.what) != "no name") {
                EXPECT_NE(message.find("trigger 't'"), std::string::npos) << message;
            }
        }
    }
}

TEST_F(TriggerDocumentTest, SettingErrorsKeepTheirTypeAndNameTheElement) {
    const std::string xml =
        R"(<Trigger name="t" expression="" repeat="false" isEnabled="true"><Conditions/><Actions>
             <Action type="WaitAction" name="w"><updates>%</updates></Action></Actions></Trigger>)";
    // Works on a copy of the template, whose single percent sign marks where the value goes, so
    // the lambda can be called again with another value.
    auto load = [&](const std::string& value) {
        std::string text = xml;
        text.replace(text.find('%'), 1, value);
        Load(text);
    };
    // An exception of another type would pass this handler and fail the test, so the catch itself
    // checks that the type survived the added context.
    try {
        load("soon");
        ADD_FAILURE() << "loaded";
    } catch (const std::invalid_argument& e) {
        const std::string message = e.what();
        // Each level on the way out adds its part: the element and its text, the action with its
        // kind, and the trigger.
        for (const char* part : {"trigger 't'", "Action 'w'", "(WaitAction)", "<updates>", "'soon'"})
            EXPECT_NE(message.find(part), std::string::npos) << message;
    }
    // The digits are valid but the number does not fit a 32-bit int, which is kept apart from text
    // that is no number at all.
    EXPECT_THROW(load("99999999999"), std::out_of_range);
}
