/*
 * Checks how a condition expression becomes a tree, which slot each name gets, and in what order
 * evaluation asks for the slots. The harness stands in for the owner of the conditions: its
 * resolver hands out slot numbers while the expression is being built, and its evaluator looks up
 * the slot's name in a truth table and logs the call. The tests compare the rendered tree, the
 * slot list and the call log with fixed tables. The last two tests cover expressions built without
 * text or callbacks, and the depth limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "triggers/condition_expression.h"

using namespace iPelmar::Triggers;

namespace {

// An expression over named slots with a truth value per name; records every evaluator call.
struct Harness {
    // The position of a name is its slot number. These containers must stay declared before
    // expression: its constructor parses the text and calls the resolver, which already appends
    // here.
    std::vector<std::string> slots;
    std::map<std::string, bool> truth;
    std::vector<std::string> calls;
    ConditionExpression expression;

    // Both callbacks capture this, so a Harness must stay where it was built; a copy would go on
    // using the containers of the first one.
    explicit Harness(const std::string& text)
        : expression(
              text,
              [this](int slot, const framework::GameTime&) {
                  const std::string& name = slots.at(static_cast<std::size_t>(slot));
                  calls.push_back(name);
                  // A name without an entry is inserted as false, so a slot that a test leaves
                  // unset does not hold.
                  return truth[name];
              },
              [this](const std::string& name) {
                  // An empty name takes no slot and gets the same -4 that
                  // Trigger::GetConditionIndex returns for it. A known name gets its earlier slot
                  // back, so "b & a & b" uses slots 0, 1 and 0.
                  if (name.empty()) return -4;
                  auto it = std::find(slots.begin(), slots.end(), name);
                  if (it != slots.end()) return static_cast<int>(it - slots.begin());
                  slots.push_back(name);
                  return static_cast<int>(slots.size() - 1);
              }) {}

    std::string Tree() const { return Render(expression.Root()); }
    // Puts parentheses around each AND and OR, which makes the grouping visible: "a || b & c"
    // comes out as "((a | b) & c)". A value of zero or more is a slot and a negative one an
    // operator; Not has its operand on the left.
    std::string Render(const ExpressionNode* node) const {
        if (node == nullptr) return "-";
        if (node->Value >= 0) return slots.at(static_cast<std::size_t>(node->Value));
        switch (node->Value) {
            case ExpressionNode::And: return "(" + Render(node->Left.get()) + " & " + Render(node->Right.get()) + ")";
            case ExpressionNode::Or: return "(" + Render(node->Left.get()) + " | " + Render(node->Right.get()) + ")";
            case ExpressionNode::Not: return "!" + Render(node->Left.get());
            default: return "?";
        }
    }
    bool EvaluateAll(bool value) {
        // Sets just the names the parser resolved, so this has to run after the expression is
        // built.
        for (const auto& s : slots) truth[s] = value;
        return expression.Evaluate(framework::GameTime());
    }
};

struct ParseCase {
    const char* text;
    const char* tree;  // "-" is no node (true); "(x | y)" is OR
    std::vector<std::string> slots;
    bool allTrue;   // result with every slot true
    bool allFalse;  // result with every slot false
};

}  // namespace

TEST(ConditionExpressionTest, ParsesTreesAndSlotsInOrder) {
    // AND and OR have the same rank and group from the left. A single "&" is AND and a double "||"
    // is OR; what does not fit becomes part of a name, so "a && b" has a slot "a&" and "a | b" is
    // one name. Spaces around names are dropped but a tab stays, and an unclosed parenthesis is
    // kept as text.
    const std::vector<ParseCase> cases = {
        {"", "-", {}, true, true},
        {"()", "-", {}, true, true},
        {"a", "a", {"a"}, true, false},
        {"a & b", "(a & b)", {"a", "b"}, true, false},
        {"a || b & c", "((a | b) & c)", {"a", "b", "c"}, true, false},
        {"a & b || c", "((a & b) | c)", {"a", "b", "c"}, true, false},
        {"!a & b", "(!a & b)", {"a", "b"}, false, false},
        {"!(a & b)", "!(a & b)", {"a", "b"}, false, true},
        {"!!a", "!!a", {"a"}, true, false},
        {"!", "!-", {}, false, false},
        {"a && b", "(a& & b)", {"a&", "b"}, true, false},
        {"a | b", "a|b", {"a|b"}, true, false},
        {"a &", "a&", {"a&"}, true, false},
        {"& a", "&a", {"&a"}, true, false},
        {"a & ()", "(a & -)", {"a"}, true, false},
        {"() & b", "(- & -)", {}, true, true},
        {"((a))", "a", {"a"}, true, false},
        {"((a) & (b))", "(a & b)", {"a", "b"}, true, false},
        {"(a", "(a", {"(a"}, true, false},
        {"a || (b", "a||(b", {"a||(b"}, true, false},
        {"(a) & (b)", "(a & b)", {"a", "b"}, true, false},
        {"(a || b) & !(c)", "((a | b) & !c)", {"a", "b", "c"}, false, false},
        {"a\t& b", "(a\t & b)", {"a\t", "b"}, true, false},
        {"b & a & b", "((b & a) & b)", {"b", "a"}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("text: \"") + c.text + "\"");
        Harness h(c.text);
        EXPECT_EQ(h.Tree(), c.tree);
        EXPECT_EQ(h.slots, c.slots);
        EXPECT_FALSE(h.expression.TooDeep());
        EXPECT_EQ(h.EvaluateAll(true), c.allTrue);
        EXPECT_EQ(h.EvaluateAll(false), c.allFalse);
    }
}

TEST(ConditionExpressionTest, ShortCircuitsLeftToRight) {
    // The call list is compared in full, so one evaluator call too many fails a case just as a
    // missing one does.
    struct Case {
        const char* text;
        std::map<std::string, bool> truth;
        std::vector<std::string> calls;
        bool result;
    };
    // With a true, "a || b & c" skips b but must still ask for c, because the OR is the left
    // operand of the AND: the calls are a, c.
    const std::vector<Case> cases = {
        {"a & b", {{"a", false}, {"b", true}}, {"a"}, false},
        {"a & b", {{"a", true}, {"b", false}}, {"a", "b"}, false},
        {"a || b", {{"a", true}, {"b", false}}, {"a"}, true},
        {"a || b", {{"a", false}, {"b", true}}, {"a", "b"}, true},
        // OR and AND group from the left: a false OR b false stops the AND before c.
        {"a || b & c", {{"a", false}, {"b", false}, {"c", true}}, {"a", "b"}, false},
        {"a || b & c", {{"a", true}, {"b", false}, {"c", true}}, {"a", "c"}, true},
        {"!a || b", {{"a", false}, {"b", false}}, {"a"}, true},
        // One slot, reached twice.
        {"a & b || a", {{"a", true}, {"b", false}}, {"a", "b", "a"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("text: \"") + c.text + "\"");
        Harness h(c.text);
        // Setting the values after construction is early enough, because the evaluator reads the
        // map at the time of each call.
        h.truth = c.truth;
        EXPECT_EQ(h.expression.Evaluate(framework::GameTime()), c.result);
        EXPECT_EQ(h.calls, c.calls);
    }
}

TEST(ConditionExpressionTest, EmptyExpressionAndMissingEvaluatorAreHandled) {
    ConditionExpression none;
    // No expression counts as true, like the empty text in the parse table.
    EXPECT_TRUE(none.Evaluate(framework::GameTime()));
    EXPECT_EQ(none.Root(), nullptr);

    // Without an evaluator a leaf cannot hold; without a resolver no name gets a node.
    ConditionExpression noEvaluator("a", nullptr, [](const std::string&) { return 0; });
    EXPECT_FALSE(noEvaluator.Evaluate(framework::GameTime()));
    ConditionExpression noResolver("a", [](int, const framework::GameTime&) { return false; }, nullptr);
    EXPECT_EQ(noResolver.Root(), nullptr);
}

TEST(ConditionExpressionTest, StopsParsingBeyondTheDepthLimit) {
    const int limit = ConditionExpression::MaxDepth;

    // As deep as allowed: an even number of negations of a.
    Harness deepest(std::string(static_cast<std::size_t>(limit), '!') + "a");
    EXPECT_FALSE(deepest.expression.TooDeep());
    EXPECT_EQ(deepest.slots, std::vector<std::string>{"a"});
    // The result equals the value of a because the limit is even; an odd limit would reverse it.
    EXPECT_TRUE(deepest.EvaluateAll(true));

    struct Case {
        const char* what;
        std::string text;
    };
    // The loop runs limit + 1 times. With a limit of 2 it would give "a&a&a&a", grouped as (((a &
    // a) & a) & a): three operators deep, one more than allowed.
    std::string chain = "a";
    for (int i = 0; i <= limit; ++i) chain += "&a";
    // The parentheses push the depth to the right side; without them the ORs would group from the
    // left like the chain above.
    std::string nested = "a";
    for (int i = 0; i <= limit; ++i) nested = "b||(" + nested + ")";
    const std::vector<Case> cases = {
        {"negations", std::string(static_cast<std::size_t>(limit) + 1, '!') + "a"},
        {"a left-deep AND chain", chain},
        {"right-nested ORs", nested},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h(c.text);
        EXPECT_TRUE(h.expression.TooDeep());
        // Never holds, whatever its conditions say.
        EXPECT_FALSE(h.EvaluateAll(true));
        // An odd number of negations of a false a would be true, so this shows that the depth
        // limit overrides the logic of the text.
        EXPECT_FALSE(h.EvaluateAll(false));
    }
}
