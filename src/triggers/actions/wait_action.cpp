/*
 * Finishes after a set or randomly drawn number of seconds has passed. The first Update of a run
 * fixes waitTime_ and sets started_; that update and later ones add frame time until the wait is
 * reached. Reset clears both the clock and the mark, so the next run draws again. times_ holds one
 * or two finite values, which the constructor and LoadSettings both enforce.
 */
#include "triggers/actions/wait_action.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "triggers/action_kinds.h"
#include "triggers/actions/action_binding.h"
#include "triggers/random_source.h"
#include "triggers/trigger_settings.h"
#include "util/text.h"

namespace iPelmar::Triggers::Actions {

namespace {
const ActionKindRegistration<WaitAction> registration("WaitAction");

double FiniteTime(double t) {
    if (!std::isfinite(t)) throw std::invalid_argument("a wait time must be a finite number of seconds");
    return t;
}

// Truncates toward zero into the int range, saturating (the times are finite).
std::int64_t TruncateSaturated(double v) {
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int64_t>(std::trunc(std::fmax(low, std::fmin(high, v))));
}

std::string FormatDouble(double v) {
    // The shortest form that reads back as the same double fits in 32 characters. to_chars writes
    // no terminator, hence the string built from a pointer range.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}
}  // namespace

WaitAction::WaitAction() : TriggerAction(true), times_{0.0, 0.0} {}

WaitAction::WaitAction(std::vector<double> times) : TriggerAction(false), times_(std::move(times)) {
    if (times_.empty() || times_.size() > 2)
        throw std::invalid_argument("WaitAction: one or two times are required, " + std::to_string(times_.size()) +
                                    " given");
    for (double t : times_) FiniteTime(t);
    SetWait(times_.back() > 0);
}

void WaitAction::Reset() {
    elapsed_ = 0;
    started_ = false;
    TriggerAction::Reset();
}

bool WaitAction::Update(const framework::GameTime& gameTime) {
    if (!started_) {
        waitTime_ = times_[0];
        if (times_.size() == 2) {
            const std::int64_t low = TruncateSaturated(times_[0] * 10);
            // Times 1.5 and 3 give 15 and 40, so the draw is from 15 to 39 tenths, or 1.5 to 3.9
            // s.
            const std::int64_t highExclusive = TruncateSaturated(times_[1] + 1) * 10;
            std::int64_t tenths = low;
            // Times 2 and 0 give 20 and 10: no range is left, and the wait is 2 s without a draw.
            if (highExclusive - 1 > low) {
                // The upper end can be ten times the int maximum, so it is computed in 64 bits and
                // capped before the cast.
                const std::int64_t high = std::min<std::int64_t>(highExclusive - 1, std::numeric_limits<std::int32_t>::max());
                tenths = RandomSource::Uniform(static_cast<std::int32_t>(low), static_cast<std::int32_t>(high));
            }
            waitTime_ = static_cast<double>(tenths) * 0.1;
        }
        started_ = true;
    }
    elapsed_ += gameTime.ElapsedGameTime.TotalSeconds();
    // A wait of zero or less is met by the first update.
    if (elapsed_ >= waitTime_) SetFinished(true);
    return true;
}

pugi::xml_node WaitAction::ToXml(pugi::xml_node parent) const {
    pugi::xml_node e = TriggerAction::ToXml(parent);
    e.append_child("time1").text().set(FormatDouble(times_[0]).c_str());
    if (times_.size() == 2) e.append_child("time2").text().set(FormatDouble(times_[1]).c_str());
    return e;
}

std::shared_ptr<IXmlStorable> WaitAction::Clone() const {
    // The two-time check comes first because the constructor would accept a single time.
    if (times_.size() < 2)
        throw std::out_of_range(DescribeAction(*this) + " has one time and cannot be copied");
    return std::make_shared<WaitAction>(times_);
}

void WaitAction::LoadSettings(pugi::xml_node element) {
    static const SettingTable<WaitAction> table{
        {"time1", [](WaitAction& a, const std::string& t) { a.times_[0] = FiniteTime(Text::ParseDouble(t)); }},
        {"time2", [](WaitAction& a, const std::string& t) { a.times_[1] = FiniteTime(Text::ParseDouble(t)); }},
    };
    // The time2 entry writes to index 1, which an action built with one time would not have.
    times_.resize(2, 0.0);
    table.Apply(*this, element);
    SetWait(times_[0] > 0);
}

}  // namespace iPelmar::Triggers::Actions
