// Holds its trigger's queue for a fixed time, or for a random whole number of tenths of a
// second drawn at the start of each run.
#pragma once
#include <vector>

#include "triggers/trigger_action.h"

namespace iPelmar::Triggers::Actions {

class WaitAction : public TriggerAction {
public:
    // Times (0, 0), waiting; the documents' form.
    WaitAction();
    // One time t: waits t seconds. Two times (first, second): waits a draw of tenths from
    // (int)(first x 10) to (int)(second + 1) x 10, the upper end excluded; an upper end at or
    // below the lower one waits the lower one. Wait is the first time > 0, or with two times
    // the second > 0. std::invalid_argument for no times, more than two, or one that is not
    // finite.
    explicit WaitAction(std::vector<double> times);

    std::string_view KindName() const override { return "WaitAction"; }
    // Elapsed 0, not started, then the base.
    void Reset() override;
    // Picks the run's wait time at its first update, then adds the frame's elapsed time
    // (this first frame's included) and finishes once it reaches the wait time.
    bool Update(const framework::GameTime& gameTime) override;

    // The base element with time1 and time2 (the times it has).
    pugi::xml_node ToXml(pugi::xml_node parent) const override;
    // A new wait with the same two times; one with a single time cannot be copied
    // (std::out_of_range).
    std::shared_ptr<IXmlStorable> Clone() const override;

    const std::vector<double>& Times() const { return times_; }
    double WaitTime() const { return waitTime_; }
    double Elapsed() const { return elapsed_; }
    bool Started() const { return started_; }

protected:
    // time1 and time2 (invariant floats) fill the two times; Wait becomes the first time > 0.
    void LoadSettings(pugi::xml_node element) override;

private:
    std::vector<double> times_;
    double waitTime_ = 0;
    double elapsed_ = 0;
    bool started_ = false;
};

}  // namespace iPelmar::Triggers::Actions
