/*
 * Checks how settings made of two numbers are read from text, and how an error gets context added
 * to its message while its standard exception type is kept.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "entities/ixml_storable.h"
#include "triggers/trigger_settings.h"

using namespace iPelmar::Triggers;

TEST(SettingsTest, ReadsPairsOfNumbers) {
    struct Case {
        const char* text;
        bool ok;
        float x, y;
    };
    // Blanks around the text are ignored and parts after the second are dropped. Fewer than two
    // parts is an out_of_range error.
    const std::vector<Case> cases = {
        {"10 20", true, 10, 20},     {"-1.5 2.25", true, -1.5f, 2.25f}, {"1 2 3", true, 1, 2},
        {" 3 4\n", true, 3, 4},      {"7", false, 0, 0},                {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.ok) {
            EXPECT_EQ(Settings::FloatPair(c.text), framework::Vector2(c.x, c.y));
        } else {
            EXPECT_THROW(Settings::FloatPair(c.text), std::out_of_range);
        }
    }
    EXPECT_EQ(Settings::IntPair("5 -6 x"), (std::array<std::int32_t, 2>{5, -6}));
    // Two blanks in a row enclose an empty part, so there are enough parts but one is no number.
    EXPECT_THROW(Settings::IntPair("1  2"), std::invalid_argument);  // an empty part
    EXPECT_THROW(Settings::IntPair("1.5 2"), std::invalid_argument);
    EXPECT_THROW(Settings::FloatPair("1,5 2"), std::invalid_argument);
}

TEST(SettingsTest, RethrowKeepsTheStandardTypeAndPrefixesTheMessage) {
    // The inner throw makes error the current exception, which RethrowWithContext needs: it takes
    // no exception argument and has to be called inside a handler.
    auto rethrown = [](auto error) {
        try {
            try {
                throw error;
            } catch (...) {
                Settings::RethrowWithContext("here");
            }
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), std::string("here: ") + error.what());
            // A bare throw keeps the real type for EXPECT_THROW; throwing e would cut it down to
            // std::exception.
            throw;
        }
    };
    EXPECT_THROW(rethrown(std::invalid_argument("bad")), std::invalid_argument);
    EXPECT_THROW(rethrown(std::out_of_range("far")), std::out_of_range);
    EXPECT_THROW(rethrown(iPelmar::NotImplementedError("no")), iPelmar::NotImplementedError);
    EXPECT_THROW(rethrown(std::runtime_error("broke")), std::runtime_error);
}
