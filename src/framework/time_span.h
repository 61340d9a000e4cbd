// A time interval in 100 ns ticks.
#pragma once
#include <compare>
#include <cstdint>

namespace framework {

// Holds one signed tick count, so sums, differences and comparisons are exact integer operations;
// floating point enters only when converting from or to seconds and milliseconds.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMillisecond = 10'000;

    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan Zero() { return {}; }

    constexpr std::int64_t Ticks() const { return ticks_; }
    // The cast comes before the division to keep the fraction: 15,000,000 ticks give 1.5, not 1.
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a.ticks_ + b.ticks_); }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a.ticks_ - b.ticks_); }
    constexpr TimeSpan& operator+=(TimeSpan o) { ticks_ += o.ticks_; return *this; }

private:
    // Private and explicit, so a bare integer cannot pass for an interval; outside code names its
    // unit through a From function.
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};


}  // namespace framework
