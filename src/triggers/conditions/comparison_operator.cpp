/*
 * Evaluates integer comparisons and range checks chosen by an enumeration value, and lists the
 * names of those values for parsing.
 */
#include "triggers/conditions/comparison_operator.h"

namespace iPelmar::Triggers::Conditions {

const std::vector<std::string_view>& ComparisonOperatorNames() {
    // The position in the list is the enumeration value, so "Less" must stay at index 3;
    // reordering one without the other would change what documents mean.
    static const std::vector<std::string_view> names{"Greater", "GreaterOrEqual", "LessOrEqual",
                                                     "Less",    "Equal",          "NotEqual"};
    return names;
}

const std::vector<std::string_view>& RangeCheckModeNames() {
    static const std::vector<std::string_view> names{"Inside", "Outside"};
    return names;
}

bool Compare(ComparisonOperator op, std::int32_t left, std::int32_t right) {
    switch (op) {
        case ComparisonOperator::Greater: return left > right;
        case ComparisonOperator::GreaterOrEqual: return left >= right;
        case ComparisonOperator::LessOrEqual: return left <= right;
        case ComparisonOperator::Less: return left < right;
        case ComparisonOperator::Equal: return left == right;
        case ComparisonOperator::NotEqual: return left != right;
    }
    // Reached only when op holds a number that is not an enumerator, for example through a cast.
    return false;
}

bool InRangeCheck(RangeCheckMode mode, std::int32_t value, std::int32_t start, std::int32_t end) {
    switch (mode) {
        // With start above end, such as 5 and 1, Inside fails for every value and Outside holds
        // for every value.
        case RangeCheckMode::Inside: return start <= value && value <= end;
        case RangeCheckMode::Outside: return value < start || value > end;
    }
    return false;
}

}  // namespace iPelmar::Triggers::Conditions
