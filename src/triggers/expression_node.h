// One node of a parsed condition expression: a condition slot (a leaf) or an operator with its
// operands.
#pragma once
#include <memory>

namespace iPelmar::Triggers {

struct ExpressionNode {
    static constexpr int Not = -1;
    static constexpr int Or = -2;
    static constexpr int And = -3;
    static constexpr int Unset = -4;

    std::unique_ptr<ExpressionNode> Left;   // left operand; the operand of NOT
    std::unique_ptr<ExpressionNode> Right;  // right operand of AND and OR
    int Value = Unset;                      // 0 or more: a condition slot; otherwise an operator
};

}  // namespace iPelmar::Triggers
