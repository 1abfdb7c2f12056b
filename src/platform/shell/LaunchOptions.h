#pragma once

// The command line of the program, parsed into plain data. Parsing is a pure function, so every
// good and bad argument list is testable without starting anything.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdl/DisplayOutput.h"

namespace platform {

// A bad command line: an unknown option, a missing or malformed value. The message names the
// option and says what was expected; the program prints it with the usage and exits with 2.
class LaunchOptionsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LaunchOptions {
    std::string scriptFile;               // --script FILE: run these commands, then exit
    bool headless = false;                // --headless: no window, an offscreen software renderer
    std::optional<uint64_t> seed;         // --seed N: seed of the random streams
    std::optional<int64_t> startWallMillis; // --now MS: virtual wall time at start (ms since 1970)
    std::string storageFolder;            // --storage DIR: the private storage folder
    std::string settingsFile;             // --settings FILE: the settings file
    std::optional<int> socialUser;        // --social-user N: social logins pick sandbox user N (from 1)
    WindowSize size;                      // --size WxH: the window (or offscreen) size
    std::string screen;                   // --screen NAME: a screen to open at start, for demos
    std::string assetsFolder;             // --assets DIR: the package files
    bool verbose = false;                 // --verbose: debug and info lines on the terminal too
    bool help = false;                    // --help: print the usage and exit 0
    bool devOverlays = false;             // --dev-overlays: the developers' overlays over the board
    std::string frameLogFile;             // --frame-log FILE: each frame's real timing, written at the end
    std::string exitAtScreen;             // --exit-at-screen NAME: end the run once NAME is shown
    bool checkShots = false;              // --check-shots: each scripted shot reports the screen checks

    // A script runs on virtual time, and so does a run with a given start time.
    bool virtualTime() const { return !scriptFile.empty() || startWallMillis.has_value(); }
    // A script runs its frames as fast as possible; everything else is paced.
    bool scripted() const { return !scriptFile.empty(); }
};

// The arguments after the program name. Throws LaunchOptionsError.
LaunchOptions parseLaunchOptions(const std::vector<std::string>& arguments);
// The same from main()'s argc/argv (argv[0], the program, is skipped).
LaunchOptions parseLaunchOptions(int argc, const char* const* argv);

// "WxH" with both sides from 1 to 16384; nothing for anything else.
std::optional<WindowSize> parseWindowSize(const std::string& text);

// The option list for --help and for error messages.
std::string launchUsage(const std::string& programName);

} // namespace platform
