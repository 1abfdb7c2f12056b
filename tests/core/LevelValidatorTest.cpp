/*
 * Checks what the level validator turns away, what it only warns about and what it lets pass. A
 * table of named edits is applied one at a time to a fresh copy of the valid fixture, and each
 * refusal is compared with the expected key path and offending value. A second table does the same
 * for values that are merely ignored, where the validator must return no problem and add one
 * warning to the caller's list. Small builders supply tracks and river details, so that an edit
 * can break one rule while the rest of the document still holds together.
 */
#include "BoardFixture.h"

#include "core/board/LevelValidator.h"

#include <functional>
#include <gtest/gtest.h>

using namespace core;
using core::test::validLevelJson;
using nlohmann::json;

namespace {

// One edit of the valid level and the report it should cause. The key and value are looked for as
// substrings, so a value can be given by its beginning, such as "[{" for a long list. Values are
// JSON text: strings keep their quotes, and a missing key reads absent.
struct Refusal {
    const char* what;
    std::function<void(json&)> mutate;
    std::string key;
    std::string value;
};

// Throws on malformed JSON, so a typing slip in a table row fails the test instead of passing for
// a refusal.
json parse(const char* text) { return json::parse(text); }

// Lays the cells along row 4 from column 0 in the order given, whatever their positions, so entry
// i is at column i. track({1, 2, 4}) fills columns 0 to 2 and leaves a gap only in the numbering.
// Eight positions are the most that fit on the board.
json track(std::initializer_list<int> positions) {
    json list = json::array();
    int col = 0;
    for (int p : positions) list.push_back({{"row", 4}, {"col", col++}, {"position", p}, {"boat", true}, {"chain", "right"}});
    return list;
}

// Made for track({1, 2, 3}): the river enters at its first cell (4, 0), leaves at its last (4, 2),
// and the maximum of 3 boats matches the three cells. With a two-cell track the same details are
// refused.
json riverDetails() {
    return parse(R"([{"enter_row": 4, "enter_col": 0, "enter_direction": "left", "exit_row": 4, "exit_col": 2,
                      "exit_direction": "right", "probability_of_boats_appearing": 2,
                      "max_amount_of_boats": 3, "min_amount_of_boats": 1}])");
}

// Built on the first call and shared afterwards. A row should break a single rule, because the
// validator returns one problem and a second error could be reported in its place. Track positions
// have to run from 1 without gaps or repeats: for 1, 2, 4 the third entry is reported, since 3 was
// due, and for 0, 1 the first.
const std::vector<Refusal>& refusals() {
    static const std::vector<Refusal> table = {
        {"file not an object", [](json& f) { f = json::array(); }, "(file)", "[]"},
        {"level missing", [](json& f) { f.erase("level"); }, "level", "absent"},
        {"tile missing", [](json& f) { f["level"].erase("tile"); }, "level.tile", "absent"},
        {"piece not a list", [](json& f) { f["level"]["piece"] = {{"row", 1}}; }, "level.piece", "{\"row\":1}"},
        {"transporter missing", [](json& f) { f["level"].erase("transporter"); }, "level.transporter", "absent"},
        {"wall missing with walls on", [](json& f) { f["level"]["walls_mechanic"] = true; }, "level.wall", "absent"},
        {"task missing", [](json& f) { f.erase("task"); }, "task", "absent"},
        {"helpers not a list", [](json& f) { f["helpers"] = "dog"; }, "helpers", "\"dog\""},
        {"header missing", [](json& f) { f.erase("header"); }, "header", "absent"},
        {"moves zero", [](json& f) { f["level"]["moves"] = 0; }, "level.moves", "0"},
        {"moves text", [](json& f) { f["level"]["moves"] = "ten"; }, "level.moves", "\"ten\""},
        {"moves fraction", [](json& f) { f["level"]["moves"] = 2.5; }, "level.moves", "2.5"},
        {"piece row 8", [](json& f) { f["level"]["piece"] = parse(R"([{"row": 8, "col": 0}])"); }, "level.piece[0].row", "8"},
        {"tile col -1", [](json& f) { f["level"]["tile"] = parse(R"([{"row": 0, "col": -1, "state": "dead"}])"); }, "level.tile[0].col", "-1"},
        {"wall row missing", [](json& f) {
             // Walls are read only with this switch on, so the wall rows set it before adding
             // their list.
             f["level"]["walls_mechanic"] = true;
             f["level"]["wall"] = parse(R"([{"col": 0, "location": "up", "type": "wall_eternal"}])");
         }, "level.wall[0].row", "absent"},
        {"transporter cell outside", [](json& f) { f["level"]["transporter"] = parse(R"([{"row": 3, "col": 9}])"); }, "level.transporter[0].col", "9"},
        {"piece entry not an object", [](json& f) { f["level"]["piece"] = parse("[5]"); }, "level.piece[0]", "5"},
        {"no task", [](json& f) { f["task"] = json::array(); }, "task", "[]"},
        {"task num zero", [](json& f) { f["task"][0]["num"] = 0; }, "task[0].num", "0"},
        {"task num too large", [](json& f) { f["task"][0]["num"] = 1LL << 40; }, "task[0].num", "1099511627776"},
        {"task num missing", [](json& f) { f["task"][0].erase("num"); }, "task[0].num", "absent"},
        {"task colour repeated", [](json& f) { f["task"].push_back({{"name", "red"}, {"num", 3}, {"a_type", "tin"}}); }, "task[1].name", "\"red\""},
        {"task colour unknown", [](json& f) { f["task"][0]["name"] = "orange"; }, "task[0].name", "\"orange\""},
        {"a_type unknown", [](json& f) { f["task"][0]["a_type"] = "crate"; }, "task[0].a_type", "\"crate\""},
        {"helper name unknown", [](json& f) { f["helpers"][0]["name"] = "cat"; }, "helpers[0].name", "\"cat\""},
        {"no helper", [](json& f) { f["helpers"] = json::array(); }, "helpers", "[]"},
        {"four helpers", [](json& f) { for (int i = 0; i < 3; ++i) f["helpers"].push_back(f["helpers"][0]); }, "helpers", "[{"},
        {"activation zero", [](json& f) { f["helpers"][0]["grade"][0]["activation"] = 0; }, "helpers[0].grade[0].activation", "0"},
        {"power zero", [](json& f) { f["helpers"][0]["grade"][0]["power"] = -2; }, "helpers[0].grade[0].power", "-2"},
        {"no grade", [](json& f) { f["helpers"][0]["grade"] = json::array(); }, "helpers[0].grade", "[]"},
        {"six grades", [](json& f) { for (int i = 0; i < 5; ++i) f["helpers"][0]["grade"].push_back({{"activation", 5}, {"power", 1}}); }, "helpers[0].grade", "[{"},
        {"wall location with underscore", [](json& f) {
             f["level"]["walls_mechanic"] = true;
             // Corners are written with a space, as in "up left"; the underscore form is an
             // unknown location.
             f["level"]["wall"] = parse(R"([{"row": 0, "col": 0, "location": "up_left", "type": "bridge"}])");
         }, "level.wall[0].location", "\"up_left\""},
        {"passage direction unknown", [](json& f) {
             f["level"]["walls_mechanic"] = true;
             // The bad value sits two lists deep, so the key carries an index for each: wall[0],
             // then passage[0].
             f["level"]["wall"] = parse(R"([{"row": 0, "col": 0, "location": "up", "type": "invisible", "passage": [{"pass": "north"}]}])");
         }, "level.wall[0].passage[0].pass", "\"north\""},
        {"blocker counter text", [](json& f) { f["level"]["piece"] = parse(R"([{"row": 0, "col": 0, "state": "blocker", "blocker_counter": "3"}])"); }, "level.piece[0].blocker_counter", "\"3\""},
        {"header name with a slash", [](json& f) { f["header"]["bgr"]["name"] = "../../user"; }, "header.bgr.name", "\"../../user\""},
        {"header name empty", [](json& f) { f["header"]["action"]["name"] = ""; }, "header.action.name", "\"\""},
        {"header position not a number", [](json& f) { f["header"]["progress"]["x"] = "left"; }, "header.progress.x", "\"left\""},
        {"track gap", [](json& f) { f["level"]["escalator_mechanics"] = true; f["level"]["transporter"] = track({1, 2, 4}); }, "level.transporter[2].position", "4"},
        {"track repeated position", [](json& f) { f["level"]["escalator_mechanics"] = true; f["level"]["transporter"] = track({1, 1, 2}); }, "level.transporter[0].position", "1"},
        {"track starting at 0", [](json& f) { f["level"]["escalator_mechanics"] = true; f["level"]["transporter"] = track({0, 1}); }, "level.transporter[0].position", "0"},
        {"track chain unknown", [](json& f) {
             f["level"]["escalator_mechanics"] = true;
             f["level"]["transporter"] = track({1, 2});
             f["level"]["transporter"][1]["chain"] = "sideways";
         }, "level.transporter[1].chain", "\"sideways\""},
        {"track tile with track on", [](json& f) {
             f["level"]["escalator_mechanics"] = true;
             f["level"]["transporter"] = track({1, 2});
             // A tile may not carry this track state once the track is switched on, and the tile
             // entry is what gets reported, not the transporter entry for the same cell.
             f["level"]["tile"] = parse(R"([{"row": 4, "col": 0, "state": "escalator_sound", "position": 1}])");
         }, "level.tile[0].state", "\"escalator_sound\""},
        {"both track switches", [](json& f) {
             f["level"]["escalator_mechanics"] = true;
             // Switches follow truthiness, so true and 1 already conflict. The report names
             // escalator_mechanics with its own value, true.
             f["level"]["river_mechanics"] = 1;
             f["level"]["transporter"] = track({1, 2});
         }, "level.escalator_mechanics", "true"},
        {"river without details", [](json& f) { f["level"]["river_mechanics"] = true; f["level"]["transporter"] = track({1, 2}); }, "level.transporter_details", "absent"},
        {"river exit outside", [](json& f) {
             f["level"]["river_mechanics"] = true;
             f["level"]["transporter"] = track({1, 2, 3});
             // A river without details is refused for that alone, so complete ones go in first and
             // a single field is then broken.
             f["level"]["transporter_details"] = riverDetails();
             f["level"]["transporter_details"][0]["exit_row"] = 8;
         }, "level.transporter_details[0].exit_row", "8"},
        {"moves far too many", [](json& f) { f["level"]["moves"] = 100000000; }, "level.moves", "100000000"},
        {"task num above 999", [](json& f) { f["task"][0]["num"] = 1000; }, "task[0].num", "1000"},
        {"power far too large", [](json& f) { f["helpers"][0]["grade"][0]["power"] = 100000; }, "helpers[0].grade[0].power", "100000"},
        {"box counter at the lowest int", [](json& f) { f["level"]["piece"] = parse(R"([{"row": 0, "col": 0, "state": "blocker", "blocker_counter": -2147483648}])"); }, "level.piece[0].blocker_counter", "-2147483648"},
        {"box counter above one digit", [](json& f) { f["level"]["piece"] = parse(R"([{"row": 0, "col": 0, "state": "blocker", "blocker_counter": 10}])"); }, "level.piece[0].blocker_counter", "10"},
        {"box without counter", [](json& f) { f["level"]["piece"] = parse(R"([{"row": 0, "col": 0, "state": "blocker"}])"); }, "level.piece[0].blocker_counter", "absent"},
        {"spoiled counter negative", [](json& f) { f["level"]["piece"] = parse(R"([{"row": 0, "col": 0, "state": "spoiled_sound", "blocker_counter": -1}])"); }, "level.piece[0].blocker_counter", "-1"},
        {"box on an escalator cell", [](json& f) {
             f["level"]["escalator_mechanics"] = true;
             f["level"]["transporter"] = track({1, 2, 3});
             // Column 1 of row 4 is the second track cell. The counter of 2 is a valid one, which
             // leaves the box's place on the track as the only error, and the report points to the
             // state that is not allowed there.
             f["level"]["piece"] = parse(R"([{"row": 4, "col": 1, "state": "blocker", "blocker_counter": 2}])");
         }, "level.piece[0].state", "\"blocker\""},
        {"ice on a river cell", [](json& f) {
             f["level"]["river_mechanics"] = true;
             f["level"]["transporter"] = track({1, 2, 3});
             f["level"]["transporter_details"] = riverDetails();
             // Column 2 is the river's third and last cell; the rule for special pieces holds for
             // rivers as it does for escalators.
             f["level"]["piece"] = parse(R"([{"row": 4, "col": 2, "state": "frozen"}])");
         }, "level.piece[0].state", "\"frozen\""},
        {"glass on a track cell", [](json& f) {
             f["level"]["escalator_mechanics"] = true;
             f["level"]["transporter"] = track({1, 2});
             f["level"]["piece"] = parse(R"([{"row": 4, "col": 0, "state": "nailed"}])");
         }, "level.piece[0].state", "\"nailed\""},
        {"spoiled cell on a track cell", [](json& f) {
             f["level"]["escalator_mechanics"] = true;
             f["level"]["transporter"] = track({1, 2});
             f["level"]["piece"] = parse(R"([{"row": 4, "col": 1, "state": "spoiled_sound", "blocker_counter": 1}])");
         }, "level.piece[0].state", "\"spoiled_sound\""},
        {"track cell on a hole", [](json& f) {
             f["level"]["escalator_mechanics"] = true;
             f["level"]["transporter"] = track({1, 2});
             // Both lists name cell (4, 1), but the track entry is the one reported, with the
             // whole object as its value, hence the "row":4 looked for.
             f["level"]["tile"] = parse(R"([{"row": 4, "col": 1, "state": "dead"}])");
         }, "level.transporter[1]", "\"row\":4"},
        {"track of one cell", [](json& f) { f["level"]["escalator_mechanics"] = true; f["level"]["transporter"] = track({1}); }, "level.transporter", "[{"},
        {"track with no cell", [](json& f) { f["level"]["river_mechanics"] = true; f["level"]["transporter_details"] = riverDetails(); }, "level.transporter", "[]"},
        {"track repeating a cell", [](json& f) {
             f["level"]["escalator_mechanics"] = true;
             f["level"]["transporter"] = track({1, 2, 3});
             // The third cell moves from column 2 back to column 0 and now matches the first,
             // while positions 1, 2, 3 stay in order. The later of the two entries is reported.
             f["level"]["transporter"][2]["col"] = 0;
         }, "level.transporter[2]", "\"col\":0"},
        {"two walls on one side", [](json& f) {
             f["level"]["walls_mechanic"] = true;
             // The right side of (2, 2) and the left side of (2, 3) are the same edge, so walls
             // clash by the edge they lie on, not by equal cell and location. Their different
             // types do not help.
             f["level"]["wall"] = parse(R"([{"row": 2, "col": 2, "location": "right", "type": "wall_eternal"},
                                            {"row": 2, "col": 3, "location": "left", "type": "wall_temporary"}])");
         }, "level.wall[1].location", "\"left\""},
        {"two walls on one corner", [](json& f) {
             f["level"]["walls_mechanic"] = true;
             // Cell (3, 4) is one down and one right of (2, 3), so these two locations meet at one
             // point.
             f["level"]["wall"] = parse(R"([{"row": 2, "col": 3, "location": "down right", "type": "wall_eternal"},
                                            {"row": 3, "col": 4, "location": "up left", "type": "bridge"}])");
         }, "level.wall[1].location", "\"up left\""},
        {"more boats than river cells", [](json& f) {
             f["level"]["river_mechanics"] = true;
             f["level"]["transporter"] = track({1, 2});
             f["level"]["transporter_details"] = riverDetails();
         }, "level.transporter_details[0].max_amount_of_boats", "3"},
        {"river minimum above maximum", [](json& f) {
             f["level"]["river_mechanics"] = true;
             f["level"]["transporter"] = track({1, 2, 3});
             f["level"]["transporter_details"] = riverDetails();
             // The maximum stays at 3 and fits the three cells, so only the order of the two
             // limits is wrong.
             f["level"]["transporter_details"][0]["min_amount_of_boats"] = 5;
         }, "level.transporter_details[0].min_amount_of_boats", "5"},
    };
    return table;
}

} // namespace

// Uses forms that come close to refused ones: positions listed as 2, 1, 3 are complete and need no
// order, a non-empty text turns walls on, a wall may sit on the board's outer corner, and a null
// piece state is no error.
TEST(LevelValidator, AcceptsAValidLevel) {
    EXPECT_FALSE(validateLevel(validLevelJson(), "level_1"));
    json file = validLevelJson();
    file["level"]["river_mechanics"] = true;
    file["level"]["transporter"] = track({2, 1, 3});
    file["level"]["transporter_details"] = riverDetails();
    file["level"]["walls_mechanic"] = "yes";
    file["level"]["wall"] = parse(R"([{"row": 7, "col": 7, "location": "down right", "type": "bridge", "passage": []}])");
    file["level"]["tile"] = parse(R"([{"row": 0, "col": 0, "state": "dead"}, {"row": 0, "col": 1, "state": "default"}])");
    file["level"]["piece"] = parse(R"([{"row": 1, "col": 1, "state": null, "type": "green"}])");
    auto problem = validateLevel(file, "level_1");
    // The message is built only if the check fails, and that is when problem holds a value.
    EXPECT_FALSE(problem) << problem->message();
}

TEST(LevelValidator, RefusesWithTheLevelTheKeyAndTheValue) {
    for (const Refusal& refusal : refusals()) {
        json file = validLevelJson();
        refusal.mutate(file);
        auto problem = validateLevel(file, "level_42");
        // Stops here when nothing was refused, since the lines below read through problem; the
        // label tells which row failed.
        ASSERT_TRUE(problem) << refusal.what;
        std::string message = problem->message();
        EXPECT_EQ(problem->level, "level_42") << refusal.what;
        EXPECT_NE(message.find("level_42"), std::string::npos) << refusal.what << ": " << message;
        EXPECT_NE(problem->key.find(refusal.key), std::string::npos) << refusal.what << ": " << message;
        EXPECT_NE(problem->value.find(refusal.value), std::string::npos) << refusal.what << ": " << message;
        EXPECT_FALSE(problem->reason.empty()) << refusal.what;
    }
}

// The 500-character value must be cut so that the whole message, level name and key included,
// stays under 200 characters.
TEST(LevelValidator, LongValuesAreShortenedInTheMessage) {
    json file = validLevelJson();
    file["task"][0]["a_type"] = std::string(500, 'x');
    auto problem = validateLevel(file, "level_2");
    ASSERT_TRUE(problem);
    EXPECT_LT(problem->message().size(), 200u);
}

// Values the format ignores are played as it says (a plain piece, a random colour, an
// ordinary tile, an empty wall slot) and reported, not refused.
TEST(LevelValidator, WarnsAboutIgnoredValuesWithoutRefusing) {
    struct Ignored {
        const char* what;
        std::function<void(json&)> mutate;
        std::string key;
    };
    // The track row sets neither track switch, so the states of transporter entries are looked at
    // even when no track is in play.
    const std::vector<Ignored> table = {
        {"piece state unknown", [](json& f) { f["level"]["piece"] = parse(R"([{"row": 0, "col": 0, "state": "spoiled"}])"); }, "level.piece[0].state"},
        {"piece colour unknown", [](json& f) { f["level"]["piece"] = parse(R"([{"row": 0, "col": 0, "type": "pink"}])"); }, "level.piece[0].type"},
        {"tile state unknown", [](json& f) { f["level"]["tile"] = parse(R"([{"row": 0, "col": 0, "state": "river"}])"); }, "level.tile[0].state"},
        {"track state unknown", [](json& f) { f["level"]["transporter"] = parse(R"([{"row": 0, "col": 0, "state": 7}])"); }, "level.transporter[0].state"},
        {"wall type unknown", [](json& f) {
             f["level"]["walls_mechanic"] = true;
             f["level"]["wall"] = parse(R"([{"row": 0, "col": 0, "location": "up", "type": "fence"}])");
         }, "level.wall[0].type"},
    };
    for (const Ignored& ignored : table) {
        json file = validLevelJson();
        ignored.mutate(file);
        std::vector<LevelProblem> warnings;
        auto problem = validateLevel(file, "level_5", &warnings);
        EXPECT_FALSE(problem) << ignored.what << ": " << problem->message();
        // A second warning would mean that something besides the edited value was reported too.
        ASSERT_EQ(warnings.size(), 1u) << ignored.what;
        EXPECT_EQ(warnings[0].key, ignored.key) << ignored.what;
        EXPECT_NE(warnings[0].message().find("level_5"), std::string::npos) << ignored.what;
    }
    // The unedited fixture gives no warnings, so the single ones above come from the edits.
    std::vector<LevelProblem> none;
    EXPECT_FALSE(validateLevel(validLevelJson(), "level_1", &none));
    EXPECT_TRUE(none.empty());
}
