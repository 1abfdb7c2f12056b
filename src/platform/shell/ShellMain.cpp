/*
 * Settles the command line first, so bad options or a help request return before an application
 * exists. The application is then built and run inside one try block, and the handlers turn
 * whatever escapes it into one line on stderr and the failure status.
 */
#include "platform/shell/ShellMain.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/shell/Application.h"
#include "platform/shell/LaunchOptions.h"
#include "platform/shell/MemoryReturn.h"
#include "platform/shell/ScriptError.h"

namespace platform {

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitBadCommandLine = 2;

std::string programName(int argc, const char* const* argv) {
    // An empty argument list, a null first entry and an empty string all fall back to the fixed
    // name, so messages have a name in front.
    if (argc < 1 || !argv[0] || !*argv[0]) return "chainpaw";
    return std::filesystem::path(argv[0]).filename().string();
}

} // namespace

int runShell(int argc, const char* const* argv, GameHooks& game) {
    const std::string name = programName(argc, argv);
    LaunchOptions options;
    try {
        options = parseLaunchOptions(argc, argv);
    } catch (const LaunchOptionsError& e) {
        std::cerr << name << ": " << e.what() << "\n" << launchUsage(name);
        return kExitBadCommandLine;
    }
    if (options.help) {
        std::cout << launchUsage(name);
        return 0;
    }
    returnLargeBlocksToSystem();
    try {
        // The application is local to the try block, so a throw from run() destroys it before a
        // handler prints.
        Application app(options, &game);
        return app.run(game);
    } catch (const ScriptError& e) {
        // Already "file:line: what".
        std::cerr << e.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << name << ": " << e.what() << "\n";
    } catch (...) {
        std::cerr << name << ": stopped by an unknown failure\n";
    }
    return kExitFailure;
}

} // namespace platform
