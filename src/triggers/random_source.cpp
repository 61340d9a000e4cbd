/*
 * Draws whole numbers from one generator shared by the process, with a mutex held while it is
 * seeded or drawn from. An explicit seed sets the flag that keeps the first draw from seeding by
 * the clock.
 */
#include "triggers/random_source.h"

#include <chrono>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>

namespace iPelmar::Triggers {

namespace {
struct State {
    std::mutex lock;
    std::mt19937_64 engine;
    bool seeded = false;
};

State& Shared() {
    // Constructed on the first call, so it is ready even for callers that run during static
    // initialisation.
    static State state;
    return state;
}
}  // namespace

void RandomSource::Seed(std::uint64_t seed) {
    State& s = Shared();
    std::lock_guard<std::mutex> guard(s.lock);
    s.engine.seed(seed);
    s.seeded = true;
}

std::int32_t RandomSource::Uniform(std::int32_t low, std::int32_t high) {
    if (low > high)
        throw std::invalid_argument("random range " + std::to_string(low) + " to " + std::to_string(high) +
                                    " is empty");
    State& s = Shared();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.seeded) {
        s.engine.seed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
        s.seeded = true;
    }
    // At most 2^32 values, so the span never overflows 64 bits. Draws below the threshold are
    // rejected so that every value is equally likely.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    // The unsigned subtraction wraps, giving 2^64 mod span. For 0 to 9 the span is 10 and the
    // threshold 6, so draws 0 to 5 are repeated and the rest divide evenly by 10.
    const std::uint64_t threshold = (0 - span) % span;
    std::uint64_t r;
    do {
        r = s.engine();
    } while (r < threshold);
    return static_cast<std::int32_t>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(r % span));
}

}  // namespace iPelmar::Triggers
