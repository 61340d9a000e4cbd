// The easing curves a tween (and the highlight component's settings) can name.
#pragma once
#include <string_view>
#include <vector>

namespace iPelmar::Triggers {

enum class TweenEasing : int { Linear = 0, SmoothStep = 1 };

// Member names in value order, for Text::ParseEnum and for writing documents.
inline const std::vector<std::string_view>& TweenEasingNames() {
    static const std::vector<std::string_view> names{"Linear", "SmoothStep"};
    return names;
}

}  // namespace iPelmar::Triggers
