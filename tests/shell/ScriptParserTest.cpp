/*
 * Checks how script text becomes a list of commands, each holding a verb, its line number and its
 * arguments as seconds, points or text. Good scripts are parsed from literals and the list is
 * inspected. Bad ones raise an exception whose message leads with the file name and line, so the
 * table compares whole messages. The loadScript tests go through real paths, to check that the
 * path takes the place of the file name and that a file that cannot be read raises the same
 * exception type.
 */
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/shell/ScriptError.h"
#include "platform/shell/ScriptParser.h"

using platform::parseScript;
using platform::ScriptCommand;
using platform::ScriptError;
using platform::ScriptVerb;

namespace {

// Returns the message of the parse error. A script that parses gives a text no test expects, so a
// missing error shows up as a plain mismatch.
std::string errorOf(const std::string& text, const std::string& file = "script.txt") {
    try {
        parseScript(text, file);
    } catch (const ScriptError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(ScriptParser, ReadsEveryCommand) {
    const auto commands = parseScript(
        "wait 0.5\n"
        "tap 540 960\n"
        "drag 100 200 300 400.5 -10 20\n"
        "back\n"
        "shot out/frame.png\n"
        "expect-screen menu\n"
        "deactivate\n"
        "activate\n"
        "quit\n",
        "s.txt");
    // ASSERT ends the test on a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(commands.size(), 9u);
    EXPECT_EQ(commands[0].verb, ScriptVerb::Wait);
    EXPECT_DOUBLE_EQ(commands[0].seconds, 0.5);
    EXPECT_EQ(commands[1].verb, ScriptVerb::Tap);
    ASSERT_EQ(commands[1].points.size(), 1u);
    EXPECT_FLOAT_EQ(commands[1].points[0].x, 540);
    EXPECT_FLOAT_EQ(commands[1].points[0].y, 960);
    EXPECT_EQ(commands[2].verb, ScriptVerb::Drag);
    ASSERT_EQ(commands[2].points.size(), 3u);
    // Numbers pair up in order, so the drag is (100, 200), (300, 400.5), (-10, 20). Fractions and
    // negative coordinates are kept.
    EXPECT_FLOAT_EQ(commands[2].points[1].y, 400.5f);
    EXPECT_FLOAT_EQ(commands[2].points[2].x, -10);
    EXPECT_EQ(commands[3].verb, ScriptVerb::Back);
    EXPECT_EQ(commands[4].verb, ScriptVerb::Shot);
    EXPECT_EQ(commands[4].text, "out/frame.png");
    EXPECT_EQ(commands[5].verb, ScriptVerb::ExpectScreen);
    EXPECT_EQ(commands[5].text, "menu");
    EXPECT_EQ(commands[6].verb, ScriptVerb::Deactivate);
    EXPECT_EQ(commands[7].verb, ScriptVerb::Activate);
    EXPECT_EQ(commands[8].verb, ScriptVerb::Quit);
    // The script has one command on each line and lines count from 1, so the line is the index
    // plus one.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(commands[static_cast<std::size_t>(i)].line, i + 1);
}

TEST(ScriptParser, SkipsCommentsAndBlankLinesButCountsThem) {
    // The lines are a comment, an empty one, one of blanks, the wait, a comment and back, so the
    // commands sit on 4 and 6. The wait also has a leading tab, a trailing comment and a carriage
    // return to drop, and back has no newline after it.
    const auto commands = parseScript("# a test\n\n   \n\twait 1   # a second\r\n# end\nback", "s.txt");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].line, 4);
    EXPECT_DOUBLE_EQ(commands[0].seconds, 1.0);
    EXPECT_EQ(commands[1].line, 6);
    EXPECT_EQ(commands[1].verb, ScriptVerb::Back);
}

TEST(ScriptParser, ALeadingByteOrderMarkIsSkipped) {
    // Left in, the three bytes would be read as part of the verb. The last escape ends where it
    // does because 'w' is not a hex digit; a script starting with a letter from a to f would need
    // the literal split there.
    const auto commands = parseScript("\xEF\xBB\xBFwait 1\n", "s.txt");
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].verb, ScriptVerb::Wait);
}

TEST(ScriptParser, AnEmptyScriptHasNoCommands) {
    EXPECT_TRUE(parseScript("", "s.txt").empty());
    EXPECT_TRUE(parseScript("# only a comment\n\n", "s.txt").empty());
}

TEST(ScriptParser, ZeroWaitAndExponentsAreNumbers) {
    const auto commands = parseScript("wait 0\nwait 2e-1\ntap 1e3 .5", "s.txt");
    EXPECT_DOUBLE_EQ(commands[0].seconds, 0.0);
    EXPECT_DOUBLE_EQ(commands[1].seconds, 0.2);
    EXPECT_FLOAT_EQ(commands[2].points[0].x, 1000);
    EXPECT_FLOAT_EQ(commands[2].points[0].y, 0.5f);
}

struct BadLine {
    std::string script;
    std::string message; // the whole message, file and line included
};

// Carries no state; it gives the table below its parameter type.
class ScriptParserErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParserErrors, NameTheFileAndTheLine) { EXPECT_EQ(errorOf(GetParam().script), GetParam().message); }

// Wait tells two faults apart: text that is no finite number, such as nan or inf, and a number
// outside 0 to 3600, such as 1e9. 1e999 is too large for a double and so counts as no number.
// Points need an even count of numbers, at least four for drag and two for hold. A shot needs
// something before its .png, and verbs are case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptParserErrors,
    ::testing::Values(
        BadLine{"wait 1\n\ntapp 1 2\n", "script.txt:3: unknown command 'tapp'"},
        BadLine{"Wait 1", "script.txt:1: unknown command 'Wait'"},
        BadLine{"wait", "script.txt:1: wait takes 1 argument, got 0 (usage: wait SECONDS)"},
        BadLine{"wait 1 2", "script.txt:1: wait takes 1 argument, got 2 (usage: wait SECONDS)"},
        BadLine{"wait soon", "script.txt:1: wait: 'soon' is not a number"},
        BadLine{"wait -1", "script.txt:1: wait: -1 seconds is out of range (0 to 3600)"},
        BadLine{"wait 1e9", "script.txt:1: wait: 1e9 seconds is out of range (0 to 3600)"},
        BadLine{"wait nan", "script.txt:1: wait: 'nan' is not a number"},
        BadLine{"wait inf", "script.txt:1: wait: 'inf' is not a number"},
        BadLine{"wait 1s", "script.txt:1: wait: '1s' is not a number"},
        BadLine{"#\ntap 5", "script.txt:2: tap takes 2 arguments, got 1 (usage: tap X Y)"},
        BadLine{"tap 5 y", "script.txt:1: tap: 'y' is not a number"},
        BadLine{"tap 1e999 0", "script.txt:1: tap: '1e999' is not a number"},
        BadLine{"drag 1 2", "script.txt:1: drag needs two or more points (X Y X Y ...), got 2 numbers"},
        BadLine{"drag 1 2 3 4 5", "script.txt:1: drag needs two or more points (X Y X Y ...), got 5 numbers"},
        BadLine{"drag 1 2 3 four", "script.txt:1: drag: 'four' is not a number"},
        BadLine{"hold 1", "script.txt:1: hold needs one or more points (X Y ...), got 1 numbers"},
        BadLine{"hold 1 y", "script.txt:1: hold: 'y' is not a number"},
        BadLine{"release 1 2", "script.txt:1: release takes 0 arguments, got 2 (usage: release)"},
        BadLine{"back now", "script.txt:1: back takes 0 arguments, got 1 (usage: back)"},
        BadLine{"shot", "script.txt:1: shot takes 1 argument, got 0 (usage: shot FILE.png)"},
        BadLine{"shot a.jpg", "script.txt:1: shot: 'a.jpg' is not a .png file name"},
        BadLine{"shot .png", "script.txt:1: shot: '.png' is not a .png file name"},
        BadLine{"expect-screen", "script.txt:1: expect-screen takes 1 argument, got 0 (usage: expect-screen NAME)"},
        BadLine{"deactivate 5", "script.txt:1: deactivate takes 0 arguments, got 1 (usage: deactivate)"},
        BadLine{"quit 0", "script.txt:1: quit takes 0 arguments, got 1 (usage: quit)"},
        BadLine{"type", "script.txt:1: type needs the text to type (usage: type TEXT)"},
        BadLine{"enter 1", "script.txt:1: enter takes 0 arguments, got 1 (usage: enter)"}));

TEST(ScriptParser, TypeTakesTheRestOfTheLineAsItsText) {
    // The text is not read as a number, so 12.5 stays as typed. A run of blanks becomes one space,
    // and a comment is cut off along with the blank before it.
    const auto commands = parseScript("type 12.5\ntype two  words # not typed\nenter\n", "s.txt");
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].verb, ScriptVerb::Type);
    EXPECT_EQ(commands[0].text, "12.5");
    EXPECT_EQ(commands[1].text, "two words");
    EXPECT_EQ(commands[2].verb, ScriptVerb::Enter);
}

TEST(ScriptParser, TheFirstBadLineIsReported) {
    EXPECT_EQ(errorOf("wait 1\nbogus\nalso bogus\n", "dir/x.script"), "dir/x.script:2: unknown command 'bogus'");
}

TEST(LoadScript, AMissingOrUnreadableFileIsNamed) {
    const std::string missing = ::testing::TempDir() + "/no-such-script.txt";
    try {
        platform::loadScript(missing);
        FAIL();
    } catch (const ScriptError& e) {
        // Searching backwards from position 0 can match only at the very start, so this tests a
        // prefix and leaves the rest of the message open.
        EXPECT_EQ(std::string(e.what()).rfind(missing + ": cannot read the script", 0), 0u) << e.what();
    }
    // Some systems let a folder be opened like a file and fail only when it is read, so a check on
    // opening alone would not be enough.
    EXPECT_THROW(platform::loadScript(::testing::TempDir()), ScriptError); // a folder
}

TEST(LoadScript, ParsesWithTheFileNameInMessages) {
    // The process id keeps test processes running at the same time from writing to one another's
    // file.
    const std::string path = ::testing::TempDir() + "/shell-load-script-" + std::to_string(::getpid()) + ".txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(path) << "wait 0.25\nwiat 1\n";
    try {
        platform::loadScript(path);
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_EQ(std::string(e.what()), path + ":2: unknown command 'wiat'");
    }
    std::filesystem::remove(path);
}

} // namespace
