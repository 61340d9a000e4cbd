/*
 * Checks how program arguments become run options and how the text of an input script becomes a
 * list of touch changes. Both parsers report bad input by throwing CommandLineError, and the tests
 * check that the message quotes the offending argument, or gives the source name and line. Script
 * parsing also tracks which fingers are down and which frame came last, so a line can be refused
 * because of the lines before it.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::CommandLineError;
using platform::ParseCommandLine;
using platform::ScriptedTouch;
using platform::TouchChange;

TEST(CommandLine, ReadsEveryOption) {
    // A screenshot argument is split at its first colon, so the drive letter in the second path
    // survives. Frame 11 is the last of 12, and the seed is the largest value an unsigned 64-bit
    // integer can hold.
    auto line = ParseCommandLine({"--app", "a", "--headless", "--frames", "12", "--input", "in.txt",
                                  "--screenshot", "0:first.png", "--screenshot", "11:c:/x.png",
                                  "--documents", "docs", "--seed", "18446744073709551615"});
    EXPECT_EQ(line.AppFolder, "a");
    EXPECT_TRUE(line.Headless);
    EXPECT_EQ(line.Frames, 12);
    EXPECT_EQ(line.InputFile, "in.txt");
    ASSERT_EQ(line.Screenshots.size(), 2u);
    EXPECT_EQ(line.Screenshots[0], (platform::ScreenshotRequest{0, "first.png"}));
    EXPECT_EQ(line.Screenshots[1], (platform::ScreenshotRequest{11, "c:/x.png"}));
    EXPECT_EQ(line.DocumentsFolder, "docs");
    EXPECT_EQ(line.Seed, 18446744073709551615ull);

    auto empty = ParseCommandLine({});
    EXPECT_FALSE(empty.Help);
    EXPECT_FALSE(empty.Headless);
    // Frames and Seed are optional values, so a caller can tell an option that was left out from
    // one given as 0.
    EXPECT_FALSE(empty.Frames.has_value());
    EXPECT_FALSE(empty.Seed.has_value());
}

TEST(CommandLine, HelpIsAskedForByEitherNameAndWinsOverTheRest) {
    for (const char* name : {"--help", "-h"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ParseCommandLine({name}).Help);
        // Help wins even with an unknown option behind it, which on its own would be refused.
        EXPECT_TRUE(ParseCommandLine({"--frames", "3", name, "--bogus"}).Help);
    }
    EXPECT_NE(std::string(platform::Usage()).find("design units"), std::string::npos);
}

TEST(CommandLine, AScreenshotOfAFrameTheRunNeverReachesIsRefused) {
    // Frames count from 0: a run of 10 frames draws frames 0 to 9.
    EXPECT_EQ(ParseCommandLine({"--frames", "10", "--screenshot", "9:last.png"}).Screenshots.size(), 1u);
    try {
        // The screenshot comes before the frame count here, so the check has to wait until all
        // arguments are read.
        ParseCommandLine({"--screenshot", "10:late.png", "--frames", "10"});
        ADD_FAILURE() << "accepted";
    } catch (const CommandLineError& e) {
        EXPECT_NE(std::string(e.what()).find("10:late.png"), std::string::npos) << e.what();
    }
    // Without --frames a window runs until closed; the headless default is checked by the caller.
    EXPECT_EQ(ParseCommandLine({"--screenshot", "5000:a.png"}).Screenshots.size(), 1u);
    // Refusing 600 and accepting 599 fixes the default headless run at exactly 600 frames.
    EXPECT_THROW(platform::CheckScreenshotFrames({{600, "a.png"}}, platform::DefaultHeadlessFrames), CommandLineError);
    EXPECT_NO_THROW(platform::CheckScreenshotFrames({{599, "a.png"}}, platform::DefaultHeadlessFrames));
}

TEST(CommandLine, RefusesBadArguments) {
    // Numbers must use up the whole argument, so 1x fails. A seed takes no sign, not even a plus.
    // The frame count may be given once, unlike screenshots, which may repeat.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},           {"--frames"},          {"--frames", "-1"},   {"--frames", "ten"},
        {"--frames", "1x"},    {"--frames", "1", "--frames", "2"},          {"--seed", "-3"},
        {"--seed", "+3"},      {"--screenshot", "5"}, {"--screenshot", "x:a.png"},
        {"--screenshot", "5:"}, {"--app", ""},        {"--documents"},      {"headless"},
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_THROW(ParseCommandLine(args), CommandLineError) << joined;
    }
}

TEST(InputScript, ParsesChangesInFrameOrder) {
    // The script mixes in comments, a blank line, indentation, a Windows line ending, an exponent
    // (2e1 is 20) and a last line without a newline. Changes within one frame keep their written
    // order, so finger 7 is lifted before it comes down again in frame 5.
    auto touches = platform::ParseInputScript(
        "# a drag\n"
        "\n"
        "  1 7 pressed 10 20   # down\n"
        "3 7 moved 10.5 20\r\n"
        "3 8 pressed 0 767\n"
        "5 7 released -1 2e1\n"
        "5 7 pressed 3 3",  // a finger lifted may come down again
        "drag.txt");
    const std::vector<ScriptedTouch> expected = {
        {1, 7, TouchChange::Pressed, 10, 20},
        {3, 7, TouchChange::Moved, 10.5f, 20},
        {3, 8, TouchChange::Pressed, 0, 767},
        {5, 7, TouchChange::Released, -1, 20},
        {5, 7, TouchChange::Pressed, 3, 3},
    };
    EXPECT_EQ(touches, expected);
    EXPECT_TRUE(platform::ParseInputScript("", "empty").empty());
}

TEST(InputScript, RefusesLinesOutOfOrderAndFingersInTheWrongState) {
    // Once sorted or played as given, these scripts did something other than they say.
    const struct {
        const char* line3;
        const char* mentions;
    } cases[] = {
        {"1 1 moved 0 0", "comes after frame 2"},
        {"2 9 moved 0 0", "finger 9 is moved while it is not down"},
        {"2 9 released 0 0", "finger 9 is released while it is not down"},
        {"2 1 pressed 0 0", "finger 1 is pressed while it is down"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line3);
        try {
            // The two opening lines leave finger 1 down and the script at frame 2. The third line
            // then breaks one rule: frame 1 goes backwards, finger 9 was never pressed, or finger
            // 1 is pressed twice.
            platform::ParseInputScript(std::string("0 1 pressed 0 0\n2 1 moved 1 1\n") + c.line3 + "\n", "touches.txt");
            ADD_FAILURE() << "accepted";
        } catch (const CommandLineError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("touches.txt, line 3: "), std::string::npos) << what;
            EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
        }
    }
}

TEST(InputScript, ErrorsNameTheSourceAndLine) {
    // Change names are case-sensitive, fields must number exactly five, and nan and inf are
    // refused although common float parsers accept them.
    const std::vector<std::string> cases = {
        "1 1 pressed 0",          "1 1 pressed 0 0 0", "x 1 pressed 0 0", "-1 1 pressed 0 0",
        "1 one pressed 0 0",      "1 1 down 0 0",      "1 1 Pressed 0 0", "1 1 moved nan 0",
        "1 1 moved 0 inf",        "1 1 moved 0 1,5",
    };
    for (const auto& bad : cases) {
        try {
            // The comment line counts too, which puts the bad line at number 3.
            platform::ParseInputScript("# ok\n0 1 pressed 0 0\n" + bad + "\n", "touches.txt");
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const CommandLineError& e) {
            EXPECT_NE(std::string(e.what()).find("touches.txt, line 3"), std::string::npos) << e.what();
        }
    }
    // An unreadable file is reported with the same exception type as a bad line.
    EXPECT_THROW(platform::LoadInputScript("/nonexistent/folder/touches.txt"), CommandLineError);
}

}  // namespace
