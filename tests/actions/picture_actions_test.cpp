/*
 * Runs the sprite and animation actions on components attached to one hero entity and reads the
 * outcome back from those components and the transformation. The pictures within a sheet all
 * differ in width, so a width is enough to tell which one shows. A test binds an action to the
 * scene and then drives it with Step, or with Frame, which adds an entity update after the step.
 * That difference separates what an action does by itself from what needs the component to be
 * updated. The remaining tests pin down the errors and diagnostic lines for unknown animations,
 * frames, variables, entities and components.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/global_settings.h"
#include "components/anim_sprite_component.h"
#include "components/sprite_component.h"
#include "media_action_fixture.h"
#include "support/sprite_sheet_files.h"
#include "triggers/actions/play_sprite_animation_action.h"
#include "triggers/actions/set_animation_frame_action.h"
#include "triggers/actions/set_sprite_image_from_variable_action.h"
#include "triggers/actions/set_sprite_texture_action.h"
#include "triggers/actions/stop_sprite_animation_action.h"
#include "triggers/trigger_variable.h"
#include "util/diagnostics.h"

using iPelmar::Entities::FlipMode;
using iPelmar::Entities::Components::AnimationPlayKind;
using iPelmar::Entities::Components::AnimSpriteComponent;
using iPelmar::Entities::Components::SpriteComponent;
using iPelmar::Triggers::TriggerVariable;
using namespace iPelmar::Triggers::Actions;

namespace {

// Builds the atlas XML from pairs of sprite id and width, keeping the order given. Ids and the
// name go into the text unescaped, so they must not contain markup characters.
std::string Sheet(const std::string& name, const std::vector<std::pair<std::string, int>>& frames) {
    std::string sprites;
    // The x position comes from the length of the text built so far, so it is some multiple of 10
    // from 0 to 60 and not a running column. The first sprite gets 0. Tests should rely on the
    // widths and not on the positions.
    for (const auto& [id, width] : frames)
        sprites += "<sprite id=\"" + id + "\" x=\"" + std::to_string(10 * static_cast<int>(sprites.size() % 7)) +
                   "\" y=\"0\" width=\"" + std::to_string(width) + "\" height=\"10\" pageIndex=\"1\"/>";
    // The texture id 1 matches the pageIndex written for each sprite, and page.png is the picture
    // SetUp puts beside the sheets.
    return "<spriteAtlas name=\"" + name + "\"><textures><texture source=\"page.png\" id=\"1\"/></textures><sprites>" +
           sprites + "</sprites></spriteAtlas>";
}

// The hero with an animated sprite ("walk": four frames, the frame number in its width) and a
// sprite holding the pictures "a", "b" and "c" (widths 4, 5 and 6).
class PictureActionTest : public media_actions::MediaActionFixture {
protected:
    // The order matters: the settings file is written before it is loaded, the sheets exist before
    // a component names them, and both components are on the hero before the entities are
    // initialized.
    void SetUp() override {
        MediaActionFixture::SetUp();
        folder_.WriteFile("config.xml", "<settings><graphicsAssetsFolder>Graphics</graphicsAssetsFolder></settings>");
        // The sheet paths used below, such as "/Sheets/walk", leave out the Graphics folder and
        // the .xml ending; the folder is the one named in this setting.
        iPelmar::GlobalSettings::Load((folder_.Root() / "config.xml").string());
        folder_.WritePng("Graphics/Sheets/page.png", 64, 16, framework::Color::White());
        folder_.WriteFile("Graphics/Sheets/walk.xml", Sheet("walk", {{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}}));
        // The file order c, a, b differs from the name order on purpose: the index test expects 0
        // to give "a", which an index in file order would not.
        folder_.WriteFile("Graphics/Sheets/letters.xml", Sheet("letters", {{"c", 6}, {"a", 4}, {"b", 5}}));
        scene_.SetContent(&folder_.Content());
        anim_ = std::make_shared<AnimSpriteComponent>();
        anim_->AddSheet("/Sheets/walk");
        sprite_ = std::make_shared<SpriteComponent>();
        sprite_->AddImageList("/Sheets/letters");
        hero_->AddComponent(anim_);
        hero_->AddComponent(sprite_);
        scene_.InitializeEntities();
    }
    void TearDown() override { iPelmar::GlobalSettings::Reset(); }

    // The frame the animated sprite shows (its width), 0 for none.
    int Shown() const { return static_cast<int>(anim_->CurrentFrame().Size.X); }
    // One frame as the scene runs it: the action first, then the entities.
    bool Frame(iPelmar::Triggers::TriggerAction& action, double seconds) {
        // The result is taken before the entities update, so it tells what the action decided in
        // its own step, while Shown() afterwards includes the entity update.
        const bool finished = Step(action, seconds);
        scene_.UpdateEntities(media_actions::Seconds(seconds));
        return finished;
    }

    testing_support::ContentFolder folder_;
    std::shared_ptr<AnimSpriteComponent> anim_;
    std::shared_ptr<SpriteComponent> sprite_;
};

TEST_F(PictureActionTest, PlayWithoutWaitFinishesInTheUpdateThatStartsTheAnimation) {
    PlaySpriteAnimationAction play("hero", "walk", 125, false, false, FlipMode::Horizontal, false);
    Bind(play);
    // The step is as long as one whole animation frame of 125 ms, yet picture 1 must still show:
    // the update that starts the animation does not also move it on.
    EXPECT_TRUE(Frame(play, 0.125));
    EXPECT_EQ(anim_->Current()->Name(), "walk");
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(anim_->Effects(), framework::SpriteEffects::FlipHorizontally);
}

TEST_F(PictureActionTest, PlayWithWaitLastsUntilTheLastFrameShows) {
    struct Case {
        const char* name;
        AnimationPlayKind direction;
        std::vector<int> shown;  // after each frame of 130 ms, the first being the one that plays
        // With four pictures the first shows at index 0 and the last at index 3, so the play must
        // report its end in the same frame that brings up the last picture.
        int finishingFrame;      // 0-based
    };
    const std::vector<Case> cases = {
        {"forward", AnimationPlayKind::Forward, {1, 2, 3, 4}, 3},
        {"backward", AnimationPlayKind::Backward, {4, 3, 2, 1}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaySpriteAnimationAction play("hero", "walk", 125, false, false, FlipMode::None, c.direction, true);
        Bind(play);
        // A step of 130 ms is just over the 125 ms of a picture, so each one after the first moves
        // on by one picture. The surplus adds up to 15 ms over three steps, too little to skip
        // one.
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            const bool finished = Frame(play, 0.13);
            EXPECT_EQ(finished, static_cast<int>(i) == c.finishingFrame) << "frame " << i;
            EXPECT_EQ(Shown(), c.shown[i]) << "frame " << i;
        }
        // The next run plays it again from the start.
        play.Reset();
        // Step is used here without an entity update, so the starting picture, 1 forward or 4
        // backward, has to be set by the action itself. The false result shows that Reset also
        // cleared the finished state.
        EXPECT_FALSE(Step(play, 0.13));
        EXPECT_EQ(Shown(), c.direction == AnimationPlayKind::Forward ? 1 : 4);
    }
}

TEST_F(PictureActionTest, AWaitingLoopEndsOnlyAfterAStopThatLetsItFinish) {
    PlaySpriteAnimationAction play("hero", "walk", 125, true, false, FlipMode::None, true);
    Bind(play);
    // Twelve frames cover about three passes of the four pictures, so the loop reaches its last
    // picture several times without ending the wait.
    for (int i = 0; i < 12; ++i) ASSERT_FALSE(Frame(play, 0.13)) << "frame " << i;
    StopSpriteAnimationAction letFinish("hero", true);
    Bind(letFinish);
    EXPECT_TRUE(Step(letFinish, 0));
    // The loop flag drops at once, although the pictures keep moving until the pass is complete.
    EXPECT_FALSE(anim_->Looping());
    // The loop plays on to its last frame, and then the play finishes.
    int frames = 0;
    while (!Frame(play, 0.13) && frames < 10) ++frames;
    // The bound of 10 frames is more than two passes; it turns a loop that would not end into a
    // failure where the test would otherwise hang.
    EXPECT_LT(frames, 10);
    EXPECT_EQ(Shown(), 4);
}

TEST_F(PictureActionTest, StopAtOnceJumpsToTheLastFrameAndEndsTheWait) {
    PlaySpriteAnimationAction play("hero", "walk", 125, true, false, FlipMode::None, true);
    Bind(play);
    EXPECT_FALSE(Frame(play, 0.13));
    EXPECT_EQ(Shown(), 1);
    StopSpriteAnimationAction stop("hero", false);
    Bind(stop);
    // A stop without letting the animation finish acts within its own step: picture 4 shows and
    // the loop flag is off before any entity update.
    EXPECT_TRUE(Step(stop, 0));
    EXPECT_EQ(Shown(), 4);
    EXPECT_FALSE(anim_->Looping());
    // The waiting play notices the stop in its next update, so a script blocked on the loop can
    // carry on.
    EXPECT_TRUE(Step(play, 0.13));
}

TEST_F(PictureActionTest, SetAnimationFrameStopsTheAnimationAndShowsTheFrame) {
    PlaySpriteAnimationAction play("hero", "walk", 125, true, false, FlipMode::None, false);
    Bind(play);
    Frame(play, 0.13);
    // Frame numbers start at 0, so 2 is the third picture, which is 3 wide. The transformation
    // must take on that width too.
    SetAnimationFrameAction frame("hero", "walk", 2, true);
    Bind(frame);
    EXPECT_TRUE(Step(frame, 0));
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(transformation_->Width(), 3);
    // One second would be eight pictures of 125 ms if the loop were still running; the picture has
    // to stay where it was put.
    scene_.UpdateEntities(media_actions::Seconds(1));
    EXPECT_EQ(Shown(), 3);
    // No animation is current any more, although a picture still shows, so Current() must be
    // checked for null before use.
    EXPECT_EQ(anim_->Current(), nullptr);
}

TEST_F(PictureActionTest, TheComponentsErrorsNameTheEntityAndTheAnimation) {
    struct Case {
        const char* name;
        // Held through the base class, so that one table can mix both kinds of action.
        std::shared_ptr<iPelmar::Triggers::TriggerAction> action;
        const char* animation;
    };
    // The sheet has frames 0 to 3, so 4 and -1 are the nearest wrong numbers on either side.
    const std::vector<Case> cases = {
        {"play an unknown animation",
         std::make_shared<PlaySpriteAnimationAction>("hero", "run", 100, false, false, FlipMode::None, false), "run"},
        {"show an unknown animation", std::make_shared<SetAnimationFrameAction>("hero", "run", 0, false), "run"},
        {"show a frame past the end", std::make_shared<SetAnimationFrameAction>("hero", "walk", 4, false), "walk"},
        {"show a frame before the start", std::make_shared<SetAnimationFrameAction>("hero", "walk", -1, false), "walk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Binding succeeds even with an unknown animation or frame, because these are checked in
        // Update; the hero and its component do exist.
        Bind(*c.action);
        try {
            c.action->Update(media_actions::Seconds(0));
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("'hero'"), std::string::npos) << what;
            // The quotes are part of the search, so the name must appear quoted in the message and
            // not merely as a piece of some other word.
            EXPECT_NE(what.find(std::string("'") + c.animation + "'"), std::string::npos) << what;
        }
    }
    PlaySpriteAnimationAction unnamed("hero", "", 100, false, false, FlipMode::None, false);
    Bind(unnamed);
    EXPECT_THROW(unnamed.Update(media_actions::Seconds(0)), std::invalid_argument);
}

TEST_F(PictureActionTest, SetSpriteTextureChoosesByNameAndAnUnknownNameShowsNothing) {
    struct Case {
        const char* texture;
        bool resize;
        FlipMode flip;
        const char* current;
        bool hasTexture;
        int width;  // of the transformation afterwards
    };
    // The rows share one sprite and one transformation, so their order counts. The first row
    // resizes to the 5 of "b"; "c" is 6 wide but does not resize, so the width stays 5 from then
    // on, also when no texture shows.
    const std::vector<Case> cases = {
        {"b", true, FlipMode::Vertical, "b", true, 5},
        {"c", false, FlipMode::None, "c", true, 5},
        {"", false, FlipMode::None, "", false, 5},
        {"zzz", false, FlipMode::None, "", false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texture);
        SetSpriteTextureAction action("hero", c.texture, c.resize, c.flip);
        Bind(action);
        EXPECT_TRUE(Step(action, 0));
        EXPECT_EQ(sprite_->CurrentImage(), c.current);
        EXPECT_EQ(sprite_->Texture() != nullptr, c.hasTexture);
        EXPECT_EQ(transformation_->Width(), c.width);
    }
}

TEST_F(PictureActionTest, SetSpriteImageFromVariableCountsInNameOrder) {
    auto index = std::make_shared<TriggerVariable>("letter", 0);
    // The variable is added before the action is bound, because the action looks it up while it
    // initializes.
    scene_.AddVariable(index, false);
    SetSpriteImageFromVariableAction action("hero", "letter", false, FlipMode::None);
    Bind(action);
    struct Case {
        int value;
        const char* current;  // the names sort a, b, c; outside the list nothing changes
    };
    // Each row starts from the picture the last one left. Value 1 gives "b" and 3 lies past the
    // end, so "b" stays; 2 gives "c" and -1 leaves it; 0 gives "a".
    for (const Case& c : {Case{1, "b"}, Case{3, "b"}, Case{2, "c"}, Case{-1, "c"}, Case{0, "a"}}) {
        index->SetValue(c.value);
        // One bound action serves all the rows; Reset begins a new run, in which it reads the
        // variable's new value.
        action.Reset();
        EXPECT_TRUE(Step(action, 0));
        EXPECT_EQ(sprite_->CurrentImage(), c.current) << "value " << c.value;
    }
}

TEST_F(PictureActionTest, SetSpriteImageFromAMissingVariableSaysSoOnceAndDoesNothing) {
    std::vector<std::string> lines;
    // The sink writes to a local vector, so it has to be replaced before this function returns.
    auto old = iPelmar::Diagnostics::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    SetSpriteImageFromVariableAction action("hero", "nothing", false, FlipMode::None);
    action.SetName("pick");
    action.Initialize(scene_);
    // The old sink goes back before the first ASSERT, since a failing ASSERT returns at once and
    // would leave a sink that refers to a dead vector.
    iPelmar::Diagnostics::SetSink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'nothing'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("'pick'"), std::string::npos) << lines[0];
    const std::string before = sprite_->CurrentImage();
    // Without its variable the action still finishes, so a script does not hang on it.
    EXPECT_TRUE(Step(action, 0));
    EXPECT_EQ(sprite_->CurrentImage(), before);
}

TEST_F(PictureActionTest, ActivationNeedsTheEntityAndItsComponent) {
    struct Case {
        const char* name;
        // Takes the entity name, so that each action can be built twice: once for an entity the
        // scene lacks and once for one without the component.
        std::function<std::shared_ptr<iPelmar::Triggers::TriggerAction>(const std::string&)> make;
        const char* key;
    };
    const std::vector<Case> cases = {
        {"play", [](const std::string& e) { return std::make_shared<PlaySpriteAnimationAction>(e, "walk", 1, false, false, FlipMode::None, false); }, "AnimSprite"},
        {"frame", [](const std::string& e) { return std::make_shared<SetAnimationFrameAction>(e, "walk", 0, false); }, "AnimSprite"},
        {"stop", [](const std::string& e) { return std::make_shared<StopSpriteAnimationAction>(e, false); }, "AnimSprite"},
        {"texture", [](const std::string& e) { return std::make_shared<SetSpriteTextureAction>(e, "a", false, FlipMode::None); }, "Sprite"},
        {"variable", [](const std::string& e) { return std::make_shared<SetSpriteImageFromVariableAction>(e, "v", false, FlipMode::None); }, "Sprite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto action = c.make("nobody");
        // A missing entity and a missing component raise the same exception type; for the
        // component the message must also name the entity and the component key.
        EXPECT_THROW(action->Initialize(scene_), std::out_of_range);
        action = c.make("kid");
        try {
            action->Initialize(scene_);
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("'kid'"), std::string::npos) << what;
            EXPECT_NE(what.find(std::string("'") + c.key + "'"), std::string::npos) << what;
        }
    }
}

}  // namespace
