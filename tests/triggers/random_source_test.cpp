/*
 * Checks that a seed repeats its sequence and that draws stay within a range including both its
 * ends. The generator is shared through static calls, so both tests seed it first and do not
 * depend on earlier draws.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <stdexcept>
#include <vector>

#include "triggers/random_source.h"

using iPelmar::Triggers::RandomSource;

TEST(RandomSourceTest, ASeedRepeatsItsSequence) {
    RandomSource::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(RandomSource::Uniform(1, 1000));
    RandomSource::Seed(42);
    std::vector<int> second;
    for (int i = 0; i < 20; ++i) second.push_back(RandomSource::Uniform(1, 1000));
    EXPECT_EQ(first, second);
}

TEST(RandomSourceTest, DrawsStayInsideInclusiveRangesOfAnySize) {
    RandomSource::Seed(7);
    struct Case {
        int low, high;
    };
    for (const Case& c : std::vector<Case>{{1, 3}, {-2, 2}, {5, 5}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX},
                                           {INT_MIN, INT_MIN + 1}}) {
        SCOPED_TRACE(std::to_string(c.low) + ".." + std::to_string(c.high));
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            const int v = RandomSource::Uniform(c.low, c.high);
            EXPECT_GE(v, c.low);
            EXPECT_LE(v, c.high);
            seen.insert(v);
        }
        // Small ranges: both ends are reached.
        if (static_cast<long long>(c.high) - c.low < 5) {
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(static_cast<long long>(c.high) - c.low + 1));
        }
    }
    EXPECT_THROW(RandomSource::Uniform(2, 1), std::invalid_argument);
}
