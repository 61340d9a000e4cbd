/*
 * Holds one process-wide screen record that Set replaces whole and the getters read back, so a Set
 * without its third argument also turns respondsToScale back to true.
 */
#include "platform/main_screen.h"

namespace platform {

namespace {
struct ScreenState {
    SizeF bounds{768, 1024};
    float scale = 1;
    bool respondsToScale = true;
};
ScreenState& State() {
    static ScreenState state;
    return state;
}
}  // namespace

SizeF MainScreen::Bounds() { return State().bounds; }
bool MainScreen::RespondsToScale() { return State().respondsToScale; }
float MainScreen::Scale() { return State().scale; }
void MainScreen::Set(SizeF bounds, float scale, bool respondsToScale) { State() = {bounds, scale, respondsToScale}; }

}  // namespace platform
