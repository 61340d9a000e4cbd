// The process-wide pseudo-random generator of the scripts; seeded from the clock on first use
// unless a seed was given (the command line's --seed, or a test).
#pragma once
#include <cstdint>

namespace iPelmar::Triggers {

class RandomSource {
public:
    // Restarts the sequence; the same seed gives the same draws.
    static void Seed(std::uint64_t seed);
    // A whole number from low to high, both included, each equally likely; any int range works
    // (no overflow). low > high: std::invalid_argument.
    static std::int32_t Uniform(std::int32_t low, std::int32_t high);
};

}  // namespace iPelmar::Triggers
