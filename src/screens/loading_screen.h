// The screen through which a new set of screens replaces every screen on the stack: it waits
// until it is alone and fully on, then adds the waiting screens and removes itself.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "screens/screen.h"

namespace iPelmar::Screens {

class LoadingScreen : public Screen {
public:
    // Content root: the `scenesRoot` setting; 0.5 s transition on; design size 1024 x 768.
    LoadingScreen(ScreenManager* manager, bool slow, std::vector<std::shared_ptr<Screen>> screensToLoad);

    // Asks every current screen to exit (bottom first) and adds a loading screen for the given
    // screens. The slow flag is accepted and has no effect. Null entries are skipped later.
    static void Load(ScreenManager& manager, bool slow, std::optional<int> controllingPlayer,
                     std::vector<std::shared_ptr<Screen>> screensToLoad);

    void Update(const framework::GameTime& gameTime, bool otherScreenHasFocus, bool coveredByOtherScreen) override;
    // Draws nothing; notices when this screen is active and the only one left.
    void Draw(const framework::GameTime& gameTime) override;

    bool OtherScreensAreGone() const { return otherScreensAreGone_; }
    // The screens it adds once the others are gone, in order.
    const std::vector<std::shared_ptr<Screen>>& ScreensToLoad() const { return screensToLoad_; }
    bool IsSlow() const { return slow_; }

private:
    std::vector<std::shared_ptr<Screen>> screensToLoad_;
    bool otherScreensAreGone_ = false;
    bool slow_ = false;
};

}  // namespace iPelmar::Screens
