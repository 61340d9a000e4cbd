/*
 * Turns phases of repeated taps into the text of a touch script, and judges a finished run by the
 * saved-value lines on its console. Repeat collects the taps and Script orders them into presses
 * and releases. After the run, SavedReports parses the output, ArrivalsIn folds the reports into
 * one string per scene start, and ArrivalsAt looks up the expected strings. WalkedThrough compares
 * the two lists as plain text, so the table and ArrivalsIn must spell a scene alike, and then
 * checks the files on disk.
 */
#include "game_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

namespace e2e {

namespace {

constexpr int kTapSpacing = 10;  // frames between the taps of one round
// Stays below kTapSpacing so that the taps of a round keep their frames: a press at 70 is released
// at 73, well before the next at 80.
constexpr int kHold = 3;         // frames a finger stays down

// What each scene's start saves (chapterId, pictureId, menuPage), as ArrivalsIn renders it.
const std::map<std::string, std::string>& StartSaves() {
    static const std::map<std::string, std::string> saves{
        {"picture01", "chapterId=50"},
        {"picture02", "chapterId=10 pictureId=10 menuPage=5"},
        {"picture03", "chapterId=10 pictureId=12"},
        {"picture04", "chapterId=20 pictureId=20"},
        {"picture05", "chapterId=20 pictureId=21"},
        {"picture06", "chapterId=30"},
        {"picture07", "chapterId=30"},
        {"picture08", "chapterId=10"},
        {"picture09", "chapterId=50"},
        {"picture10", "chapterId=10 pictureId=10 menuPage=5"},
        {"picture11", "chapterId=10 pictureId=11"},
        {"picture12", "chapterId=20 pictureId=20"},
        {"picture13", "chapterId=20 pictureId=22"},
        {"picture14", "chapterId=40"},
        {"picture15", "chapterId=40"},
        {"picture16", "chapterId=40"},
        {"picture17", "chapterId=50"},
    };
    return saves;
}

std::string Join(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) text += "\n  " + item;
    return text.empty() ? "\n  (none)" : text;
}

}  // namespace

GameWalk& GameWalk::Repeat(int from, int to, const std::vector<Place>& places, int period) {
    const int round = static_cast<int>(places.size()) * kTapSpacing;
    period = std::max(period, round + 2);
    // A round is added only when it fits whole before `to`. One place from 70 to 80 gives a round
    // of 10 and a period of 12: the tap at 70 fits, a second round at 82 would not.
    for (int start = from; start + round <= to; start += period)
        for (std::size_t k = 0; k < places.size(); ++k)
            taps_.push_back({start + static_cast<int>(k) * kTapSpacing, places[k]});
    return *this;
}

std::string GameWalk::Script() const {
    std::vector<Tap> taps = taps_;
    // Phases may overlap, so their taps are merged by frame; the stable sort leaves taps of equal
    // frame in the order they were added.
    std::stable_sort(taps.begin(), taps.end(), [](const Tap& a, const Tap& b) { return a.Frame < b.Frame; });
    TouchScript script;
    int id = 1, lastRelease = -1;
    for (const Tap& tap : taps) {
        // One finger at a time: phases meet, they never overlap.
        const int frame = std::max(tap.Frame, lastRelease + 1);
        script.Touch(frame, id, "pressed", tap.At.X, tap.At.Y).Touch(frame + kHold, id, "released", tap.At.X, tap.At.Y);
        // A crowded tap is moved later, not dropped: after a release at 73, one due at 72 is
        // pressed at 74 and released at 77.
        lastRelease = frame + kHold;
        ++id;
    }
    return script.Text();
}

std::vector<SavedReport> SavedReports(const RunResult& run, const SampleApp& app) {
    const std::string saved = "Value saved to ", read = "Value read from ", value = ", value is ";
    const std::string folder = (app.DocumentsFolder() / "mascot" / "save" / "Scenes").string() + "/";
    std::vector<SavedReport> reports;
    std::istringstream lines(run.Out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(read, 0) == 0) continue;
        const auto at = line.rfind(value);
        if (line.rfind(saved, 0) != 0 || at == std::string::npos) {
            // A non-fatal failure: the test is marked failed, but the remaining lines are still
            // parsed.
            ADD_FAILURE() << "console line: " << line;
            continue;
        }
        const std::string file = line.substr(saved.size(), at - saved.size());
        // The length is tested before substr, which would otherwise start out of range on a name
        // shorter than the suffix.
        if (file.rfind(folder, 0) != 0 || file.size() < folder.size() + 4 || file.substr(file.size() - 4) != ".txt") {
            ADD_FAILURE() << "saved outside " << folder << ": " << line;
            continue;
        }
        const std::string variable = file.substr(folder.size(), file.size() - folder.size() - 4);
        reports.push_back({variable, line.substr(at + value.size())});
    }
    return reports;
}

std::vector<std::string> ArrivalsIn(const std::vector<SavedReport>& reports) {
    struct Group {
        std::string chapter, picture, page;
        std::vector<std::string> others;
    };
    std::vector<Group> groups;
    std::string pendingPage;
    for (const auto& r : reports) {
        // 02 and 10 save their menu page first.
        if (r.Variable == "menuPage") {
            // Held back until the next chapterId opens the group it belongs to.
            pendingPage = r.Value;
        } else if (r.Variable == "chapterId") {
            groups.push_back({r.Value, "", pendingPage, {}});
            pendingPage.clear();
        } else if (groups.empty()) {
            // A report ahead of the first chapterId gets a "?" group, which matches no table entry
            // and so shows up in the comparison.
            groups.push_back({"?", "", "", {r.Variable + "=" + r.Value}});
        } else if (r.Variable == "pictureId" && groups.back().picture.empty()) {
            groups.back().picture = r.Value;
        } else {
            // Anything saved beyond the start makes the string differ from the table's, as with
            // "chapterId=20 pictureId=22 solvedCount=1".
            groups.back().others.push_back(r.Variable + "=" + r.Value);
        }
    }
    std::vector<std::string> arrivals;
    for (const auto& g : groups) {
        // The order of the parts is fixed here, whatever order they were saved in; the table
        // follows it.
        std::string text = "chapterId=" + g.chapter;
        if (!g.picture.empty()) text += " pictureId=" + g.picture;
        if (!g.page.empty()) text += " menuPage=" + g.page;
        for (const auto& other : g.others) text += " " + other;
        arrivals.push_back(text);
    }
    return arrivals;
}

std::vector<std::string> ArrivalsAt(const std::vector<std::string>& scenes) {
    std::vector<std::string> arrivals;
    for (const auto& scene : scenes) {
        const auto found = StartSaves().find(scene);
        if (found != StartSaves().end()) arrivals.push_back(found->second);
    }
    return arrivals;
}

::testing::AssertionResult WalkedThrough(const RunResult& run, const SampleApp& app,
                                         const std::vector<std::string>& scenes) {
    if (run.ExitStatus != 0)
        return ::testing::AssertionFailure() << "exit status " << run.ExitStatus << ": " << run.Err;
    if (!run.Err.empty()) return ::testing::AssertionFailure() << "error output: " << run.Err;
    const auto reports = SavedReports(run, app);
    const auto arrivals = ArrivalsIn(reports);
    const auto expected = ArrivalsAt(scenes);
    // The size test comes first because std::equal reads as many arrivals as there are expected
    // ones. Further arrivals after these are accepted.
    if (arrivals.size() < expected.size() || !std::equal(expected.begin(), expected.end(), arrivals.begin()))
        return ::testing::AssertionFailure() << "expected the run to begin with the arrivals" << Join(expected)
                                             << "\nit saved" << Join(arrivals);
    std::map<std::string, std::string> last;
    for (const auto& r : reports) last[r.Variable] = r.Value;
    for (const auto& [variable, value] : last) {
        const std::string file = app.SavedValue(variable);
        // A missing file reads as "", which never equals a value with its newline, so it fails
        // here too.
        if (file != value + "\n")
            return ::testing::AssertionFailure() << variable << ".txt holds '" << file << "', last reported " << value;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace e2e
