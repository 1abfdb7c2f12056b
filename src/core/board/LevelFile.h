#pragma once

#include "core/board/Blocker.h"
#include "core/board/Colors.h"
#include "core/board/Direction.h"
#include "core/board/Tile.h"
#include "core/board/Wall.h"

#include <optional>
#include <string>
#include <vector>

namespace core {

// A level file as read: every key the board, the task bar, the helpers and the header use,
// with the reading rules applied (switches as Booleans, passages carried over, the track
// sorted by position, numeric header texts as numbers).

// The state a `piece` entry gives its cell.
enum class PieceState : std::uint8_t { Plain, Frozen, Box, Nailed, Spoiled, Dead };

struct TileEntry {
    int row = 0;
    int col = 0;
    TileState state = TileState::Default;
    int position = 0;
    bool boat = false;
};

struct PieceEntry {
    int row = 0;
    int col = 0;
    ColorId type = NO_COLOR; // none: a random colour
    PieceState state = PieceState::Plain;
    int blocker_counter = 0;
};

struct WallEntry {
    int row = 0;
    int col = 0;
    std::optional<Direction> location;
    WallKind type = WallKind::Default;
    Passage passage; // after carry-over from the nearest earlier entry that had one
};

struct TransporterEntry {
    int row = 0;
    int col = 0;
    int position = 0;
    bool boat = false;
    std::optional<Direction> chain;
    bool riverState = false; // `state` "river_sound": with no boat the cell is open water
};

struct TransporterDetails {
    int enter_row = 0;
    int enter_col = 0;
    Direction enter_direction = Direction::Up;
    int exit_row = 0;
    int exit_col = 0;
    Direction exit_direction = Direction::Up;
    int probability_of_boats_appearing = 1;
    int max_amount_of_boats = 0;
    int min_amount_of_boats = 0;
};

struct LevelBlueprint {
    int moves = 0;
    bool tutorial = false; // present and not null
    bool blockers_mechanics = false;
    bool walls_mechanic = false;
    bool river_mechanics = false;
    bool escalator_mechanics = false;
    std::vector<TileEntry> tile;
    std::vector<PieceEntry> piece;
    std::vector<WallEntry> wall;
    std::vector<TransporterEntry> transporter; // in file order
    std::optional<TransporterDetails> transporter_details;

    bool trackOn() const { return river_mechanics || escalator_mechanics; }
};

struct TaskEntry {
    ColorId name = NO_COLOR;
    int num = 0;
    std::string a_type;
};

struct HelperGrade {
    int activation = 0;
    int power = 0;
};

struct HelperEntry {
    std::string name;
    bool multicolor = false;
    std::vector<HelperGrade> grade;
    std::string description; // filled in memory by the helper-upgrade window
};

struct HeaderPart {
    std::string name;
    double x = 0;
    double y = 0;
};

struct LevelHeader {
    std::optional<HeaderPart> bgr;
    std::optional<HeaderPart> progress;
    std::optional<HeaderPart> action;
    std::optional<HeaderPart> ps;
    std::string h_type;
    std::optional<double> delay; // milliseconds
};

struct LevelFile {
    std::string name; // "level_<n>"
    LevelBlueprint level;
    std::vector<TaskEntry> task;
    std::vector<HelperEntry> helpers;
    LevelHeader header;
    std::vector<double> bots;
};

} // namespace core
