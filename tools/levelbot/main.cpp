// levelbot [--plays N] [--seed S] [--validate] PATH...
// Validates level files and plays each valid one N times through the move engine with a
// greedy policy, one line a level, then the engine's throughput.
// levelbot --script win|lose --board-seed S FILE
// Prints one play of FILE on board seed S as driver-script drags, played to win or to lose.
#include "LevelBot.h"
#include "ScriptPlan.h"

#include "core/board/LevelReader.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

int usage(const char* why) {
    std::fprintf(stderr,
                 "levelbot: %s\nusage: levelbot [--plays N] [--seed S] [--validate] PATH...\n"
                 "       levelbot --script win|lose --board-seed S FILE\n",
                 why);
    // Bad usage exits with 2, which keeps it apart from the 1 of an invalid level or a failed
    // script.
    return 2;
}

// Accepts the text only if all of it is one decimal number of at least `low`: "12x" and an empty
// argument both fail. `out` is written on success alone.
bool readNumber(const char* text, long long low, long long& out) {
    char* end = nullptr;
    long long value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || value < low) return false;
    out = value;
    return true;
}

// The drags of one play to the goal; fails when the play does not end there.
int printScript(const std::string& goal, std::uint64_t boardSeed, const std::string& file) {
    // Binary mode hands the loader the file's bytes without line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "levelbot: cannot read %s\n", file.c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string name = std::filesystem::path(file).filename().string();
    core::LevelLoad load = core::loadLevelText(text.str(), name);
    if (!load.ok()) {
        std::fprintf(stderr, "levelbot: %s: invalid (%s)\n", file.c_str(), load.problem->reason.c_str());
        return 1;
    }
    // main lets through only "win" and "lose", so whatever is not "win" means lose here.
    const bool win = goal == "win";
    // load.level may be dereferenced only after the ok() check above.
    const levelbot::ScriptPlan plan =
        levelbot::planScript(*load.level, boardSeed, win ? levelbot::PlanGoal::Win : levelbot::PlanGoal::Lose);
    const bool reached = win ? plan.end == core::EngineState::Question || plan.end == core::EngineState::Won
                             : plan.end == core::EngineState::Lost;
    // Checked before anything is printed, so stdout carries either a complete script or nothing,
    // and the message goes to stderr.
    if (!reached) {
        std::fprintf(stderr, "levelbot: %s: the play on board seed %llu does not %s (%d moves)\n", file.c_str(),
                     static_cast<unsigned long long>(boardSeed), goal.c_str(), plan.moves);
        return 1;
    }
    std::fputs(plan.lines.c_str(), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    long long plays = 100, seed = 1;
    // -1 means the option was not given; readNumber refuses negative values, so a user cannot
    // enter it.
    long long boardSeed = -1;
    bool validateOnly = false;
    std::string scriptGoal;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--plays" || arg == "--seed") {
            if (i + 1 >= argc) return usage((arg + " needs a number").c_str());
            // Both options share one branch, and the reference picks which variable the number
            // lands in.
            long long& target = arg == "--plays" ? plays : seed;
            if (!readNumber(argv[++i], 0, target)) return usage((arg + " needs a whole number of 0 or more").c_str());
        } else if (arg == "--board-seed") {
            // The bounds test must come first, as ++i would otherwise step past the last argument.
            if (i + 1 >= argc || !readNumber(argv[++i], 0, boardSeed))
                return usage("--board-seed needs a whole number of 0 or more");
        } else if (arg == "--script") {
            if (i + 1 >= argc) return usage("--script needs win or lose");
            scriptGoal = argv[++i];
            if (scriptGoal != "win" && scriptGoal != "lose") return usage("--script needs win or lose");
        } else if (arg == "--validate") {
            validateOnly = true;
        } else if (arg.rfind("--", 0) == 0) {
            // Has to follow the known options, since they start with "--" too. An argument with a
            // single dash falls through and counts as a path.
            return usage(("unknown option " + arg).c_str());
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty()) return usage("no level file or folder given");
    if (!scriptGoal.empty()) {
        // Script mode needs exactly one path and an explicit board seed, as the drags fit only the
        // board drawn from that seed. It returns before the report loop, so --plays, --seed and
        // --validate have no effect on it.
        if (paths.size() != 1 || boardSeed < 0) return usage("--script needs --board-seed and one level file");
        return printScript(scriptGoal, std::uint64_t(boardSeed), paths.front());
    }

    bool anyInvalid = false;
    long long moves = 0;
    // Keyed by the band's first level number, so the ordered map prints the bands in ascending
    // order, whatever order the paths came in.
    std::map<int, levelbot::BandReport> bands;
    // The time measured includes reading, validating and printing, so the rate at the end is that
    // of the whole run.
    auto begin = std::chrono::steady_clock::now();
    for (const std::string& path : paths) {
        auto files = levelbot::levelFilesIn(path);
        if (files.empty()) {
            std::printf("%s: invalid (no level files in this folder)\n", path.c_str());
            // A path that yields no files makes the run fail, but the remaining paths are still
            // handled.
            anyInvalid = true;
        }
        for (const auto& file : files) {
            levelbot::LevelReport report = levelbot::runLevelFile(file, int(plays), std::uint64_t(seed), validateOnly);
            std::printf("%s\n", report.line().c_str());
            anyInvalid = anyInvalid || !report.valid;
            moves += report.moves;
            auto number = levelbot::levelNumber(report.name);
            // Invalid levels, levels without plays and names without a number stay out of the
            // bands, though their report lines are printed all the same.
            if (report.valid && report.plays > 0 && number) {
                // The first level of a band creates its entry: level 17 goes under key 11, and
                // later levels of that band add to it.
                levelbot::BandReport& band = bands[levelbot::bandOf(*number)];
                band.first = levelbot::bandOf(*number);
                band.add(report);
            }
        }
    }
    for (const auto& [first, band] : bands) std::printf("%s\n", band.line().c_str());
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // Prints 0 when the clock shows no elapsed time, which avoids dividing by zero.
    std::printf("moves per second: %.0f\n", seconds > 0 ? double(moves) / seconds : 0.0);
    // The exit code reflects validity alone; a valid level that the bot keeps losing still ends in
    // 0.
    return anyInvalid ? 1 : 0;
}
