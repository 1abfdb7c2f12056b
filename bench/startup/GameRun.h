#pragma once

// One run of the game as a separate process, as a player launches it: its frame log (see
// platform/shell/FrameLog.h) and the kernel's figure of its peak resident memory.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/shell/FrameLog.h"

namespace startup_bench {

struct RunResult {
    bool finished = false;      // exited by itself with status 0 before the time limit
    std::string problem;        // why not
    std::int64_t launchMicros = 0; // system clock just before the launch
    double peakMiB = 0;
    std::vector<platform::FrameLog::Frame> frames;

    // Milliseconds from the launch to the end of the first frame shown in a window; -1 for none.
    double toFirstShownMillis() const;
    // Milliseconds from the launch to the end of the first frame whose foremost screen is
    // `screen`; -1 for none.
    double toScreenMillis(const std::string& screen) const;
    // The longest frame's work in milliseconds, over the frames up to the first one of `screen`.
    double longestFrameMillisUntil(const std::string& screen) const;
    // The most processor time the main thread spent in one of those frames, in milliseconds.
    double longestFrameCpuMillisUntil(const std::string& screen) const;
};

// Runs the game with these arguments (a --frame-log is added) under `storage`, killing it after
// `limitSeconds`. The game's own output is thrown away.
RunResult runGame(const std::vector<std::string>& arguments, const std::string& storage, double limitSeconds = 60);

// A private folder for a series of runs, removed at exit.
std::string scratchFolder(const std::string& name);

// True when a window can be opened (a display is set), or headless is asked for.
bool hasDisplay();

} // namespace startup_bench
