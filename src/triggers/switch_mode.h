// How a switch-like action changes a boolean: on, off or the opposite of its current value.
#pragma once
#include <string_view>
#include <vector>

namespace iPelmar::Triggers {

// Documents may give any number; values outside the three members change nothing.
enum class SwitchMode : int { On = 0, Off = 1, Toggle = 2 };

// Member names in value order, for Text::ParseEnum.
inline const std::vector<std::string_view>& SwitchModeNames() {
    static const std::vector<std::string_view> names{"On", "Off", "Toggle"};
    return names;
}

// The value after applying the mode; current for a mode that is not a member.
constexpr bool ApplySwitchMode(SwitchMode mode, bool current) {
    switch (mode) {
        case SwitchMode::On: return true;
        case SwitchMode::Off: return false;
        case SwitchMode::Toggle: return !current;
    }
    return current;
}

// Whether the mode is one of the three members.
constexpr bool IsKnownSwitchMode(SwitchMode mode) {
    return mode == SwitchMode::On || mode == SwitchMode::Off || mode == SwitchMode::Toggle;
}

}  // namespace iPelmar::Triggers
