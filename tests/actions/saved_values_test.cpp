/*
 * Saves integer variables to small text files through the save and load actions and checks what
 * ends up on disk, in the variable and in the diagnostic lines. A value travels from a variable in
 * one scene to a file below the documents folder and back into a variable of the same name in
 * another scene. Names, file contents and file system trouble that cannot be accepted must leave
 * the variable and the disk as they were and show up as a diagnostic line, while a missing
 * variable or setting throws. Other tests cover planted links, a FIFO, many writers at once and
 * the longest allowed name.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "scene_action_fixture.h"
#include "support/fake_scene.h"
#include "support/fifo_watchdog.h"
#include "triggers/action_kinds.h"
#include "triggers/actions/load_variable_action.h"
#include "triggers/actions/save_variable_action.h"
#include "triggers/actions/saved_value_file.h"
#include "triggers/trigger_variable.h"
#include "util/xml_document.h"

namespace scene_actions {
namespace {

using iPelmar::Testing::FakeScene;
using iPelmar::Triggers::TriggerVariable;
using iPelmar::Triggers::Actions::LoadVariableAction;
using iPelmar::Triggers::Actions::SaveVariableAction;
using iPelmar::Triggers::Actions::SavedValues::SavedValueFile;
namespace fs = std::filesystem;

// Adds scene and file helpers to the fixture, which supplies the temporary folder dir_ and the
// captured diagnostic lines. The lines pile up during a test, so a test that counts them per round
// clears them first.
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
        // Takes an action through its whole life in the order a trigger needs: build, initialize
        // against the scene, reset, then one update. That single update must finish it, also when
        // the save or load was refused, so a script never waits on a bad file.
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
        // Directory iteration has no fixed order, so the list is sorted to let two snapshots be
        // compared with ==.
        std::sort(entries.begin(), entries.end());
        return entries;
    }
    // Holds for the scenes root "Scenes", which the fixture's default settings use; a test that
    // loads another root has to spell out its own path.
    const std::string file = "Documents/mascot/save/Scenes/chapterId.txt";
};

bool HasControlByte(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Plain char may be signed, and then a byte such as 0xC3 would be -61 and count as below
        // 0x20. As unsigned it is 195 and passes.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

TEST_F(SavedValuesTest, ValuesSurviveIntoAnotherScene) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, which
    // would give the list elements of different types.
    for (const int value : {-1, 0, 50, 2147483647, -2147483647 - 1}) {
        SCOPED_TRACE(value);
        // Removing the folder makes each round start without any part of the chain, so the save
        // has to create it again.
        std::filesystem::remove_all(dir_ / "Documents");
        lines.clear();
        FakeScene first, second;
        Variable(first, "chapterId", value);
        Save(first, "chapterId");  // creates the whole folder chain
        EXPECT_EQ(ReadFile(file), std::to_string(value) + "\n");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find((dir_ / file).string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(std::to_string(value)), std::string::npos) << lines[0];

        // The start value 7 is not among the saved values, so equality afterwards can come only
        // from the file.
        auto other = Variable(second, "chapterId", 7);  // another scene, the same file
        Load(second, "chapterId");
        EXPECT_EQ(other->Value(), value);
        // One line from the save and one from the load.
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
    // The folder must hold the one file and nothing else, so whatever a save uses on the way has
    // to be gone once it returns.
    EXPECT_EQ(inFolder, std::vector<std::string>{"chapterId.txt"});
}

TEST_F(SavedValuesTest, LoadBeforeAnySaveChangesNothing) {
    FakeScene scene;
    auto v = Variable(scene, "chapterId", 3);
    Load(scene, "chapterId");
    EXPECT_EQ(v->Value(), 3);
    // A value that was never saved is a normal state, so unlike a damaged file it produces no
    // line.
    EXPECT_TRUE(lines.empty());
    // Reading creates nothing, not even the documents folder.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "Documents"));
}

TEST_F(SavedValuesTest, FirstLineDecidesTheLoadedValue) {
    // The first line, with white space trimmed from both ends, must be one whole int: "  -4 \r"
    // gives -4, while "12abc" is refused and not cut to 12. 2147483648 is one above the largest
    // int and is refused as well. Later lines are ignored, and a blank first line is not skipped
    // to reach the 5 below it.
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
        // Control bytes of the file never reach the console line.
        {"\t12\v\n", 12, true},
        {"\x1b[2J\x07\n", 3, false},
    };
    for (const auto& c : cases) {
        // Shortened so that the row of 10000 digits does not flood the trace.
        SCOPED_TRACE(c.content.substr(0, 20));
        WriteFile(file, c.content);
        lines.clear();
        FakeScene scene;
        auto v = Variable(scene, "chapterId", 3);
        Load(scene, "chapterId");
        EXPECT_EQ(v->Value(), c.expected);
        // Exactly one line in each case: a file that exists is reported whether or not its value
        // could be used.
        ASSERT_EQ(lines.size(), 1u);
        // rfind with position 0 can match only at the start, so this is a test for the prefix. The
        // empty file counts as an ordinary read although the variable keeps its 3.
        EXPECT_EQ(lines[0].rfind("Value read from ", 0) == 0, c.readLine) << lines[0];
        EXPECT_FALSE(HasControlByte(lines[0])) << lines[0];
    }
}

TEST_F(SavedValuesTest, RefusedNamesTouchNothing) {
    const std::vector<std::string> before = Tree();  // the settings document only
    // Separators of both kinds, dot names and control characters are refused. The string with a
    // zero byte needs its length given, or it would end after "a".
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
        // One line for the refused save and one for the refused load; neither throws.
        EXPECT_EQ(lines.size(), 2u);
        EXPECT_EQ(Tree(), before);
    }
    // The same rules hold for the folder part from the settings. "a/../b" would stay inside the
    // documents folder, yet it is refused because of its ".." part.
    for (const std::string root : {"../up", "/abs", "\\abs", "a/../b", "a\\..\\b"}) {
        SCOPED_TRACE(root);
        LoadSettings(Settings(root));
        // Taken after LoadSettings, which rewrites config.xml, so the comparison covers just the
        // save and the load.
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
    // After C++ escaping the root holds two backslashes in a row and a slash at the end. Both
    // kinds of separator split it, and the empty parts vanish, leaving Content/Scenes.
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
    // The folder must survive, so the save may not clear the way for its file.
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / file));

    // A file where a folder of the chain should be.
    std::filesystem::remove_all(dir_ / "Documents");
    // The second level of the chain is now a plain file, so the save cannot create the folders
    // below it and reports that in one line.
    WriteFile("Documents/mascot", "not a folder");
    lines.clear();
    Save(scene, "chapterId");
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(SavedValuesTest, AMissingVariableOrSettingIsAnError) {
    FakeScene scene;
    Variable(scene, "chapterId", 1);
    // These settings lack scenesRoot. Initialize still succeeds, since the setting is needed only
    // when the path is built in Update.
    LoadSettings("<settings><contentDirectory>Content</contentDirectory></settings>");
    SaveVariableAction save("chapterId");
    save.Initialize(scene);
    EXPECT_THROW(save.Update({}), std::out_of_range);
    LoadVariableAction load("chapterId");
    load.Initialize(scene);
    EXPECT_THROW(load.Update({}), std::out_of_range);

    // A missing variable shows up earlier, in Initialize, so an action that got past that step has
    // its variable.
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

// Links planted at every name a save goes through (and at the name a fixed temporary file would
// have): none is followed, nothing outside is touched, no value comes in from outside.
TEST_F(SavedValuesTest, PlantedLinksAreNeverFollowed) {
    const fs::path outside = dir_ / "outside";
    const struct {
        const char* at;  // below the documents folder
        bool toFolder;   // a link to the outside folder, else to the outside file
        bool saves;      // the save replaces the name itself
    } cases[] = {
        {"mascot", true, false},
        {"mascot/save", true, false},
        {"mascot/save/Scenes", true, false},
        {"mascot/save/Scenes/chapterId.txt", false, true},
        {"mascot/save/Scenes/chapterId.txt.tmp", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        fs::remove_all(dir_ / "Documents");
        fs::remove_all(outside);
        fs::create_directories(outside / "folder");
        // A value long enough that no random temporary name in a line can hold it by chance.
        WriteFile("outside/secret.txt", "31415926\n");
        // Only the parents of the link are real folders, so the link is the first thing on the
        // path that leads elsewhere.
        const fs::path link = dir_ / "Documents" / c.at;
        fs::create_directories(link.parent_path());
        fs::create_symlink(c.toFolder ? outside / "folder" : outside / "secret.txt", link);
        lines.clear();
        FakeScene scene;
        auto v = Variable(scene, "chapterId", 3);
        Load(scene, "chapterId");
        // The load runs before the save, while the link is still in place; the 3 shows that the
        // number outside did not come in.
        EXPECT_EQ(v->Value(), 3);
        v->SetValue(5);
        Save(scene, "chapterId");
        EXPECT_EQ(ReadFile("outside/secret.txt"), "31415926\n");
        EXPECT_TRUE(fs::is_empty(outside / "folder"));
        // symlink_status does not follow a link in the last part, so a link left at the file's own
        // name does not count as a regular file. Where a folder is the link, the path leads into
        // the empty outside folder and finds nothing.
        EXPECT_EQ(fs::is_regular_file(fs::symlink_status(dir_ / file)), c.saves);
        if (c.saves) {
            EXPECT_EQ(ReadFile(file), "5\n");
        }
        // The outside content must not leak through a message either.
        for (const auto& line : lines) EXPECT_EQ(line.find("31415926"), std::string::npos) << line;
    }
}

TEST_F(SavedValuesTest, AFifoInTheFilesPlaceIsRefusedAtOnce) {
    fs::create_directories((dir_ / file).parent_path());
    // Opening a FIFO to read normally blocks until some writer opens it, so a load that simply
    // opened the path would freeze the game.
    ASSERT_EQ(::mkfifo((dir_ / file).c_str(), 0600), 0);
    FakeScene scene;
    auto v = Variable(scene, "chapterId", 3);
    bool stuck = false;
    // The load runs under a watchdog that reports through the flag whether it got stuck, so a
    // blocking load gives a failed check and not a hung test.
    testing_support::RunReleasingFifo(dir_ / file, [&] { Load(scene, "chapterId"); }, stuck);
    EXPECT_FALSE(stuck) << "the load waited for a writer";
    EXPECT_EQ(v->Value(), 3);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("FIFO"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find((dir_ / file).string()), std::string::npos) << lines[0];
}

// Copies of the program saving one value at once: every save lands, the file holds one whole
// value, and no temporary file is left behind.
TEST_F(SavedValuesTest, WritersAtOnceLoseNoSave) {
    constexpr int kWriters = 8, kSaves = 60;
    // One const object is used by all the threads, and each forked child works on its own copy, so
    // writers can meet only at the file.
    const SavedValueFile target(dir_ / "Documents", "Scenes", "chapterId");
    const auto writer = [&](int id) {
        int failures = 0;
        for (int i = 0; i < kSaves; ++i) {
            try {
                // The value carries its origin: save 42 of writer 3 stores 3042, which divides
                // back into 3 and 42. This works as long as kSaves stays below 1000.
                target.Write(id * 1000 + i);
            } catch (const std::exception&) {
                ++failures;
            }
        }
        return failures;
    };
    // The threads come first and are all joined before the second round forks, so no writer thread
    // is running at the time of the fork.
    for (const bool processes : {false, true}) {
        SCOPED_TRACE(processes ? "processes" : "threads");
        fs::remove_all(dir_ / "Documents");
        int failures = 0;
        if (processes) {
            std::vector<pid_t> children;
            for (int id = 0; id < kWriters; ++id) {
                const pid_t pid = ::fork();
                ASSERT_GE(pid, 0);
                // The child leaves through _exit, so it never returns into the test runner or
                // flushes output buffers copied from the parent. An exit status keeps only 8 bits,
                // hence the cap at 255; without it 256 failures would read as 0.
                if (pid == 0) ::_exit(std::min(writer(id), 255));
                children.push_back(pid);
            }
            for (const pid_t pid : children) {
                int status = 0;
                ASSERT_EQ(::waitpid(pid, &status, 0), pid);
                // A child killed by a signal has no usable exit status, so that must be ruled out
                // before the count is read.
                ASSERT_TRUE(WIFEXITED(status));
                failures += WEXITSTATUS(status);
            }
        } else {
            std::vector<std::future<int>> threads;
            for (int id = 0; id < kWriters; ++id) threads.push_back(std::async(std::launch::async, writer, id));
            // get() waits for the writer, so all of them are done before the file is read.
            for (auto& t : threads) failures += t.get();
        }
        EXPECT_EQ(failures, 0);
        const std::string text = ReadFile(file);
        // Fatal, because back() on an empty string is undefined.
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        // Which writer wins is open, so the check is that the value is one that some writer could
        // have written: 0 to 7 in the thousands and 0 to 59 in the rest.
        const int value = std::stoi(text);
        EXPECT_LT(value / 1000, kWriters);
        EXPECT_LT(value % 1000, kSaves);
        std::vector<std::string> inFolder;
        for (const auto& e : fs::directory_iterator((dir_ / file).parent_path()))
            inFolder.push_back(e.path().filename().string());
        EXPECT_EQ(inFolder, std::vector<std::string>{"chapterId.txt"});
    }
}

// A name is as long as its file name allows: up to the limit it saves, past it the document
// that names it fails to load, naming the setting.
TEST_F(SavedValuesTest, NamesUpToTheFileNameLimitSaveAndLongerOnesFailTheDocument) {
    // With ".txt" the names come to 252 and 255 bytes, and 255 is the usual limit for a file name.
    // At both lengths a further ending of four bytes would no longer fit, so a temporary name
    // cannot simply be the final name plus such an ending.
    for (const std::size_t length : {std::size_t{248}, std::size_t{251}}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'n');
        FakeScene scene;
        Variable(scene, name, 4);
        Save(scene, name);
        EXPECT_EQ(ReadFile("Documents/mascot/save/Scenes/" + name + ".txt"), "4\n");
    }
    for (const char* kind : {"SaveVariableAction", "LoadVariableAction"}) {
        for (const std::size_t length : {std::size_t{251}, std::size_t{252}}) {
            SCOPED_TRACE(std::string(kind) + " " + std::to_string(length));
            auto doc = iPelmar::XmlDocument::Parse("<Action name=\"keep\" type=\"" + std::string(kind) +
                                                       "\"><variableName>" + std::string(length, 'n') +
                                                       "</variableName></Action>",
                                                   "scene.xml");
            // Created by its kind name, the way a scene document names it, so the kind's
            // registration is tested along with the check.
            auto action = iPelmar::Triggers::ActionKinds().Create(kind);
            ASSERT_NE(action, nullptr);
            // The limit comes from the code under test, so this constant decides which of the two
            // lengths has to load.
            if (length <= iPelmar::Triggers::Actions::SavedValues::kMaxVariableNameBytes) {
                EXPECT_NO_THROW(action->Load(doc.Root()));
                continue;
            }
            try {
                action->Load(doc.Root());
                ADD_FAILURE() << "loaded";
            } catch (const std::invalid_argument& e) {
                // Both the setting and the action's own name must be in the message, so that the
                // faulty place in a large scene document can be found.
                EXPECT_NE(std::string(e.what()).find("variableName"), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find("'keep'"), std::string::npos) << e.what();
            }
        }
    }
}

}  // namespace
}  // namespace scene_actions
