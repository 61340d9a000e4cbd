/*
 * Changes an integer variable by arithmetic, assignment or a random draw. ApplyVariableOperation
 * settles the first three with one operand and returns; the random ones go on to DrawExcluding,
 * which picks from the range while avoiding what the caller's history holds. The caller must pass
 * the same history on each call for earlier draws to be remembered.
 */
#include "triggers/variable_operation.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "triggers/random_source.h"
#include "triggers/trigger_variable.h"

namespace iPelmar::Triggers {

namespace {

// For example, 2147483647 + 1 is formed in 64 bits and comes back as -2147483648.
std::int32_t Wrap(std::int64_t v) {
    // Two's-complement wrap-around without signed overflow.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

// A value of [a, b] that is none of the excluded ones, each equally likely; -1 when every value
// is excluded. Counts first and draws an index, so it ends whatever is excluded.
std::int32_t DrawExcluding(std::int32_t a, std::int32_t b, std::vector<std::int32_t> excluded) {
    // Values outside the range must go, and duplicates after them, because the count of acceptable
    // values is the range size minus the entries left here.
    excluded.erase(std::remove_if(excluded.begin(), excluded.end(),
                                  [a, b](std::int32_t v) { return v < a || v > b; }),
                   excluded.end());
    // Sorting serves twice: unique removes only adjacent duplicates, and the walk below needs
    // ascending order.
    std::stable_sort(excluded.begin(), excluded.end());
    excluded.erase(std::unique(excluded.begin(), excluded.end()), excluded.end());
    const std::int64_t size = static_cast<std::int64_t>(b) - a + 1;
    const std::int64_t acceptable = size - static_cast<std::int64_t>(excluded.size());
    // This also catches a reversed range, whose size is zero or negative.
    if (acceptable <= 0) return -1;
    // The k-th acceptable value: step over every excluded value at or below it.
    // acceptable may exceed the int range (up to 2^32 values), so the index is drawn shifted
    // down by 2^31.
    constexpr std::int64_t shift = std::numeric_limits<std::int32_t>::min();
    const std::int64_t index =
        static_cast<std::int64_t>(RandomSource::Uniform(static_cast<std::int32_t>(shift),
                                                        static_cast<std::int32_t>(shift + acceptable - 1))) -
        shift;
    std::int64_t value = static_cast<std::int64_t>(a) + index;
    // With [1, 5] and 2 and 4 excluded, three values remain. Index 1 starts at 2, steps over 2 to
    // reach 3 and stops there, as 4 is larger; index 2 starts at 3 and steps over both to 5.
    for (std::int32_t e : excluded) {
        if (e <= value) ++value;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

void ApplyVariableOperation(VariableOperation operation, const std::vector<std::int32_t>& operands,
                            std::vector<std::int32_t>& history, TriggerVariable& variable) {
    const std::int64_t v = variable.Value();
    switch (operation) {
        case VariableOperation::Add:
            if (!operands.empty()) variable.SetValue(Wrap(v + operands[0]));
            return;
        case VariableOperation::Subtract:
            if (!operands.empty()) variable.SetValue(Wrap(v - operands[0]));
            return;
        case VariableOperation::Set:
            if (!operands.empty()) variable.SetValue(operands[0]);
            return;
        default:
            break;
    }
    if (operands.size() < 2) return;
    const std::int32_t a = operands[0], b = operands[1];
    const std::int64_t size = static_cast<std::int64_t>(b) - a + 1;
    if (history.empty()) history.push_back(0);
    switch (operation) {
        case VariableOperation::RandomNew: {
            if (a == b) {
                variable.SetValue(-1);
                return;
            }
            const std::int32_t result = DrawExcluding(a, b, {history.front(), -1});
            // Only the first entry is replaced, so this operation does not lengthen the history.
            history.front() = result;
            variable.SetValue(result);
            return;
        }
        case VariableOperation::RandomUnique:
        case VariableOperation::RandomCycle: {
            if (size <= 0) {
                variable.SetValue(-1);
                return;
            }
            // The seeded 0 takes up one entry: for [1, 3], three draws make four entries, which
            // exceeds the size of 3 and marks the range as used up.
            if (static_cast<std::int64_t>(history.size()) > size) {
                if (operation == VariableOperation::RandomUnique) {
                    variable.SetValue(-1);
                    return;
                }
                // Back to the seeded state, after which this same call goes on to draw.
                history.assign(1, 0);
            }
            std::vector<std::int32_t> excluded = history;
            excluded.push_back(-1);
            const std::int32_t result = DrawExcluding(a, b, std::move(excluded));
            if (result != -1) history.push_back(result);
            variable.SetValue(result);
            return;
        }
        default:
            return;
    }
}

}  // namespace iPelmar::Triggers
