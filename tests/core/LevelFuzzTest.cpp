// Random and mutated level files: the reader and validator never crash and always give a
// verdict, and every accepted file builds a board whose invariants hold.
#include "BoardFixture.h"

#include "core/board/Analyzer.h"
#include "core/board/ItemUpdater.h"
#include "core/board/LevelReader.h"

#include <gtest/gtest.h>

#include <random>

using namespace core;
using nlohmann::json;

namespace {

// Keeps the fixture's header, task and helpers and swaps the whole "level" object, so that
// mutations can land inside walls, a river, special pieces and a tutorial. The entries have to
// agree with one another: the river runs through row 7, columns 3 to 5, no special piece or dead
// tile sits on it, and its maximum of 3 boats equals its three cells.
json richLevel() {
    json file = test::validLevelJson();
    file["level"] = json::parse(R"({
      "moves": 30, "blockers_mechanics": true, "walls_mechanic": true, "river_mechanics": true,
      "tutorial": {"step": 1},
      "tile": [{"row": 7, "col": 0, "state": "dead"}, {"row": 6, "col": 0, "state": "dead"}],
      "piece": [{"row": 1, "col": 1, "type": "red", "state": "frozen"},
                {"row": 2, "col": 2, "state": "blocker", "blocker_counter": 3},
                {"row": 3, "col": 3, "type": "blue", "state": "spoiled_sound", "blocker_counter": 2},
                {"row": 4, "col": 4, "state": "nailed"}, {"row": 5, "col": 5, "type": "green", "state": "dead"}],
      "wall": [{"row": 0, "col": 0, "location": "right", "type": "wall_eternal"},
               {"row": 2, "col": 3, "location": "down right", "type": "wall_temporary"},
               {"row": 3, "col": 4, "location": "up left", "type": "bridge"},
               {"row": 5, "col": 1, "location": "up", "type": "invisible", "passage": [{"pass": "up"}]}],
      "transporter": [{"row": 7, "col": 3, "position": 1, "boat": true, "chain": "right"},
                      {"row": 7, "col": 4, "position": 2, "boat": false, "chain": "right", "state": "river_sound"},
                      {"row": 7, "col": 5, "position": 3, "boat": true, "chain": "down"}],
      "transporter_details": [{"enter_row": 7, "enter_col": 3, "enter_direction": "left", "exit_row": 7,
        "exit_col": 5, "exit_direction": "right", "probability_of_boats_appearing": 2,
        "max_amount_of_boats": 3, "min_amount_of_boats": 1}]
    })");
    return file;
}

// All choices come from one engine, so a seed fixes the whole sequence of edits on a given
// standard library. Adding or reordering a draw changes the documents that follow it, and with
// them how many get accepted.
class Fuzzer {
public:
    explicit Fuzzer(unsigned seed) : rng_(seed) {}

    // n has to be at least 1, because the distribution needs its lower bound no higher than its
    // upper one; callers rule out empty containers and texts first.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // Past depth 2 the draw shrinks from nine cases to seven, which leaves only scalars.
    // Containers can open at depths 0, 1 and 2, so the recursion ends at depth 3 at the latest.
    json randomValue(int depth = 0) {
        switch (below(depth > 2 ? 7 : 9)) {
        case 0: return nullptr;
        case 1: return below(2) == 1;
        case 2: return below(21) - 10;
        case 3: return (below(2000) - 1000) / 7.0;
        case 4: {
            static const char* words[] = {"", "dead", "river_sound", "up left", "red", "box", "dog", "9", "-1",
                                          "escalator_sound", "invisible", "../x", "frozen", "1e400"};
            return words[below(14)];
        }
        // This and the next case lie outside a 32-bit int: 1099511627776 is far above it and
        // -2147483649 is one below its lowest value. Narrowing them without a range check would
        // give other numbers.
        case 5: return 1LL << 40;
        case 6: return -2147483649LL;
        case 7: {
            json list = json::array();
            for (int i = below(4); i > 0; --i) list.push_back(randomValue(depth + 1));
            return list;
        }
        default: {
            json object = json::object();
            static const char* keys[] = {"row", "col", "state", "type", "position", "boat", "pass", "name", "num"};
            for (int i = below(4); i > 0; --i) object[keys[below(9)]] = randomValue(depth + 1);
            return object;
        }
        }
    }

    // Replaces, deletes or adds at a random place inside the document.
    void mutate(json& node, int depth = 0) {
        bool container = node.is_object() || node.is_array();
        // Scalars and empty containers have nothing to descend into, so they are replaced
        // outright. The one-in-four draw also lets a whole subtree go at any level, the root
        // included, and the depth limit bounds the walk.
        if (!container || node.empty() || depth > 5 || below(4) == 0) {
            node = randomValue();
            return;
        }
        if (node.is_array()) {
            std::size_t i = std::size_t(below(int(node.size())));
            // Two of five draws delete or duplicate an entry and three go deeper. A duplicate
            // yields a repeated cell, position or task colour.
            switch (below(5)) {
            case 0: node.erase(i); return;
            case 1: node.push_back(node[i]); return;
            default: mutate(node[i], depth + 1); return;
            }
        }
        auto it = node.begin();
        std::advance(it, below(int(node.size())));
        switch (below(6)) {
        case 0: node.erase(it); return;
        case 1: node[std::string("k") + std::to_string(below(3))] = randomValue(); return;
        default: mutate(*it, depth + 1); return;
        }
    }

    std::string mutateText(std::string text) {
        for (int i = below(4) + 1; i > 0 && !text.empty(); --i) {
            std::size_t at = std::size_t(below(int(text.size())));
            switch (below(3)) {
            case 0: text.erase(at, std::size_t(below(8) + 1)); break;
            case 1: text.insert(at, 1, "{}[],:\"0-e9"[below(11)]); break;
            default: text[at] = char(below(256)); break;
            }
        }
        return text;
    }

private:
    std::mt19937 rng_;
};

// An accepted level builds a board that keeps its invariants through a few moves.
void exercise(const LevelFile& level) {
    BoardRandom source(11);
    AdvancedRandom random(source);
    BoardModel board;
    board.create(level.level, random);
    for (int i = 0; i < CELL_COUNT; ++i) ASSERT_EQ(board.pieces(i / 8, i % 8).itemPosition, i);
    ASSERT_EQ(board.colorCounts(), board.recount());
    Analyzer analyzer;
    ItemUpdater updater;
    for (const TaskEntry& task : level.task) updater.tasks.push_back(task.name);
    ShuffleResult shuffle;
    std::vector<Cell> holes;
    for (int move = 0; move < 3; ++move) {
        if (analyzer.move_checking(board, random, shuffle) != MoveCheck::MoveFound) continue;
        // The steps below work from this copy of the found cells, and holes[0] relies on MoveFound
        // coming with at least one. The colour is read for the task check before the holes are
        // collected and refilled, since afterwards the cell may hold a different piece.
        holes.assign(analyzer.able_moves.begin(), analyzer.able_moves.end());
        for (Cell c : holes) board.mark_pieces(c.row, c.col);
        updater.compareItemWithTasks(board.pieces(holes[0].row, holes[0].col).itemColor(), board);
        board.collectHoles(holes);
        board.reset_pieces_numbers();
        board.rebuildPiece(holes, updater, random);
        ASSERT_EQ(board.colorCounts(), board.recount());
    }
}

} // namespace

TEST(LevelFuzz, MutatedDocumentsAlwaysGetAVerdict) {
    Fuzzer fuzz(20261227);
    const json bases[] = {test::validLevelJson(), richLevel()};
    int accepted = 0;
    for (int round = 0; round < 4000; ++round) {
        json file = bases[round % 2];
        for (int k = fuzz.below(3) + 1; k > 0; --k) fuzz.mutate(file);
        LevelLoad load = loadLevel(file, "level_fuzz");
        // The two bools must differ: exactly one of level and problem is set.
        ASSERT_NE(load.level.has_value(), load.problem.has_value());
        if (load.problem) {
            ASSERT_FALSE(load.problem->message().empty());
            continue;
        }
        ++accepted;
        exercise(*load.level);
        if (HasFatalFailure()) FAIL() << file.dump();
    }
    EXPECT_GT(accepted, 100); // the mutations also reach the board
}

TEST(LevelFuzz, MutatedTextAndRandomDocumentsAlwaysGetAVerdict) {
    Fuzzer fuzz(7);
    const std::string base = richLevel().dump();
    for (int round = 0; round < 2000; ++round) {
        LevelLoad load = loadLevelText(fuzz.mutateText(base), "level_text");
        ASSERT_NE(load.level.has_value(), load.problem.has_value());
        if (load.level) exercise(*load.level);
        // The keys randomValue draws from include neither "level" nor "task", so no such document
        // can pass, whatever else it contains.
        LevelLoad random = loadLevel(fuzz.randomValue(), "level_random");
        ASSERT_TRUE(random.problem.has_value());
    }
    // Deep nesting is refused, not a crash.
    std::string deep(20000, '[');
    EXPECT_FALSE(loadLevelText(deep, "level_deep").ok());
    EXPECT_FALSE(loadLevelText("", "level_empty").ok());
}
