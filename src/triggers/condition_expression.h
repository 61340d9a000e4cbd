// A trigger's boolean expression over named condition slots ("a & !(b || c)"), parsed once into
// a tree of slot numbers and evaluated left to right with short-circuiting.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/game_time.h"
#include "triggers/expression_node.h"

namespace iPelmar::Triggers {

// Tells whether the condition in a slot holds now.
using TermEvaluator = std::function<bool(int slot, const framework::GameTime& gameTime)>;
// Turns a name into its slot number (creating the slot on first use); -4 for an empty name.
using TermIndexResolver = std::function<int(const std::string& name)>;

class ConditionExpression {
public:
    // Operators nested deeper than this are not parsed (the parser recurses once per operator);
    // such an expression never holds.
    static constexpr int MaxDepth = 256;

    // The empty expression: always true.
    ConditionExpression() = default;
    // Parses the text at once; malformed text never fails, it only yields odd names or parts
    // that count as true.
    ConditionExpression(std::string_view text, TermEvaluator evaluator, TermIndexResolver resolver);

    ConditionExpression(ConditionExpression&&) noexcept = default;
    ConditionExpression& operator=(ConditionExpression&&) noexcept = default;
    ConditionExpression(const ConditionExpression&) = delete;
    ConditionExpression& operator=(const ConditionExpression&) = delete;

    bool Evaluate(const framework::GameTime& gameTime) const;
    // none: true; a slot: the evaluator; AND, OR short-circuit; NOT negates; anything else false.
    bool EvaluateNode(const ExpressionNode* node, const framework::GameTime& gameTime) const;

    // nullptr for an expression without any node.
    const ExpressionNode* Root() const { return root_.get(); }
    // True when parsing stopped at MaxDepth.
    bool TooDeep() const { return tooDeep_; }

private:
    bool Parse(std::string text, std::unique_ptr<ExpressionNode>& slot, int depth);

    std::unique_ptr<ExpressionNode> root_;
    TermEvaluator evaluator_;
    TermIndexResolver resolver_;
    bool tooDeep_ = false;
};

}  // namespace iPelmar::Triggers
