#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "scene_action_fixture.h"
#include "support/fake_scene.h"
#include "triggers/actions/load_variable_action.h"
#include "triggers/actions/save_variable_action.h"
#include "triggers/trigger_variable.h"

namespace scene_actions {
namespace {

using iPelmar::Testing::FakeScene;
using iPelmar::Triggers::TriggerVariable;
using iPelmar::Triggers::Actions::LoadVariableAction;
using iPelmar::Triggers::Actions::SaveVariableAction;

class SavedValuesTest : public SceneActionFixture {
protected:
    // A fresh scene holding one variable, as a new scene would.
    std::shared_ptr<TriggerVariable> Variable(FakeScene& scene, const std::string& name, int value) {
        auto v = std::make_shared<TriggerVariable>(name, value);
        scene.AddVariable(v, false);
        return v;
    }
    template <class Action>
    void Run(FakeScene& scene, const std::string& name) {
        Action action(name);
        action.Initialize(scene);
        action.Reset();
        action.Update({});
        EXPECT_TRUE(action.Finished());
    }
    void Save(FakeScene& scene, const std::string& name) { Run<SaveVariableAction>(scene, name); }
    void Load(FakeScene& scene, const std::string& name) { Run<LoadVariableAction>(scene, name); }
    // Every file and folder below the temporary folder, relative to it.
    std::vector<std::string> Tree() const {
        std::vector<std::string> entries;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir_))
            entries.push_back(std::filesystem::relative(e.path(), dir_).generic_string());
        std::sort(entries.begin(), entries.end());
        return entries;
    }
    const std::string file = "Documents/mascot/save/Scenes/chapterId.txt";
};

TEST_F(SavedValuesTest, ValuesSurviveIntoAnotherScene) {
    for (const int value : {-1, 0, 50, 2147483647, -2147483647 - 1}) {
        SCOPED_TRACE(value);
        std::filesystem::remove_all(dir_ / "Documents");
        lines.clear();
        FakeScene first, second;
        Variable(first, "chapterId", value);
        Save(first, "chapterId");  // creates the whole folder chain
        EXPECT_EQ(ReadFile(file), std::to_string(value) + "\n");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find((dir_ / file).string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(std::to_string(value)), std::string::npos) << lines[0];

        auto other = Variable(second, "chapterId", 7);  // another scene, the same file
        Load(second, "chapterId");
        EXPECT_EQ(other->Value(), value);
        EXPECT_EQ(lines.size(), 2u);
    }
}

TEST_F(SavedValuesTest, ASecondSaveReplacesTheFirstAndLeavesNothingElse) {
    FakeScene scene;
    auto v = Variable(scene, "chapterId", 5);
    Save(scene, "chapterId");
    v->SetValue(12);
    Save(scene, "chapterId");
    EXPECT_EQ(ReadFile(file), "12\n");
    std::vector<std::string> inFolder;
    for (const auto& e : std::filesystem::directory_iterator(dir_ / "Documents/mascot/save/Scenes"))
        inFolder.push_back(e.path().filename().string());
    EXPECT_EQ(inFolder, std::vector<std::string>{"chapterId.txt"});
}

TEST_F(SavedValuesTest, LoadBeforeAnySaveChangesNothing) {
    FakeScene scene;
    auto v = Variable(scene, "chapterId", 3);
    Load(scene, "chapterId");
    EXPECT_EQ(v->Value(), 3);
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(std::filesystem::exists(dir_ / "Documents/mascot"));
}

TEST_F(SavedValuesTest, FirstLineDecidesTheLoadedValue) {
    const struct {
        std::string content;
        int expected;     // the variable starts at 3
        bool readLine;    // the ordinary console line, else the diagnostic one
    } cases[] = {
        {"12\nrubbish\n", 12, true},
        {"  -4 \r\nmore", -4, true},
        {"8", 8, true},
        {"", 3, true},  // an empty file has no first line
        {"abc\n", 3, false},
        {"\n5\n", 3, false},
        {"12abc\n", 3, false},
        {"2147483648\n", 3, false},
        {std::string(10000, '1'), 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content.substr(0, 20));
        WriteFile(file, c.content);
        lines.clear();
        FakeScene scene;
        auto v = Variable(scene, "chapterId", 3);
        Load(scene, "chapterId");
        EXPECT_EQ(v->Value(), c.expected);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("Value read from ", 0) == 0, c.readLine) << lines[0];
    }
}

TEST_F(SavedValuesTest, RefusedNamesTouchNothing) {
    const std::vector<std::string> before = Tree();  // the settings document only
    const std::vector<std::string> variableNames{
        "", ".", "..", "a/b", "..\\up", "/etc/x", "x\ny", std::string("a\0b", 3), "tab\t",
    };
    for (const auto& name : variableNames) {
        SCOPED_TRACE(name);
        lines.clear();
        FakeScene scene;
        auto v = Variable(scene, name, 9);
        Save(scene, name);
        Load(scene, name);
        EXPECT_EQ(v->Value(), 9);
        EXPECT_EQ(lines.size(), 2u);
        EXPECT_EQ(Tree(), before);
    }
    for (const std::string root : {"../up", "/abs", "\\abs", "a/../b", "a\\..\\b"}) {
        SCOPED_TRACE(root);
        LoadSettings(Settings(root));
        const std::vector<std::string> now = Tree();
        lines.clear();
        FakeScene scene;
        auto v = Variable(scene, "chapterId", 9);
        Save(scene, "chapterId");
        Load(scene, "chapterId");
        EXPECT_EQ(v->Value(), 9);
        EXPECT_EQ(lines.size(), 2u);
        EXPECT_EQ(Tree(), now);
    }
}

TEST_F(SavedValuesTest, ScenesRootFoldersAreJoinedBelowTheDocumentsFolder) {
    LoadSettings(Settings("Content\\\\Scenes/"));
    FakeScene scene;
    Variable(scene, "score", 4);
    Save(scene, "score");
    EXPECT_EQ(ReadFile("Documents/mascot/save/Content/Scenes/score.txt"), "4\n");
}

TEST_F(SavedValuesTest, FileSystemFailuresAreDiagnosticLines) {
    // The file's place is taken by a folder: neither replaced nor read.
    std::filesystem::create_directories(dir_ / file);
    FakeScene scene;
    auto v = Variable(scene, "chapterId", 6);
    Save(scene, "chapterId");
    Load(scene, "chapterId");
    EXPECT_EQ(v->Value(), 6);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / file));

    // A file where a folder of the chain should be.
    std::filesystem::remove_all(dir_ / "Documents");
    WriteFile("Documents/mascot", "not a folder");
    lines.clear();
    Save(scene, "chapterId");
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(SavedValuesTest, AMissingVariableOrSettingIsAnError) {
    FakeScene scene;
    Variable(scene, "chapterId", 1);
    LoadSettings("<settings><contentDirectory>Content</contentDirectory></settings>");
    SaveVariableAction save("chapterId");
    save.Initialize(scene);
    EXPECT_THROW(save.Update({}), std::out_of_range);
    LoadVariableAction load("chapterId");
    load.Initialize(scene);
    EXPECT_THROW(load.Update({}), std::out_of_range);

    for (const bool save : {true, false}) {
        try {
            if (save) {
                SaveVariableAction("nothing").Initialize(scene);
            } else {
                LoadVariableAction("nothing").Initialize(scene);
            }
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find("'nothing'"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace scene_actions
