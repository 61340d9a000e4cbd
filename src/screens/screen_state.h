// The four states of a screen's transition machine.
#pragma once

namespace iPelmar::Screens {

enum class ScreenState { TransitionOn = 0, Active = 1, TransitionOff = 2, Hidden = 3 };

}  // namespace iPelmar::Screens
