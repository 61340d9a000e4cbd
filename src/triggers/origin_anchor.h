// Where the origin-setting action puts a transformation's origin within its width and height.
#pragma once
#include <string_view>
#include <vector>

namespace iPelmar::Triggers {

// Documents may give any number; values outside the members keep the stored point.
enum class OriginAnchor : int { Centre = 0, TopLeft = 1, BottomLeft = 2, TopRight = 3, BottomRight = 4, Custom = 5 };

// Member names in value order, for Text::ParseEnum.
inline const std::vector<std::string_view>& OriginAnchorNames() {
    static const std::vector<std::string_view> names{"Centre", "TopLeft", "BottomLeft",
                                                     "TopRight", "BottomRight", "Custom"};
    return names;
}

}  // namespace iPelmar::Triggers
