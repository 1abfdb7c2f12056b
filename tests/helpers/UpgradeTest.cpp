// The helper upgrade window's decisions: its rows and prices, its height, what a tap does and
// when the window may open.
#include "core/helper/HelperUpgrade.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// The first entry is the price of grade 1, since grade 0 is where a helper starts and is not
// bought.
const std::vector<int> kHeroUp{99, 299, 499, 699};

// Grade k has activation 10 - k and power 1 + k, so a row's values show which grade it came from:
// 9 and 2 belong to grade 1.
HelperCharge helperWith(int grades) {
    HelperEntry entry{"turtle", false, {}, {}};
    for (int k = 0; k < grades; ++k) entry.grade.push_back({10 - k, 1 + k});
    return HelperCharge(entry);
}

// The price is entry grade - 1, held at the last entry: grades 5 and 40 both cost 699. Grade 0, a
// negative grade and an empty table give no price rather than 0.
TEST(HelperUpgrade, PricesComeFromTheTableAndPastItsEndFromItsLastEntry) {
    struct Case {
        int grade;
        std::vector<int> table;
        std::optional<int> price;
    };
    const Case cases[] = {
        {1, kHeroUp, 99}, {2, kHeroUp, 299}, {4, kHeroUp, 699}, {5, kHeroUp, 699}, {40, kHeroUp, 699},
        {0, kHeroUp, std::nullopt}, {-1, kHeroUp, std::nullopt}, {1, {}, std::nullopt}, {3, {150}, 150},
    };
    for (const Case& c : cases) EXPECT_EQ(HelperUpgrade::price(c.grade, c.table), c.price) << "grade " << c.grade;
}

TEST(HelperUpgrade, RowsOfferEveryGradeAboveTheCurrentOne) {
    const HelperCharge helper = helperWith(3);
    auto rows = HelperUpgrade::rows(helper.grades, 0, kHeroUp);
    // Three grades are numbered 0 to 2, so a helper at grade 0 is offered two.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].grade, 1);
    EXPECT_EQ(rows[0].activation, 9);
    EXPECT_EQ(rows[0].power, 2);
    EXPECT_EQ(rows[0].price, 99);
    EXPECT_EQ(rows[1].price, 299);
    EXPECT_EQ(HelperUpgrade::windowHeight(int(rows.size())), 950);
    // Bought straight to grade 2: nothing is left to offer.
    EXPECT_TRUE(HelperUpgrade::rows(helper.grades, 2, kHeroUp).empty());
    EXPECT_EQ(HelperUpgrade::rows(helper.grades, 1, kHeroUp).at(0).price, 299);
    EXPECT_TRUE(HelperUpgrade::rows(helper.grades, 0, {}).empty()) << "no price, no row";
}

TEST(HelperUpgrade, WindowIsTallEnoughForAllItsRows) {
    // The heights do not grow by an even step, so they are listed one by one; the loop below goes
    // on to eight rows and checks only that the last row fits.
    const int heights[] = {517, 770, 950, 1130, 1320};
    for (int n = 0; n < 5; ++n) EXPECT_EQ(HelperUpgrade::windowHeight(n), heights[n]);
    for (int n = 1; n <= 8; ++n) {
        const int lastRowBottom = HelperUpgrade::FIRST_ROW_Y + HelperUpgrade::ROW_STEP * (n - 1) +
                                  HelperUpgrade::ROW_HEIGHT;
        EXPECT_GE(HelperUpgrade::windowHeight(n), lastRowBottom) << n << " rows";
    }
}

// Coins equal to the price are enough. A jump costs only the price of the grade bought: from 0 to
// 2 takes 299, not 99 + 299. The current grade, a lower one and one past the list are refused
// however many coins there are.
TEST(HelperUpgrade, TapBuysWithEnoughCoinsAndOffersTheCoinWindowOtherwise) {
    HelperCharge helper = helperWith(3);
    struct Case {
        int current, grade;
        long long coins;
        UpgradeTap tap;
    };
    const Case cases[] = {
        {0, 1, 99, UpgradeTap::Buy},          {0, 1, 98, UpgradeTap::ShortOfCoins},
        {0, 2, 299, UpgradeTap::Buy},         {0, 2, 100, UpgradeTap::ShortOfCoins},
        {1, 1, 1000, UpgradeTap::Refused},    {2, 1, 1000, UpgradeTap::Refused},
        {0, 3, 1000, UpgradeTap::Refused},    {0, 0, 1000, UpgradeTap::Refused},
    };
    for (const Case& c : cases) {
        helper.grade = c.current;
        EXPECT_EQ(HelperUpgrade::tap(helper, c.grade, kHeroUp, c.coins), c.tap)
            << "at " << c.current << " buying " << c.grade << " with " << c.coins;
    }
    helper.grade = 0;
    EXPECT_EQ(HelperUpgrade::tap(helper, 1, {}, 1000), UpgradeTap::Refused) << "no price table";
}

// The states are listed by hand, so a new state is covered only once it is added here.
TEST(HelperUpgrade, WindowOpensOnlyOverABoardWaitingForAMove) {
    for (EngineState state : {EngineState::Built, EngineState::Appearing, EngineState::Resolving,
                              EngineState::Shuffling, EngineState::Question, EngineState::Won, EngineState::Lost,
                              EngineState::Stuck, EngineState::Closed})
        EXPECT_FALSE(HelperUpgrade::mayOpen(state)) << int(state);
    EXPECT_TRUE(HelperUpgrade::mayOpen(EngineState::WaitingForMove));
}

} // namespace
} // namespace core
