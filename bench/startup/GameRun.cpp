/*
 * Launches the game as a child process and turns what it leaves behind into start-up figures. A
 * run clears the old frame log, notes the system time, spawns the game, waits for it within a
 * limit, then reads the log and the kernel's memory figure into a RunResult. The result's methods
 * scan those frames in order and measure from the noted launch time.
 */
#include "GameRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

// POSIX leaves this declaration to the program; passing it on gives the game the same environment,
// display settings included.
extern char** environ;

namespace startup_bench {
namespace fs = std::filesystem;

namespace {

double millisBetween(std::int64_t fromMicros, std::int64_t toMicros) {
    return static_cast<double>(toMicros - fromMicros) / 1000.0;
}

// Waits for the child up to the limit, polling, and kills it after; the rusage is its own.
bool waitFor(pid_t pid, double limitSeconds, int& status, rusage& usage) {
    // A steady clock keeps the limit immune to changes of the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    for (;;) {
        // With WNOHANG the call gives 0 while the child still runs. wait4 is used because it also
        // returns this one child's resource usage.
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) return true;
        if (done < 0) return false;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // The blocking wait reaps the killed child and still fills in its usage.
            wait4(pid, &status, 0, &usage);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

// With a launch at 1000000, a frame started at 1450000 that took 30000 gives 480 ms.
double RunResult::toFirstShownMillis() const {
    for (const auto& frame : frames)
        if (frame.shown) return millisBetween(launchMicros, frame.startMicros + frame.tookMicros);
    return -1;
}

double RunResult::toScreenMillis(const std::string& screen) const {
    for (const auto& frame : frames)
        if (frame.screen == screen) return millisBetween(launchMicros, frame.startMicros + frame.tookMicros);
    return -1;
}

// The first frame of the screen is included. If the screen never appears, all frames count, and no
// frames give 0, so check toScreenMillis first. Frames of 12000, 48000 and 20000 (the screen) give
// 48 ms.
double RunResult::longestFrameMillisUntil(const std::string& screen) const {
    std::int64_t longest = 0;
    for (const auto& frame : frames) {
        longest = std::max(longest, frame.tookMicros);
        if (frame.screen == screen) break;
    }
    return static_cast<double>(longest) / 1000.0;
}

// This maximum is taken on its own and may belong to another frame than the longest one.
double RunResult::longestFrameCpuMillisUntil(const std::string& screen) const {
    std::int64_t longest = 0;
    for (const auto& frame : frames) {
        longest = std::max(longest, frame.cpuMicros);
        if (frame.screen == screen) break;
    }
    return static_cast<double>(longest) / 1000.0;
}

RunResult runGame(const std::vector<std::string>& arguments, const std::string& storage, double limitSeconds) {
    RunResult result;
    const std::string frameLog = (fs::path(storage) / "frames.txt").string();
    // Otherwise a run that writes no log would be credited with the previous run's frames.
    fs::remove(frameLog);
    std::vector<std::string> words = {CHAINPAW_GAME, "--storage", storage, "--frame-log", frameLog};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings, so words must not change from here until the spawn.
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    result.launchMicros = platform::FrameLog::systemMicros();
    // The path is used as given, without a PATH search; failure comes back as a nonzero error
    // number.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.problem = "cannot start the game";
        return result;
    }
    int status = 0;
    rusage usage{};
    const bool ended = waitFor(pid, limitSeconds, status, usage);
    result.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // Linux reports KiB
    // Read after a killed or failed run too, so frames alone do not prove success; finished does.
    result.frames = platform::FrameLog::read(frameLog);
    result.finished = ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ended) result.problem = "the game did not end in time";
    else if (!result.finished) result.problem = "the game ended with a failure";
    return result;
}

std::string scratchFolder(const std::string& name) {
    // Set up once per process, so the cleanup is registered once. The process id keeps parallel
    // runs apart.
    static const fs::path base = [] {
        fs::path folder = fs::temp_directory_path() / ("chainpaw-startup-" + std::to_string(getpid()));
        fs::create_directories(folder);
        // atexit takes a plain function, so the lambda captures nothing and builds the path again.
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(fs::temp_directory_path() / ("chainpaw-startup-" + std::to_string(getpid())), ignored);
        });
        return folder;
    }();
    const fs::path folder = base / name;
    fs::create_directories(folder);
    return folder.string();
}

bool hasDisplay() {
    const char* display = std::getenv("DISPLAY");
    // A DISPLAY that is set but empty counts as none.
    return display && *display;
}

} // namespace startup_bench
