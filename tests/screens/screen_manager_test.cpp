#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "screen_fixture.h"
#include "triggers/trigger_flag.h"
#include "util/diagnostics.h"

namespace iPelmar::Screens::Testing {
namespace {

using framework::TimeSpan;

class ScreenManagerTest : public ScreenFixture {};

const UpdateRecord* RecordAt(const RecordingScreen& s, int frame) {
    for (const auto& r : s.updates)
        if (r.frame == frame) return &r;
    return nullptr;
}

bool DrawnAt(const RecordingScreen& s, int frame) {
    for (int f : s.draws)
        if (f == frame) return true;
    return false;
}

TEST_F(ScreenManagerTest, FocusAndCoverPassDownTheStack) {
    struct Case {
        const char* what;
        bool topIsPopup;
        bool gameActive;
        bool topFocus, topCovered;        // what the top screen is told
        bool bottomFocus, bottomCovered;  // what the screen below is told
        ScreenState bottomState;          // after 20 frames
        bool topIsActive, bottomIsActive;
        bool bottomDrawn;
    };
    const Case cases[] = {
        {"two non-popups", false, true, false, false, true, true, ScreenState::Hidden, true, false, false},
        {"popup over a scene", true, true, false, false, false, false, ScreenState::Active, true, true, true},
        {"game inactive", false, false, true, false, true, true, ScreenState::Hidden, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        frame = 0;
        game->SetIsActive(c.gameActive);
        auto bottom = MakeScreen("bottom");
        auto top = MakeScreen("top");
        top->SetIsPopup(c.topIsPopup);
        Manager().AddScreen(bottom);
        Manager().AddScreen(top);
        for (int i = 0; i < 20; ++i) Tick();
        // Frame 1 only made them ready; from frame 2 on the transition machine runs.
        for (int f = 2; f <= 20; ++f) {
            const UpdateRecord* t = RecordAt(*top, f);
            const UpdateRecord* b = RecordAt(*bottom, f);
            ASSERT_TRUE(t && b) << f;
            EXPECT_EQ(t->focus, c.topFocus) << f;
            EXPECT_EQ(t->covered, c.topCovered) << f;
            EXPECT_EQ(b->focus, c.bottomFocus) << f;
            EXPECT_EQ(b->covered, c.bottomCovered) << f;
        }
        EXPECT_EQ(top->GetScreenState(), ScreenState::Active);
        EXPECT_EQ(bottom->GetScreenState(), c.bottomState);
        EXPECT_EQ(top->IsActive(), c.topIsActive);
        EXPECT_EQ(bottom->IsActive(), c.bottomIsActive);
        EXPECT_TRUE(DrawnAt(*top, 20));
        EXPECT_EQ(DrawnAt(*bottom, 20), c.bottomDrawn);
        // The top screen is updated before the one below it.
        EXPECT_EQ(top->updates.size(), bottom->updates.size());
        game.reset();
    }
}

TEST_F(ScreenManagerTest, CoveredScreenHidesAfterItsOffTimeAndComesBackWhenUncovered) {
    Start();
    auto bottom = MakeScreen("bottom");
    Manager().AddScreen(bottom);
    Tick();
    Tick();
    ASSERT_EQ(bottom->GetScreenState(), ScreenState::Active);
    auto top = MakeScreen("top");
    top->SetTransitionOffTime(TimeSpan::Zero());
    Manager().AddScreen(top);
    Tick();  // frame 3: top becomes ready only; it already takes the focus
    EXPECT_EQ(bottom->GetScreenState(), ScreenState::TransitionOff);
    // 0.1 s of transition off: six steps of 1/60 s, frames 3 to 8.
    int hiddenAt = 0;
    for (int i = 0; i < 10 && !hiddenAt; ++i) {
        Tick();
        if (bottom->GetScreenState() == ScreenState::Hidden) hiddenAt = frame;
        else EXPECT_TRUE(DrawnAt(*bottom, frame)) << frame;
    }
    EXPECT_EQ(hiddenAt, 8);
    EXPECT_FALSE(DrawnAt(*bottom, 8));
    EXPECT_FLOAT_EQ(bottom->TransitionPosition(), 1.0f);
    top->ExitScreen();  // zero off time: gone at once
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"bottom"}));
    Tick();
    EXPECT_EQ(bottom->GetScreenState(), ScreenState::Active);  // zero on time
    EXPECT_TRUE(DrawnAt(*bottom, frame));
}

TEST_F(ScreenManagerTest, AddScreenBeforeAndAfterInitialisation) {
    LoadSettings();
    game = std::make_unique<TestGame>(768, 1024);
    auto early = MakeScreen("early");
    early->SetIsExiting(true);
    Manager().AddScreen(early, 3);
    EXPECT_TRUE(early->calls.empty());
    EXPECT_FALSE(early->IsExiting());
    EXPECT_EQ(early->ControllingPlayer(), 3);
    game->StartUp();
    EXPECT_TRUE(Manager().IsInitialized());
    EXPECT_NE(Manager().GetSpriteBatch(), nullptr);
    EXPECT_EQ(early->calls, (std::vector<std::string>{"LoadContent"}));

    auto late = MakeScreen("late");
    Manager().AddScreen(late);
    EXPECT_EQ(late->calls, (std::vector<std::string>{"Initialize", "LoadContent", "Activate"}));
    EXPECT_TRUE(late->IsInitialized());
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"early", "late"}));

    // A failure while adding leaves the screen off the stack and names it.
    auto broken = MakeScreen("broken");
    broken->SetDesignWidth(0);
    try {
        Manager().AddScreen(broken);
        ADD_FAILURE() << "a zero design size was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("broken"), std::string::npos) << e.what();
    }
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"early", "late"}));

    // No duplicate check; FindScreen gives the lower of two equal names.
    auto twin = MakeScreen("late");
    Manager().AddScreen(twin);
    EXPECT_EQ(Manager().FindScreen("late").get(), late.get());
    EXPECT_EQ(Manager().FindScreen("LATE"), nullptr);
    EXPECT_EQ(Manager().FindScreen("nothing"), nullptr);

    // Removing a screen that is not on the stack still unloads it and changes nothing else.
    auto stranger = MakeScreen("stranger");
    Manager().RemoveScreen(stranger);
    EXPECT_EQ(stranger->calls, (std::vector<std::string>{"UnloadContent"}));
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"early", "late", "late"}));
}

// A document that adds a scene every frame must not grow the stack without end: past the cap
// an add is refused before the screen is touched, with one line naming it.
TEST_F(ScreenManagerTest, TheStackHoldsAtMostMaxScreens) {
    Start();
    std::vector<std::string> lines;
    auto oldSink = Diagnostics::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    for (std::size_t i = 0; i < ScreenManager::MaxScreens; ++i)
        Manager().AddScreen(MakeScreen("s" + std::to_string(i)));
    EXPECT_TRUE(lines.empty());
    auto refused = MakeScreen("one too many");
    Manager().AddScreen(refused);
    EXPECT_EQ(Manager().GetScreens().size(), ScreenManager::MaxScreens);
    EXPECT_TRUE(refused->calls.empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'one too many'"), std::string::npos) << lines[0];
    // Room again once a screen leaves.
    Manager().RemoveScreen(Manager().GetScreens().back());
    Manager().AddScreen(refused);
    EXPECT_EQ(StackNames().back(), "one too many");
    Diagnostics::SetSink(oldSink);
}

TEST_F(ScreenManagerTest, ScreensRemovedDuringTheWalkAreNotUpdatedOrDrawnAgain) {
    Start();
    auto bottom = MakeScreen("bottom");
    auto middle = MakeScreen("middle");
    auto top = MakeScreen("top");
    for (const auto& s : {bottom, middle, top}) {
        s->SetIsPopup(true);  // nobody covers anybody
        Manager().AddScreen(s);
    }
    Tick();
    Tick();
    // Frame 3: the top screen takes the bottom one away before its update; the middle one
    // exits with no off time from inside its own update, holding no reference of ours.
    top->onUpdate = [&](RecordingScreen&) {
        if (frame == 3) Manager().RemoveScreen(bottom);
    };
    middle->SetTransitionOffTime(TimeSpan::Zero());
    std::vector<std::string> middleCallsAfterExit;
    middle->onUpdate = [&](RecordingScreen& self) {
        if (frame != 3) return;
        self.ExitScreen();
        middleCallsAfterExit = self.calls;  // still alive here
    };
    std::weak_ptr<RecordingScreen> middleAlive = middle;
    middle.reset();
    Tick();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"top"}));
    ASSERT_FALSE(middleCallsAfterExit.empty());
    EXPECT_EQ(middleCallsAfterExit.back(), "UnloadContent");
    EXPECT_TRUE(middleAlive.expired());  // released once the walk let go of it
    EXPECT_EQ(RecordAt(*bottom, 3), nullptr);
    EXPECT_FALSE(DrawnAt(*bottom, 3));
    EXPECT_EQ(bottom->calls.back(), "UnloadContent");
    EXPECT_TRUE(DrawnAt(*top, 3));
}

TEST_F(ScreenManagerTest, GlobalFlagsAndClaimFlags) {
    Start();
    auto flag = std::make_shared<Triggers::TriggerFlag>("shared", false);
    Manager().GlobalFlags().push_back(flag);
    auto s = MakeScreen("s");
    Manager().AddScreen(s);
    bool claimsSeenCleared = true;
    s->onUpdate = [&](RecordingScreen&) {
        claimsSeenCleared = claimsSeenCleared && !Manager().DragClaimed() && !Manager().TouchClaimed() &&
                            !Manager().PressClaimed();
        Manager().SetDragClaimed(true);
        Manager().SetTouchClaimed(true);
        Manager().SetPressClaimed(true);
    };
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_TRUE(claimsSeenCleared);  // cleared at the start of every update
    s->ExitScreen();
    for (int i = 0; i < 3; ++i) Tick();
    ASSERT_EQ(Manager().GlobalFlags().size(), 1u);
    EXPECT_EQ(Manager().GlobalFlags()[0], flag);
}

}  // namespace
}  // namespace iPelmar::Screens::Testing
