/*
 * Plays level files with the greedy policy and sums up the results as text lines. A file is
 * loaded, checked for cells that are never refilled and, unless only validation is wanted, played
 * several times with seeds derived from the base seed, the level number and the play index. Each
 * play alternates between choosing a chain, resolving it in the engine and checking the board, and
 * its result is added to the level's report. Band reports add up level reports in groups of ten
 * levels.
 */
#include "LevelBot.h"

#include "BoardInvariants.h"
#include "GreedyPolicy.h"
#include "RefillReach.h"

#include "core/board/LevelReader.h"
#include "core/move/MoveEngine.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace levelbot {

using namespace core;

namespace {

// Answers the win question at once: PLAY while a third star is still to be had.
class BotPresenter final : public MovePresenter {
public:
    // Set after construction, because the engine itself takes the presenter as an argument; it
    // must be set before the engine starts.
    MoveEngine* engine = nullptr;
    // Stays -1 until a win question comes, which tells playLevel that none was asked.
    int movesLeftAtWin = -1;
    void winQuestion(int) override {
        // Only the first question is recorded, so moves spent after PLAY do not lower the figure.
        if (movesLeftAtWin < 0) movesLeftAtWin = engine->stats().moves_left;
        bool threeStars = engine->stats().stars_per_level >= 3;
        engine->answerWinQuestion(threeStars ? WinAnswer::Complete : WinAnswer::Play);
    }
};

// A whole of 0 gives "0.0%" instead of dividing by zero; 1 of 3 gives "33.3%".
std::string percent(int part, int whole) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", whole ? 100.0 * part / whole : 0.0);
    return text;
}

} // namespace

PlayResult playLevel(const LevelFile& level, std::uint64_t seed) {
    BotPresenter presenter;
    // The second seed is derived from the first, so one number fixes both.
    MoveEngine engine(level, presenter, EngineOptions{seed, seed ^ 0x5DEECE66DULL, -1, 0});
    presenter.engine = &engine;
    GreedyPolicy policy;
    PlayResult result;
    engine.start();
    // Built after start() and before the first chain, so the pieces under blockers are recorded as
    // the level set them up.
    const BoardInvariants invariants(level.level, engine.board());
    // Every committed chain spends a move, so a game ends within its moves; the cap only
    // guards against a chain the engine refuses.
    const int cap = std::max(level.level.moves, 1) * 4 + 16;
    // A level with 20 moves gets a cap of 96 turns, and one with 0 moves gets 20.
    for (int turn = 0; turn < cap && engine.touchOn(); ++turn) {
        // The reference points into the policy's own storage and holds only until the next
        // choose().
        const auto& chain = policy.choose(engine.board(), engine.stats());
        if (chain.size() < 3 || !engine.resolve(chain)) break;
        // Counted before the check, so the text of a break names the move that caused it, starting
        // from 1.
        ++result.moves;
        if (auto broken = invariants.check(engine.board())) {
            result.broken = "move " + std::to_string(result.moves) + ": " + *broken;
            break;
        }
    }
    result.won = engine.outcome() == LevelOutcome::Won;
    // A board with no chain left loses the level; the bot counts it as a lock.
    result.locked = engine.state() == EngineState::Stuck || !engine.outcome().has_value();
    // Moves left when the tasks were done: after PLAY the rest are played out for points.
    result.movesLeft = presenter.movesLeftAtWin >= 0 ? presenter.movesLeftAtWin : engine.stats().moves_left;
    result.stars = engine.stats().stars_per_level;
    result.shuffles = engine.shuffles();
    return result;
}

std::optional<int> levelNumber(const std::string& name) {
    static const std::string prefix = "level_";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    std::string digits = name.substr(prefix.size());
    // Six digits at most keep stoi within range. "level_12" gives 12, while "level_12.json" and
    // "level_" give nothing.
    if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(digits);
}

std::vector<std::filesystem::path> levelFilesIn(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // A path that is no directory, even a missing one, is passed on as it is, and runLevelFile
    // reports it if it cannot be read.
    if (!std::filesystem::is_directory(path, error)) {
        files.push_back(path);
        return files;
    }
    for (const auto& entry : std::filesystem::directory_iterator(path, error))
        if (entry.is_regular_file() && levelNumber(entry.path().filename().string())) files.push_back(entry.path());
    // Sorted by number, so level_2 comes before level_10. The dereference holds because only names
    // with a number were collected.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return *levelNumber(a.filename().string()) < *levelNumber(b.filename().string());
    });
    return files;
}

LevelReport runLevelFile(const std::filesystem::path& file, int plays, std::uint64_t seed, bool validateOnly) {
    LevelReport report;
    report.name = file.filename().string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        report.reason = "cannot read " + file.string();
        return report;
    }
    std::stringstream text;
    text << in.rdbuf();
    LevelLoad load = loadLevelText(text.str(), report.name);
    if (!load.ok()) {
        report.reason = load.problem->key + " = " + load.problem->value + ": " + load.problem->reason;
        return report;
    }
    report.valid = true;
    for (const LevelProblem& warning : load.warnings)
        report.warnings.push_back(warning.key + " = " + warning.value + ": " + warning.reason);
    {
        // This board serves only the refill check. Its findings are warnings and leave the level
        // valid.
        BoardRandom source(seed);
        AdvancedRandom random(source);
        BoardModel board;
        board.create(load.level->level, random);
        auto cells = neverRefilledCells(board);
        if (!cells.empty()) report.warnings.push_back("cells never refilled once taken: " + cellList(cells));
    }
    // Leaving here keeps plays at 0, which line() shows as plain "valid" with the warnings.
    if (validateOnly) return report;
    std::uint64_t levelSalt = std::uint64_t(levelNumber(report.name).value_or(0)) * 7919u;
    for (int play = 0; play < plays; ++play) {
        // With seed 1, level_3 and play 0 this is 1000003 + 23757 + 0 = 1023760, and the next play
        // gets 1023761. The same arguments therefore repeat the same seeds.
        PlayResult result = playLevel(*load.level, seed * 1000003u + levelSalt + std::uint64_t(play));
        ++report.plays;
        report.moves += result.moves;
        report.shuffles += result.shuffles;
        // A play stopped by a broken rule may have no outcome and so look locked; it is counted as
        // a break only.
        if (result.locked && result.broken.empty()) ++report.locks;
        // The increment runs for each broken play, but only the first one leaves its text.
        if (!result.broken.empty() && report.breaks++ == 0) report.firstBreak = result.broken;
        if (!result.won) continue;
        ++report.wins;
        report.movesLeftSum += result.movesLeft;
        // Capping at 3 keeps the index within the four slots; slot 0 holds wins without a star.
        ++report.stars[std::min(result.stars, 3u)];
    }
    return report;
}

// Gives the first level of the band: 1 to 10 give 1, and 11 to 20 give 11. Numbers below 1 fall
// into the first band.
int bandOf(int levelNumber) { return (std::max(levelNumber, 1) - 1) / 10 * 10 + 1; }

// Adds raw counts, not percentages, so a level with more plays weighs more in the band.
void BandReport::add(const LevelReport& level) {
    ++levels;
    plays += level.plays;
    wins += level.wins;
    for (int i = 0; i < 4; ++i) stars[i] += level.stars[i];
}

std::string BandReport::line() const {
    char text[160];
    // The wins are a share of plays, the stars a share of wins. The temporary strings behind
    // c_str() live until the call has finished.
    std::snprintf(text, sizeof text, "band %d-%d: wins %s of_wins 2+:%s 3:%s", first, first + 9,
                  percent(wins, plays).c_str(), percent(stars[2] + stars[3], wins).c_str(),
                  percent(stars[3], wins).c_str());
    return text;
}

std::string LevelReport::line() const {
    if (!valid) return name + ": invalid (" + reason + ")";
    std::string notes;
    for (const std::string& warning : warnings) notes += "\n  warning: " + warning;
    if (plays == 0) return name + ": valid" + notes;
    char text[256];
    // Stars are a share of all plays here and of wins further down: with 10 plays, 5 wins and 2 of
    // them with three stars, this shows 3:20.0% and the later part 3:40.0%.
    std::snprintf(text, sizeof text, "%s: valid wins %d/%d (%s) moves_left %.2f stars 1:%s 2:%s 3:%s shuffles %d locks %d",
                  name.c_str(), wins, plays, percent(wins, plays).c_str(), wins ? movesLeftSum / wins : 0.0,
                  percent(stars[1], plays).c_str(), percent(stars[2], plays).c_str(), percent(stars[3], plays).c_str(),
                  shuffles, locks);
    std::string out = text;
    out += " of_wins 2+:" + percent(stars[2] + stars[3], wins) + " 3:" + percent(stars[3], wins);
    out += " breaks " + std::to_string(breaks);
    if (breaks > 0) out += " (first: " + firstBreak + ")";
    return out + notes;
}

} // namespace levelbot
