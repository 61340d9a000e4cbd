/*
 * Gives each test its own folder tree under the system's temporary directory and runs the program
 * there through the shell. The constructor copies the build's content, Run assembles the headless
 * arguments, and RunArgs quotes them, waits for the process and reads back its redirected output.
 * Saved values and screenshots stay in the tree until the destructor removes it, so they must be
 * read while the object lives.
 */
#include "program_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace e2e {
namespace fs = std::filesystem;

namespace {

// Single quotes keep the shell from interpreting anything inside; an embedded quote closes the
// string, adds an escaped quote and reopens it, so it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

SampleApp::SampleApp() {
    // The counter separates objects within one process and the process id separates test processes
    // running at once.
    static std::atomic<int> counter{0};
    root_ = fs::temp_directory_path() /
            ("ipelmar-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a folder of the same name may remain from a run that never
    // reached its destructor.
    fs::remove_all(root_);
    app_ = root_ / "app";
    documents_ = root_ / "documents";
    fs::create_directories(app_);
    fs::create_directories(documents_);
    const fs::path build = IPELMAR_BINARY_DIR;
    fs::copy_file(build / "config.xml", app_ / "config.xml");
    for (const char* folder : {"Content", "Scenes"})
        fs::copy(build / folder, app_ / folder, fs::copy_options::recursive);
}

SampleApp::~SampleApp() {
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, which in a destructor
    // would end the test program.
    fs::remove_all(root_, ignored);
}

std::string SampleApp::ReadText(const std::string& relative) const { return Slurp(app_ / relative); }

void SampleApp::WriteText(const std::string& relative, const std::string& text) const {
    fs::create_directories((app_ / relative).parent_path());
    std::ofstream(app_ / relative, std::ios::binary) << text;
}

void SampleApp::Replace(const std::string& relative, const std::string& from, const std::string& to) const {
    std::string text = ReadText(relative);
    const auto at = text.find(from);
    // On failure ASSERT_NE returns from this function, which must therefore stay void, and the
    // file is left unchanged.
    ASSERT_NE(at, std::string::npos) << relative << " holds no '" << from << "'";
    text.replace(at, from.size(), to);
    WriteText(relative, text);
}

RunResult SampleApp::Run(int frames, const std::string& inputScript, const std::vector<std::string>& extra) const {
    std::vector<std::string> args = {"--headless", "--app", app_.string(), "--documents", documents_.string(),
                                     "--frames", std::to_string(frames)};
    if (!inputScript.empty()) {
        args.push_back("--input");
        args.push_back(WriteScript("touches.txt", inputScript).string());
    }
    args.insert(args.end(), extra.begin(), extra.end());
    return RunArgs(args);
}

fs::path SampleApp::WriteScript(const std::string& name, const std::string& text) const {
    const fs::path script = root_ / name;
    std::ofstream(script) << text;
    return script;
}

RunResult SampleApp::RunArgs(const std::vector<std::string>& args, const std::vector<std::string>& environment) const {
    std::string command;
    if (!environment.empty()) {
        command = "env";
        for (const std::string& change : environment) {
            if (change.rfind("-u ", 0) == 0) command += " -u " + Quote(change.substr(3));
            else command += " " + Quote(change);
        }
        command += " ";
    }
    command += Quote(IPELMAR_EXECUTABLE);
    for (const std::string& arg : args) command += " " + Quote(arg);
    const fs::path out = root_ / "stdout.txt";
    const fs::path err = root_ / "stderr.txt";
    // Each run of the same object overwrites these two files; the result keeps its own copy of
    // their text.
    command += " >" + Quote(out.string()) + " 2>" + Quote(err.string());
    RunResult result;
    const int status = std::system(command.c_str());
    // -1 marks a shell that did not exit normally, so it cannot be mistaken for an exit status.
    result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Out = Slurp(out);
    result.Err = Slurp(err);
    return result;
}

std::string SampleApp::SavedValue(const std::string& variable) const {
    // SavedReports builds the same folder path to check the console lines; the two must change
    // together.
    const fs::path file = documents_ / "mascot" / "save" / "Scenes" / (variable + ".txt");
    return fs::exists(file) ? Slurp(file) : std::string();
}

Picture ReadPicture(const fs::path& file) { return Picture{framework::Png::ReadFile(file.string())}; }

TouchScript& TouchScript::Touch(int frame, int id, const char* state, int x, int y) {
    text_ += std::to_string(frame) + " " + std::to_string(id) + " " + state + " " + std::to_string(x) + " " +
             std::to_string(y) + "\n";
    return *this;
}

int TouchScript::Drag(int frame, int id, int fromX, int fromY, int toX, int toY, int steps) {
    Touch(frame++, id, "pressed", fromX, fromY);
    Touch(frame++, id, "moved", fromX, fromY);
    Touch(frame++, id, "moved", fromX, fromY);
    // Multiplying before dividing keeps the rounding small and lands the last step on the target:
    // 0 to 10 in 4 steps gives 2, 5, 7, 10. Started at frame 100, that drag releases at 108 and
    // returns 109.
    for (int k = 1; k <= steps; ++k)
        Touch(frame++, id, "moved", fromX + (toX - fromX) * k / steps, fromY + (toY - fromY) * k / steps);
    Touch(frame++, id, "moved", toX, toY);
    Touch(frame++, id, "released", toX, toY);
    return frame;
}

}  // namespace e2e
