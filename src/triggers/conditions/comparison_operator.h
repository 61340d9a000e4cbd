// The comparisons of the variable conditions and the modes of the range check, with the
// member names documents may give.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace iPelmar::Triggers::Conditions {

// Greater comes before Less: this numbering, not the usual one. Other values compare false.
enum class ComparisonOperator : int { Greater = 0, GreaterOrEqual = 1, LessOrEqual = 2, Less = 3, Equal = 4, NotEqual = 5 };

enum class RangeCheckMode : int { Inside = 0, Outside = 1 };

// Member names in value order, for Text::ParseEnum.
const std::vector<std::string_view>& ComparisonOperatorNames();
const std::vector<std::string_view>& RangeCheckModeNames();

// left <op> right; false for a value outside the enumeration.
bool Compare(ComparisonOperator op, std::int32_t left, std::int32_t right);
// Whether value passes the range check (bounds inclusive); false for a mode outside the enumeration.
bool InRangeCheck(RangeCheckMode mode, std::int32_t value, std::int32_t start, std::int32_t end);

}  // namespace iPelmar::Triggers::Conditions
