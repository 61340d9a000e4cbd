// A walk through the game for the headless program: phases of taps repeated at the places a
// player touches, and the scenes the run arrived in as its saved-value reports tell them.
//
// Taps are repeated rather than timed: a hub drops a request or a touch while its guide still
// speaks, so a walk that keeps tapping waits for each scene by itself. Only the change from one
// kind of tap to the next is a frame of the script; those frames come from the sample content's
// own timing (the runs are fixed frames of 1/60 s and a fixed seed) and keep a margin of about a
// second on either side. A scene whose lines or animations change length moves them.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"

namespace e2e {

struct Place {
    int X = 0, Y = 0;
};

// Where a player touches, in design units (the centres of the pictures).
namespace At {
inline constexpr Place FirstGroup{190, 384}, SecondGroup{512, 384};                     // mainMenu
inline constexpr Place Menu{215, 30}, Back{32, 735}, Next{959, 30};                    // hudOverlay
inline constexpr Place BuddyIn01{278, 595}, DocumentBack{160, 668};                     // 01, s01XmlScene01
inline constexpr Place BuddyIn02{784, 392};                                             // 02
inline constexpr Place KeeperIn04{496, 305}, GateThrough{712, 384}, GateReturn{312, 384};  // 04, gateScene
inline constexpr Place KeeperIn06{271, 359}, DoorwayIn06{818, 457};                     // 06
inline constexpr Place PictureIn09{815, 188}, TouchAreaIn10{241, 176};                  // 09, 10
inline constexpr Place FigureIn12{180, 300};                                            // 12
inline constexpr Place LinkTo15{410, 254}, LinkTo16{140, 450};                          // 14
}  // namespace At

class GameWalk {
public:
    // From frame `from` up to `to`: a round of taps, one at each place in turn 10 frames apart,
    // every `period` frames (at least the round's length).
    GameWalk& Repeat(int from, int to, const std::vector<Place>& places, int period = 0);
    std::string Script() const;

private:
    struct Tap {
        int Frame;
        Place At;
    };
    std::vector<Tap> taps_;
};

// One "Value saved to FILE, value is N" line: the variable (the file's name) and its value.
struct SavedReport {
    std::string Variable;
    std::string Value;
};
// The run's saved-value reports in order. A report of a file outside the documents folder's save
// folder, and any console line that is neither a saved nor a read report, fail the test.
std::vector<SavedReport> SavedReports(const RunResult& run, const SampleApp& app);

// The reports grouped by scene start: each chapterId report opens a group (with a menuPage report
// just before it); the reports up to the next chapterId belong to it. "chapterId=10 pictureId=10".
std::vector<std::string> ArrivalsIn(const std::vector<SavedReport>& reports);
// What the start of each scene saves, in the form of ArrivalsIn; the documents save nothing and
// are left out.
std::vector<std::string> ArrivalsAt(const std::vector<std::string>& scenes);

// The run's reports begin with the arrivals in `scenes`, and every reported file holds the value
// last reported for it.
::testing::AssertionResult WalkedThrough(const RunResult& run, const SampleApp& app,
                                         const std::vector<std::string>& scenes);

}  // namespace e2e
