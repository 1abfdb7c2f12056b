/*
 * Turns the command line into a LaunchOptions by walking the arguments once. Switches without a
 * value are set in the loop itself; an option with a value is looked up in a table whose setter
 * checks the text and stores it. The first bad argument throws LaunchOptionsError, and since the
 * result is a local until the end, a caller gets a complete set of options or none.
 */
#include "platform/shell/LaunchOptions.h"

#include <charconv>
#include <functional>
#include <map>

namespace platform {

namespace {

// The --size message and the header's comment spell this limit out as a number, so they have to
// change with it.
constexpr int kMaxSide = 16384;

// A whole decimal number filling the text, in the range of T.
template <typename T>
std::optional<T> parseWhole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars skips no blanks and takes no plus sign. It stops at the first character that does
    // not fit, so "12x" leaves ptr before the end and gives nothing; a number too large for T
    // comes back as an error in ec.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

using Setter = std::function<void(LaunchOptions&, const std::string& option, const std::string& value)>;

// The setters dereference their parsed value right after calling this, with no else branch, so it
// must not return.
[[noreturn]] void badValue(const std::string& option, const std::string& value, const std::string& expected) {
    throw LaunchOptionsError("option " + option + ": '" + value + "' is not " + expected);
}

std::string nonEmpty(const std::string& option, const std::string& value) {
    if (value.empty()) badValue(option, value, "a name");
    return value;
}

// Options that take a value, by name.
const std::map<std::string, Setter>& valueOptions() {
    // Built on the first call and shared afterwards. The keys include the dashes, and a setter
    // gets the option's name only for its message. Setters overwrite, so when an option is
    // repeated the last value stands.
    static const std::map<std::string, Setter> options = {
        {"--script", [](LaunchOptions& o, const std::string& n, const std::string& v) { o.scriptFile = nonEmpty(n, v); }},
        {"--storage", [](LaunchOptions& o, const std::string& n, const std::string& v) { o.storageFolder = nonEmpty(n, v); }},
        {"--settings", [](LaunchOptions& o, const std::string& n, const std::string& v) { o.settingsFile = nonEmpty(n, v); }},
        {"--screen", [](LaunchOptions& o, const std::string& n, const std::string& v) { o.screen = nonEmpty(n, v); }},
        {"--assets", [](LaunchOptions& o, const std::string& n, const std::string& v) { o.assetsFolder = nonEmpty(n, v); }},
        {"--frame-log", [](LaunchOptions& o, const std::string& n, const std::string& v) { o.frameLogFile = nonEmpty(n, v); }},
        {"--exit-at-screen", [](LaunchOptions& o, const std::string& n, const std::string& v) { o.exitAtScreen = nonEmpty(n, v); }},
        {"--seed",
         [](LaunchOptions& o, const std::string& n, const std::string& v) {
             // Parsed as unsigned, so "-1" is refused instead of wrapping round to a huge seed.
             auto seed = parseWhole<uint64_t>(v);
             if (!seed) badValue(n, v, "a whole number from 0 to 18446744073709551615");
             o.seed = *seed;
         }},
        {"--now",
         [](LaunchOptions& o, const std::string& n, const std::string& v) {
             auto ms = parseWhole<int64_t>(v);
             // A negative time parses, because the type is signed, and is turned away by the
             // second test. The order matters: *ms may be read only once it is known to be there.
             if (!ms || *ms < 0) badValue(n, v, "a time in milliseconds since 1970 (a whole number, 0 or more)");
             o.startWallMillis = *ms;
         }},
        {"--social-user",
         [](LaunchOptions& o, const std::string& n, const std::string& v) {
             auto user = parseWhole<int64_t>(v);
             if (!user || *user < 1 || *user > 1000) badValue(n, v, "a sandbox user's number from 1");
             // The check above leaves 1 to 1000, so narrowing to int loses nothing.
             o.socialUser = static_cast<int>(*user);
         }},
        {"--size",
         [](LaunchOptions& o, const std::string& n, const std::string& v) {
             auto size = parseWindowSize(v);
             if (!size) badValue(n, v, "a size WxH with sides from 1 to 16384 (like 540x960)");
             o.size = *size;
         }},
    };
    return options;
}

} // namespace

std::optional<WindowSize> parseWindowSize(const std::string& text) {
    // Splits at the first small 'x'. "540x960" gives 540 and 960; in "540x960x2" the height text
    // is "960x2", which is no whole number, and "x960" has an empty width, so both give nothing.
    auto cross = text.find('x');
    if (cross == std::string::npos) return std::nullopt;
    auto width = parseWhole<int>(text.substr(0, cross));
    auto height = parseWhole<int>(text.substr(cross + 1));
    if (!width || !height) return std::nullopt;
    if (*width < 1 || *height < 1 || *width > kMaxSide || *height > kMaxSide) return std::nullopt;
    return WindowSize{*width, *height};
}

LaunchOptions parseLaunchOptions(const std::vector<std::string>& arguments) {
    LaunchOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> inlineValue;
        // --option=value is accepted as well as --option value.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            // Only the first '=' splits, so "--script=a=b" keeps "a=b" as its value. "--size="
            // gives an empty value that is still present, so the next argument is not taken in its
            // place.
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (name == "--dev-overlays" || name == "--check-shots") {
            if (inlineValue) throw LaunchOptionsError("option " + name + " takes no value");
            (name == "--dev-overlays" ? options.devOverlays : options.checkShots) = true;
            continue;
        }
        // --help does not end the parsing: a bad argument after it still throws. "-h=x" is not
        // split above, as it lacks the double dash, and ends up as an unknown option.
        if (name == "--headless" || name == "--verbose" || name == "--help" || name == "-h") {
            if (inlineValue) throw LaunchOptionsError("option " + name + " takes no value");
            (name == "--headless" ? options.headless : name == "--verbose" ? options.verbose : options.help) = true;
            continue;
        }
        auto option = valueOptions().find(name);
        if (option == valueOptions().end()) throw LaunchOptionsError("unknown option '" + arguments[i] + "'");
        if (!inlineValue) {
            if (i + 1 >= arguments.size()) throw LaunchOptionsError("option " + name + " needs a value");
            // Moving i on keeps the loop from reading the value as an option. The value is taken
            // as it stands, even with a leading dash, so "--seed -1" is reported as a bad seed and
            // not as an unknown option.
            inlineValue = arguments[++i];
        }
        option->second(options, name, *inlineValue);
    }
    return options;
}

LaunchOptions parseLaunchOptions(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // Starting at 1 also covers an argc of 0: the list stays empty and the defaults apply.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return parseLaunchOptions(arguments);
}

std::string launchUsage(const std::string& programName) {
    // Written by hand, not built from the option table, so a new option needs a line here as well
    // as its setter or switch.
    return "usage: " + programName + " [options]\n"
           "  --script FILE    run the commands in FILE on virtual time, then exit\n"
           "  --headless       no window: render offscreen with the software renderer\n"
           "  --seed N         seed of the random streams\n"
           "  --now MS         start on virtual time at MS milliseconds since 1970\n"
           "  --storage DIR    the private storage folder\n"
           "  --settings FILE  the settings file\n"
           "  --social-user N  social logins pick the sandbox's user N (from 1) without asking\n"
           "  --size WxH       window size in pixels (default 540x960)\n"
           "  --screen NAME    open this screen at start\n"
           "  --assets DIR     the folder of the package files (baked assets)\n"
           "  --verbose        show the debug and info lines too (warnings and errors always show)\n"
           "  --dev-overlays   developers' overlays over the board (pieces taken per move)\n"
           "  --frame-log FILE write each frame's real start and duration to FILE at the end\n"
           "  --exit-at-screen NAME  end the run after the first frame that shows the screen NAME\n"
           "  --check-shots    at each scripted shot, print what is cut by the screen's edge, text out of\n"
           "                   its box and pictures missing from their set (lines \"check: FILE: ...\")\n"
           "  --help           this text\n";
}

} // namespace platform
