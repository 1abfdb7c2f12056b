/*
 * Checks how two destructible board objects change state: the blocker on a cell and the wall slot
 * beside one. A blocker gives way only when a separate flag allows it, while for a wall its kind
 * decides. Once destroyed, both fall back to their default kind, and the tests check that reset as
 * well as the returned result.
 */
#include "core/board/Blocker.h"
#include "core/board/Wall.h"

#include <gtest/gtest.h>

using namespace core;

TEST(Blocker, BreaksOnlyWhenBreakableWhateverTheCounter) {
    Blocker box{2, 2};
    box.set_blocker(BlockerKind::Box, 2);
    EXPECT_TRUE(box.counterShown());
    box.blocker_counter = 1; // lowered from 2 to 1: its number disappears
    EXPECT_FALSE(box.counterShown());
    box.blocker_counter = 0;
    // A counter of 0 does not break the box by itself: without can_be_destroyed the call only
    // wobbles it and leaves kind and presence as they were.
    EXPECT_EQ(box.destroy_blocker(), BlockerOutcome::Wobbled);
    EXPECT_TRUE(box.blocker);
    EXPECT_EQ(box.type, BlockerKind::Box);
    box.can_be_destroyed = true;
    EXPECT_EQ(box.destroy_blocker(), BlockerOutcome::Broken);
    EXPECT_FALSE(box.blocker);
    // Breaking also clears the permission, so a blocker placed in this object later does not
    // inherit it.
    EXPECT_FALSE(box.can_be_destroyed);
    EXPECT_EQ(box.type, BlockerKind::Default);
}

TEST(Blocker, KindNames) {
    const std::pair<BlockerKind, std::string_view> table[] = {
        {BlockerKind::Default, "default"}, {BlockerKind::Box, "blocker"},       {BlockerKind::Frozen, "frozen"},
        {BlockerKind::Nailed, "nailed"},   {BlockerKind::Spoiled, "spoiled_sound"},
    };
    for (auto [kind, name] : table) {
        EXPECT_EQ(blockerKindName(kind), name);
        EXPECT_EQ(blockerKindFromName(name), kind);
    }
    EXPECT_FALSE(blockerKindFromName("spoiled"));
}

TEST(Wall, FactoryPlacesKindsByLocation) {
    struct Row {
        WallKind type;
        std::optional<Direction> where;
        WallKind kind;
        bool pass;
        std::string_view name;
    };
    // The first two columns are the request, the rest the resulting slot. Bridges exist only on
    // diagonals, and a request without a location leaves an open default slot. Temporary and
    // eternal walls share the name "wall", so the name cannot tell them apart.
    const Row table[] = {
        {WallKind::Temporary, Direction::Up, WallKind::Temporary, false, "wall"},
        {WallKind::Eternal, Direction::DownLeft, WallKind::Eternal, false, "wall"},
        {WallKind::Bridge, Direction::UpRight, WallKind::Bridge, false, "bridge"},
        {WallKind::Bridge, Direction::Left, WallKind::Default, true, "default"}, // no bridge on a side
        {WallKind::Invisible, Direction::Right, WallKind::Invisible, false, "invisible"},
        {WallKind::Eternal, std::nullopt, WallKind::Default, true, "default"},
        {WallKind::Default, Direction::Up, WallKind::Default, true, "default"},
    };
    for (const Row& row : table) {
        Wall slot;
        // Every row is offered the same one-entry list, so whether the slot keeps it depends on
        // the kind alone.
        Passage passage;
        passage.add(Direction::Left);
        slot.wallsFactory(row.type, row.where, passage, false);
        EXPECT_EQ(slot._type, row.kind) << int(row.type);
        EXPECT_EQ(slot._pass, row.pass) << int(row.type);
        EXPECT_EQ(slot.name(), row.name) << int(row.type);
        // Only an invisible slot takes the passage list.
        EXPECT_EQ(slot._passage.empty, row.kind != WallKind::Invisible) << int(row.type);
    }
}

TEST(Wall, OnlyTemporaryWallsBreak) {
    for (WallKind kind : {WallKind::Eternal, WallKind::Bridge, WallKind::Invisible}) {
        Wall slot;
        slot.wallsFactory(kind, Direction::UpLeft, {}, false);
        EXPECT_FALSE(slot.check_on_destroy(true));
        EXPECT_FALSE(slot.destroy_walls());
        EXPECT_EQ(slot._type, kind);
    }
    Wall temporary;
    temporary.wallsFactory(WallKind::Temporary, Direction::UpLeft, {}, false);
    // The check itself opens a temporary wall; no separate destroy_walls call is needed for the
    // slot to become passable.
    EXPECT_TRUE(temporary.check_on_destroy(true));
    EXPECT_TRUE(temporary._pass);
    EXPECT_EQ(temporary.name(), "default");
}
