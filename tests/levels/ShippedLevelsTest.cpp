// The 50 level files of location 0 as shipped: each passes the validator, carries what the
// game reads beside the board, introduces its mechanics in order, and plays through the
// move engine without locking.
#include "LevelBot.h"
#include "LevelMechanics.h"
#include "GreedyPolicy.h"
#include "RefillReach.h"

#include "core/board/BoardModel.h"
#include "core/board/LevelReader.h"
#include "core/move/MoveEngine.h"

#include <unistd.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

namespace {

using nlohmann::json;

const std::filesystem::path kFolder = std::filesystem::path(CHAINPAW_SOURCE_DIR) / "assets/locations/location_0";

// Parses with exceptions turned off: a missing file or bad text gives a discarded value instead of
// a throw, so a test that doubts the file checks is_discarded() first.
json fileOf(int n) {
    std::ifstream in(kFolder / ("level_" + std::to_string(n)));
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

TEST(ShippedLevels, FiftyFilesAllValid) {
    auto files = levelbot::levelFilesIn(kFolder);
    ASSERT_EQ(files.size(), 50u);
    for (int n = 1; n <= 50; ++n) {
        SCOPED_TRACE("level_" + std::to_string(n));
        // The list has to be in number order. Sorted as text, level_10 would come before level_2
        // and every index from there on would point at the wrong file.
        EXPECT_EQ(files[std::size_t(n - 1)].filename(), "level_" + std::to_string(n));
        json file = fileOf(n);
        ASSERT_FALSE(file.is_discarded());
        auto problem = core::validateLevel(file, "level_" + std::to_string(n));
        // The message is read only when the expectation fails, that is, when there is a problem to
        // read it from.
        EXPECT_FALSE(problem) << problem->message();
        // No value the game ignores, and no cell that a refill can never reach.
        levelbot::LevelReport report = levelbot::runLevelFile(files[std::size_t(n - 1)], 0, 1, true);
        EXPECT_TRUE(report.warnings.empty()) << report.line();
    }
}

TEST(ShippedLevels, TutorialsHelpersBotsAndHeaders) {
    const std::set<int> tutorials{1, 6, 15, 17, 31, 32};
    const std::set<std::string> themes{"meadow", "forest", "seaside"};
    for (int n = 1; n <= 50; ++n) {
        SCOPED_TRACE("level_" + std::to_string(n));
        json file = fileOf(n);
        EXPECT_EQ(file["level"].contains("tutorial"), tutorials.count(n) == 1);
        const json& helpers = file["helpers"];
        EXPECT_GE(helpers.size(), 1u);
        EXPECT_LE(helpers.size(), 3u);
        for (const json& h : helpers) EXPECT_FALSE(h["grade"].empty());
        EXPECT_EQ(file["bots"].size(), 4u);
        EXPECT_EQ(themes.count(file["header"]["h_type"].get<std::string>()), 1u);
        EXPECT_TRUE(file["header"]["bgr"]["name"].get<std::string>().find(file["header"]["h_type"].get<std::string>()) !=
                    std::string::npos);
    }
    // The tutorials show what their levels hold: balloons of the dog on level 1, glass balls
    // on 15, wooden boxes on 31 and 32.
    EXPECT_EQ(fileOf(1)["helpers"][0]["name"], "dog");
    // A piece without a state reads as an empty string here, so it never matches the states asked
    // for below.
    auto hasState = [](const json& file, const std::string& state) {
        for (const json& p : file["level"]["piece"])
            if (p.value("state", "") == state) return true;
        return false;
    };
    EXPECT_TRUE(hasState(fileOf(15), "nailed"));
    EXPECT_TRUE(hasState(fileOf(31), "blocker"));
    EXPECT_TRUE(hasState(fileOf(32), "blocker"));
}

// The first level that shows each mechanic, so they arrive one after another.
TEST(ShippedLevels, MechanicsAppearInOrder) {
    std::map<std::string, int> first;
    // Levels are visited in rising order and emplace leaves an existing key alone, so each
    // mechanic keeps the lowest level that shows it.
    for (int n = 1; n <= 50; ++n)
        for (const std::string& what : levelfiles::mechanicsOf(fileOf(n))) first.emplace(what, n);
    const std::vector<std::string> order{"hole",    "fixed colour", "dead",          "nailed", "wall_temporary",
                                         "frozen",  "blocker",      "spoiled_sound", "escalator", "river right"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_TRUE(first.count(order[i])) << order[i];
        if (i == 0) continue;
        // Equal numbers pass, so two neighbours in the list may arrive on the same level.
        EXPECT_LE(first[order[i - 1]], first[order[i]]) << order[i - 1] << " before " << order[i];
    }
    // These have to turn up somewhere in the location, but their order is left free.
    for (std::string what : {"wall_eternal", "bridge", "invisible", "corner wall", "diagonal escalator", "river left",
                             "river down", "open water"})
        EXPECT_TRUE(first.count(what)) << what;
}

TEST(ShippedLevels, BotPlaysEveryLevelWithoutLocking) {
    int wins = 0;
    for (const auto& file : levelbot::levelFilesIn(kFolder)) {
        levelbot::LevelReport report = levelbot::runLevelFile(file, 2, 3, false);
        EXPECT_TRUE(report.valid) << report.line();
        EXPECT_EQ(report.locks, 0) << report.line();
        EXPECT_EQ(report.breaks, 0) << report.line();
        EXPECT_GT(report.moves, 0) << report.line();
        wins += report.wins;
    }
    EXPECT_GT(wins, 60); // of 100 plays: the early levels are won almost always
}

// The bot's boards and results for fixed seeds, folded into one number: a change that makes
// the engine or the policy faster must leave every board of these runs and every play's
// result as they were.
namespace {

// Each value is mixed into the running number by an exclusive or and then a multiplication, so the
// order of the calls matters as well as the values. The product wraps around, which is well
// defined for unsigned numbers.
struct Fold {
    std::uint64_t value = 1469598103934665603ull;
    void add(std::uint64_t v) { value = (value ^ v) * 1099511628211ull; }
};

// Packs a cell into one number with eight bits a field: colour lowest, then type, state and
// obstacles, with the blocker's type on top. Colour 3 and type 1 with the rest zero give 3 + 256 =
// 259. A field that outgrew 255 would run into the next one.
void foldBoard(Fold& fold, const core::BoardModel& board) {
    for (int i = 0; i < core::CELL_COUNT; ++i) {
        core::Cell c = core::cellAt(i);
        const core::Item& item = board.pieces(c.row, c.col);
        fold.add(std::uint64_t(item.itemColor()) | std::uint64_t(item.itemType()) << 8 |
                 std::uint64_t(item.itemState()) << 16 | std::uint64_t(board.obstacles(c.row, c.col)) << 24 |
                 std::uint64_t(board.blockers(c.row, c.col).type) << 32);
    }
}

} // namespace

TEST(ShippedLevels, FixedSeedsGiveTheSameBoardsAndResults) {
    Fold fold;
    for (int n : {1, 25, 41, 43, 49, 50}) {
        std::ifstream in(kFolder / ("level_" + std::to_string(n)));
        std::stringstream text;
        text << in.rdbuf();
        core::LevelFile level = *core::loadLevelText(text.str(), "level_" + std::to_string(n)).level;
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            levelbot::PlayResult play = levelbot::playLevel(level, seed);
            // The win takes bit 0, the lock bit 1 and the stars the bits above: a win with three
            // stars and no lock folds as 1 + 12 = 13.
            fold.add(std::uint64_t(play.won) | std::uint64_t(play.locked) << 1 | std::uint64_t(play.stars) << 2);
            fold.add(std::uint64_t(play.movesLeft) << 32 | std::uint64_t(play.moves) << 8 | std::uint64_t(play.shuffles));
        }
        core::MovePresenter headless;
        // playLevel hands back only a play's totals, so a second engine is driven by hand here to
        // fold the board after every move. Its options are fixed, as a changing seed would change
        // the number on every run.
        core::MoveEngine engine(level, headless, core::EngineOptions{11, 7, -1, 0});
        engine.start();
        levelbot::GreedyPolicy policy;
        for (int move = 0; move < 60 && engine.touchOn(); ++move) {
            const std::vector<core::Cell>& chain = policy.choose(engine.board(), engine.stats());
            // The chain goes in before it is resolved, so the policy's choice and the order of its
            // cells are pinned too, not just the board that follows.
            for (core::Cell c : chain) fold.add(std::uint64_t(core::cellIndex(c.row, c.col)));
            // An empty choice or a chain the engine turns down ends this play; the boards folded
            // so far still count.
            if (chain.empty() || !engine.resolve(chain)) break;
            foldBoard(fold, engine.board());
        }
    }
    // Editing one of the six level files can move this number as well, so a mismatch does not by
    // itself point at the engine or the policy.
    EXPECT_EQ(fold.value, 9706343316798070274ull);
}

// Stars within reach and wins falling across the location, band by band of ten levels,
// on a fixed sample of the bot's plays (the tuning itself uses 500 plays a level).
TEST(ShippedLevels, EveryBandGivesStarsAndTheWinsFallAcrossTheLocation) {
    std::vector<levelbot::BandReport> bands(5);
    for (const auto& file : levelbot::levelFilesIn(kFolder)) {
        levelbot::LevelReport report = levelbot::runLevelFile(file, 40, 3, false);
        // Subtracting one before dividing keeps the tens together: level 10 gives 9 / 10 = 0 and
        // level 11 gives 10 / 10 = 1.
        int band = (*levelbot::levelNumber(report.name) - 1) / 10;
        bands[std::size_t(band)].first = band * 10 + 1;
        bands[std::size_t(band)].add(report);
    }
    // Starting at 1.0 with a strict comparison means that even the first band has to lose at least
    // one play.
    double previous = 1.0;
    for (const levelbot::BandReport& band : bands) {
        SCOPED_TRACE(band.line());
        // The star shares below are divided by the wins, so a band without any must stop the test
        // here.
        ASSERT_GT(band.wins, 0);
        const double wins = double(band.wins) / band.plays;
        // Star shares are taken of the won plays, not of all plays, so a hard band is not marked
        // down twice for its losses.
        EXPECT_GE(double(band.stars[3]) / band.wins, 0.10);
        EXPECT_GE(double(band.stars[2] + band.stars[3]) / band.wins, 0.40);
        EXPECT_LT(wins, previous);
        previous = wins;
    }
    EXPECT_GE(double(bands.front().wins) / bands.front().plays, 0.95);
    // Ten levels of 40 plays make 400 a band, so the last band has to win between 240 and 300 of
    // them.
    EXPECT_GE(double(bands.back().wins) / bands.back().plays, 0.60);
    EXPECT_LE(double(bands.back().wins) / bands.back().plays, 0.75);
}

// The shipped levels with one board entry moved, copied or given an extreme number: every
// file the validator accepts plays with the board rules kept after every move.
class LevelMutator {
public:
    explicit LevelMutator(unsigned seed) : rng_(seed) {}

    // Gives a number from 0 to n - 1. n must be at least 1, which is why mutate turns away empty
    // lists before it draws an index.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // Draws one entry and, in all cases but the one for extreme numbers, adds a changed or plain
    // copy beside the original, so doubled cells are common. Indexing a list the level lacks
    // creates it as null, which the array checks then pass over.
    void mutate(json& level) {
        const char* lists[] = {"tile", "piece", "wall", "transporter"};
        json& list = level[lists[below(4)]];
        if (!list.is_array() || list.empty()) return;
        // A copy, not a reference: the cases below change it without touching the original, and
        // push_back may move the list's elements.
        json entry = list[std::size_t(below(int(list.size())))];
        // This may be the same list as the first. If it adds a missing key, the reference to the
        // first list stays good, because nlohmann::json keeps an object's members in a std::map by
        // default.
        json& other = level[lists[below(4)]];
        switch (below(5)) {
        case 0: // onto the cell of another entry
            if (other.is_array() && !other.empty()) {
                const json& target = other[std::size_t(below(int(other.size())))];
                entry["row"] = target["row"];
                entry["col"] = target["col"];
            }
            list.push_back(entry);
            return;
        case 1: list.push_back(entry); return;
        case 2:
            entry["row"] = below(8);
            entry["col"] = below(8);
            list.push_back(entry);
            return;
        // Changes an entry in place, drawn afresh and so not always the one copied above. The key
        // is written whatever the list, so it can land on an entry that has no use for it.
        case 3: {
            const long long extremes[] = {-2147483648LL, -1, 0, 1, 10, 100000000LL};
            const char* keys[] = {"blocker_counter", "position"};
            list[std::size_t(below(int(list.size())))][keys[below(2)]] = extremes[below(6)];
            return;
        }
        // The copy goes among the pieces whichever list it came from, so a wall or a transporter
        // can turn into a piece that still carries its old keys. The counter runs from 1 to 3.
        default: {
            const char* states[] = {"frozen", "blocker", "nailed", "dead", "spoiled_sound", "river_sound"};
            entry["state"] = states[below(6)];
            entry["blocker_counter"] = below(3) + 1;
            level["piece"].push_back(entry);
            return;
        }
        }
    }

private:
    std::mt19937 rng_;
};

TEST(ShippedLevels, MutatedLevelsKeepTheBoardRulesOrAreRefused) {
    LevelMutator mutator(49);
    int played = 0;
    for (int round = 0; round < 300; ++round) {
        // 300 rounds over 50 levels give each level six turns: round 0 takes level 1, round 49
        // level 50, and round 50 level 1 again.
        int n = round % 50 + 1;
        json file = fileOf(n);
        // One to three changes pile up on the same file, so a later one may pick an entry that an
        // earlier one added.
        for (int k = mutator.below(3) + 1; k > 0; --k) mutator.mutate(file["level"]);
        core::LevelLoad load = core::loadLevel(file, "level_" + std::to_string(n));
        // A refusal is a fair outcome for a changed file; only the accepted ones have to keep the
        // rules.
        if (!load.ok()) continue;
        ++played;
        levelbot::PlayResult result = levelbot::playLevel(*load.level, std::uint64_t(round));
        EXPECT_EQ(result.broken, "") << "level_" << n << " mutated: " << file["level"].dump();
    }
    // Without this floor the test would still pass if the validator refused every file and nothing
    // was played.
    EXPECT_GT(played, 60);
}

// Cells under holes and dead pieces that no fall can reach are found from the built board.
TEST(ShippedLevels, RefillReachFindsCellsClosedFromAbove) {
    // Only the tile and piece lists are replaced; the rest of level 1's file stays, so the loader
    // still finds the other fields it reads.
    json file = fileOf(1);
    file["level"]["tile"] = json::parse(R"([{"row": 0, "col": 0, "state": "dead"}, {"row": 0, "col": 1, "state": "dead"}])");
    file["level"]["piece"] = json::parse(R"([{"row": 2, "col": 2, "state": "dead"}, {"row": 2, "col": 3, "state": "dead"},
                                             {"row": 2, "col": 4, "state": "dead"}, {"row": 5, "col": 6, "state": "blocker",
                                              "blocker_counter": 2}])");
    core::LevelLoad load = core::loadLevel(file, "level_1");
    ASSERT_TRUE(load.ok());
    core::BoardRandom source(1);
    core::AdvancedRandom random(source);
    core::BoardModel board;
    board.create(load.level->level, random);
    // (1,0) sits under two holes; (3,3) under three dead pieces; the box at (5,6) breaks.
    EXPECT_EQ(levelbot::cellList(levelbot::neverRefilledCells(board)), "(1,0) (3,3)");
}

TEST(ShippedLevels, LevelbotReportsRefusedFiles) {
    // The process id keeps test runs at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("chainpaw_levelbot_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // One file is sound JSON with a level that must be refused, the next is not JSON at all. Both
    // streams are temporaries, so each file is written out and closed before the folder is read.
    std::ofstream(folder / "level_2") << "{\"level\": {\"moves\": 0}}";
    std::ofstream(folder / "level_3") << "not json";
    auto files = levelbot::levelFilesIn(folder);
    ASSERT_EQ(files.size(), 2u);
    for (const auto& file : files) {
        auto report = levelbot::runLevelFile(file, 1, 1, false);
        EXPECT_FALSE(report.valid);
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the line begins with the file's name and the verdict.
        EXPECT_EQ(report.line().rfind(file.filename().string() + ": invalid (", 0), 0u) << report.line();
    }
    EXPECT_FALSE(levelbot::runLevelFile(folder / "level_9", 1, 1, false).valid); // unreadable
    std::filesystem::remove_all(folder);
}

} // namespace
