#pragma once

// Small builders for board tests: boards drawn as eight rows of letters, scripted random
// numbers and a minimal valid level file.

#include "core/board/BoardModel.h"
#include "core/board/LevelFile.h"
#include "core/board/Random.h"

#include <nlohmann/json.hpp>

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace core::test {

// Returns the listed numbers in turn, then `fallback` for ever.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom(std::initializer_list<double> values = {}, double fallback = 0.0)
        : values_(values), fallback_(fallback) {}
    double nextDouble() override {
        ++draws_;
        return next_ < values_.size() ? values_[next_++] : fallback_;
    }
    std::size_t used() const { return draws_; }

private:
    std::vector<double> values_;
    std::size_t next_ = 0;
    std::size_t draws_ = 0;
    double fallback_;
};

// A draw r that makes randomIntegerInArange(5, 1) give colour id `color`.
inline double drawForColor(int color) { return (color - 0.5) / 5.0; }

inline ColorId colorOfLetter(char letter) {
    switch (letter) {
    case 'B': case 'b': return 1;
    case 'G': case 'g': return 2;
    case 'R': case 'r': return 3;
    case 'Y': case 'y': return 4;
    case 'P': case 'p': return 5;
    default: return NO_COLOR;
    }
}

using Rows = std::array<std::string, 8>;

// Letters: B G R Y P a piece of that colour; lower case the same colour with piece state
// "dead"; '#' a hole in the board; anything else a random colour.
inline LevelBlueprint blueprintFromRows(const Rows& rows) {
    LevelBlueprint level;
    level.moves = 20;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            char letter = rows[std::size_t(r)][std::size_t(c)];
            if (letter == '#') {
                level.tile.push_back({r, c, TileState::Dead, 0, false});
                continue;
            }
            PieceEntry piece{r, c, colorOfLetter(letter), PieceState::Plain, 0};
            if (letter >= 'a' && letter <= 'z') piece.state = PieceState::Dead;
            level.piece.push_back(piece);
        }
    return level;
}

// Rows coloured by (2r + c) mod n over the first n letters of `letters`: with n = 5 (all
// colours) or n = 4 (no yellow) no two neighbours share a colour, so there is no move.
inline Rows patternRows(std::string_view letters) {
    Rows rows;
    int n = int(letters.size());
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) rows[std::size_t(r)] += letters[std::size_t((2 * r + c) % n)];
    return rows;
}
inline Rows noMoveRows() { return patternRows("BGRYP"); }
// No move and no yellow: tests draw their yellow pieces into it.
inline Rows noYellowRows() { return patternRows("BGRP"); }

inline Rows put(Rows rows, std::initializer_list<Cell> cells, char letter = 'Y') {
    for (Cell c : cells) rows[std::size_t(c.row)][std::size_t(c.col)] = letter;
    return rows;
}

inline void addWall(LevelBlueprint& level, int row, int col, Direction where, WallKind type,
                    std::initializer_list<Direction> passes = {}) {
    level.walls_mechanic = true;
    WallEntry wall{row, col, where, type, {}};
    for (Direction d : passes) wall.passage.add(d);
    level.wall.push_back(wall);
}

// Makes (row, col) a hole in the board, dropping any piece entry drawn there.
inline void addHole(LevelBlueprint& level, int row, int col) {
    std::erase_if(level.piece, [&](const PieceEntry& p) { return p.row == row && p.col == col; });
    level.tile.push_back({row, col, TileState::Dead, 0, false});
}

inline void setState(LevelBlueprint& level, int row, int col, PieceState state, int counter = 0) {
    for (PieceEntry& piece : level.piece)
        if (piece.row == row && piece.col == col) {
            piece.state = state;
            piece.blocker_counter = counter;
            return;
        }
    level.piece.push_back({row, col, NO_COLOR, state, counter});
}

inline BoardModel buildBoard(const LevelBlueprint& level, unsigned long long seed = 7) {
    BoardRandom source(seed);
    AdvancedRandom random(source);
    BoardModel board;
    board.create(level, random);
    return board;
}

inline BoardModel boardFromRows(const Rows& rows) { return buildBoard(blueprintFromRows(rows)); }

// A minimal level file that passes validation.
inline nlohmann::json validLevelJson() {
    return nlohmann::json::parse(R"({
      "level": {"moves": 25, "tile": [], "piece": [], "transporter": []},
      "task": [{"name": "red", "num": 10, "a_type": "box"}],
      "helpers": [{"name": "dog", "multicolor": false, "grade": [{"activation": 10, "power": 2}]}],
      "header": {"bgr": {"name": "bgr_1"}, "progress": {"name": "progress_1", "x": 10, "y": 20},
                 "action": {"name": "action_1", "x": 0, "y": 0}},
      "bots": [100, 200, 300, 400]
    })");
}

} // namespace core::test
