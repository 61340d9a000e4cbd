// The ways the variable-changing actions change an integer variable: arithmetic, assignment
// and three kinds of random draw that remember what they drew.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace iPelmar::Triggers {

class TriggerVariable;

// Documents may give any number; values outside the members change nothing.
enum class VariableOperation : int {
    Add = 0,
    Subtract = 1,
    Set = 2,
    RandomNew = 3,     // differs from the previous result
    RandomUnique = 4,  // never drawn before; -1 once the range is used up
    RandomCycle = 5,   // as RandomUnique, starting over when the range is used up
};

// Member names in value order, for Text::ParseEnum.
inline const std::vector<std::string_view>& VariableOperationNames() {
    static const std::vector<std::string_view> names{"Add",       "Subtract",     "Set",
                                                     "RandomNew", "RandomUnique", "RandomCycle"};
    return names;
}

// Applies the operation to the variable with the operands (a = first, b = second) through the
// process-wide random source. history holds the values drawn so far; it starts as {0}, so 0
// counts as drawn, and -1 is never a draw. Arithmetic wraps around at 32 bits. The random
// operations need two operands (otherwise nothing changes) and give -1 when no value of
// [a, b] is acceptable, so a draw always ends.
void ApplyVariableOperation(VariableOperation operation, const std::vector<std::int32_t>& operands,
                            std::vector<std::int32_t>& history, TriggerVariable& variable);

}  // namespace iPelmar::Triggers
