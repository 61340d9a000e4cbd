/*
 * Checks how media actions are read from XML settings, how bad settings are reported, and how two
 * of the actions are written back and copied. Read wraps a settings fragment in an Action element,
 * creates the action by its type name and loads it; As then gives a table row's check the concrete
 * class. Those tests need no scene, since loading comes before initialization. The later tests use
 * the fixture's scene and its entity "hero", calling Bind before Step, to show that loaded,
 * written or cloned settings survive a run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/math_helper.h"
#include "media_action_fixture.h"
#include "triggers/action_kinds.h"
#include "triggers/actions/change_opacity_action.h"
#include "triggers/actions/clear_paint_canvas_action.h"
#include "triggers/actions/curve_position_tween_action.h"
#include "triggers/actions/fade_tint_action.h"
#include "triggers/actions/highlight_action.h"
#include "triggers/actions/play_song_action.h"
#include "triggers/actions/play_sound_action.h"
#include "triggers/actions/play_sprite_animation_action.h"
#include "triggers/actions/rotate_action.h"
#include "triggers/actions/scale_action.h"
#include "triggers/actions/set_animation_frame_action.h"
#include "triggers/actions/set_line_drawing_figure_action.h"
#include "triggers/actions/set_sprite_image_from_variable_action.h"
#include "triggers/actions/set_sprite_texture_action.h"
#include "triggers/actions/stop_sound_action.h"
#include "triggers/actions/stop_sprite_animation_action.h"
#include "triggers/actions/translate_action.h"
#include "util/xml_document.h"

using framework::Color;
using framework::Vector2;
using framework::Vector3;
using iPelmar::XmlDocument;
using iPelmar::Entities::FlipMode;
using iPelmar::Entities::Components::AnimationPlayKind;
using iPelmar::Triggers::ActionKinds;
using iPelmar::Triggers::TriggerAction;
using iPelmar::Triggers::TweenEasing;
using namespace iPelmar::Triggers::Actions;

namespace {

// Errors thrown by Load pass through to the caller, which is what the test of malformed settings
// relies on.
std::shared_ptr<TriggerAction> Read(const std::string& type, const std::string& settings) {
    auto doc = XmlDocument::Parse("<Action name=\"a1\" type=\"" + type + "\">" + settings + "</Action>", "scene.xml");
    auto action = ActionKinds().Create(type);
    // This is a plain logic_error, neither of the two types caught in the malformed settings test,
    // so an unregistered type cannot pass there as an expected error.
    if (!action) throw std::logic_error(type + " is not registered");
    action->Load(doc.Root());
    // The parsed document ends with this function, so the action has to hold its settings itself.
    return action;
}

// Gives the action as the concrete class K, throwing instead of returning null when it is another
// class. The reference stays valid only while the caller's pointer keeps the action alive.
template <class K>
const K& As(const std::shared_ptr<TriggerAction>& a) {
    auto typed = std::dynamic_pointer_cast<K>(a);
    if (!typed) throw std::logic_error("wrong class");
    return *typed;
}

TEST(MediaActionDocumentTest, EveryKindReadsItsSettings) {
    struct Case {
        const char* type;
        std::string settings;
        std::function<void(const std::shared_ptr<TriggerAction>&)> check;
    };
    const std::vector<Case> cases = {
        {"ChangeOpacityAction",
         "<entityName>hero</entityName><time>1.5</time><interpolationFormula>SmoothStep</interpolationFormula>"
         "<waitForEnd>TRUE</waitForEnd><opacityValue>0.25</opacityValue><relativeAlpha>true</relativeAlpha>"
         "<premultiplyRgb>True</premultiplyRgb><affectChildren>true</affectChildren><other>x</other>",
         [](const auto& a) {
             // Boolean text is read without regard to case (TRUE, True, true), and the unknown
             // element "other" is skipped without an error.
             const auto& k = As<ChangeOpacityAction>(a);
             EXPECT_EQ(k.EntityName(), "hero");
             EXPECT_EQ(k.Duration(), 1.5f);
             EXPECT_EQ(k.Easing(), TweenEasing::SmoothStep);
             EXPECT_TRUE(k.Wait());
             EXPECT_EQ(k.Opacity(), 0.25f);
             EXPECT_TRUE(k.Relative());
             EXPECT_TRUE(k.Premultiply());
             EXPECT_TRUE(k.AffectChildren());
         }},
        {"FadeTintAction", "<entityName>hero</entityName><r>1</r><g>2</g><b>3</b><a>255</a><time>2</time><interpolationFormula>7</interpolationFormula>",
         [](const auto& a) {
             const auto& k = As<FadeTintAction>(a);
             EXPECT_EQ(k.Target(), Color(1, 2, 3, 255));
             EXPECT_EQ(k.ConfiguredTarget(), Color(1, 2, 3, 255));
             EXPECT_EQ(k.Duration(), 2.0f);
             // An easing may be given as a number instead of a name, and the number is kept as it
             // stands.
             EXPECT_EQ(static_cast<int>(k.Easing()), 7);
             // Nothing in this row sets waitForEnd, so this is the default, which differs from
             // that of TranslateAction below.
             EXPECT_FALSE(k.Wait());
         }},
        {"RotateAction", "<entityName>hero</entityName><angle>180</angle><relativeAngle>true</relativeAngle><time>1</time><angle>90</angle>",
         [](const auto& a) {
             const auto& k = As<RotateAction>(a);
             // Documents hold degrees and the action holds radians, so 90 is converted before it
             // is compared.
             EXPECT_EQ(k.Target(), framework::MathHelper::ToRadians(90));  // the last one wins
             EXPECT_EQ(k.ConfiguredTarget(), k.Target());
             EXPECT_TRUE(k.Relative());
             EXPECT_FALSE(k.Wait());
         }},
        {"ScaleAction", "<entityName>hero</entityName><scale>2.5</scale><relativeScale>false</relativeScale><waitForEnd>true</waitForEnd>",
         [](const auto& a) {
             const auto& k = As<ScaleAction>(a);
             EXPECT_EQ(k.Target(), 2.5f);
             EXPECT_FALSE(k.Relative());
             EXPECT_TRUE(k.Wait());
         }},
        {"TranslateAction", "<entityName>hero</entityName><newPosition>10.5 -3 9</newPosition><relativeTranslation>true</relativeTranslation>",
         [](const auto& a) {
             const auto& k = As<TranslateAction>(a);
             // The position is split at spaces and only its first two numbers count; the 9 is
             // ignored.
             EXPECT_EQ(k.Target(), Vector2(10.5f, -3));
             EXPECT_TRUE(k.Relative());
             EXPECT_TRUE(k.Wait());  // the parameterless default
         }},
        {"CurvePositionTweenAction", "<entityName>hero</entityName><points>;0.5,100,100;;1,300,-4,9;</points><curveTangent>Smooth</curveTangent><waitForEnd>false</waitForEnd>",
         [](const auto& a) {
             const auto& k = As<CurvePositionTweenAction>(a);
             // Empty entries between semicolons are skipped, and a fourth number in an entry is
             // dropped. The text therefore gives two points, the second without its 9.
             EXPECT_EQ(k.Points(), (std::vector<Vector3>{{0.5f, 100, 100}, {1, 300, -4}}));
             EXPECT_EQ(k.Tangent(), framework::CurveTangent::Smooth);
             EXPECT_FALSE(k.Wait());
         }},
        {"PlaySpriteAnimationAction",
         "<entityName>hero</entityName><animationName>walk</animationName><interval>80</interval><isLoop>true</isLoop>"
         "<resizeEntity>true</resizeEntity><flipMode>Both</flipMode><direction>1</direction><waitForEnd>true</waitForEnd>",
         [](const auto& a) {
             const auto& k = As<PlaySpriteAnimationAction>(a);
             EXPECT_EQ(k.AnimationName(), "walk");
             EXPECT_EQ(k.Interval(), 80);
             EXPECT_TRUE(k.Loop());
             EXPECT_TRUE(k.Resize());
             EXPECT_EQ(k.Flip(), FlipMode::Both);
             // The direction is given by its number here: 1 is read as Backward.
             EXPECT_EQ(k.Direction(), AnimationPlayKind::Backward);
             EXPECT_TRUE(k.Wait());
         }},
        {"SetAnimationFrameAction", "<entityName>hero</entityName><animationName>walk</animationName><frame>3</frame><resizeEntity>true</resizeEntity>",
         [](const auto& a) {
             const auto& k = As<SetAnimationFrameAction>(a);
             EXPECT_EQ(k.AnimationName(), "walk");
             EXPECT_EQ(k.Frame(), 3);
             EXPECT_TRUE(k.Resize());
         }},
        {"StopSpriteAnimationAction", "<entityName>hero</entityName><finishCurrentLoop>true</finishCurrentLoop>",
         [](const auto& a) { EXPECT_TRUE(As<StopSpriteAnimationAction>(a).FinishCurrentLoop()); }},
        {"SetSpriteTextureAction", "<entityName>hero</entityName><textureName>b</textureName><flipMode>Vertical</flipMode><resizeEntity>true</resizeEntity>",
         [](const auto& a) {
             const auto& k = As<SetSpriteTextureAction>(a);
             EXPECT_EQ(k.TextureName(), "b");
             EXPECT_EQ(k.Flip(), FlipMode::Vertical);
             EXPECT_TRUE(k.Resize());
         }},
        {"SetSpriteImageFromVariableAction", "<entityName>hero</entityName><variableName>letter</variableName><flipMode>9</flipMode>",
         [](const auto& a) {
             const auto& k = As<SetSpriteImageFromVariableAction>(a);
             EXPECT_EQ(k.VariableName(), "letter");
             // As with easings, a number is taken without being turned into a named value, so the
             // test compares it as an int.
             EXPECT_EQ(static_cast<int>(k.Flip()), 9);
             EXPECT_FALSE(k.Resize());
         }},
        {"PlaySongAction", "<entityName>hero</entityName><songPath>Music\\Night\\tune.ogg</songPath><isLoop>true</isLoop><play>true</play>",
         [](const auto& a) {
             const auto& k = As<PlaySongAction>(a);
             // Backslashes become forward slashes and the extension is dropped; the doubled
             // backslashes are C++ escapes for single ones in the document.
             EXPECT_EQ(k.SongName(), "Music/Night/tune");
             EXPECT_TRUE(k.Loop());
             EXPECT_TRUE(k.Play());
         }},
        {"PlaySoundAction", "<entityName>hero</entityName><soundPath>Sounds/bell.wav</soundPath><duration>2.5</duration><soundPath>drum.wav</soundPath><waitForEnd>true</waitForEnd>",
         [](const auto& a) {
             const auto& k = As<PlaySoundAction>(a);
             // Each path is split into folder and name and joined again with a slash, so
             // "drum.wav" with no folder becomes "/drum". Code that looks sounds up by name has to
             // expect that leading slash.
             EXPECT_EQ(k.Sounds(), (std::vector<std::string>{"Sounds/bell", "/drum"}));  // repeated: added
             EXPECT_EQ(k.Duration(), 2.5f);
             EXPECT_TRUE(k.Wait());
         }},
        {"StopSoundAction", "<entityName>frog</entityName>", [](const auto& a) { EXPECT_EQ(As<StopSoundAction>(a).EntityName(), "frog"); }},
        {"HighlightAction", "<entityName>hero</entityName><waitForEnd>true</waitForEnd>",
         [](const auto& a) {
             EXPECT_EQ(As<HighlightAction>(a).EntityName(), "hero");
             EXPECT_TRUE(a->Wait());
         }},
        {"ClearPaintCanvasAction", "<entityName>canvas</entityName><regionName>sky</regionName>",
         [](const auto& a) {
             EXPECT_EQ(As<ClearPaintCanvasAction>(a).EntityName(), "canvas");
             EXPECT_EQ(As<ClearPaintCanvasAction>(a).RegionName(), "sky");
         }},
        {"SetLineDrawingFigureAction", "<entityName>board</entityName><figureId> -3 </figureId>",
         [](const auto& a) { EXPECT_EQ(As<SetLineDrawingFigureAction>(a).FigureId(), -3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto action = Read(c.type, c.settings);
        EXPECT_EQ(action->KindName(), c.type);
        // The name comes from the element's attribute, which Read sets to the same value for each
        // row.
        EXPECT_EQ(action->Name(), "a1");
        c.check(action);
    }
}

TEST(MediaActionDocumentTest, MalformedSettingsFailNamingTheSetting) {
    struct Case {
        const char* type;
        const char* settings;
        // The tag, angle brackets included, that the error text must contain so that a reader can
        // find the faulty setting.
        const char* setting;
        bool outOfRange;  // std::out_of_range (a missing part, a value too large), not std::invalid_argument
    };
    // Out of range covers 256 for a colour channel, 99999999999 for an int, and lists that end too
    // soon, such as "12" for a position. The double space in "1  2" leaves an empty piece where a
    // number belongs, so that is an invalid argument. In a point the first number may have a
    // fraction but must be finite, while 1.5 in second place is refused. Names must match in case,
    // unlike booleans, and 1 is no boolean.
    const Case cases[] = {
        {"RotateAction", "<angle>ninety</angle>", "<angle>", false},
        {"ChangeOpacityAction", "<relativeAlpha>1</relativeAlpha>", "<relativeAlpha>", false},
        {"FadeTintAction", "<r>256</r>", "<r>", true},
        {"ScaleAction", "<interpolationFormula>smoothStep</interpolationFormula>", "<interpolationFormula>", false},
        {"TranslateAction", "<newPosition>12</newPosition>", "<newPosition>", true},
        {"TranslateAction", "<newPosition>1  2</newPosition>", "<newPosition>", false},
        {"CurvePositionTweenAction", "<points>0.5,1,2;1,3</points>", "<points>", true},
        {"CurvePositionTweenAction", "<points>0.5,1.5,2</points>", "<points>", false},
        {"CurvePositionTweenAction", "<points>nan,1,2</points>", "<points>", false},
        {"CurvePositionTweenAction", "<points>0.5,1,2;inf,3,4</points>", "<points>", false},
        {"CurvePositionTweenAction", "<curveTangent>flat</curveTangent>", "<curveTangent>", false},
        {"PlaySpriteAnimationAction", "<interval>fast</interval>", "<interval>", false},
        {"PlaySpriteAnimationAction", "<direction>Forwards</direction>", "<direction>", false},
        {"SetSpriteTextureAction", "<flipMode>both</flipMode>", "<flipMode>", false},
        {"PlaySoundAction", "<duration>1,5</duration>", "<duration>", false},
        {"PlaySongAction", "<play>yes</play>", "<play>", false},
        {"SetLineDrawingFigureAction", "<figureId>1.0</figureId>", "<figureId>", false},
        {"SetLineDrawingFigureAction", "<figureId>99999999999</figureId>", "<figureId>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.settings);
        try {
            Read(c.type, c.settings);
            // Reaching this line means Load accepted the text. The failure is recorded without an
            // exception, so the remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& e) {
            // The two exception types are siblings under logic_error, so neither handler can take
            // the other's errors and each can check the row's expectation by itself.
            EXPECT_TRUE(c.outOfRange) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.setting), std::string::npos) << e.what();
        } catch (const std::invalid_argument& e) {
            EXPECT_FALSE(c.outOfRange) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.setting), std::string::npos) << e.what();
        }
    }
}

// A suite of its own is needed because GoogleTest does not allow TEST and TEST_F to share one
// suite name.
class MediaActionDocumentRunTest : public media_actions::MediaActionFixture {};

TEST_F(MediaActionDocumentRunTest, ALoadedFadeRunsTowardItsColourOnEveryRun) {
    // No relative or wait setting is given; the fade has only its entity, colour and half a
    // second.
    auto fade = Read("FadeTintAction", "<entityName>hero</entityName><r>10</r><g>20</g><b>30</b><a>40</a><time>0.5</time>");
    Bind(*fade);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // The first run leaves the hero at the target colour. Going back to white before the Reset
        // makes the second run travel the whole way again, so it cannot pass by standing still.
        hero_->SetTint(Color::White());
        fade->Reset();
        // Two steps of 0.25 s make up the 0.5 s, so the fade is unfinished after the first and
        // done exactly at the second.
        EXPECT_FALSE(Step(*fade, 0.25));
        EXPECT_TRUE(Step(*fade, 0.25));
        EXPECT_EQ(hero_->Tint(), Color(10, 20, 30, 40));
    }
}

TEST_F(MediaActionDocumentRunTest, TranslateAndCurveWriteTheirSettingsAndCopyThemselves) {
    // The numbers used here, such as 12.5, 0.75 and 1.25, are exact in binary, so the text and the
    // values read back can be compared for equality.
    TranslateAction translate("hero", 12.5f, -3, 0.75f, true, TweenEasing::SmoothStep, false);
    translate.SetName("slide");
    CurvePositionTweenAction curve("hero", {Vector3(0.5f, 100, 100), Vector3(1.25f, 300, -7)},
                                   framework::CurveTangent::Linear, false);
    curve.SetName("path");
    // The document has to outlive the nodes below, because a pugixml node is only a handle into
    // it.
    pugi::xml_document out;
    pugi::xml_node root = out.append_child("Actions");
    pugi::xml_node t = translate.ToXml(root);
    pugi::xml_node c = curve.ToXml(root);
    // The written type carries its namespace, while the tests above create actions by the short
    // class name.
    EXPECT_STREQ(t.attribute("type").value(), "iPelmar.Triggers.Actions.TranslateAction");
    // Numbers are written without trailing zeros. A position uses a space between its parts;
    // points use commas inside and semicolons between.
    EXPECT_STREQ(t.child("newPosition").text().get(), "12.5 -3");
    EXPECT_STREQ(c.child("points").text().get(), "0.5,100,100;1.25,300,-7");

    // What was written reads back to the same settings.
    TranslateAction t2;
    t2.Load(t);
    EXPECT_EQ(t2.Name(), "slide");
    EXPECT_EQ(t2.Target(), Vector2(12.5f, -3));
    EXPECT_EQ(t2.Duration(), 0.75f);
    EXPECT_TRUE(t2.Relative());
    EXPECT_EQ(t2.Easing(), TweenEasing::SmoothStep);
    // A TranslateAction built without parameters waits, so false here proves that the setting was
    // written and read, not left at its default.
    EXPECT_FALSE(t2.Wait());
    CurvePositionTweenAction c2;
    c2.Load(c);
    EXPECT_EQ(c2.Points(), curve.Points());
    EXPECT_EQ(c2.Tangent(), framework::CurveTangent::Linear);
    EXPECT_FALSE(c2.Wait());

    // Copies take the configured settings, not the state of a run.
    transformation_->SetPosition(Vector2(100, 0));
    Bind(translate);
    // A tenth of a second out of 0.75 leaves the move in progress when it is cloned.
    Step(translate, 0.1);
    auto copy = std::dynamic_pointer_cast<TranslateAction>(translate.Clone());
    // Clone returns the base type, and a failed cast must stop the test here because the copy is
    // dereferenced next.
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Target(), Vector2(12.5f, -3));
    EXPECT_TRUE(copy->Relative());
    auto curveCopy = std::dynamic_pointer_cast<CurvePositionTweenAction>(curve.Clone());
    ASSERT_TRUE(curveCopy);
    EXPECT_EQ(curveCopy->Points(), curve.Points());
    EXPECT_EQ(curveCopy->Duration(), 0.0f);  // built when initialised
    Bind(*curveCopy);
    // The duration is the sum of the points' first numbers, 0.5 + 1.25, and exists only once the
    // copy has been bound.
    EXPECT_EQ(curveCopy->Duration(), 1.75f);
    // Not every kind can be copied, so code that clones actions of unknown kinds has to be ready
    // for this exception.
    EXPECT_THROW(RotateAction().Clone(), iPelmar::NotImplementedError);
    EXPECT_THROW(PlaySoundAction().Clone(), iPelmar::NotImplementedError);
}

}  // namespace
