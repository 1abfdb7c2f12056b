// The developer overlay's figure: pieces of a colour per move, cut (not rounded) to two decimals.

#include "core/level/DeskNumbers.h"
#include "core/level/PickedPiecesStats.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// Two divided by three gives 0.66, where rounding would give 0.67. Trailing zeros are dropped, so
// 10 pieces in 4 moves read "2.5" and 12 read "3". No moves, or a negative piece count, give "0".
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

namespace {

// The whole text must be a finite number, with spaces around it and a leading plus allowed. "12x"
// fails on its tail and "1e400" on overflow. With degrees set, the result is in radians, so 180
// becomes pi.
TEST(DeskNumbers, AConfirmedTextIsANumberOrNothing) {
    struct Case {
        const char* text;
        bool degrees;
        std::optional<double> value;
    };
    const double pi = 3.14159265358979323846;
    for (const Case& c : {Case{"12.5", false, 12.5}, Case{" -3 ", false, -3.0}, Case{"+0.25", false, 0.25},
                          Case{"180", true, pi}, Case{"-90", true, -pi / 2}, Case{"", false, std::nullopt},
                          Case{"  ", false, std::nullopt}, Case{"12x", false, std::nullopt},
                          Case{"abc", false, std::nullopt}, Case{"1e400", false, std::nullopt},
                          Case{"nan", false, std::nullopt}, Case{"1,5", false, std::nullopt}}) {
        const auto value = core::deskNumber(c.text, c.degrees);
        // Stops the test on a mismatch, so the expected value below is read only when it exists.
        ASSERT_EQ(value.has_value(), c.value.has_value()) << "'" << c.text << "'";
        if (value) {
            EXPECT_NEAR(*value, *c.value, 1e-12) << "'" << c.text << "'";
        }
    }
}

} // namespace
