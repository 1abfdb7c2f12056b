/*
 * Loads small edits of one valid level and checks the typed values that come out. Tests start from
 * the fixture's JSON, change a few keys and mostly go through one helper, which fails the test
 * with the problem's message if the document is refused. Since loading can refuse a document, an
 * edit must stay acceptable as a whole: turning a mechanic on means supplying the lists it needs.
 * One test goes on to build a board to see how track order carries over, and the last feeds raw
 * text instead of parsed JSON.
 */
#include "BoardFixture.h"

#include "core/board/JsonRead.h"
#include "core/board/LevelReader.h"

#include <gtest/gtest.h>

using namespace core;
using core::test::validLevelJson;
using nlohmann::json;

namespace {

// A refusal is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
// value. The caller then runs on with a default LevelFile, which is what asserting a list's size
// before indexing it guards against.
LevelFile readOk(const json& file) {
    LevelLoad load = loadLevel(file, "level_3");
    EXPECT_TRUE(load.ok()) << (load.problem ? load.problem->message() : "");
    return load.ok() ? *load.level : LevelFile{};
}

} // namespace

TEST(LevelReader, MissingOptionalKeysTakeTheirDefaults) {
    LevelFile level = readOk(validLevelJson());
    EXPECT_EQ(level.name, "level_3");
    EXPECT_EQ(level.level.moves, 25);
    EXPECT_FALSE(level.level.tutorial);
    EXPECT_FALSE(level.level.blockers_mechanics);
    EXPECT_FALSE(level.level.walls_mechanic);
    EXPECT_FALSE(level.level.trackOn());
    EXPECT_TRUE(level.level.wall.empty());
    EXPECT_FALSE(level.level.transporter_details);
    EXPECT_FALSE(level.header.ps);
    EXPECT_FALSE(level.header.delay);
    EXPECT_EQ(level.header.h_type, "");
    ASSERT_EQ(level.task.size(), 1u);
    // Colour names are stored as numbers; the fixture's only task is red, which reads as 3.
    EXPECT_EQ(level.task[0].name, 3);
    EXPECT_EQ(level.bots, (std::vector<double>{100, 200, 300, 400}));

    // A frozen piece needs neither a type nor a counter, unlike a box, whose counter must be
    // given.
    json file = validLevelJson();
    file["level"]["piece"] = json::parse(R"([{"row": 2, "col": 3, "state": "frozen"}])");
    level = readOk(file);
    ASSERT_EQ(level.level.piece.size(), 1u);
    EXPECT_EQ(level.level.piece[0].type, NO_COLOR); // a random colour at set-up
    EXPECT_EQ(level.level.piece[0].state, PieceState::Frozen);
    EXPECT_EQ(level.level.piece[0].blocker_counter, 0);
}

// Among texts only the empty one is off, so "0" and "no" both switch on. Numbers are off when they
// equal zero, and lists and objects are on even when empty. The same table runs through two level
// switches and a helper's flag.
TEST(LevelReader, SwitchesFollowTruthiness) {
    const std::pair<const char*, bool> table[] = {
        {"true", true},  {"false", false}, {"1", true},     {"0", false},    {"0.0", false}, {"2.5", true},
        {"\"\"", false}, {"\"0\"", true},  {"\"no\"", true}, {"null", false}, {"[]", true},   {"{}", true},
    };
    for (auto [text, expected] : table) {
        json file = validLevelJson();
        file["level"]["blockers_mechanics"] = json::parse(text);
        file["level"]["walls_mechanic"] = json::parse(text);
        // Rows that turn walls on need a wall list, even an empty one, or the document is refused
        // for the absent key.
        file["level"]["wall"] = json::array();
        file["helpers"][0]["multicolor"] = json::parse(text);
        LevelFile level = readOk(file);
        EXPECT_EQ(level.level.blockers_mechanics, expected) << text;
        EXPECT_EQ(level.level.walls_mechanic, expected) << text;
        EXPECT_EQ(level.helpers[0].multicolor, expected) << text;
    }
    EXPECT_FALSE(json_read::truthy(nullptr));
}

TEST(LevelReader, TutorialCountsWhenPresentAndNotNull) {
    json file = validLevelJson();
    file["level"]["tutorial"] = nullptr;
    EXPECT_FALSE(readOk(file).level.tutorial);
    file["level"]["tutorial"] = false; // its content is not read
    EXPECT_TRUE(readOk(file).level.tutorial);
}

// The last passage list is carried forward from entry to entry. Entry 1 sets "right", entries 2
// and 3 inherit it, entry 4 sets an empty list and entry 5 inherits that, so reordering walls in a
// file can change what they let through.
TEST(LevelReader, PassageCarriesOverToLaterEntries) {
    json file = validLevelJson();
    file["level"]["walls_mechanic"] = true;
    file["level"]["wall"] = json::parse(R"([
      {"row": 0, "col": 0, "location": "right", "type": "invisible"},
      {"row": 1, "col": 0, "location": "right", "type": "invisible", "passage": [{"pass": "right"}]},
      {"row": 2, "col": 0, "location": "right", "type": "invisible"},
      {"row": 3, "col": 0, "location": "right", "type": "invisible"},
      {"row": 4, "col": 0, "location": "right", "type": "invisible", "passage": []},
      {"row": 5, "col": 0, "location": "right", "type": "invisible"}
    ])");
    LevelFile level = readOk(file);
    ASSERT_EQ(level.level.wall.size(), 6u);
    // Before any entry with a passage, the list is empty: everything passes.
    EXPECT_TRUE(level.level.wall[0].passage.empty);
    for (int i : {1, 2, 3}) {
        const Passage& p = level.level.wall[std::size_t(i)].passage;
        EXPECT_TRUE(p.lets(Direction::Right)) << i;
        EXPECT_FALSE(p.lets(Direction::Left)) << i;
    }
    // An explicit empty list replaces the carried one and lets every direction pass.
    for (int i : {4, 5}) {
        EXPECT_TRUE(level.level.wall[std::size_t(i)].passage.empty) << i;
        EXPECT_TRUE(level.level.wall[std::size_t(i)].passage.lets(Direction::Left)) << i;
    }
}

// With the switch off the list is skipped, not refused, and the level ends up with no walls.
TEST(LevelReader, WallsAreReadOnlyWithTheSwitchOn) {
    json file = validLevelJson();
    file["level"]["wall"] = json::parse(R"([{"row": 0, "col": 0, "location": "right", "type": "wall_eternal"}])");
    EXPECT_TRUE(readOk(file).level.wall.empty());
    file["level"]["walls_mechanic"] = 1;
    EXPECT_EQ(readOk(file).level.wall.size(), 1u);
}

TEST(LevelReader, TrackIsSortedByPositionAsNumbers) {
    json file = validLevelJson();
    file["level"]["escalator_mechanics"] = true;
    // Position p goes to row (p - 1) / 8 and column (p - 1) % 8, so the cells are distinct:
    // position 10 lands on row 1, column 1.
    json track = json::array();
    // Positions 1..11 listed out of order; as texts "10" and "11" would sort before "2".
    for (int position : {2, 10, 1, 11, 3, 4, 5, 6, 7, 8, 9})
        track.push_back({{"row", (position - 1) / 8}, {"col", (position - 1) % 8}, {"position", position},
                         {"boat", position % 2 == 0}, {"chain", "right"}});
    file["level"]["transporter"] = track;
    LevelFile level = readOk(file);
    EXPECT_EQ(level.level.transporter.size(), 11u);
    EXPECT_EQ(level.level.transporter[0].position, 2); // file order is kept in the file entries

    test::ScriptedRandom source;
    AdvancedRandom random(source);
    BoardModel board;
    board.create(level.level, random);
    // The board holds tiles, boats and chains sorted by position, so one index means the same
    // track cell in all three, while board.transporter keeps file order. An index into one does
    // not fit the other: transporter[0] here is position 2, at row 0, column 1.
    ASSERT_EQ(board.transporter_tiles.size(), 11u);
    for (std::size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(board.transporter_tiles[i].position, int(i) + 1);
        EXPECT_EQ(board.boats[i].position, int(i) + 1);
        EXPECT_EQ(board.transporters_chains[i].position, int(i) + 1);
    }
    EXPECT_EQ(board.transporter[0].row, 0); // skins stay in file order
    EXPECT_EQ(board.transporter[0].col, 1);
}

// Texts that hold a number are accepted for coordinates and the delay, and spaces around the
// number are ignored. Level entries are stricter: a blocker_counter given as a text is refused.
TEST(LevelReader, NumericTextsInTheHeaderAreNumbers) {
    json file = validLevelJson();
    file["header"]["progress"] = {{"name", "p"}, {"x", "120"}, {"y", " 45.5 "}};
    file["header"]["ps"] = {{"name", "sparks"}, {"x", 3}, {"y", "-7"}};
    file["header"]["delay"] = "300";
    file["header"]["h_type"] = "forest";
    LevelFile level = readOk(file);
    ASSERT_TRUE(level.header.progress);
    EXPECT_DOUBLE_EQ(level.header.progress->x, 120);
    EXPECT_DOUBLE_EQ(level.header.progress->y, 45.5);
    ASSERT_TRUE(level.header.ps);
    EXPECT_DOUBLE_EQ(level.header.ps->y, -7);
    EXPECT_EQ(level.header.delay, 300);
    EXPECT_EQ(level.header.h_type, "forest");
}

TEST(LevelReader, ReadsEveryEntryKind) {
    json file = validLevelJson();
    file["level"] = json::parse(R"({
      "moves": "ignored-by-validator-below",
      "river_mechanics": true,
      "tile": [{"row": 7, "col": 7, "state": "dead"}],
      "piece": [{"row": 1, "col": 2, "type": "purple", "state": "blocker", "blocker_counter": 3}],
      "transporter": [
        {"row": 0, "col": 0, "position": 1, "boat": true, "chain": "right"},
        {"row": 0, "col": 1, "position": 2, "boat": false, "chain": "down", "state": "river_sound"}],
      "transporter_details": [{"enter_row": 0, "enter_col": 0, "enter_direction": "left",
        "exit_row": 0, "exit_col": 1, "exit_direction": "down", "probability_of_boats_appearing": 3,
        "max_amount_of_boats": 2, "min_amount_of_boats": 1}]
    })");
    // Replaces the text placed above, which would be refused as a move count.
    file["level"]["moves"] = 12.0; // a real with no fraction is a whole number
    LevelFile level = readOk(file);
    EXPECT_EQ(level.level.moves, 12);
    EXPECT_EQ(level.level.tile[0].state, TileState::Dead);
    // The name purple reads as colour 5, and the state the file calls blocker becomes
    // PieceState::Box.
    EXPECT_EQ(level.level.piece[0].type, 5);
    EXPECT_EQ(level.level.piece[0].state, PieceState::Box);
    EXPECT_EQ(level.level.piece[0].blocker_counter, 3);
    EXPECT_TRUE(level.level.transporter[1].riverState);
    EXPECT_EQ(level.level.transporter[1].chain, Direction::Down);
    ASSERT_TRUE(level.level.transporter_details);
    EXPECT_EQ(level.level.transporter_details->enter_direction, Direction::Left);
    EXPECT_EQ(level.level.transporter_details->probability_of_boats_appearing, 3);
    EXPECT_EQ(level.level.transporter_details->min_amount_of_boats, 1);
}

TEST(LevelReader, TextThatIsNotJsonIsRefused) {
    LevelLoad load = loadLevelText("{\"level\": ", "level_9");
    ASSERT_FALSE(load.ok());
    EXPECT_NE(load.problem->message().find("level_9"), std::string::npos);
    // The text route accepts a good level, so the refusal above comes from the cut-off JSON.
    EXPECT_TRUE(loadLevelText(validLevelJson().dump(), "level_9").ok());
}
