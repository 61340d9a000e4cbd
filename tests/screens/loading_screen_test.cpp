#include "screens/loading_screen.h"

#include <gtest/gtest.h>

#include "screen_fixture.h"

namespace iPelmar::Screens::Testing {
namespace {

using framework::TimeSpan;

class LoadingScreenTest : public ScreenFixture {
protected:
    std::shared_ptr<LoadingScreen> TheLoadingScreen() {
        for (const auto& s : Manager().GetScreens())
            if (auto l = std::dynamic_pointer_cast<LoadingScreen>(s)) return l;
        return nullptr;
    }
    // Ticks once and reports whether the game's elapsed time was reset during that frame.
    bool TickAndSeeReset() {
        Tick();
        return game->ConsumeElapsedTimeReset();
    }
};

TEST_F(LoadingScreenTest, SceneChangeFrameByFrame) {
    Start();
    auto old = MakeScreen("old");
    old->SetTransitionOffTime(TimeSpan::FromSeconds(0.1));
    Manager().AddScreen(old);
    auto first = MakeScreen("first");
    auto second = MakeScreen("second");
    // The change is asked for from inside the old screen's update of frame 3.
    old->onUpdate = [&](RecordingScreen&) {
        if (frame == 3) LoadingScreen::Load(Manager(), true, std::nullopt, {first, nullptr, second});
    };
    Tick();
    Tick();
    game->ConsumeElapsedTimeReset();

    std::vector<int> resets;
    if (TickAndSeeReset()) resets.push_back(frame);  // frame 3
    auto loading = TheLoadingScreen();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(old->IsExiting());
    EXPECT_TRUE(loading->IsInitialized());
    EXPECT_FALSE(loading->IsReady());  // not updated in the frame it was added
    EXPECT_EQ(loading->Content()->RootDirectory(), "Scenes");
    EXPECT_FALSE(loading->IsSlow());
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"old", ""}));

    if (TickAndSeeReset()) resets.push_back(frame);  // frame 4: ready, covers and removes the old one
    EXPECT_TRUE(loading->IsReady());
    EXPECT_EQ(loading->GetScreenState(), ScreenState::TransitionOn);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{""}));

    // 0.5 s of transition on: 30 ready updates, frames 5 to 34.
    while (frame < 33) {
        if (TickAndSeeReset()) resets.push_back(frame);
        EXPECT_EQ(loading->GetScreenState(), ScreenState::TransitionOn) << frame;
        EXPECT_FALSE(loading->OtherScreensAreGone()) << frame;
    }
    if (TickAndSeeReset()) resets.push_back(frame);  // frame 34: active, and its draw sees it alone
    EXPECT_EQ(loading->GetScreenState(), ScreenState::Active);
    EXPECT_TRUE(loading->OtherScreensAreGone());
    EXPECT_TRUE(first->calls.empty());

    if (TickAndSeeReset()) resets.push_back(frame);  // frame 35: the waiting screens come in
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"first", "second"}));
    for (const auto& s : {first, second}) {
        EXPECT_EQ(s->calls, (std::vector<std::string>{"Initialize", "LoadContent", "Activate"}));
        EXPECT_TRUE(s->updates.empty());
    }
    EXPECT_EQ(resets, (std::vector<int>{3, 35}));  // added, and gone

    Tick();
    EXPECT_EQ(first->updates.size(), 1u);
    EXPECT_EQ(second->updates.size(), 1u);
    EXPECT_EQ(old->calls.back(), "UnloadContent");
}

TEST_F(LoadingScreenTest, WaitsUntilItIsTheOnlyScreen) {
    struct Case {
        const char* what;
        double oldStartDelay;  // the old screen is not ready yet when the change starts
        bool popupAfterLoad;   // a popup put on top after the change started
    };
    const Case cases[] = {
        {"exiting screen not yet ready", 1.0, false},
        {"popup still on the stack", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        frame = 0;
        auto old = MakeScreen("old");
        old->SetStartDelay(c.oldStartDelay);
        Manager().AddScreen(old);
        auto next = MakeScreen("next");
        LoadingScreen::Load(Manager(), false, std::nullopt, {next});
        auto loading = TheLoadingScreen();
        std::shared_ptr<RecordingScreen> popup;
        if (c.popupAfterLoad) {
            popup = MakeScreen("popup");
            popup->SetIsPopup(true);
            popup->SetTransitionOffTime(TimeSpan::Zero());
            popup->onUpdate = [&](RecordingScreen& self) {
                if (frame == 51) self.ExitScreen();
            };
            Manager().AddScreen(popup);
        }
        for (int i = 0; i < 50; ++i) Tick();
        EXPECT_EQ(loading->GetScreenState(), ScreenState::Active);
        EXPECT_FALSE(loading->OtherScreensAreGone());
        EXPECT_TRUE(next->calls.empty());
        int goneAt = 0;
        const char* blocker = popup ? "popup" : "old";
        for (int i = 0; i < 30 && next->calls.empty(); ++i) {
            Tick();
            if (!goneAt && Manager().FindScreen(blocker) == nullptr) goneAt = frame;
        }
        // Ready after 60 steps of 1/60 s, removed in its next update, seen alone in that
        // frame's draw, replaced in the update after.
        EXPECT_EQ(goneAt, popup ? 51 : 61);
        EXPECT_EQ(frame, goneAt + 1);
        EXPECT_EQ(StackNames(), (std::vector<std::string>{"next"}));
        game.reset();
    }
}

TEST_F(LoadingScreenTest, NoScreensToLoadLeavesTheStackEmpty) {
    Start();
    LoadingScreen::Load(Manager(), false, std::nullopt, {nullptr});
    for (int i = 0; i < 40; ++i) Tick();
    EXPECT_TRUE(Manager().GetScreens().empty());
    Tick();  // nothing left to update or draw
}

}  // namespace
}  // namespace iPelmar::Screens::Testing
