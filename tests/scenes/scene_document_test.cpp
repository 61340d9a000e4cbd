/*
 * Scene documents are written as XML text into the test folder, read back through Scene::Load, and
 * judged by the scene that results or by the text of the exception. SceneDoc wraps a body in a
 * root element, LoadDoc writes and loads it, LoadError returns the message of a load that must
 * fail, and Summary flattens a scene so two loads can be compared as strings. Some faults surface
 * while the document is read, others only when AddScreen loads the scene's content, and the tests
 * keep those two moments apart. The loader needs game->manager, so a game has to be started before
 * a document is loaded. Global variables and flags outlive a single scene, so tests that load
 * twice reset them or rely on them on purpose.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/global_settings.h"
#include "components/sprite_component.h"
#include "framework/texture2d.h"
#include "scene_fixture.h"
#include "screens/screen_manager.h"
#include "support/sprite_sheet_files.h"
#include "triggers/trigger.h"
#include "triggers/trigger_flag.h"
#include "triggers/trigger_variable.h"
#include "util/diagnostics.h"

namespace iPelmar::Scenes::Testing {
namespace {

// A valid body full of edge cases: a boolean in capitals, a number with a leading space, an
// unknown property without a value, and a non-property element that carries a known name. The
// entities stand out of update order. "kid" follows its parent "late" in the text and gets it;
// "orphan" names the same parent before it has been read and ends up with none.
const char* kBody = R"(
  <properties>
    <property name="isPopup" value="TRUE"/>
    <property name="timeout" value=" 2.5"/>
    <property name="transitionOnTime" value="0.25"/>
    <property name="transitionOffTime" value="0"/>
    <property name="somethingElse"/>
    <other name="isPopup"/>
  </properties>
  <entities>
    <item type="Entity" name="orphan" parent="late"><updateOrder>2</updateOrder><components/></item>
    <item type="DrawableEntity" name="late"><updateOrder>1</updateOrder><components/><drawOrder>3</drawOrder></item>
    <item type="Entity" name="kid" parent="late"><updateOrder>0</updateOrder><components/></item>
  </entities>
  <triggerSet>
    <trigger name="t" expression="" repeat="false" isEnabled="true"><Conditions/><Actions/></trigger>
  </triggerSet>
  <variables><v name="score" isGlobal="true">7</v><v name="local" isGlobal="false">-3</v></variables>
  <states><s name="seen">true</s><s name="shared" shared="True">false</s></states>
)";

// Puts the body between the scene tags exactly as given, without escaping, so a test can pass
// broken content. The scene is called "room" by default, which differs from the file names used
// below, so a check can tell whether a message names the scene or its file.
std::string SceneDoc(const std::string& body, const std::string& attributes = R"(name="room" comment="c" width="1024" height="768")") {
    return "<scene " + attributes + ">" + body + "</scene>";
}

class SceneDocumentTest : public SceneFixture {
protected:
    // The name is given without folder or extension; both are added here for the file, while
    // Scene::Load takes the bare name. The file has to be written first, and loading under a name
    // used before reads the newly written text.
    std::shared_ptr<Scene> LoadDoc(const std::string& name, const std::string& text) {
        WriteFile("Scenes/" + name + ".xml", text);
        return Scene::Load(name, game->manager.get());
    }
    // Returns the exception text so the caller can search it. If the load succeeds, ADD_FAILURE
    // marks the test failed without leaving it, and the empty string makes the caller's searches
    // for words fail as well.
    std::string LoadError(const std::string& name, const std::string& text) {
        try {
            LoadDoc(name, text);
        } catch (const std::exception& e) {
            return e.what();
        }
        ADD_FAILURE() << "no error for " << name;
        return "";
    }
    // What LoadDoc built, as one comparable text.
    static std::string Summary(const Scene& s) {
        // std::to_string prints a true boolean as 1 and a floating-point value with six decimals,
        // so a timeout of 2.5 appears as 2.500000 in the expected text.
        std::string out = s.Name() + " " + s.Comment() + " " + std::to_string(s.DesignWidth()) + "x" +
                          std::to_string(s.DesignHeight()) + " popup=" + std::to_string(s.IsPopup()) +
                          " delay=" + std::to_string(s.StartDelay()) +
                          " on=" + std::to_string(s.TransitionOnTime().TotalSeconds()) +
                          " off=" + std::to_string(s.TransitionOffTime().TotalSeconds()) + " entities:";
        // Keeps the order in which the scene holds its entities, so the text also proves the
        // sorting by update order. A parent follows its child after "<": "kid<late".
        for (const auto& e : s.GetEntities()) {
            out += " " + e->Name() + (e->Parent() ? "<" + e->Parent()->Name() : "");
        }
        out += " triggers=" + std::to_string(s.GetTriggers().size());
        // Variables() and Flags() hold only what belongs to this scene. A global such as "score"
        // doesn't show up here and has to be looked up by name.
        for (const auto& v : s.Variables()) out += " var " + v->Name() + "=" + std::to_string(v->Value());
        for (const auto& f : s.Flags()) out += " flag " + f->Name() + "=" + std::to_string(f->Value());
        return out;
    }
};

// The plain document sets the reference text, and the compressed forms must then give the same
// one. The entities come out as kid (0), late (1), orphan (2), the reverse of nothing in the text
// but of their positions by updateOrder.
TEST_F(SceneDocumentTest, ReadsEverySectionPlainOrCompressed) {
    Start();
    auto plain = LoadDoc("plain", SceneDoc(kBody));
    const std::string expected = Summary(*plain);
    EXPECT_EQ(expected,
              "room c 1024x768 popup=1 delay=2.500000 on=0.250000 off=0.000000 entities: kid<late late orphan "
              "triggers=1 var local=-3 flag seen=1");
    // "score" is global and so absent from the summary, yet the scene still finds it by name with
    // the value 7 from the document.
    ASSERT_NE(plain->FindVariable("score"), nullptr);
    EXPECT_EQ(plain->FindVariable("score")->Value(), 7);
    ASSERT_NE(plain->FindFlag("shared"), nullptr);
    // Only "shared" went to the manager's list: its attribute is written "True", so case doesn't
    // matter. "seen" has no such attribute and stayed with the scene.
    EXPECT_EQ(Manager().GlobalFlags().size(), 1u);
    // Of the three entities only "late" is a DrawableEntity, so only it is drawn.
    EXPECT_EQ(plain->DrawList().size(), 1u);

    // Compressed only, compressed beside plain sections, and a fragment's text with leading
    // nodes: all read as the fragment alone.
    const std::string fragment = testing_support::CompressFragment(std::string("<!-- c -->") + kBody);
    // Plain sections that contradict the fragment. If the loader used them, the summary would show
    // popup=0 and no entities, so a match proves that the compressed part wins.
    const std::string junk = "<properties><property name=\"isPopup\" value=\"false\"/></properties><entities/>";
    // The second body also puts line breaks around the encoded text, which the decoder has to
    // tolerate.
    for (const std::string& body : {"<compressed>" + fragment + "</compressed>",
                                    junk + "<compressed>\n" + fragment + "\n</compressed>"}) {
        // The first load has already registered "score" and "shared". Both global lists are
        // emptied so that each packed document registers its own instead of meeting the ones left
        // behind.
        Scene::ResetGlobalVariablesForTests();
        Manager().GlobalFlags().clear();
        EXPECT_EQ(Summary(*LoadDoc("packed", SceneDoc(body))), expected);
    }
}

// Each row breaks one thing in an otherwise complete document, so the message can be tied to that
// one fault.
TEST_F(SceneDocumentTest, MissingRequiredPartsFailTheLoad) {
    Start();
    // The five required sections, all empty. A scene with nothing in them is valid, so the rows
    // that use this body fail through their attributes alone.
    const std::string sections = "<properties/><entities/><triggerSet/><variables/><states/>";
    // "what" labels the row in the test output, and "mentions" is the piece of text the error must
    // contain. For the unknown entity type that is the rejected value itself, 'Sprite', quotes
    // included.
    const struct {
        const char* what;
        std::string doc;
        const char* mentions;
    } cases[] = {
        {"name", SceneDoc(sections, R"(comment="" width="1" height="1")"), "'name'"},
        {"comment", SceneDoc(sections, R"(name="r" width="1" height="1")"), "'comment'"},
        {"width", SceneDoc(sections, R"(name="r" comment="" height="1")"), "'width'"},
        {"height", SceneDoc(sections, R"(name="r" comment="" width="1")"), "'height'"},
        {"properties", SceneDoc("<entities/><triggerSet/><variables/><states/>"), "<properties>"},
        {"entities", SceneDoc("<properties/><triggerSet/><variables/><states/>"), "<entities>"},
        {"triggerSet", SceneDoc("<properties/><entities/><variables/><states/>"), "<triggerSet>"},
        {"variables", SceneDoc("<properties/><entities/><triggerSet/><states/>"), "<variables>"},
        {"states", SceneDoc("<properties/><entities/><triggerSet/><variables/>"), "<states>"},
        {"property name", SceneDoc("<properties><property value=\"1\"/></properties><entities/><triggerSet/><variables/><states/>"), "'name'"},
        {"known property value", SceneDoc("<properties><property name=\"timeout\"/></properties><entities/><triggerSet/><variables/><states/>"), "'value'"},
        {"entity type", SceneDoc("<properties/><entities><e name=\"x\"/></entities><triggerSet/><variables/><states/>"), "'type'"},
        {"unknown entity type", SceneDoc("<properties/><entities><e type=\"Sprite\" name=\"x\"/></entities><triggerSet/><variables/><states/>"), "'Sprite'"},
        {"variable name", SceneDoc("<properties/><entities/><triggerSet/><variables><v isGlobal=\"false\">1</v></variables><states/>"), "'name'"},
        {"variable isGlobal", SceneDoc("<properties/><entities/><triggerSet/><variables><v name=\"v\">1</v></variables><states/>"), "'isGlobal'"},
        {"flag name", SceneDoc("<properties/><entities/><triggerSet/><variables/><states><s>true</s></states>"), "'name'"},
        {"bad width", SceneDoc(sections, R"(name="r" comment="" width="wide" height="1")"), "width"},
        {"zero height", SceneDoc(sections, R"(name="r" comment="" width="1" height="0")"), "height"},
        {"negative time", SceneDoc("<properties><property name=\"timeout\" value=\"-1\"/></properties><entities/><triggerSet/><variables/><states/>"), "timeout"},
        {"endless time", SceneDoc("<properties><property name=\"transitionOffTime\" value=\"1e30\"/></properties><entities/><triggerSet/><variables/><states/>"), "transitionOffTime"},
        {"nan time", SceneDoc("<properties><property name=\"transitionOnTime\" value=\"nan\"/></properties><entities/><triggerSet/><variables/><states/>"), "transitionOnTime"},
        {"bad boolean", SceneDoc("<properties/><entities/><triggerSet/><variables/><states><s name=\"f\">yes</s></states>"), "'f'"},
        {"bad Base64", SceneDoc("<compressed>@@@@</compressed>"), "Base64"},
        {"bad zlib header", SceneDoc("<compressed>AAAA</compressed>"), "compressed"},
        {"not a scene", "<level/>", "<level>"},
        {"malformed xml", "<scene", "bad.xml"},
    };
    // All rows are written to the same file, so each load reads the text of its own row. The
    // checks in the loop are non-fatal, and one bad row doesn't hide those after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = LoadError("bad", c.doc);
        EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
        // Whatever the fault, the message must also say which file it came from.
        EXPECT_NE(message.find("bad.xml"), std::string::npos) << message;
    }
    // For text that isn't well-formed XML the file name alone helps little, so the message has to
    // give a line too.
    EXPECT_NE(LoadError("bad", "<scene").find("line"), std::string::npos);
}

TEST_F(SceneDocumentTest, PaintingBeyondItsSizeLimitsIsRefusedNamingTheSceneEntityAndValue) {
    // A document once got a canvas of a gibibyte or a brush of millions of pixels.
    Start();
    // Builds a scene with one paintable entity, in which only the canvas size and the brush vary.
    // Everything else stays valid, so a refusal can only come from those two values.
    auto easel = [](const std::string& size, int brush) {
        return SceneDoc(
            "<properties/><entities><e type=\"DrawableEntity\" name=\"easel\"><updateOrder>0</updateOrder><components>"
            "<component name=\"Transformation\"><position>0 0</position><size>" + size +
            "</size><rotation>0</rotation><scale>1</scale></component><component name=\"Interactive\"/>"
            "<component name=\"Drawing\"><brushColor>255 0 0 0</brushColor><brushSize>" + std::to_string(brush) +
            "</brushSize><maskSheet>mask.xml</maskSheet><picture>pictures.xml</picture></component>"
            "</components><drawOrder>0</drawOrder></e></entities><triggerSet/><variables/><states/>");
    };
    // 1025 is one above the limit of 1024 and is refused while the document is read. The message
    // must hold the offending value as well as the limit.
    const std::string brush = LoadError("wide", easel("64 64", 1025));
    for (const char* part : {"wide.xml", "scene 'room'", "'easel'", "1025", "1024"})
        EXPECT_NE(brush.find(part), std::string::npos) << part << " in " << brush;

    // The canvas side is the picture's size rounded up to a power of two: known once the
    // scene's content loads.
    auto scene = LoadDoc("huge", easel("4097 16", 1024));
    // The load above succeeded because a brush of 1024 is exactly at the limit. The width of 4097
    // rounds up to 8192, beyond 4096, and that comes out only when AddScreen loads the content.
    try {
        Manager().AddScreen(scene);
        ADD_FAILURE() << "a canvas over 4096 pixels was made";
    } catch (const std::exception& e) {
        const std::string what = e.what();
        // The message must give 4097, the size asked for, so the reader can find it in the
        // document.
        for (const char* part : {"scene 'room'", "'easel'", "4097", "4096"})
            EXPECT_NE(what.find(part), std::string::npos) << part << " in " << what;
        // The first and the last occurrence coincide only if the text appears once. Both would
        // also be equal if it were absent, which the loop above has ruled out.
        EXPECT_EQ(what.find("scene 'room'"), what.rfind("scene 'room'")) << "the scene is named once: " << what;
    }
}

// An unknown frame id isn't fatal: the scene still loads, one diagnostic line tells where the id
// stands, and the sprite is left without a texture.
TEST_F(SceneDocumentTest, ASpriteImageIdThatIsNoFrameOfItsSheetIsNamedOnceAtLoad) {
    Start();
    // The sheet has a single frame, "stop", which covers the whole 8 by 8 picture saved next.
    WriteFile("Scenes/Graphics/signs.xml",
              "<spriteAtlas name=\"signs\"><textures><texture source=\"signs.png\" id=\"0\"/></textures><sprites>"
              "<sprite id=\"stop\" pageIndex=\"0\" x=\"0\" y=\"0\" width=\"8\" height=\"8\"/></sprites></spriteAtlas>");
    framework::Texture2D(nullptr, 8, 8).SaveAsPng((dir_ / "Scenes/Graphics/signs.png").string());
    auto sign = [](const std::string& name, const std::string& id) {
        return "<e type=\"DrawableEntity\" name=\"" + name + "\"><updateOrder>0</updateOrder><components><component name=\"Transformation\">"
               "<position>0 0</position><rotation>0</rotation><scale>1</scale></component><component name=\"Sprite\">"
               "<sprite storageFormat=\"pack\" spriteImageId=\"" + id + "\">signs.xml</sprite></component></components><drawOrder>0</drawOrder></e>";
    };
    // "good" is the control: it uses the same sheet with an id that exists, so the single line
    // expected below must come from "bad" and its "stpo".
    auto scene = LoadDoc("street", SceneDoc("<properties/><entities>" + sign("good", "stop") + sign("bad", "stpo") +
                                            "</entities><triggerSet/><variables/><states/>"));
    std::vector<std::string> lines;
    // SetSink returns the sink it replaces. The new one writes into a local vector by reference,
    // so the previous sink has to be back before that vector goes away. It is restored ahead of
    // the ASSERT, which would leave the function at once on failure.
    auto previous = Diagnostics::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    Manager().AddScreen(scene);
    Diagnostics::SetSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    // The line has to lead from the scene to the entity, then to the sheet and the id, since the
    // same id could be used in several places.
    for (const char* part : {"scene 'room'", "entity 'bad'", "sprite sheet 'Graphics/signs'", "'stpo'"})
        EXPECT_NE(lines[0].find(part), std::string::npos) << part << " in " << lines[0];
    EXPECT_EQ(scene->FindEntity("bad")->GetComponent<Entities::Components::SpriteComponent>("Sprite")->Texture(), nullptr);
}

// Registration of globals is all or nothing. The faulty flag "bad" comes after the global variable
// and the shared flag, so a loader that registered them while reading would leave both behind.
TEST_F(SceneDocumentTest, AFailedLoadRegistersNoGlobals) {
    Start();
    const std::string doc = SceneDoc(
        "<properties/><entities/><triggerSet/><variables><v name=\"g\" isGlobal=\"true\">1</v></variables>"
        "<states><s name=\"f\" shared=\"true\">true</s><s name=\"bad\">maybe</s></states>");
    // The returned text isn't needed here; LoadError itself fails the test if the document loads
    // after all.
    LoadError("broken", doc);
    EXPECT_TRUE(Scene::GlobalVariables().empty());
    EXPECT_TRUE(Manager().GlobalFlags().empty());
}

// Two documents declare the same global with different values, and the later one joins the
// existing variable without changing it.
TEST_F(SceneDocumentTest, TheFirstGlobalDeclarationStays) {
    Start();
    auto doc = [](int value) {
        return SceneDoc("<properties/><entities/><triggerSet/><variables><v name=\"goal\" isGlobal=\"true\">" +
                        std::to_string(value) + "</v></variables><states/>");
    };
    auto first = LoadDoc("first", doc(1));
    auto second = LoadDoc("second", doc(2));
    // Compares pointers: both scenes must share one object, so a change made in one is seen in the
    // other.
    EXPECT_EQ(second->FindVariable("goal"), first->FindVariable("goal"));
    // The second document says 2, but the value stays at the 1 of the first.
    EXPECT_EQ(second->FindVariable("goal")->Value(), 1);
    EXPECT_EQ(Scene::GlobalVariables().size(), 1u);
}

// Covers how a scene name becomes a path, which names are refused, and how the contentDir property
// picks the content folder.
TEST_F(SceneDocumentTest, NamesAndContentFolders) {
    Start();
    const std::string body = "<properties>%</properties><entities/><triggerSet/><variables/><states/>";
    // Replaces the "%" in a copy of the body, so the template can be used again. With an empty
    // string the properties section is simply empty.
    auto withProperty = [&](const std::string& property) {
        std::string b = body;
        b.replace(b.find('%'), 1, property);
        return SceneDoc(b);
    };
    auto nested = LoadDoc("menus/inner", withProperty(""));
    // Backslashes count as separators, and leading or doubled ones are dropped, so both spellings
    // reach the file written as "menus/inner". The name that comes back is the one in the
    // document, not the path.
    EXPECT_EQ(Scene::Load("menus\\inner", game->manager.get())->Name(), "room");
    EXPECT_EQ(Scene::Load("\\menus\\\\inner", game->manager.get())->Name(), "room");
    EXPECT_EQ(nested->Content()->RootDirectory(), "Scenes");
    // The value is compared with its case: "global" moves the scene to the Content folder, while
    // "Global" further down leaves it with Scenes.
    auto global = LoadDoc("global", withProperty("<property name=\"contentDir\" value=\"global\"/>"));
    EXPECT_EQ(global->Content()->RootDirectory(), "Content");
    auto other = LoadDoc("other", withProperty("<property name=\"contentDir\" value=\"Global\"/>"));
    EXPECT_EQ(other->Content()->RootDirectory(), "Scenes");

    // The empty name and the lone backslash leave nothing to load, and the other two climb out of
    // the Scenes folder. With "menus\..\..\x" the first step up cancels "menus" and the second
    // leaves the folder.
    for (const char* name : {"", "\\", "../config", "menus\\..\\..\\x"}) {
        SCOPED_TRACE(name);
        try {
            Scene::Load(name, game->manager.get());
            ADD_FAILURE() << "loaded";
        } catch (const std::invalid_argument& e) {
            // The message quotes the name as the caller wrote it, before separators are changed.
            // Only invalid_argument is caught, so an exception of another type fails the test.
            EXPECT_NE(std::string(e.what()).find("scene name '" + std::string(name) + "'"), std::string::npos) << e.what();
        }
    }
    const std::string missing = LoadError("absent", "");  // written empty: not XML
    EXPECT_NE(missing.find("absent.xml"), std::string::npos);
    // An acceptable name without a file behind it is a different error from a refused name, hence
    // the other exception type.
    EXPECT_THROW(Scene::Load("nowhere", game->manager.get()), std::runtime_error);
}

}  // namespace
}  // namespace iPelmar::Scenes::Testing

namespace iPelmar::Scenes::Testing {
namespace {

// The shipped settings (copied into the build folder with the generated pictures) name a default scene whose document reads, with pictures that load.
TEST_F(SceneDocumentTest, TheSampleContentsDefaultSceneLoads) {
    const std::filesystem::path app = std::filesystem::path(IPELMAR_BINARY_DIR);  // the build writes the sample content there
    // The application folder is set before the settings and the game, so that content is looked up
    // in the build output instead of the fixture's folder.
    framework::ContentManager::SetApplicationFolder(app.string());
    GlobalSettings::Load((app / "config.xml").string());
    // This test makes its own game in place of Start(), because it runs on the settings just
    // loaded.
    game = std::make_unique<Screens::Testing::TestGame>(768, 1024);
    game->StartUp();
    auto scene = Scene::Load(GlobalSettings::GetString("defaultScene"), game->manager.get());
    EXPECT_FALSE(scene->DrawList().empty());
    Manager().AddScreen(scene);
    // Checked before the first Tick: once AddScreen returns, all the counted loading steps must be
    // done.
    EXPECT_EQ(scene->LoadedCount(), scene->LoadTotal());
    Tick();
    // After one tick the scene must be alone on the stack, with no other screen above or below it.
    EXPECT_EQ(StackNames(), (std::vector<std::string>{scene->Name()}));
}

}  // namespace
}  // namespace iPelmar::Scenes::Testing
