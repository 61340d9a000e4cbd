/*
 * Drives an animated sprite through sheets written as XML and checks which frame shows, which
 * scene flags rise, where the frame is placed and what colour is drawn. Sheets are added before
 * Start loads them, and only then can their frames be played or shown; Frame passes time and
 * DrawAndRead brings a pixel back. Loading puts the frames of the sheets into one list and names a
 * range of it after each sheet that has frames. In the walk sheet a frame's x position serves as
 * its identity, and its event names the flag it raises.
 */
#include <gtest/gtest.h>

#include <set>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "components/anim_sprite_component.h"
#include "sprite_test_fixture.h"
#include "triggers/trigger_flag.h"
#include "util/xml_document.h"

using framework::Color;
using framework::Rectangle;
using framework::Vector2;
using iPelmar::Entities::FlipMode;
using iPelmar::Entities::Components::AnimationPlayKind;
using iPelmar::Entities::Components::AnimSpriteComponent;
using sprite_testing::AtlasXml;
using sprite_testing::SpriteXml;

namespace {

class AnimSpriteComponentTest : public sprite_testing::SpriteFixture {
protected:
    void SetUp() override {
        SpriteFixture::SetUp();
        // Frames 1 to 4 in shuffled document order; frame n lies at x = 10 n and raises stepN.
        std::string walk;
        for (int n : {3, 1, 4, 2})
            walk += SpriteXml(std::to_string(n), 10 * n, 10, 10,
                              R"(pageIndex="1" event="step)" + std::to_string(n) + "\"");
        WriteSheet("Sheets/walk", AtlasXml("walk", walk));
        // Offsets add up along a sheet: jumpA gives x 1, then 1 + 2 = 3. Its second frame is 6
        // wide against 10, which makes a mirrored position differ from the plain one.
        WriteSheet("Sheets/jumpA", AtlasXml("jumpA", SpriteXml("1", 0, 10, 10, R"(pageIndex="1" offsetX="1" offsetY="0")") +
                                                         SpriteXml("2", 0, 6, 10, R"(pageIndex="1" offsetX="2" offsetY="0")")));
        WriteSheet("Sheets/jumpB", AtlasXml("jumpB", SpriteXml("1", 0, 10, 10, R"(pageIndex="1" offsetX="5" offsetY="1")") +
                                                         SpriteXml("2", 0, 10, 10, R"(pageIndex="1" offsetX="1" offsetY="1")")));
        WriteSheet("Sheets/ghost", AtlasXml("ghost", SpriteXml("1", 0, 10, 10, R"(pageIndex="0")") +
                                                         SpriteXml("2", 0, 10, 10, R"(pageIndex="9")")));
        WriteSheet("Sheets/empty", AtlasXml("empty", ""));
        anim_ = std::make_shared<AnimSpriteComponent>();
        entity_->AddComponent(anim_);
    }

    // The number of the frame shown (its x / 10), 0 for none.
    int Shown() const { return anim_->CurrentFrame().Source.X / 10; }

    // Returns the flags raised since the last call and lowers them again, so a flag counts once,
    // at the step that raised it. A flag the scene does not have counts as not raised.
    std::set<std::string> RaisedAndReset() {
        std::set<std::string> raised;
        for (int n = 1; n <= 4; ++n) {
            auto flag = scene_.FindFlag("step" + std::to_string(n));
            if (flag && flag->Value()) raised.insert(flag->Name());
            if (flag) flag->SetValue(false);
        }
        return raised;
    }

    std::shared_ptr<AnimSpriteComponent> anim_;
};

enum class Op { Update, StopAtEnd, GoToEnd, ShowFrame };
struct Row {
    Op op;
    double value;  // milliseconds of an update, or the frame index shown
    int shown;
    std::set<std::string> raised;
};
struct Timeline {
    const char* name;
    int frameTime;
    bool looping;
    // Kept as a number and cast for Play, so that a row can pass a direction other than 0, which
    // plays forward, and 1, which plays backward.
    int direction;
    std::vector<Row> rows;  // after Play: frame shown and flags raised by Play itself come first
    int shownAtPlay;
    std::set<std::string> raisedAtPlay;
    bool finished;  // after the last row
};

TEST_F(AnimSpriteComponentTest, PlaysFramesAndRaisesTheirFlagsAsTimePasses) {
    // As the rows have it, an update shows the frame due for the time gathered before it, then
    // adds its own. Forward, 60 and 50 ms both show frame 1 and bring the timer to 110; the next
    // 10 ms find one whole step of 100 and show frame 2. When skipping, 250 ms make two steps, so
    // frame 3 follows frame 1. A loop wraps: at 440 ms the fourth step is frame 1 again.
    const Timeline timelines[] = {
        {"forward", 100, false, 0,
         {{Op::Update, 60, 1, {}},
          {Op::Update, 50, 1, {}},  // the timer passes 100 ms: frame 2 shows at the next update
          {Op::Update, 10, 2, {"step2"}},
          {Op::Update, 100, 2, {}},
          {Op::Update, 100, 3, {"step3"}},
          {Op::Update, 100, 4, {"step4"}},
          {Op::Update, 100, 4, {}},
          {Op::Update, 500, 4, {}}},
         1, {"step1"}, true},
        {"looping", 100, true, 0,
         {{Op::Update, 110, 1, {}},
          {Op::Update, 110, 2, {"step2"}},
          {Op::Update, 110, 3, {"step3"}},
          {Op::Update, 110, 4, {"step4"}},
          {Op::Update, 110, 1, {"step1"}}},
         1, {"step1"}, false},
        {"backward", 100, false, 1,
         {{Op::Update, 110, 4, {}},
          {Op::Update, 110, 3, {"step3"}},
          {Op::Update, 110, 2, {"step2"}},
          {Op::Update, 110, 1, {"step1"}},
          {Op::Update, 110, 1, {}}},
         4, {"step4"}, true},
        // Any other direction counts down and wraps like a backward one.
        {"looping direction 5", 100, true, 5,
         {{Op::Update, 110, 4, {}},
          {Op::Update, 110, 3, {"step3"}},
          {Op::Update, 110, 2, {"step2"}},
          {Op::Update, 110, 1, {"step1"}},
          {Op::Update, 110, 4, {"step4"}}},
         4, {"step4"}, false},
        // 250 ms on a 100 ms animation passes frame 2 over: its flag stays down.
        {"skipping", 100, false, 0,
         {{Op::Update, 250, 1, {}},
          {Op::Update, 10, 3, {"step3"}},
          {Op::Update, 100, 3, {}},
          {Op::Update, 10, 4, {"step4"}}},
         1, {"step1"}, false},
        {"stop at end of a loop", 100, true, 0,
         {{Op::Update, 110, 1, {}},
          {Op::StopAtEnd, 0, 4, {"step4"}},
          {Op::Update, 50, 4, {}},
          {Op::Update, 50, 4, {}},  // the frame time has run out: finished
          {Op::Update, 500, 4, {}}},
         1, {"step1"}, true},
        // The end of a backward animation is its first frame.
        {"backward to its end", 100, false, 1,
         {{Op::GoToEnd, 0, 1, {"step1"}}, {Op::Update, 110, 1, {}}, {Op::Update, 110, 1, {}}},
         4, {"step4"}, true},
        {"shown frame replaced at the next step", 100, false, 0,
         {{Op::Update, 110, 1, {}}, {Op::ShowFrame, 3, 4, {}}, {Op::Update, 10, 2, {"step2"}}},
         1, {"step1"}, false},
    };
    // One component plays all the timelines in turn, so each Play has to start afresh, whatever
    // the timeline before left finished, stopped or shown.
    anim_->AddSheet("/Sheets/walk");
    Start();
    for (const Timeline& t : timelines) {
        SCOPED_TRACE(t.name);
        RaisedAndReset();
        anim_->Play("walk", t.frameTime, t.looping, false, static_cast<AnimationPlayKind>(t.direction), FlipMode::None);
        EXPECT_EQ(Shown(), t.shownAtPlay);
        EXPECT_EQ(RaisedAndReset(), t.raisedAtPlay);
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
            const Row& r = t.rows[i];
            switch (r.op) {
                case Op::Update: Frame(r.value); break;
                case Op::StopAtEnd: anim_->StopAtEnd(); break;
                case Op::GoToEnd: anim_->GoToEnd(); break;
                case Op::ShowFrame: anim_->ShowFrame("walk", static_cast<int>(r.value), false); break;
            }
            EXPECT_EQ(Shown(), r.shown) << "row " << i;
            // An empty set beside an unchanged frame shows that a flag rises when its frame comes
            // up, not again while it stays. ShowFrame raises none, and the next update returns to
            // the frame the timer calls for.
            EXPECT_EQ(RaisedAndReset(), r.raised) << "row " << i;
        }
        EXPECT_EQ(anim_->IsFinished(), t.finished);
    }
}

TEST_F(AnimSpriteComponentTest, LoadingSortsSheetsIntoNamedAnimationsAndRegistersFlags) {
    // Has the name of frame 2's event and is in the scene before loading, so registration must
    // leave it in place rather than put a new flag over it.
    auto own = std::make_shared<iPelmar::Triggers::TriggerFlag>("step2", false);
    scene_.AddFlag(own, false);
    anim_->AddSheet("/Sheets/walk");
    anim_->AddSheet("/Sheets/empty");
    anim_->AddSheet("/Sheets/walk");  // ignored
    Start();

    ASSERT_EQ(anim_->Frames().size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(anim_->Frames()[i].Source.X, 10 * (i + 1));
    ASSERT_EQ(anim_->Animations().count("walk"), 1u);
    EXPECT_EQ(anim_->Animations().at("walk")->FirstFrame(), 0);
    EXPECT_EQ(anim_->Animations().at("walk")->LastFrame(), 3);
    // A sheet without frames makes no animation.
    EXPECT_EQ(anim_->Animations().count("empty"), 0u);
    // Nothing plays until asked to.
    EXPECT_EQ(anim_->Current(), nullptr);
    EXPECT_EQ(anim_->CurrentFrame().PageIndex, 0);
    ASSERT_NE(scene_.FindFlag("step1"), nullptr);

    // The flag the scene had first is the one that rises.
    anim_->Play("walk", 100, false, false, AnimationPlayKind::Forward, FlipMode::None);
    // Two updates are needed: the first brings the timer past 100 ms, the second shows frame 2 and
    // raises its flag.
    Frame(110);
    Frame(10);
    EXPECT_TRUE(own->Value());
    // 0.3 s is the three steps of 100 ms from the first frame to the last, not four frame times.
    EXPECT_DOUBLE_EQ(anim_->Duration(), 0.3);
    EXPECT_EQ(anim_->FrameTime(), 100);
}

TEST_F(AnimSpriteComponentTest, OffsetsRestartOrContinuePerSheet) {
    struct Case {
        bool continueOffsets;
        Vector2 second[2];  // accumulated offsets of jumpB's frames
    };
    // Starting over, jumpB gives x 5, then 5 + 1 = 6. Continuing from jumpA's 3 it gives 3 + 5 =
    // 8, then 9. Y is 1 and 2 both ways, since jumpA ends at 0.
    const Case cases[] = {{false, {{5, 1}, {6, 2}}}, {true, {{8, 1}, {9, 2}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.continueOffsets);
        auto entity = std::make_shared<iPelmar::Entities::DrawableEntity>("jumper", 1, 1);
        entity->AddComponent(std::make_shared<iPelmar::Entities::Components::TransformationComponent>());
        auto anim = std::make_shared<AnimSpriteComponent>();
        anim->AddSheetWithOption("/Sheets/jumpA", false);
        anim->AddSheetWithOption("/Sheets/jumpB", c.continueOffsets);
        entity->AddComponent(anim);
        entity->Initialize(scene_);
        for (int load = 0; load < 2; ++load) {  // a second load sums from the start again
            anim->LoadContent();
            ASSERT_EQ(anim->Frames().size(), 4u);
            EXPECT_EQ(anim->Frames()[0].AccumulatedOffset, Vector2(1, 0));
            EXPECT_EQ(anim->Frames()[1].AccumulatedOffset, Vector2(3, 0));
            EXPECT_EQ(anim->Frames()[2].AccumulatedOffset, c.second[0]);
            EXPECT_EQ(anim->Frames()[3].AccumulatedOffset, c.second[1]);
        }
        // Animations index the shared list: jumpA holds 0 and 1, so jumpB begins at 2.
        EXPECT_EQ(anim->Animations().at("jumpB")->FirstFrame(), 2);
    }
}

// A picture that drives off by frame offsets: resizing to frame width + accumulated offset gives
// a negative width, which the transformation keeps, bounding the entity around its corners.
TEST_F(AnimSpriteComponentTest, OffsetResizingToANegativeWidthBoundsTheEntityAroundItsCorners) {
    // The offsets sum to -30 and -60, so the widths become 20 - 30 = -10 and 20 - 60 = -40.
    WriteSheet("Sheets/drive", AtlasXml("drive", SpriteXml("1", 0, 20, 10, R"(pageIndex="1" offsetX="-30" offsetY="0")") +
                                                     SpriteXml("2", 20, 20, 10, R"(pageIndex="1" offsetX="-30" offsetY="0")")));
    transformation_->SetPosition(500, 300);
    anim_->AddSheet("/Sheets/drive");
    Start();
    struct Case {
        int index, width;
        Rectangle bounds;
    };
    // A negative width reaches left from x = 500, to 500 - 10 = 490 and 500 - 40 = 460, while the
    // bounds keep a positive width.
    for (const Case& c : {Case{0, -10, Rectangle(490, 300, 10, 10)}, Case{1, -40, Rectangle(460, 300, 40, 10)}}) {
        SCOPED_TRACE(c.index);
        anim_->ShowFrame("drive", c.index, true);
        EXPECT_EQ(transformation_->Width(), c.width);
        EXPECT_EQ(transformation_->Bounds(), c.bounds);
        DrawAndRead(0, 0);  // drawing such a frame is harmless
    }
}

TEST_F(AnimSpriteComponentTest, FlippedFramesAreMirroredInsideTheFirstFramesBox) {
    anim_->AddSheet("/Sheets/jumpA");  // frame 1: 10 wide, offset 1; frame 2: 6 wide, offsets 3
    Start();
    transformation_->SetPosition(100, 50);
    struct Case {
        FlipMode flip;
        int index;
        Rectangle destination;
        framework::SpriteEffects effects;
    };
    // Unflipped, x is 100 + 3 = 103. Flipped horizontally, offset and width are taken from the
    // right edge of the 10 wide first frame: 100 + 10 - 3 - 6 = 101, and for index 0, 100 + 10 - 1
    // - 10 = 99. The vertical flip leaves x alone, and with height 10 and offset 0 y stays at 50.
    const Case cases[] = {
        {FlipMode::None, 1, {103, 50, 6, 10}, framework::SpriteEffects::None},
        {FlipMode::Horizontal, 1, {101, 50, 6, 10}, framework::SpriteEffects::FlipHorizontally},
        // The offset is mirrored with the frame.
        {FlipMode::Horizontal, 0, {99, 50, 10, 10}, framework::SpriteEffects::FlipHorizontally},
        {FlipMode::Vertical, 1, {103, 50, 6, 10}, framework::SpriteEffects::FlipVertically},
    };
    for (const Case& c : cases) {
        // ShowFrame takes no flip mode, so Play sets it; the mode has to survive ClearAnimation
        // for the expected effects to appear.
        anim_->Play("jumpA", 0, false, false, AnimationPlayKind::Forward, c.flip);
        anim_->ClearAnimation();
        anim_->ShowFrame("jumpA", c.index, false);
        EXPECT_EQ(anim_->Destination(), c.destination) << static_cast<int>(c.flip) << " " << c.index;
        EXPECT_EQ(anim_->Effects(), c.effects);
    }
    // Resizing follows frame size plus offset.
    anim_->ShowFrame("jumpA", 1, true);
    EXPECT_EQ(transformation_->Width(), 9);
    EXPECT_EQ(transformation_->Height(), 10);
}

TEST_F(AnimSpriteComponentTest, AnInactiveSceneFreezesTheAnimation) {
    anim_->AddSheet("/Sheets/walk");
    Start();
    anim_->Play("walk", 100, true, false, AnimationPlayKind::Forward, FlipMode::None);
    // The 1000 ms that pass while inactive are lost, not made up later: afterwards the timer
    // counts 110 + 10 = 120 ms from zero.
    scene_.SetActive(false);
    Frame(500);
    Frame(500);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(anim_->Elapsed(), 0.0);
    scene_.SetActive(true);
    Frame(110);
    Frame(10);
    EXPECT_EQ(Shown(), 2);
    EXPECT_NEAR(anim_->Elapsed(), 0.12, 1e-6);
}

TEST_F(AnimSpriteComponentTest, DrawsOnlyFramesOnARealPage) {
    // With ghost loaded first, walk's frame 0 lies at 2 in the shared list. An index taken from
    // the list's start would pick a ghost frame and draw nothing.
    anim_->AddSheet("/Sheets/ghost");
    anim_->AddSheet("/Sheets/walk");
    Start();
    Frame(16);
    EXPECT_EQ(DrawAndRead(5, 5), Color(0, 0, 0, 255));  // nothing current yet
    struct Case {
        const char* animation;
        int index;
        Color expected;
    };
    const Case cases[] = {
        {"walk", 0, Color(255, 255, 255, 255)},
        {"ghost", 0, Color(0, 0, 0, 255)},  // page index 0
        {"ghost", 1, Color(0, 0, 0, 255)},  // a page the sheet lacks
    };
    for (const Case& c : cases) {
        anim_->ShowFrame(c.animation, c.index, false);
        EXPECT_EQ(DrawAndRead(5, 5), c.expected) << c.animation << " " << c.index;
    }
    // Transparent white fades the frame out rather than adding it.
    anim_->ShowFrame("walk", 0, false);
    entity_->SetTint(Color(255, 255, 255, 0));
    EXPECT_EQ(DrawAndRead(5, 5), Color(0, 0, 0, 255));
    entity_->SetTint(Color(255, 0, 0, 255));
    // The highlight is added on top of the tinted frame: red 255, 0, 0 plus blue 0, 0, 255. Its
    // alpha of 0 does not fade it out, as it does with the tint.
    entity_->SetIsHighlighted(true);
    entity_->SetHighlightColour(Color(0, 0, 255, 0));
    EXPECT_EQ(DrawAndRead(5, 5), Color(255, 0, 255, 255));
}

TEST_F(AnimSpriteComponentTest, UnknownAnimationsAndFramesFailNamingEntityAndAnimation) {
    anim_->AddSheet("/Sheets/walk");
    Start();
    // An empty name is a bad argument, while a name or index that is not there is out of range, so
    // callers can tell the two apart by type.
    EXPECT_THROW(anim_->Play("", 100, false, false, AnimationPlayKind::Forward, FlipMode::None), std::invalid_argument);
    const std::vector<std::pair<std::function<void()>, std::string>> calls = {
        {[&] { anim_->Play("run", 100, false, false, AnimationPlayKind::Forward, FlipMode::None); }, "run"},
        {[&] { anim_->ShowFrame("run", 0, false); }, "run"},
        {[&] { anim_->ShowFrame("walk", 4, false); }, "walk"},
        {[&] { anim_->ShowFrame("walk", -1, false); }, "walk"},
    };
    for (const auto& [call, animation] : calls) {
        try {
            call();
            ADD_FAILURE() << "no error for " << animation;
        } catch (const std::out_of_range& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("hero"), std::string::npos) << m;
            EXPECT_NE(m.find("'" + animation + "'"), std::string::npos) << m;
        }
    }
    // An animation added by hand beyond the frames cannot be played.
    anim_->AddAnimation(std::make_shared<iPelmar::Graphics::AnimationInfo>("far", 2, 9), false);
    // The range 2 to 9 starts inside the four loaded frames but ends past index 3, and Play
    // refuses it whole instead of playing the part that exists.
    EXPECT_THROW(anim_->Play("far", 100, false, false, AnimationPlayKind::Forward, FlipMode::None), std::out_of_range);
}

TEST_F(AnimSpriteComponentTest, ReadsSheetsFromItsElement) {
    auto doc = iPelmar::XmlDocument::Parse(
        R"(<component name="AnimSprite"><spriteSheet>Sheets\walk.xml</spriteSheet><other>x</other>
           <spriteSheet>jumpA.xml</spriteSheet></component>)",
        "scene.xml");
    AnimSpriteComponent anim;
    anim.Load(doc.Root());
    ASSERT_EQ(anim.Sources().size(), 2u);
    // The backslash becomes a slash and .xml is dropped; a bare file name gains a leading slash,
    // and the other element is passed over.
    EXPECT_EQ(anim.Sources()[0].first, "Sheets/walk");
    EXPECT_EQ(anim.Sources()[1].first, "/jumpA");
    EXPECT_TRUE(anim.Sources()[0].second.CreateAnimation);
    EXPECT_FALSE(anim.Sources()[0].second.ContinueOffsets);
    EXPECT_TRUE(anim.Sources()[0].second.RegisterFlags);
}

}  // namespace
