// The developer overlay's figure: pieces of a colour per move, cut (not rounded) to two decimals.

#include "core/level/PickedPiecesStats.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(PickedPiecesStats, PiecesPerMoveAreCutToTwoDecimals) {
    struct Case {
        int pieces;
        unsigned moves;
        const char* text;
    };
    const Case cases[] = {
        {10, 4, "2.5"}, {1, 3, "0.33"}, {2, 3, "0.66"}, {0, 5, "0"}, {7, 0, "0"}, {12, 4, "3"}, {-3, 2, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pickedAverageText(c.pieces, c.moves), c.text) << c.pieces << " / " << c.moves;
}

} // namespace
} // namespace core
