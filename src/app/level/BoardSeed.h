#pragma once

// The board stream's seed of each play of a run: the run's seed spread out, plus the number of
// the play (from 1), so every play draws a board of its own and a scripted run with a given
// seed repeats every board of every play.

#include <cstdint>

namespace app {

constexpr std::uint64_t boardSeed(std::uint64_t runSeed, std::uint64_t play) { return runSeed * 1000003u + play; }

} // namespace app
