#include "core/move/TrackShift.h"

#include "core/board/BoardModel.h"
#include "core/board/Random.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace core {

RiverRules riverRulesOf(const LevelBlueprint& level) {
    RiverRules rules;
    if (!level.transporter_details) return rules;
    rules.boatAppeance = level.transporter_details->probability_of_boats_appearing;
    rules.maxAmmountOfBoats = level.transporter_details->max_amount_of_boats;
    rules.minAmmountOfBoats = level.transporter_details->min_amount_of_boats;
    return rules;
}

void transporterMechanic(BoardModel& board, TrackKind kind, TrackStep& out) {
    out.kind = kind;
    out.records.clear();
    out.reentry.reset();
    const auto& track = board.transporter_tiles;
    const std::size_t n = track.size();
    if (n < 2) return;
    const bool river = kind == TrackKind::River;
    const bool boatsRide = river && board.boats.size() == n;

    board.shiftTrackItems();
    // The boats ride with their cells' contents: the last one's goes to the first cell.
    if (boatsRide) {
        std::rotate(board.boats.begin(), board.boats.end() - 1, board.boats.end());
        for (std::size_t i = 0; i < n; ++i) {
            const TrackCell& cell = track[i];
            Boat& boat = board.boats[i];
            boat.row = cell.row;
            boat.col = cell.col;
            boat.position = cell.position;
        }
    }
    const TrackCell& last = track[n - 1];
    // Records in the order of the assignments: c1 ... c(n-1), then c0.
    for (std::size_t i = 1; i <= n; ++i) {
        std::size_t target = i % n;
        const TrackCell& cell = track[target];
        bool transition = target == 0 && river && last.position == int(n);
        out.records.push_back({{cell.row, cell.col}, int(target), transition,
                               board.pieces(cell.row, cell.col).id});
    }
}

BoatReentry rebuild_boat(BoardModel& board, const RiverRules& rules, AdvancedRandom& random) {
    const TrackCell& first = board.transporter_tiles.front();
    Boat& boat = board.boats.front();
    BoatReentry out;
    out.cell = {first.row, first.col};
    out.wasActive = boat.itemActivity == BoatActivity::Active;

    int select = int(random.random() * rules.boatAppeance);
    if (board.boatsCounter <= rules.minAmmountOfBoats)
        select = 1;
    else if (board.boatsCounter == rules.maxAmmountOfBoats)
        select = 2;

    Item& item = board.itemAt(first.row, first.col);
    // A stuck hole carried round is settled here as well: a fresh piece or open water is no
    // hole for the next refill to fill.
    if (select == 1 || out.wasActive) std::erase(board.blockedPieces, item.id);
    if (select == 1) {
        boat.itemActivity = BoatActivity::Active;
        boat.visible = true;
        board.pieceFactory(first.row, first.col, ItemState::Default, random);
        item.visible = true;
        board.deselect(first.row, first.col);
        board.setObstacle(first.row, first.col, Obstacle::Default);
        if (!out.wasActive) ++board.boatsCounter;
        out.pieceRemade = true;
    } else if (out.wasActive) {
        boat.itemActivity = BoatActivity::Inactive;
        boat.visible = false;
        board.pinItem(first.row, first.col);
        // The hole left with the boat: open water is never refilled.
        board.deselect(first.row, first.col);
        board.setObstacle(first.row, first.col, Obstacle::Blocker);
        --board.boatsCounter;
    }
    out.active = boat.itemActivity == BoatActivity::Active;
    out.boat_num = 0;
    return out;
}

} // namespace core
