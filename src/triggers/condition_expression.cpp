/*
 * Compiles a boolean expression into a binary tree and evaluates it on demand. Parse strips
 * enclosing parentheses, splits the text at its rightmost outer operator and recurses into both
 * sides; text without an operator goes to the resolver, which gives the slot number for a leaf.
 * The resolver is used only while parsing, the evaluator only by EvaluateNode.
 */
#include "triggers/condition_expression.h"

#include <algorithm>

namespace iPelmar::Triggers {

ConditionExpression::ConditionExpression(std::string_view text, TermEvaluator evaluator, TermIndexResolver resolver)
    : evaluator_(std::move(evaluator)), resolver_(std::move(resolver)) {
    Parse(std::string(text), root_, 0);
}

bool ConditionExpression::Evaluate(const framework::GameTime& gameTime) const {
    // A tree cut off at MaxDepth has null nodes, which would count as true, so the whole
    // expression is refused instead.
    if (tooDeep_) return false;
    return EvaluateNode(root_.get(), gameTime);
}

bool ConditionExpression::EvaluateNode(const ExpressionNode* node, const framework::GameTime& gameTime) const {
    if (node == nullptr) return true;
    // Slot numbers are zero or more, which leaves negative values for the operators. Without an
    // evaluator no slot holds.
    if (node->Value >= 0) return evaluator_ ? evaluator_(node->Value, gameTime) : false;
    switch (node->Value) {
        case ExpressionNode::And:
            return EvaluateNode(node->Left.get(), gameTime) && EvaluateNode(node->Right.get(), gameTime);
        case ExpressionNode::Or:
            return EvaluateNode(node->Left.get(), gameTime) || EvaluateNode(node->Right.get(), gameTime);
        case ExpressionNode::Not:
            return !EvaluateNode(node->Left.get(), gameTime);
        default:
            return false;
    }
}

bool ConditionExpression::Parse(std::string text, std::unique_ptr<ExpressionNode>& slot, int depth) {
    // Only the space itself is insignificant; other white space stays part of a name.
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());

    // One pass of removing the parentheses that enclose the whole text.
    std::size_t n = text.size();
    // k counts the '(' at the start that are mirrored by ')' at the end; they need not belong
    // together, as in "(a)&(b)", where k is 1.
    std::size_t k = 0;
    while (k < n / 2 && text[k] == '(' && text[n - 1 - k] == ')') ++k;
    if (k >= 1) {
        std::size_t r = k;
        int level = 0;
        for (std::size_t i = k; r > 0 && i < n - r; ++i) {
            if (text[i] == '(') {
                ++level;
            } else if (text[i] == ')' && --level < 0) {
                // A ')' with no partner inside closes one of the counted opening parentheses, so
                // that one does not enclose everything. For "(a)&(b)" r drops to 0 and nothing is
                // stripped; for "((a)&(b))" it drops from 2 to 1, leaving "(a)&(b)".
                --r;
                level = 0;
            }
        }
        if (r >= 1) text = text.substr(r, n - 2 * r);
    }

    // The rightmost AND or OR outside parentheses; NOT only when there is none.
    n = text.size();
    int op = ExpressionNode::Unset;
    std::size_t at = 0;
    int level = 0;
    // Splitting at the rightmost operator groups from the left, and AND and OR have equal rank: "a
    // || b & c" means (a || b) & c.
    for (std::size_t i = n; i-- > 0;) {
        const char c = text[i];
        if (c == ')') {
            ++level;
        } else if (c == '(') {
            --level;
        } else if (level == 0) {
            // An operator needs text on both sides to count. AND is a single '&'; a second one
            // would become part of the name to its left.
            if (c == '&' && i >= 1 && i + 2 <= n) {
                op = ExpressionNode::And;
            } else if (c == '|' && i >= 2 && i + 2 <= n && text[i - 1] == '|') {
                op = ExpressionNode::Or;
            } else if (c == '!' && i == 0) {
                op = ExpressionNode::Not;
            }
            if (op != ExpressionNode::Unset) {
                at = i;
                break;
            }
        }
    }

    if (op == ExpressionNode::Unset) {
        const int index = resolver_ ? resolver_(text) : ExpressionNode::Unset;
        // The slot stays null, and a null node evaluates to true.
        if (index < 0) return false;
        slot = std::make_unique<ExpressionNode>();
        slot->Value = index;
        return true;
    }

    if (depth >= MaxDepth) {
        tooDeep_ = true;
        return false;
    }
    slot = std::make_unique<ExpressionNode>();
    ExpressionNode& node = *slot;
    node.Value = op;
    if (op == ExpressionNode::Not) return Parse(text.substr(1), node.Left, depth + 1);
    // OR is found at its second bar, so the left side ends one character earlier: in "a||b" at is
    // 2 and the left side has length 1.
    const std::size_t leftEnd = op == ExpressionNode::Or ? at - 1 : at;
    // A left side that yields no node ends the parse here; the right side then stays null as well.
    if (!Parse(text.substr(0, leftEnd), node.Left, depth + 1)) return false;
    return Parse(text.substr(at + 1), node.Right, depth + 1);
}

}  // namespace iPelmar::Triggers
