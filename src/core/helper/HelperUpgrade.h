#pragma once

// The decisions of the helper upgrade window, apart from its display: which grades it offers
// with their prices, how tall it is, whether a tap buys, and when it may open at all.

#include "core/board/LevelFile.h"
#include "core/move/HelperCharge.h"
#include "core/move/MoveEngine.h"

#include <optional>
#include <vector>

namespace core {

// One offered grade: its index in the helper entry, what it gives and what it costs in coins.
struct UpgradeRow {
    int grade = 0;
    int activation = 0;
    int power = 0;
    int price = 0;
};

enum class UpgradeTap : std::uint8_t {
    Buy,          // enough coins: take the price, raise the helper
    ShortOfCoins, // the coin window is offered instead
    Refused,      // not a grade above the current one, or no price for it: nothing happens
};

struct HelperUpgrade {
    static constexpr int FIRST_ROW_Y = 600;
    static constexpr int ROW_STEP = 180;
    static constexpr int ROW_HEIGHT = 150;
    static constexpr int BOTTOM_MARGIN = 30;

    // The price of grade k (k >= 1) from the balance table's `game_heroUp`, whose entry k - 1
    // prices grade k. A grade past the table's end costs its last entry; an empty table or a
    // grade below 1 has no price.
    static std::optional<int> price(int grade, const std::vector<int>& heroUp);

    // The rows of the grades above `current`, in order; a grade without a price is left out.
    static std::vector<UpgradeRow> rows(const std::vector<HelperGrade>& grades, int current,
                                        const std::vector<int>& heroUp);

    // The window's height for `higherGrades` rows: the table's heights up to four rows, and
    // beyond them room for every row under the panel, so no row hangs out of the frame.
    static int windowHeight(int higherGrades);

    // What a tap on the row of `grade` does with `coins` in the wallet.
    static UpgradeTap tap(const HelperCharge& helper, int grade, const std::vector<int>& heroUp, long long coins);

    // The window opens only over a board waiting for a move: never once the level has ended,
    // nor while a move, a shuffle or the pieces' appearance runs.
    static bool mayOpen(EngineState state) { return state == EngineState::WaitingForMove; }
};

} // namespace core
