#pragma once

#include "core/board/LevelFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace levelbot {

// What N plays of one level came to.
struct LevelReport {
    std::string name;
    bool valid = false;
    std::string reason; // why the file was refused
    int plays = 0;
    int wins = 0;
    double movesLeftSum = 0; // over the wins
    int stars[4] = {0, 0, 0, 0}; // wins by stars earned
    int shuffles = 0;
    int locks = 0; // plays that ended on a board without a chain, or stalled
    int breaks = 0; // plays in which a board rule broke
    std::string firstBreak;
    long long moves = 0;
    std::vector<std::string> warnings; // values the level file carries that the game ignores, and cells never refilled

    // The report line, then one line a warning.
    std::string line() const;
};

// The plays of a band of levels (1-10, 11-20, ...) added up, for the star shares of a band.
struct BandReport {
    int first = 0; // the band's first level number
    int levels = 0;
    int plays = 0;
    int wins = 0;
    int stars[4] = {0, 0, 0, 0};

    void add(const LevelReport& level);
    // "band 1-10: wins 97.0% of_wins 2+:45.0% 3:12.0%"
    std::string line() const;
};

// The band a level number belongs to: 1 for levels 1 to 10, 11 for 11 to 20, ...
int bandOf(int levelNumber);

// One play of a level through the move engine with the greedy policy: PLAY while three
// stars are still open, COMPLETE once they are in.
struct PlayResult {
    bool won = false;
    bool locked = false;
    int movesLeft = 0;
    unsigned stars = 0;
    int shuffles = 0;
    int moves = 0;
    std::string broken; // the first board rule broken, after which the play stopped
};

PlayResult playLevel(const core::LevelFile& level, std::uint64_t seed);

// Reads, validates and (unless `validateOnly`) plays one level file `plays` times.
LevelReport runLevelFile(const std::filesystem::path& file, int plays, std::uint64_t seed, bool validateOnly);

// The level files a path names: the file itself, or the files of a folder called
// "level_<n>", in the order of n.
std::vector<std::filesystem::path> levelFilesIn(const std::filesystem::path& path);

// "level_<n>" -> n; none for another name.
std::optional<int> levelNumber(const std::string& name);

} // namespace levelbot
