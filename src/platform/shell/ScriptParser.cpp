/*
 * Turns the text of a driver script into a list of commands. A script file is read whole, cut into
 * lines and then into words, and a line that has words goes to a LineParser, which checks the
 * arguments and fills one ScriptCommand. The first mistake throws a ScriptError with the file and
 * line, so no partial list comes back. Nothing is run here, and rules that span commands, such as
 * a release needing a hold, are left to the runner.
 */
#include "platform/shell/ScriptParser.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/shell/ScriptError.h"

namespace platform {

namespace {

// The largest wait a script may ask for: an hour of frames is already 216000 of them.
constexpr double kMaxWaitSeconds = 3600.0;

// The cut at '#' comes before the splitting, so no argument can contain one: "shot a#1.png"
// becomes "shot a", which then fails the .png test. Tabs and runs of blanks separate words like a
// single blank.
std::vector<std::string> wordsOf(std::string_view line) {
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Parses one line and is then dropped. words_ must hold at least the command name, because parse()
// reads words_[0] unchecked; parseScript skips lines without words for that reason.
class LineParser {
public:
    LineParser(const std::string& file, int line, std::vector<std::string> words)
        : file_(file), line_(line), words_(std::move(words)) {}

    ScriptCommand parse() {
        const std::string& name = words_[0];
        ScriptCommand command;
        command.line = line_;
        if (name == "wait") {
            expectArguments(1, "SECONDS");
            command.verb = ScriptVerb::Wait;
            command.seconds = number(1);
            // number() has already refused NaN and infinity, so these two comparisons are enough
            // to bound the wait.
            if (command.seconds < 0 || command.seconds > kMaxWaitSeconds)
                fail("wait: " + words_[1] + " seconds is out of range (0 to 3600)");
        } else if (name == "tap") {
            expectArguments(2, "X Y");
            command.verb = ScriptVerb::Tap;
            command.points.push_back(point(1));
        } else if (name == "drag") {
            const std::size_t count = words_.size() - 1;
            // The count leaves out the command's name. An even count also guarantees that the loop
            // below, going two words at a time, finds a Y for each X; "drag 1 2 3" stops here with
            // a count of 3.
            if (count < 4 || count % 2 != 0)
                fail("drag needs two or more points (X Y X Y ...), got " + std::to_string(count) + " numbers");
            command.verb = ScriptVerb::Drag;
            for (std::size_t i = 1; i < words_.size(); i += 2) command.points.push_back(point(i));
        } else if (name == "hold") {
            const std::size_t count = words_.size() - 1;
            if (count < 2 || count % 2 != 0)
                fail("hold needs one or more points (X Y ...), got " + std::to_string(count) + " numbers");
            command.verb = ScriptVerb::Hold;
            for (std::size_t i = 1; i < words_.size(); i += 2) command.points.push_back(point(i));
        } else if (name == "release") {
            expectArguments(0, "");
            command.verb = ScriptVerb::Release;
        } else if (name == "back") {
            expectArguments(0, "");
            command.verb = ScriptVerb::Back;
        } else if (name == "shot") {
            expectArguments(1, "FILE.png");
            command.verb = ScriptVerb::Shot;
            command.text = words_[1];
            // The length test comes first so that size() - 4 cannot wrap below zero, and asking
            // for 5 refuses a bare ".png". The comparison is case-sensitive: "A.PNG" is refused.
            if (command.text.size() < 5 || command.text.compare(command.text.size() - 4, 4, ".png") != 0)
                fail("shot: '" + command.text + "' is not a .png file name");
        } else if (name == "expect-screen") {
            expectArguments(1, "NAME");
            command.verb = ScriptVerb::ExpectScreen;
            command.text = words_[1];
        } else if (name == "deactivate" || name == "activate") {
            expectArguments(0, "");
            command.verb = name == "deactivate" ? ScriptVerb::Deactivate : ScriptVerb::Activate;
        } else if (name == "type") {
            if (words_.size() < 2) fail("type needs the text to type (usage: type TEXT)");
            command.verb = ScriptVerb::Type;
            // The text is rebuilt from words with one blank between them, so "type a   b" types "a
            // b".
            for (std::size_t i = 1; i < words_.size(); ++i) command.text += (i > 1 ? " " : "") + words_[i];
        } else if (name == "enter") {
            expectArguments(0, "");
            command.verb = ScriptVerb::Enter;
        } else if (name == "sandbox") {
            expectArguments(2, "SERVICE CHOICE");
            command.verb = ScriptVerb::Sandbox;
            command.text = words_[1];
            command.choice = words_[2];
        } else if (name == "quit") {
            expectArguments(0, "");
            command.verb = ScriptVerb::Quit;
        } else {
            fail("unknown command '" + name + "'");
        }
        return command;
    }

private:
    [[noreturn]] void fail(const std::string& message) const { throw ScriptError::at(file_, line_, message); }

    // The count must match exactly. A bare "wait" reports "wait takes 1 argument, got 0 (usage:
    // wait SECONDS)".
    void expectArguments(std::size_t count, const std::string& form) const {
        const std::size_t given = words_.size() - 1;
        if (given == count) return;
        std::string usage = words_[0] + (form.empty() ? "" : " " + form);
        fail(words_[0] + " takes " + std::to_string(count) + " argument" + (count == 1 ? "" : "s") + ", got " +
             std::to_string(given) + " (usage: " + usage + ")");
    }

    double number(std::size_t index) const {
        const std::string& word = words_[index];
        // strtod sets errno on a range error but does not clear it on success, so an old value
        // would look like a failure.
        errno = 0;
        char* end = nullptr;
        const double value = std::strtod(word.c_str(), &end);
        // In order: no number at all, something left over as in "12px", a value beyond a double's
        // range, and the words "inf" and "nan", which strtod accepts.
        if (end == word.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(value))
            fail(words_[0] + ": '" + word + "' is not a number");
        return value;
    }

    Point point(std::size_t index) const {
        // Braces evaluate from left to right, so when both words are bad the message names X.
        return {static_cast<float>(number(index)), static_cast<float>(number(index + 1))};
    }

    // A reference, so the file name must outlive the parser.
    const std::string& file_;
    int line_;
    std::vector<std::string> words_;
};

} // namespace

std::vector<ScriptCommand> parseScript(std::string_view text, const std::string& fileName) {
    // Some editors start a UTF-8 file with a byte-order mark; it is no part of the first command.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    std::size_t start = 0;
    // With <= an empty text, or the end after a last newline, counts as one more empty line, which
    // yields no command. Then start becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // Blank and comment lines count too, so messages give the line an editor shows.
        ++lineNumber;
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto words = wordsOf(line);
        if (!words.empty()) commands.push_back(LineParser(fileName, lineNumber, std::move(words)).parse());
        start = end + 1;
    }
    return commands;
}

std::vector<ScriptCommand> loadScript(const std::string& path) {
    std::error_code ignored;
    // Some systems open a folder like a file and fail only when it is read, so it is ruled out
    // first.
    if (std::filesystem::is_directory(path, ignored)) throw ScriptError(path + ": cannot read the script: it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path + ": cannot read the script: " + std::strerror(errno));
    std::ostringstream text;
    // An empty file gives an empty string, and so a script without commands.
    text << in.rdbuf();
    if (in.bad()) throw ScriptError(path + ": cannot read the script");
    return parseScript(text.str(), path);
}

} // namespace platform
