/*
 * Runs screens through a game one frame at a time and checks readiness, transitions, exit, scaling
 * and the design size check. Start builds the game, AddScreen puts a recording screen on its
 * stack, and Tick runs one frame and moves the frame counter that the recorded draws are compared
 * with. Tests with a Case table drop the game after each case, so no stack carries over.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "screen_fixture.h"

namespace iPelmar::Screens::Testing {
namespace {

using framework::TimeSpan;

class ScreenTest : public ScreenFixture {};

TEST_F(ScreenTest, ReadinessStartDelayAndTransitionOn) {
    Start();
    auto plain = MakeScreen("plain");       // no delay, no transition
    auto delayed = MakeScreen("delayed");   // 0.1 s start delay
    auto fading = MakeScreen("fading");     // 0.5 s transition on
    delayed->SetStartDelay(0.1);
    fading->SetTransitionOnTime(TimeSpan::FromSeconds(0.5));
    for (const auto& s : {plain, delayed, fading}) {
        // As popups they do not cover one another; a covered screen would go into TransitionOff
        // instead of reaching Active.
        s->SetIsPopup(true);
        Manager().AddScreen(s);
    }
    // The first update only makes a screen ready; it is drawn from that frame on.
    Tick();
    EXPECT_TRUE(plain->IsReady());
    EXPECT_EQ(plain->GetScreenState(), ScreenState::TransitionOn);
    EXPECT_FLOAT_EQ(plain->TransitionPosition(), 1.0f);
    EXPECT_EQ(plain->draws, (std::vector<int>{1}));
    Tick();
    EXPECT_EQ(plain->GetScreenState(), ScreenState::Active);
    EXPECT_FLOAT_EQ(plain->TransitionPosition(), 0.0f);

    // Six steps of 1/60 s reach 0.1 s; not drawn before, active (not covered) all along.
    for (int f = frame; f < 5; ++f) Tick();
    // Five steps give 5/60 = 0.083 s, still short of the 0.1 s delay.
    EXPECT_FALSE(delayed->IsReady());
    EXPECT_TRUE(delayed->IsActive());
    EXPECT_TRUE(delayed->draws.empty());
    Tick();
    EXPECT_TRUE(delayed->IsReady());
    EXPECT_EQ(delayed->draws, (std::vector<int>{6}));
    // The frame that makes a screen ready does not advance its transition, so even a zero on time
    // needs one more frame.
    EXPECT_EQ(delayed->GetScreenState(), ScreenState::TransitionOn);

    // The 0.5 s transition runs through 30 ready updates: frames 2 to 31.
    float last = 1.0f;
    // Six frames are already used, so this starts at frame 7. Frame 30 is the 29th transition
    // step, 29/60 = 0.483 s, still short of 0.5 s.
    for (int f = frame + 1; f <= 30; ++f) {
        Tick();
        EXPECT_EQ(fading->GetScreenState(), ScreenState::TransitionOn) << f;
        EXPECT_LT(fading->TransitionPosition(), last) << f;
        last = fading->TransitionPosition();
    }
    Tick();
    EXPECT_EQ(fading->GetScreenState(), ScreenState::Active);
    EXPECT_FLOAT_EQ(fading->TransitionPosition(), 0.0f);
}

TEST_F(ScreenTest, ExitScreen) {
    struct Case {
        const char* what;
        double startDelay;
        double offSeconds;
        int exitBeforeFrame;  // ExitScreen is called before this frame's tick
        int removedInFrame;   // 0: inside the call
    };
    const Case cases[] = {
        {"zero off time: removed inside the call", 0, 0, 3, 0},
        {"with off time: removed at the next ready update", 0, 0.1, 3, 3},
        // Ready in frame 6; the next update (frame 7) is the first ready one.
        {"not ready yet: waits for its start delay", 0.1, 0.1, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        frame = 0;
        auto s = MakeScreen("s");
        s->SetStartDelay(c.startDelay);
        s->SetTransitionOffTime(TimeSpan::FromSeconds(c.offSeconds));
        Manager().AddScreen(s);
        while (frame + 1 < c.exitBeforeFrame) Tick();
        // An exit before frame 3 comes after two ticks, with the screen already ready; an exit
        // before frame 1 comes before any tick.
        s->ExitScreen();
        if (c.removedInFrame == 0) {
            EXPECT_TRUE(Manager().GetScreens().empty());
            EXPECT_EQ(s->calls.back(), "UnloadContent");
        } else {
            EXPECT_TRUE(s->IsExiting());
            // With only an off time no tick runs here, as frame + 1 is already 3; with the start
            // delay this covers frames 1 to 6.
            while (frame + 1 < c.removedInFrame) {
                Tick();
                EXPECT_EQ(Manager().GetScreens().size(), 1u) << frame;
            }
            Tick();
            EXPECT_TRUE(Manager().GetScreens().empty());
            EXPECT_EQ(s->GetScreenState(), ScreenState::TransitionOff);  // no off animation
            EXPECT_TRUE(s->draws.empty() || s->draws.back() < frame);
            EXPECT_EQ(s->calls.back(), "UnloadContent");
        }
        game.reset();
    }
}

TEST_F(ScreenTest, ScaleMatrixMapsTheDesignPictureOntoTheViewport) {
    struct Case {
        int width, height;  // viewport: Width is the vertical extent, Height the horizontal one
        bool keepAspect;
        float sx, sy, tx, ty;
    };
    // With the aspect kept, the smaller ratio scales both axes and the spare room is halved. For
    // 640 x 1136 the ratios are 1136/1024 = 1.109 and 640/768 = 0.833, so the picture is 853.3
    // wide and (1136 - 853.3) / 2 = 141.3 stays free on each side.
    const Case cases[] = {
        {768, 1024, true, 1, 1, 0, 0},
        {1536, 2048, true, 2, 2, 0, 0},
        {640, 1136, true, 640.0f / 768, 640.0f / 768, (1136 - 1024 * 640.0f / 768) / 2, 0},
        {640, 1136, false, 1136.0f / 1024, 640.0f / 768, 0, 0},
        {1024, 1024, true, 1, 1, 0, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.keepAspect ? " uniform" : " stretched"));
        std::string settings = kDefaultSettings;
        // Switches the first ">true<" in the settings text, so the aspect setting must be the
        // first one; with no match, replace would throw std::out_of_range.
        if (!c.keepAspect) settings.replace(settings.find(">true<"), 6, ">false<");
        Start(c.width, c.height, settings);
        auto s = MakeScreen("s");
        Manager().AddScreen(s);
        framework::Matrix m = s->ScaleMatrix();
        EXPECT_NEAR(m.M11, c.sx, 1e-5);
        EXPECT_NEAR(m.M22, c.sy, 1e-5);
        EXPECT_NEAR(m.M41, c.tx, 1e-3);
        EXPECT_NEAR(m.M42, c.ty, 1e-3);
        // A zero depth scale leaves the matrix without an inverse, so the way back is computed
        // from x and y alone.
        EXPECT_EQ(m.M33, 0.0f);
        // Touches map back to design units: the picture's corners and centre.
        auto toDesign = [&](float x, float y) { return framework::Vector2((x - m.M41) / m.M11, (y - m.M42) / m.M22); };
        struct Point {
            float px, py, dx, dy;
        };
        const float left = c.tx, top = c.ty;
        const float right = c.height - c.tx, bottom = c.width - c.ty;
        for (const Point& p : {Point{left, top, 0, 0}, Point{right, bottom, 1024, 768},
                               Point{(left + right) / 2, (top + bottom) / 2, 512, 384}}) {
            framework::Vector2 d = toDesign(p.px, p.py);
            EXPECT_NEAR(d.X, p.dx, 1e-2) << p.px;
            EXPECT_NEAR(d.Y, p.dy, 1e-2) << p.py;
        }
        game.reset();
    }
}

TEST_F(ScreenTest, NonPositiveDesignSizeFailsNamingTheScreen) {
    Start();
    const float sizes[][2] = {{0, 768}, {1024, 0}, {-1024, 768}, {0, 0}};
    for (const auto& size : sizes) {
        auto s = MakeScreen("badDesign");
        // The setters stand outside the try: they must accept the bad size, and Initialize must
        // refuse it.
        s->SetDesignWidth(size[0]);
        s->SetDesignHeight(size[1]);
        try {
            s->Initialize();
            ADD_FAILURE() << size[0] << " x " << size[1] << " accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("badDesign"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(s->IsInitialized());
    }
}

}  // namespace
}  // namespace iPelmar::Screens::Testing
