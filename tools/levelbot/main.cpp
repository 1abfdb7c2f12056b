// levelbot [--plays N] [--seed S] [--validate] PATH...
// Validates level files and plays each valid one N times through the move engine with a
// greedy policy, one line a level, then the engine's throughput.
#include "LevelBot.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int usage(const char* why) {
    std::fprintf(stderr, "levelbot: %s\nusage: levelbot [--plays N] [--seed S] [--validate] PATH...\n", why);
    return 2;
}

bool readNumber(const char* text, long long low, long long& out) {
    char* end = nullptr;
    long long value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || value < low) return false;
    out = value;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    long long plays = 100, seed = 1;
    bool validateOnly = false;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--plays" || arg == "--seed") {
            if (i + 1 >= argc) return usage((arg + " needs a number").c_str());
            long long& target = arg == "--plays" ? plays : seed;
            if (!readNumber(argv[++i], 0, target)) return usage((arg + " needs a whole number of 0 or more").c_str());
        } else if (arg == "--validate") {
            validateOnly = true;
        } else if (arg.rfind("--", 0) == 0) {
            return usage(("unknown option " + arg).c_str());
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty()) return usage("no level file or folder given");

    bool anyInvalid = false;
    long long moves = 0;
    auto begin = std::chrono::steady_clock::now();
    for (const std::string& path : paths) {
        auto files = levelbot::levelFilesIn(path);
        if (files.empty()) {
            std::printf("%s: invalid (no level files in this folder)\n", path.c_str());
            anyInvalid = true;
        }
        for (const auto& file : files) {
            levelbot::LevelReport report = levelbot::runLevelFile(file, int(plays), std::uint64_t(seed), validateOnly);
            std::printf("%s\n", report.line().c_str());
            anyInvalid = anyInvalid || !report.valid;
            moves += report.moves;
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("moves per second: %.0f\n", seconds > 0 ? double(moves) / seconds : 0.0);
    return anyInvalid ? 1 : 0;
}
