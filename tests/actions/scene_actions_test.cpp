/*
 * Runs trigger actions that change scenes, open addresses or end the game, and checks what they
 * leave behind. Most tests hang the action in a script of a host scene, tick the game frame by
 * frame and compare the names on the screen stack. Two shared lists tell the rest of the story:
 * log takes a "name@frame" entry from a Recorder that ran, and lines takes one message per refused
 * request. A Recorder placed behind an action therefore shows whether the script went on. The last
 * tests need no running game: they drive actions by hand or build them from XML.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "entities/ixml_storable.h"
#include "scene_action_fixture.h"
#include "scenes/builtin/builtin_scene_registry.h"
#include "screens/loading_screen.h"
#include "support/fake_scene.h"
#include "triggers/action_kinds.h"
#include "triggers/actions/add_scene_action.h"
#include "triggers/actions/exit_game_action.h"
#include "triggers/actions/go_to_scene_action.h"
#include "triggers/actions/open_url_action.h"
#include "triggers/actions/screen_property_values_action.h"
#include "triggers/actions/set_scene_ready_action.h"
#include "triggers/actions/start_scene_action.h"
#include "triggers/actions/trigger_comment_action.h"
#include "util/xml_document.h"

namespace scene_actions {
namespace {

using iPelmar::Scenes::BuiltInSceneRegistry;
using iPelmar::Screens::LoadingScreen;
using namespace iPelmar::Triggers::Actions;

bool Contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Puts a factory in a key's row for one test and restores the row afterwards.
class SceneClassStandIn {
public:
    // Swap hands back the factory that was in the row, and that one is kept for the destructor. A
    // null factory is allowed and empties the row.
    SceneClassStandIn(std::string key, BuiltInSceneRegistry::Factory factory)
        : key_(std::move(key)), old_(BuiltInSceneRegistry::Swap(key_, std::move(factory))) {}
    ~SceneClassStandIn() { BuiltInSceneRegistry::Swap(key_, std::move(old_)); }

private:
    // Has to stay declared before old_: members are initialised in declaration order, and the Swap
    // that fills old_ already reads key_.
    std::string key_;
    BuiltInSceneRegistry::Factory old_;
};

class SceneActionsTest : public SceneActionFixture {
protected:
    // A stand-in scene class for a key: builds a recording scene of that name and counts builds.
    SceneClassStandIn StandIn(const std::string& key) {
        return SceneClassStandIn(key, [this, key](ScreenManager* manager) -> std::shared_ptr<Scene> {
            ++built;
            EXPECT_EQ(manager, &Manager());
            return std::make_shared<RecordingScene>(manager, key, &frame);
        });
    }
    // Starts at 0 for each test, because gtest makes a new fixture object every time.
    int built = 0;
};

TEST(BuiltInSceneRegistryTest, SeventeenKeysInOrderAndStrictRegistration) {
    const auto& keys = BuiltInSceneRegistry::Keys();
    ASSERT_EQ(keys.size(), 17u);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Keys count from 1 with two digits: index 0 gives "picture01", index 8 gives "picture09"
        // and index 9 gives "picture10".
        const std::string expected = std::string("picture") + (i < 9 ? "0" : "") + std::to_string(i + 1);
        EXPECT_EQ(keys[i], expected);
        EXPECT_EQ(BuiltInSceneRegistry::IndexOf(expected), static_cast<int>(i));
    }
    // Lookup is case-sensitive and reports an unknown key as -1.
    EXPECT_EQ(BuiltInSceneRegistry::IndexOf("Picture01"), -1);
    // Creating by an unknown key yields null, while registering under one throws: a wrong name in
    // a document can be handled at run time, a wrong registration stops at once.
    EXPECT_EQ(BuiltInSceneRegistry::Create("picture18", nullptr), nullptr);
    EXPECT_THROW(BuiltInSceneRegistry::Register("picture18", [](ScreenManager*) { return nullptr; }), std::logic_error);

    // Fills the row whether or not a real class is registered there, so the Register call below is
    // sure to meet an occupied row. It must throw and not replace the entry.
    SceneClassStandIn standIn("picture17", [](ScreenManager*) -> std::shared_ptr<Scene> { return nullptr; });
    EXPECT_TRUE(BuiltInSceneRegistry::IsRegistered("picture17"));
    EXPECT_THROW(BuiltInSceneRegistry::Register("picture17", [](ScreenManager*) { return nullptr; }), std::logic_error);
}

TEST_F(SceneActionsTest, StartSceneLeavesThroughTheLoadingScreen) {
    auto standIn = StandIn("picture05");
    auto host = StartWithHost([&](RecordingScene& s) {
        // The recorder behind the action would write to log if the script went on after the scene
        // change.
        s.AddScript({std::make_shared<StartSceneAction>("picture05"), Recorder("behind")});
    });
    bool sawLoadingScreen = false;
    // Runs after each update of the host. The flag is only written while a loading screen is on
    // the stack, and it takes the host's exit state at that moment.
    host->afterUpdate = [&](RecordingScene& s) {
        for (const auto& screen : Manager().GetScreens())
            if (std::dynamic_pointer_cast<LoadingScreen>(screen)) sawLoadingScreen = s.IsExiting();
    };

    ASSERT_TRUE(TickUntilStack({"picture05"}));
    // The loading screen must ask for the scene once, not once per frame that it is shown.
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(sawLoadingScreen);  // the running scene was told to exit in the action's frame
    EXPECT_TRUE(log.empty());       // the action queued behind the change never ran
    EXPECT_TRUE(lines.empty());
    auto started = std::dynamic_pointer_cast<RecordingScene>(Manager().FindScreen("picture05"));
    ASSERT_NE(started, nullptr);
    // One more frame, so that the new scene has had an update to record by the time it is checked.
    Tick();
    EXPECT_FALSE(started->updates.empty());
}

TEST_F(SceneActionsTest, StartSceneWithoutASceneClassKeepsTheRunningScene) {
    // A key that is in the table but whose class has not joined, and keys that are not in it.
    SceneClassStandIn notBuilt("picture05", nullptr);
    // Each pass must end the same way, whichever reason there is for having no scene: an emptied
    // row, a key in the wrong case or a key outside the table.
    for (const std::string key : {"picture05", "Picture05", "picture18", ""}) {
        SCOPED_TRACE(key);
        // Both lists belong to the fixture and outlive a pass, so entries of the previous key
        // would spoil the counts below.
        log.clear();
        lines.clear();
        auto host = StartWithHost([&](RecordingScene& s) {
            s.AddScript({std::make_shared<StartSceneAction>(key), Recorder("behind")});
        });
        // Gives a change that was wrongly queued several frames to show itself on the stack.
        for (int i = 0; i < 12; ++i) Tick();
        EXPECT_EQ(StackNames(), std::vector<std::string>{"host"});
        EXPECT_FALSE(host->IsExiting());
        EXPECT_EQ(log.size(), 1u);  // the script went on
        ASSERT_EQ(lines.size(), 1u);
        // The key is looked for with its quotes, so a message that merely contains similar text
        // does not pass.
        EXPECT_NE(lines[0].find("'" + key + "'"), std::string::npos) << lines[0];
        // Drops this pass's game, so the next key starts with a new one.
        game.reset();
    }
}

TEST_F(SceneActionsTest, GoToSceneReplacesTheStackWithTheDocumentsScene) {
    // Written before the host starts, as the action finds the document by its name while the
    // script runs.
    WriteScene("next", SceneDocument("next"));
    auto host = StartWithHost([&](RecordingScene& s) {
        s.AddScript({std::make_shared<GoToSceneAction>("next"), Recorder("behind")});
    });
    // The stack has to hold the new scene alone, so this also proves that the host has left.
    ASSERT_TRUE(TickUntilStack({"next"}));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(lines.empty());
}

TEST_F(SceneActionsTest, UnreadableDocumentsKeepTheRunningScene) {
    // Cut off inside its only tag, so it fails as XML.
    WriteScene("broken", "<scene name=\"broken\"");
    // Well-formed XML, but it holds too little to make a scene. This failure comes after parsing,
    // and must be caught as well.
    WriteScene("incomplete", "<scene name=\"incomplete\" comment=\"\" width=\"1024\" height=\"768\"/>");
    using Make = std::function<std::shared_ptr<TriggerAction>(const std::string&)>;
    // Pairs a label for the trace with a maker, so replacing and adding go through the same
    // checks.
    const std::vector<std::pair<std::string, Make>> kinds{
        {"go to", [](const std::string& n) { return std::make_shared<GoToSceneAction>(n); }},
        {"add", [](const std::string& n) { return std::make_shared<AddSceneAction>(n); }},
    };
    for (const auto& [kind, make] : kinds) {
        for (const std::string name : {"missing", "broken", "incomplete", "../config"}) {
            SCOPED_TRACE(kind + " " + name);
            log.clear();
            lines.clear();
            // A new action is made for every pass, so no finished state carries over from the name
            // before.
            auto host = StartWithHost([&](RecordingScene& s) { s.AddScript({make(name), Recorder("behind")}); });
            for (int i = 0; i < 12; ++i) Tick();
            EXPECT_EQ(StackNames(), std::vector<std::string>{"host"});
            EXPECT_FALSE(host->IsExiting());
            EXPECT_EQ(log.size(), 1u);
            // Exactly one message per failure: the action gives up after one try and does not
            // repeat it in each frame.
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find("scene '" + name + "'"), std::string::npos) << lines[0];
            game.reset();
        }
    }
}

TEST_F(SceneActionsTest, TwoChangesInOneFrameKeepOnlyTheLaterOne) {
    auto standIn = StandIn("picture02");
    WriteScene("later", SceneDocument("later"));
    StartWithHost([&](RecordingScene& s) {
        // Two scripts are needed here. In a single script the second change would never run, since
        // a successful change stops what is queued behind it.
        s.AddScript({std::make_shared<StartSceneAction>("picture02")}, "first");
        s.AddScript({std::make_shared<GoToSceneAction>("later")}, "second");
    });
    bool earlierShown = false;
    // Stops as soon as the later scene stands alone, and gives up after 240 frames.
    for (int i = 0; i < 240 && StackNames() != std::vector<std::string>{"later"}; ++i) {
        Tick();
        // Once set, the flag stays set, so even a single frame with the earlier scene is caught.
        earlierShown = earlierShown || Contains(StackNames(), "picture02");
    }
    EXPECT_EQ(StackNames(), std::vector<std::string>{"later"});
    // The first action did build its scene before the second one overruled it. That scene is
    // thrown away without reaching the stack.
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(earlierShown);
    // Keeps ticking after the change, in case the dropped scene still turns up late.
    for (int i = 0; i < 20; ++i) Tick();
    EXPECT_EQ(StackNames(), std::vector<std::string>{"later"});
}

TEST_F(SceneActionsTest, AddedSceneIsBoundAtOnceAndUpdatedFromTheNextFrame) {
    // The overlay's own trigger binds a screen by name when the overlay is activated.
    const std::string overlayTrigger =
        "<trigger name=\"probe\" expression=\"\" repeat=\"false\" isEnabled=\"true\"><Conditions/><Actions>"
        "<Action name=\"bind\" type=\"ScreenPropertyValuesAction\"><screenName>host</screenName></Action>"
        "</Actions></trigger>";
    // The same steps run for an overlay that lets the host show through and for one that covers
    // it.
    for (const bool popup : {true, false}) {
        SCOPED_TRACE(popup ? "popup" : "covering");
        WriteScene("overlay", SceneDocument("overlay", overlayTrigger,
                                            std::string("<property name=\"isPopup\" value=\"") +
                                                (popup ? "true" : "false") + "\"/>"));
        auto host = StartWithHost([&](RecordingScene& s) {
            // The recorder stands in front of the add action and stamps the frame in which both
            // run.
            s.AddScript({Recorder("with"), std::make_shared<AddSceneAction>("overlay")});
        });
        int addedFrame = 0;
        std::shared_ptr<Scene> overlay;
        host->afterUpdate = [&](RecordingScene&) {
            // Stores the overlay the first time it is found on the stack. Later calls return here,
            // so the checks below run once, in the frame of the adding.
            if (overlay || !(overlay = std::dynamic_pointer_cast<Scene>(Manager().FindScreen("overlay")))) return;
            addedFrame = frame;
            // Within the action's own frame: bound, but not yet updated.
            auto action =
                std::dynamic_pointer_cast<ScreenPropertyValuesAction>(overlay->GetTriggers().at(0)->Actions().at(0));
            // Inside a lambda this only leaves the lambda. The test itself goes on, so the checks
            // after the loop have to hold by themselves.
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->GetScreen(), host);
            EXPECT_FALSE(overlay->GetTriggers()[0]->Running());
        };
        for (int i = 0; i < 10 && !overlay; ++i) Tick();
        ASSERT_NE(overlay, nullptr);
        // The stamp and the frame in which the overlay appeared must agree, which shows that
        // adding goes through no loading screen.
        EXPECT_EQ(log, std::vector<std::string>{"with@" + std::to_string(addedFrame)});
        Tick();
        EXPECT_TRUE(overlay->GetTriggers()[0]->Running());
        EXPECT_EQ(StackNames(), (std::vector<std::string>{"host", "overlay"}));
        EXPECT_FALSE(host->IsExiting());

        // Below a popup the host is still drawn; below a full scene it goes hidden.
        for (int i = 0; i < 30; ++i) Tick();
        // The 30 frames before this let the transitions end. Only the next five count: five draws
        // below a popup, none below a covering scene.
        host->draws.clear();
        for (int i = 0; i < 5; ++i) Tick();
        EXPECT_EQ(host->draws.size(), popup ? 5u : 0u);
        EXPECT_TRUE(lines.empty());
        log.clear();
        // The host's hook holds references to this pass's local variables, so the game is dropped
        // before they go out of scope.
        game.reset();
    }
}

TEST_F(SceneActionsTest, ReadyMarkingDrawsTheSceneInTheSameFrame) {
    auto host = StartWithHost([&](RecordingScene& s) {
        // With a start delay of 10 the scene would not start drawing by itself this early, which
        // ties the first draw to the ready action.
        s.SetStartDelay(10.0);
        s.AddScript({Recorder("ready"), std::make_shared<SetSceneReadyAction>()});
    });
    for (int i = 0; i < 30; ++i) Tick();
    ASSERT_EQ(log.size(), 1u);
    ASSERT_FALSE(host->draws.empty());
    // Compares the first draw with the recorder's stamp: a first draw in frame 3 needs the entry
    // "ready@3".
    EXPECT_EQ("ready@" + std::to_string(host->draws.front()), log[0]);
}

TEST_F(SceneActionsTest, ExitGameEndsTheRunAfterTheFrame) {
    auto host = StartWithHost([&](RecordingScene& s) {
        s.AddScript({Recorder("exit"), std::make_shared<ExitGameAction>(), Recorder("behind")});
    });
    int exitFrame = 0;
    for (int i = 0; i < 10 && !exitFrame; ++i) {
        Tick();
        // Read after the whole frame. The loop ends on a non-zero value, so it relies on frame
        // being at least 1 after a tick.
        if (game->ExitRequested()) exitFrame = frame;
    }
    // The single entry also shows that the recorder behind the exit did not run.
    EXPECT_EQ(log, std::vector<std::string>{"exit@" + std::to_string(exitFrame)});
}

TEST_F(SceneActionsTest, OnlyWebAddressesReachTheOpener) {
    // The scheme is matched without regard to case, something has to follow it, and spaces or line
    // breaks anywhere refuse the address.
    const struct {
        std::string url;
        bool opened;
    } cases[] = {
        {"http://example.org/a?b=c", true},
        {"https://example.org", true},
        {"HTTPS://example.org/x", true},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.org", false},
        {"", false},
        {"https://", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--option", false},
        {"http://example.org/;rm$(touch${IFS}x)", true},  // one argument, never a shell: harmless
    };
    iPelmar::Testing::FakeScene scene;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Recorded addresses are kept in one place for the whole platform layer, so they are
        // cleared for each case.
        platform::ClearRecordedAddresses();
        lines.clear();
        OpenUrlAction action(c.url);
        action.Initialize(scene);
        action.Update({});
        // A refused address finishes the action too, so a script does not hang on it.
        EXPECT_TRUE(action.Finished());
        // An accepted address arrives exactly as written: the upper-case scheme is not rewritten.
        EXPECT_EQ(platform::RecordedAddresses(),
                  c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        EXPECT_EQ(lines.size(), c.opened ? 0u : 1u);
    }
}

TEST_F(SceneActionsTest, ScreenPropertyValuesBindsByNameAndDoesNothing) {
    auto host = StartWithHost();
    iPelmar::Testing::FakeScene scene;
    // Lends the running game's manager to a scene that is not part of the game, so that names are
    // looked up in the real stack.
    scene.SetScreenManager(&Manager());
    ScreenPropertyValuesAction found("host", "key", {"a"});
    ScreenPropertyValuesAction absent("Host", "key", {"a"});
    found.Initialize(scene);
    absent.Initialize(scene);
    EXPECT_EQ(found.GetScreen(), host);
    // A name that is not found, here only because of its case, leaves the binding null and raises
    // no error.
    EXPECT_EQ(absent.GetScreen(), nullptr);
    found.Update({});
    EXPECT_TRUE(found.Finished());
    EXPECT_EQ(StackNames(), std::vector<std::string>{"host"});
}

TEST(SceneActionDocumentTest, KindsReadTheirSettingsAndKeepTheirWaitFlag) {
    // Each case gives the kind, its settings as XML, the wait flag it must have and an optional
    // look at the values read. A repeated target takes the last one, and an element that belongs
    // to another kind is ignored.
    const struct {
        const char* type;
        const char* settings;
        bool wait;
        std::function<void(const TriggerAction&)> check;
    } cases[] = {
        {"StartSceneAction", "<target>picture01</target><target>picture07</target><sceneName>x</sceneName>", true,
         [](const TriggerAction& a) { EXPECT_EQ(dynamic_cast<const StartSceneAction&>(a).SceneName(), "picture07"); }},
        {"GoToSceneAction", "<sceneName>mainMenu</sceneName><target>x</target>", true,
         [](const TriggerAction& a) { EXPECT_EQ(dynamic_cast<const GoToSceneAction&>(a).SceneName(), "mainMenu"); }},
        {"AddSceneAction", "<sceneName>hudOverlay</sceneName>", true,
         [](const TriggerAction& a) { EXPECT_EQ(dynamic_cast<const AddSceneAction&>(a).SceneName(), "hudOverlay"); }},
        {"OpenUrlAction", "<url>https://example.org</url>", true,
         [](const TriggerAction& a) { EXPECT_EQ(dynamic_cast<const OpenUrlAction&>(a).Url(), "https://example.org"); }},
        {"ScreenPropertyValuesAction",
         "<screenName>s</screenName><propertyKey>k</propertyKey><valueList>a,b;;c, d;</valueList>", false,
         [](const TriggerAction& a) {
             const auto& p = dynamic_cast<const ScreenPropertyValuesAction&>(a);
             EXPECT_EQ(p.ScreenName(), "s");
             EXPECT_EQ(p.PropertyKey(), "k");
             // Commas and semicolons both separate, empty pieces are dropped and spaces are kept:
             // "a,b;;c, d;" becomes a, b, c and " d".
             EXPECT_EQ(p.Values(), (std::vector<std::string>{"a", "b", "c", " d"}));
         }},
        {"TriggerCommentAction", "<annotation>why this waits</annotation>", false,
         [](const TriggerAction& a) {
             EXPECT_EQ(dynamic_cast<const TriggerCommentAction&>(a).GetText(), "why this waits");
         }},
        {"SetSceneReadyAction", "<waitForEnd>false</waitForEnd>", true, nullptr},
        {"ExitGameAction", "", true, nullptr},
        {"EmptyTriggerAction", "", false, nullptr},
        {"SaveVariableAction", "<variableName>chapterId</variableName>", true, nullptr},
        {"LoadVariableAction", "<variableName>chapterId</variableName>", true, nullptr},
    };
    iPelmar::Testing::FakeScene scene;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto doc = iPelmar::XmlDocument::Parse(
            std::string("<Action name=\"a\" type=\"") + c.type + "\">" + c.settings + "</Action>", "test");
        auto action = iPelmar::Triggers::ActionKinds().Create(c.type);
        ASSERT_NE(action, nullptr);
        action->Load(doc.Root());
        EXPECT_EQ(action->KindName(), c.type);
        // The flag belongs to the kind and not to the document: SetSceneReadyAction still waits
        // although its settings say waitForEnd false.
        EXPECT_EQ(action->Wait(), c.wait);
        if (c.check) c.check(*action);
        EXPECT_THROW(action->Clone(), iPelmar::NotImplementedError);
    }
    // The do-nothing kinds finish in their first update.
    for (const char* type : {"TriggerCommentAction", "EmptyTriggerAction", "ScreenPropertyValuesAction"}) {
        // Made without loading any settings, so these kinds must also cope with their default
        // values.
        auto action = iPelmar::Triggers::ActionKinds().Create(type);
        action->Initialize(scene);
        action->Update({});
        EXPECT_TRUE(action->Finished()) << type;
    }
}

}  // namespace
}  // namespace scene_actions
