/*
 * Checks that number and boolean parsing accepts surrounding blanks but no partly numeric text,
 * and tells bad syntax from a value out of range.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "util/text.h"

using namespace iPelmar;

TEST(TextTest, ParsesIntegersLocaleFree) {
    EXPECT_EQ(Text::ParseInt(" -42 "), -42);
    EXPECT_EQ(Text::ParseInt("+7"), 7);
    EXPECT_THROW(Text::ParseInt("1.5"), std::invalid_argument);
    EXPECT_THROW(Text::ParseInt(""), std::invalid_argument);
    // One more than the largest 32-bit int, 2147483647.
    EXPECT_THROW(Text::ParseInt("2147483648"), std::out_of_range);
}

TEST(TextTest, ParsesFloatsAndBooleans) {
    EXPECT_FLOAT_EQ(Text::ParseFloat("1.5"), 1.5f);
    EXPECT_THROW(Text::ParseFloat("1,5"), std::invalid_argument);
    EXPECT_TRUE(Text::ParseBool("  TRUE "));
    EXPECT_THROW(Text::ParseBool("1"), std::invalid_argument);
    EXPECT_THROW(Text::ParseByte("256"), std::out_of_range);
}
