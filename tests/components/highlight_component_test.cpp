#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "components/highlight_component.h"
#include "entities/component_registry.h"
#include "touch_fixture.h"
#include "util/xml_document.h"

namespace iPelmar::Entities::Components {
namespace {

using framework::Color;
using touch_testing::Placed;
using touch_testing::Pressed;

constexpr int FadingIn = HighlightComponent::FadingIn;
constexpr int Lit = HighlightComponent::Lit;
constexpr int FadingOut = HighlightComponent::FadingOut;
constexpr int Idle = HighlightComponent::Idle;

// Updates of a quarter second keep every timer value exact.
constexpr double Step = 0.25;

class HighlightTest : public touch_testing::TouchFixture {
protected:
    void SetUp() override {
        glowing_ = Make("glow", 1, 100, 100, 200, 200);
        highlight_ = std::make_shared<HighlightComponent>();
        glowing_.Entity->AddComponent(highlight_);
        Start({glowing_});
    }

    struct Expect {
        bool touched;  // the frame has a finger on the entity (touch mode only)
        int state;
        float progress;
    };

    void Run(const std::vector<Expect>& timeline) {
        int frame = 0;
        for (const auto& e : timeline) {
            SCOPED_TRACE(testing::Message() << "update " << ++frame);
            if (e.touched)
                Frame({Pressed(frame, 150, 150)}, Step);
            else
                Frame({}, Step);
            EXPECT_EQ(highlight_->State(), e.state);
            EXPECT_FLOAT_EQ(highlight_->Progress(), e.progress);
            EXPECT_EQ(glowing_.Entity->IsHighlighted(), e.state != Idle);
            EXPECT_EQ(glowing_.Entity->HighlightColour(), highlight_->CurrentColour());
        }
    }

    Placed glowing_;
    std::shared_ptr<HighlightComponent> highlight_;
};

TEST_F(HighlightTest, AutomaticModePulsesAtOnceThenEveryInterval) {
    highlight_->SetFadeIn(0.5f);
    highlight_->SetFadeOut(0.5f);
    highlight_->SetInterval(0.5f);
    Run({
        {false, FadingIn, 0.5f},  // the first pulse starts in the first update
        {false, Lit, 1.0f},
        {false, FadingOut, 0.5f},  // no lit plateau
        {false, Idle, 0.0f},
        {false, Idle, 0.0f},
        {false, FadingIn, 0.5f},  // idle for the interval, rising in the same update
        {false, Lit, 1.0f},
    });
}

TEST_F(HighlightTest, TheFirstPulseStartsAtOnceWhateverTheInterval) {
    // The idle time once came only from the constructor's 3 s: a longer interval made the
    // first glow wait for the difference.
    highlight_->SetFadeIn(0.5f);
    highlight_->SetInterval(10.0f);
    Run({{false, FadingIn, 0.5f}});
}

TEST_F(HighlightTest, FadeSettingsThatEndOnTheOtherFadesLengthStillGoIdle) {
    // With the end tests applied in every state these settings never went dark: a decay
    // reaching the rise's length, or zero with a zero rise, turned back into the lit state.
    struct Case {
        float fadeIn, fadeOut;
        std::vector<Expect> timeline;
    } cases[] = {
        {0.25f, 0.5f, {{false, Lit, 1.0f}, {false, FadingOut, 0.5f}, {false, Idle, 0.0f}}},
        {0.0f, 0.5f, {{false, Lit, 1.0f}, {false, FadingOut, 0.5f}, {false, Idle, 0.0f}}},
        {-1.0f, 0.25f, {{false, Lit, 1.0f}, {false, Idle, 0.0f}}},
        {0.25f, 0.0f, {{false, Lit, 1.0f}, {false, Idle, 0.0f}}},
        {0.0f, -2.0f, {{false, Lit, 1.0f}, {false, Idle, 0.0f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "fade in " << c.fadeIn << ", out " << c.fadeOut);
        highlight_->SetEnabled(false);
        highlight_->SetFadeIn(c.fadeIn);
        highlight_->SetFadeOut(c.fadeOut);
        highlight_->SetInterval(10.0f);
        highlight_->SetEnabled(true);  // idle time = interval: the pulse starts at once
        Run(c.timeline);
        Run({{false, Idle, 0.0f}});
        // A waiting highlight action restarts the pulse and sees it end.
        highlight_->Reset();
        Run(c.timeline);
    }
}

TEST_F(HighlightTest, TouchModeRisesWhileTouchedAndDecaysFromWhereItWas) {
    highlight_->SetMode(HighlightMode::OnTouch);
    highlight_->SetFadeIn(1.0f);
    highlight_->SetFadeOut(0.5f);
    Run({
        {false, Idle, 0.0f},  // no pulse of its own
        {true, FadingIn, 0.25f},
        {true, FadingIn, 0.5f},
        {false, FadingOut, 0.5f},  // timer 0.25 of a 0.5 s decay
        {true, FadingIn, 0.5f},    // rises again from the decay's timer
        {true, FadingIn, 0.75f},
        {true, Lit, 1.0f},
    });
    // Full: lit with the decay's timer, and lit for as long as the touch lasts.
    EXPECT_EQ(highlight_->State(), Lit);
    EXPECT_FLOAT_EQ(highlight_->Timer(), 0.5f);
    Run({{true, Lit, 1.0f}, {true, Lit, 1.0f}, {false, FadingOut, 0.5f}, {false, Idle, 0.0f}, {false, Idle, 0.0f}});
}

TEST_F(HighlightTest, TheGlowColourRisesBySmoothStepWithoutAlpha) {
    highlight_->SetBaseColour(Color(0, 128, 255, 255));
    highlight_->SetFadeIn(0.5f);
    highlight_->SetInterval(0.0f);
    Frame({}, Step);
    EXPECT_EQ(highlight_->CurrentColour(), Color(0, 64, 127, 0));
    Frame({}, Step);
    EXPECT_EQ(highlight_->CurrentColour(), Color(0, 128, 255, 0));
    EXPECT_EQ(glowing_.Entity->HighlightColour(), Color(0, 128, 255, 0));
    // A quarter of the way the cubic gives 0.15625 of the channel.
    highlight_->Reset();
    highlight_->SetFadeIn(1.0f);
    Frame({}, Step);
    EXPECT_EQ(highlight_->CurrentColour(), Color(0, 20, 39, 0));
}

TEST_F(HighlightTest, SwitchingOffPutsTheGlowOutAndSwitchingOnPulsesAtOnce) {
    Frame({}, 0.1);
    ASSERT_EQ(highlight_->State(), FadingIn);
    ASSERT_TRUE(glowing_.Entity->IsHighlighted());
    const Color glow = glowing_.Entity->HighlightColour();
    highlight_->SetEnabled(false);
    EXPECT_EQ(highlight_->State(), Idle);
    EXPECT_FALSE(glowing_.Entity->IsHighlighted());
    EXPECT_EQ(highlight_->CurrentColour(), Color::White());
    EXPECT_EQ(glowing_.Entity->HighlightColour(), glow);  // left as it was
    EXPECT_DOUBLE_EQ(highlight_->IdleTime(), 3.0);
    Frame({}, 5.0);  // a disabled component is not updated
    EXPECT_FALSE(glowing_.Entity->IsHighlighted());

    highlight_->SetEnabled(true);
    Frame({}, 0.1);
    EXPECT_EQ(highlight_->State(), FadingIn);
    EXPECT_FLOAT_EQ(highlight_->Progress(), 0.5f);

    // The same value again changes nothing.
    highlight_->SetEnabled(true);
    EXPECT_EQ(highlight_->State(), FadingIn);
    EXPECT_TRUE(glowing_.Entity->IsHighlighted());
}

TEST_F(HighlightTest, AnInactiveSceneFreezesTheGlow) {
    Frame({}, 0.1);
    const float progress = highlight_->Progress();
    scene_.SetActive(false);
    for (int i = 0; i < 5; ++i) Frame({}, 0.1);
    EXPECT_EQ(highlight_->State(), FadingIn);
    EXPECT_FLOAT_EQ(highlight_->Progress(), progress);
    EXPECT_TRUE(glowing_.Entity->IsHighlighted());
}

TEST_F(HighlightTest, AnUnknownModeStartsNothingButARiseStillEndsLit) {
    highlight_->SetFadeIn(0.5f);
    Frame({}, Step);  // automatic: the rise begins
    highlight_->SetMode(static_cast<HighlightMode>(7));
    Run({{false, Lit, 1.0f}, {false, Lit, 1.0f}, {false, Lit, 1.0f}});
}

std::string HighlightXml(const std::string& shade, const std::string& kind = "OnTouch",
                         const std::string& fadeIn = "0.5", const std::string& easeOut = "SmoothStep") {
    return "<component name='Highlight'><shade>" + shade + "</shade><fadeIn>" + fadeIn +
           "</fadeIn><fadeOut>1.5</fadeOut><idleFor>4</idleFor><kind>" + kind +
           "</kind><easeIn>0</easeIn><easeOut>" + easeOut + "</easeOut><texture>glow</texture></component>";
}

TEST(HighlightDocument, ReadsEverySettingAndWritesThemBack) {
    auto doc = XmlDocument::Parse(HighlightXml("10 20 30 40 99"), "scene.xml");
    HighlightComponent h;
    h.Load(doc.Root());
    EXPECT_EQ(h.BaseColour(), Color(10, 20, 30, 40));
    EXPECT_FLOAT_EQ(h.FadeIn(), 0.5f);
    EXPECT_FLOAT_EQ(h.FadeOut(), 1.5f);
    EXPECT_FLOAT_EQ(h.Interval(), 4.0f);
    EXPECT_DOUBLE_EQ(h.IdleTime(), 4.0);  // the first pulse comes at the first update
    EXPECT_EQ(h.Mode(), HighlightMode::OnTouch);
    EXPECT_EQ(h.FadeInEasing(), Triggers::TweenEasing::Linear);
    EXPECT_EQ(h.FadeOutEasing(), Triggers::TweenEasing::SmoothStep);
    EXPECT_EQ(h.TextureName(), "glow");

    pugi::xml_document out;
    HighlightComponent back;
    back.Load(h.ToXml(out));
    EXPECT_EQ(back.BaseColour(), h.BaseColour());
    EXPECT_EQ(back.FadeOut(), h.FadeOut());
    EXPECT_EQ(back.Mode(), h.Mode());
    EXPECT_EQ(back.FadeOutEasing(), h.FadeOutEasing());
    EXPECT_EQ(back.TextureName(), "glow");

    auto copy = std::dynamic_pointer_cast<HighlightComponent>(h.Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->BaseColour(), h.BaseColour());
    EXPECT_EQ(copy->Interval(), h.Interval());
    EXPECT_EQ(copy->Mode(), h.Mode());
    EXPECT_EQ(copy->FadeOutEasing(), h.FadeOutEasing());
    EXPECT_EQ(copy->State(), Idle);

    auto made = ComponentRegistry::Create("Highlight");
    ASSERT_TRUE(std::dynamic_pointer_cast<HighlightComponent>(made));
    EXPECT_EQ(made->RequiredComponents(), (std::vector<std::string>{"Interactive", "Transformation"}));
}

TEST(HighlightDocument, RefusesMissingOrMalformedSettingsNamingTheElement) {
    struct Case {
        std::string xml, mentions;
    } cases[] = {
        {HighlightXml("10 20 30"), "shade"},
        {HighlightXml("10 20 30 256"), "shade"},
        {HighlightXml("10  20 30 40"), "shade"},
        {HighlightXml("1 2 3 4", "Sometimes"), "kind"},
        {HighlightXml("1 2 3 4", "OnTouch", "fast"), "fadeIn"},
        {HighlightXml("1 2 3 4", "OnTouch", "nan"), "fadeIn"},
        {HighlightXml("1 2 3 4", "OnTouch", "0.5", "smoothstep"), "easeOut"},
        {"<component name='Highlight'><shade>1 2 3 4</shade><fadeIn>1</fadeIn></component>", "fadeOut"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        auto doc = XmlDocument::Parse(c.xml, "scene.xml");
        HighlightComponent h;
        try {
            h.Load(doc.Root());
            ADD_FAILURE() << "loaded";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
    // A mode given by number keeps even a number with no name.
    auto doc = XmlDocument::Parse(HighlightXml("1 2 3 4", "1"), "scene.xml");
    HighlightComponent h;
    h.Load(doc.Root());
    EXPECT_EQ(h.Mode(), HighlightMode::Automatic);
}

}  // namespace
}  // namespace iPelmar::Entities::Components
