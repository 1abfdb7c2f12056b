/*
 * Decides whether a parsed level may be built, and says why when it may not. validateLevel runs
 * the check functions in turn over the level, tasks, helpers and header; they share a Checker,
 * whose refuse throws a LevelProblem that ends the walk and becomes the return value. Values the
 * format merely ignores go to the optional warnings list and the walk continues. Inside a level
 * the tiles are checked before the track and the track before the pieces, since BoardCells carries
 * the holes and track cells from one step to the next. Later code relies on the ranges proved here
 * when it indexes cells.
 */
#include "core/board/LevelValidator.h"

#include "core/Names.h"
#include "core/board/Colors.h"
#include "core/board/Direction.h"
#include "core/board/JsonRead.h"
#include "core/board/Wall.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

namespace core {
namespace {

using nlohmann::json;
using namespace json_read;

// Counted in bytes of the dumped text; a longer value is cut to 80 and gets three dots, so at most
// 83 are shown.
constexpr std::size_t kMaxShownValue = 80;

// Sane ranges: a play stays short and every counter stays far from overflow.
constexpr int kMaxMoves = 200;
// Upper limit for the `num` of one task, not for the sum over all tasks.
constexpr int kMaxTaskPieces = 999;
constexpr int kMaxBoxHits = 9; // the box shows its hits as one digit
// Applies to `blocker_counter` on pieces that are not boxes; boxes have the tighter limit above.
constexpr int kMaxCounter = 99;
constexpr int kMaxActivation = 999;
constexpr int kMaxPower = 50;
constexpr int kMaxBoatChance = 1000;

// Gives the value as it stands in a message. A missing key shows as "absent", while a JSON null
// shows as "null". The replace handler matters because dump would otherwise throw on text that is
// not valid UTF-8.
std::string shown(const json* value) {
    if (value == nullptr) return "absent";
    std::string text = value->dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > kMaxShownValue) text = text.substr(0, kMaxShownValue) + "...";
    return text;
}

// Compares character ranges directly instead of using the locale-dependent isalpha family, so the
// accepted set is the same everywhere. Dots, slashes and spaces fail, and so does an empty name,
// which all_of alone would accept.
bool isHeaderName(const std::string& name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char ch) {
        return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_' ||
               ch == '-';
    });
}

bool oneOf(const std::string& value, std::initializer_list<std::string_view> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

// Walks the file and throws the first problem it meets; validateLevel catches it.
class Checker {
public:
    Checker(std::string_view level, std::vector<LevelProblem>* warnings) : level_(level), warnings_(warnings) {}

    // Marked noreturn because callers go on to use the value they have just tested, as whole does
    // with `*number`. The problem holds its own texts, so it stays usable after the walk has
    // unwound.
    [[noreturn]] void refuse(const std::string& key, const json* value, std::string reason) const {
        throw LevelProblem{level_, key, shown(value), std::move(reason)};
    }

    // Does not stop the walk. Without a list the warning is dropped, and warnings noted before a
    // later refusal stay in the caller's list.
    void warn(const std::string& key, const json* value, std::string reason) const {
        if (warnings_ != nullptr) warnings_->push_back({level_, key, shown(value), std::move(reason)});
    }

    // Returns a reference into `parent`, not a copy. `key` is what is looked up, while `path` is
    // only the full name shown in messages.
    const json& object(const json& parent, std::string_view key, const std::string& path) const {
        const json* value = member(parent, key);
        if (value == nullptr || !value->is_object()) refuse(path, value, "must be an object");
        return *value;
    }

    // The list must be present even when it is empty: a missing key is refused, though the reader
    // would take it as an empty list.
    const json& list(const json& parent, std::string_view key, const std::string& path) const {
        const json* value = member(parent, key);
        if (value == nullptr || !value->is_array()) refuse(path, value, "must be a list");
        return *value;
    }

    // Checks that a required number lies from `low` to `high`, both included, and returns it.
    // `range` only words the message and must be kept in step with the two limits.
    int whole(const json& parent, std::string_view key, const std::string& path, int low, int high,
              const char* range) const {
        const json* value = member(parent, key);
        auto number = wholeNumber(value);
        // An integer that gave no result is too large or too small for an int, so it is a range
        // error: 3000000000 is told its range, while 2.5 is told that it must be a whole number.
        if (!number && value != nullptr && value->is_number_integer())
            refuse(path, value, std::string("must be ") + range);
        if (!number) refuse(path, value, "must be a whole number");
        if (*number < low || *number > high) refuse(path, value, std::string("must be ") + range);
        return *number;
    }

    // `range` is handed on as a bare pointer, which works because the string lives until whole
    // returns or throws, and whole copies it into the reason.
    int upTo(const json& parent, std::string_view key, const std::string& path, int low, int high) const {
        std::string range = "from " + std::to_string(low) + " to " + std::to_string(high);
        return whole(parent, key, path, low, high, range.c_str());
    }

    // Has to run before cellOf is used on the entry, since that dereferences both numbers without
    // a test. It also keeps the cell index within 0 to 63.
    void cell(const json& entry, const std::string& path) const {
        whole(entry, "row", path + ".row", 0, 7, "a row from 0 to 7");
        whole(entry, "col", path + ".col", 0, 7, "a column from 0 to 7");
    }

    void cellNamed(const json& entry, const std::string& path, std::string_view rowKey,
                   std::string_view colKey) const {
        whole(entry, rowKey, path + "." + std::string(rowKey), 0, 7, "a row from 0 to 7");
        whole(entry, colKey, path + "." + std::string(colKey), 0, 7, "a column from 0 to 7");
    }

    // An optional text from a fixed set; null counts as absent. The format ignores any other
    // value, so it is only warned about.
    void optionalChoice(const json& entry, std::string_view key, const std::string& path,
                        std::initializer_list<std::string_view> set, const char* ignoredAs) const {
        const json* value = member(entry, key);
        if (value == nullptr || value->is_null()) return;
        auto t = text(value);
        // A value that is no text at all, such as 5, is warned about in the same way as an unknown
        // word.
        if (!t || !oneOf(*t, set)) warn(path, value, std::string("is not one of the known values: ") + ignoredAs);
    }

    // With `required` false, an absent key and null pass; a value that is there must still be a
    // known direction name, so a misspelt one is refused, not warned about.
    void direction(const json& entry, std::string_view key, const std::string& path, bool required) const {
        const json* value = member(entry, key);
        if (!required && (value == nullptr || value->is_null())) return;
        auto t = text(value);
        if (!t || !directionFromName(*t)) refuse(path, value, "must be a direction name such as \"up left\"");
    }

    void optionalWhole(const json& entry, std::string_view key, const std::string& path, int low, int high) const {
        const json* value = member(entry, key);
        // Null is let through like a missing key; the reader turns both into its default. Anything
        // else goes through the full check.
        if (value == nullptr || value->is_null()) return;
        upTo(entry, key, path, low, high);
    }

    // Tests the element before its keys are read, because member gives null on a non-object and
    // the message would then blame a missing key.
    const json& entryObject(const json& items, std::size_t i, const std::string& path) const {
        if (!items[i].is_object()) refuse(path, &items[i], "must be an object");
        return items[i];
    }

private:
    std::string level_;
    std::vector<LevelProblem>* warnings_;
};

std::string at(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Row 2, column 5 gives 2 * 8 + 5 = 21. Call it only after Checker::cell has accepted the entry.
int cellOf(const json& entry) { return *wholeNumber(member(entry, "row")) * 8 + *wholeNumber(member(entry, "col")); }

// What the board checks of one entry need to know of the others.
struct BoardCells {
    // Both lists are indexed by cellOf, one flag for each of the 8 x 8 cells. checkTiles fills
    // `hole` and checkTrackCells fills `track`.
    std::vector<bool> hole = std::vector<bool>(64, false);
    std::vector<bool> track = std::vector<bool>(64, false);
};

// Records the holes for checkTrackCells, so it has to run first. An unknown state is only warned
// about and then counts as an ordinary tile.
void checkTiles(const Checker& check, const json& level, bool trackOn, BoardCells& cells) {
    const json& tiles = check.list(level, "tile", "level.tile");
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        std::string path = at("level.tile", i);
        const json& entry = check.entryObject(tiles, i, path);
        check.cell(entry, path);
        check.optionalChoice(entry, "state", path + ".state",
                             {Names::DEFAULT, Names::DEAD, Names::RIVER, Names::ESCALATOR}, "an ordinary tile");
        auto state = textOr(member(entry, "state"));
        if (state == Names::DEAD) cells.hole[std::size_t(cellOf(entry))] = true;
        bool trackState = state == Names::RIVER || state == Names::ESCALATOR;
        // The track set-up would enter such a cell into the track list a second time.
        if (trackState && trackOn)
            check.refuse(path + ".state", member(entry, "state"), "is a track state while a track switch is on");
        // The position matters only for tiles that makeTiles enters into the track list, so it is
        // left unchecked on others.
        if (trackState) check.optionalWhole(entry, "position", path + ".position", 0, 64);
    }
}

// A blocker is tied to its cell while a track carries the piece under it on, so no blocker
// stands on a track cell.
void checkPieces(const Checker& check, const json& level, const BoardCells& cells) {
    const json& pieces = check.list(level, "piece", "level.piece");
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::string path = at("level.piece", i);
        const json& entry = check.entryObject(pieces, i, path);
        check.cell(entry, path);
        check.optionalChoice(entry, "type", path + ".type",
                             {Names::BLUE, Names::GREEN, Names::RED, Names::YELLOW, Names::PURPLE}, "a random colour");
        check.optionalChoice(entry, "state", path + ".state",
                             {Names::DEFAULT, Names::FROZEN, Names::BLOCKER, Names::NAILED, Names::SPOILED,
                              Names::DEAD},
                             "a plain piece");
        auto state = textOr(member(entry, "state"));
        const json* stateValue = member(entry, "state");
        // Dead is not among these: it closes the cell without setting up a blocker, so this rule
        // lets it stand on a track cell.
        bool blocker = oneOf(state, {Names::FROZEN, Names::BLOCKER, Names::NAILED, Names::SPOILED});
        if (blocker && cells.track[std::size_t(cellOf(entry))])
            check.refuse(path + ".state", stateValue, "puts a blocker on a track cell");
        // A box must state its hits, 1 to 9. For other states the counter may be missing, and 0 is
        // allowed up to 99.
        if (state == Names::BLOCKER)
            check.upTo(entry, "blocker_counter", path + ".blocker_counter", 1, kMaxBoxHits);
        else
            check.optionalWhole(entry, "blocker_counter", path + ".blocker_counter", 0, kMaxCounter);
    }
}

// Runs only when walls are switched on. A type outside the known set gives a warning, yet its
// entry still claims its slot, so a second entry there is refused.
void checkWalls(const Checker& check, const json& level) {
    const json& walls = check.list(level, "wall", "level.wall");
    std::vector<bool> taken(WallLattice::SLOT_COUNT, false);
    for (std::size_t i = 0; i < walls.size(); ++i) {
        std::string path = at("level.wall", i);
        const json& entry = check.entryObject(walls, i, path);
        check.cell(entry, path);
        check.direction(entry, "location", path + ".location", true);
        check.optionalChoice(entry, "type", path + ".type",
                             {Names::WALL_TEMPORARY, Names::WALL_ETERNAL, Names::BRIDGE, Names::INVISIBLE},
                             "the slot stays empty");
        // A slot holds one wall: a second entry on it would leave its pictures and its
        // blocking at odds.
        Direction location = *directionFromName(*text(member(entry, "location")));
        // The slot number, not the pair of cell and direction, decides what counts as a repeat.
        // The dereferences rely on the cell and direction checks above.
        int slot = WallLattice::get_walls_position(*wholeNumber(member(entry, "row")),
                                                   *wholeNumber(member(entry, "col")), location);
        if (taken[std::size_t(slot)])
            check.refuse(path + ".location", member(entry, "location"), "names a wall slot an earlier entry holds");
        taken[std::size_t(slot)] = true;
        const json* passage = member(entry, "passage");
        // A missing passage is fine, as the reader carries one over. A JSON null is present and no
        // list, so it is refused, unlike null in the optional choices.
        if (passage == nullptr) continue;
        if (!passage->is_array()) check.refuse(path + ".passage", passage, "must be a list");
        for (std::size_t k = 0; k < passage->size(); ++k) {
            std::string ppath = at(path + ".passage", k);
            const json& pass = check.entryObject(*passage, k, ppath);
            check.direction(pass, "pass", ppath + ".pass", true);
        }
    }
}

// Checks each cell of the list, and with a track switched on also requires that the cells are
// distinct, avoid holes and number 1 to n. It fills `track` for checkPieces.
void checkTrackCells(const Checker& check, const json& level, bool trackOn, BoardCells& cells) {
    const json& track = check.list(level, "transporter", "level.transporter");
    std::vector<int> positions;
    for (std::size_t i = 0; i < track.size(); ++i) {
        std::string path = at("level.transporter", i);
        const json& entry = check.entryObject(track, i, path);
        check.cell(entry, path);
        check.optionalChoice(entry, "state", path + ".state", {Names::DEFAULT, Names::RIVER, Names::ESCALATOR},
                             "no open water");
        // The cell was checked even without a track, because makePieces uses the coordinates of
        // open-water entries on every level. The remaining rules concern the track alone.
        if (!trackOn) continue;
        check.direction(entry, "chain", path + ".chain", false);
        // The wide upper limit only keeps the number an int; the run test below sets the real one,
        // the count of entries.
        positions.push_back(check.whole(entry, "position", path + ".position", 1, 1 << 30, "at least 1"));
        std::size_t cell = std::size_t(cellOf(entry));
        if (cells.hole[cell]) check.refuse(path, &entry, "puts a track cell on a hole");
        // Each entry becomes a boat and a track tile in makeTrack, so a repeated cell would be
        // entered there twice.
        if (cells.track[cell]) check.refuse(path, &entry, "repeats a track cell");
        cells.track[cell] = true;
    }
    if (trackOn && track.size() < 2)
        check.refuse("level.transporter", &track, "a track needs at least two cells");
    std::vector<int> sorted = positions;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        // In sorted order, index i must hold i + 1. Positions 2, 1, 2 sort to 1, 2, 2, and the
        // last one fails because 3 was expected. With no track the list is empty and the loop does
        // nothing.
        if (sorted[i] == int(i) + 1) continue;
        // Name the first entry that breaks the run 1..n.
        auto bad = std::find(positions.begin(), positions.end(), sorted[i]) - positions.begin();
        // The index can be used on `track` because each entry added exactly one position. In the
        // example the search finds entry 0, the first that holds a 2.
        const json* value = member(track[std::size_t(bad)], "position");
        check.refuse(at("level.transporter", std::size_t(bad)) + ".position", value,
                     "track positions must be exactly 1 to " + std::to_string(sorted.size()));
    }
}

// Only the first element is examined, the same one the reader uses. The entrance and exit need
// valid cells and directions, while their relation to the track cells is not examined.
void checkRiver(const Checker& check, const json& level, int trackCells) {
    const json& details = check.list(level, "transporter_details", "level.transporter_details");
    if (details.empty())
        check.refuse("level.transporter_details", &details, "a river needs its entrance and exit");
    const json& first = check.entryObject(details, 0, "level.transporter_details[0]");
    std::string path = "level.transporter_details[0]";
    check.cellNamed(first, path, "enter_row", "enter_col");
    check.cellNamed(first, path, "exit_row", "exit_col");
    check.direction(first, "enter_direction", path + ".enter_direction", true);
    check.direction(first, "exit_direction", path + ".exit_direction", true);
    check.upTo(first, "probability_of_boats_appearing", path + ".probability_of_boats_appearing", 1, kMaxBoatChance);
    // The maximum is capped by the number of track cells and then caps the minimum: with 6 cells
    // and a maximum of 4, the minimum may be 0 to 4.
    int high = check.upTo(first, "max_amount_of_boats", path + ".max_amount_of_boats", 0, trackCells);
    check.whole(first, "min_amount_of_boats", path + ".min_amount_of_boats", 0, high, "from 0 to the maximum");
}

void checkLevel(const Checker& check, const json& file) {
    const json& level = check.object(file, "level", "level");
    check.upTo(level, "moves", "level.moves", 1, kMaxMoves);
    // Uses the same truthy rule as the reader, so a switch written as 1 or as text is judged on
    // here exactly when the level is read as on.
    bool river = truthy(member(level, "river_mechanics"));
    bool escalator = truthy(member(level, "escalator_mechanics"));
    if (river && escalator)
        check.refuse("level.escalator_mechanics", member(level, "escalator_mechanics"),
                     "a level has either a river or an escalator, not both");
    BoardCells cells;
    checkTiles(check, level, river || escalator, cells);
    // Must stand between its neighbours: it reads the holes checkTiles has marked and marks the
    // track cells that checkPieces reads.
    checkTrackCells(check, level, river || escalator, cells);
    checkPieces(check, level, cells);
    if (truthy(member(level, "walls_mechanic"))) checkWalls(check, level);
    // Comes after checkTrackCells, so the count passed on is known to be of distinct cells, at
    // least two of them.
    if (river) checkRiver(check, level, int(check.list(level, "transporter", "level.transporter").size()));
}

void checkTasks(const Checker& check, const json& file) {
    const json& tasks = check.list(file, "task", "task");
    if (tasks.empty()) check.refuse("task", &tasks, "a level needs at least one task");
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        std::string path = at("task", i);
        const json& entry = check.entryObject(tasks, i, path);
        const json* name = member(entry, "name");
        auto colour = text(name);
        // A result of 0 stands for a text that names no colour, so it is refused here. On a piece
        // the same text would only bring a warning and a random colour.
        if (!colour || Utils::nameToInt(*colour) == 0) check.refuse(path + ".name", name, "must be a colour name");
        if (std::find(seen.begin(), seen.end(), *colour) != seen.end())
            check.refuse(path + ".name", name, "repeats a task colour");
        seen.push_back(*colour);
        check.upTo(entry, "num", path + ".num", 1, kMaxTaskPieces);
        const json* type = member(entry, "a_type");
        auto t = text(type);
        if (!t || !oneOf(*t, {"box", "tin"})) check.refuse(path + ".a_type", type, "must be \"box\" or \"tin\"");
    }
}

// Bounds the number of helpers and grades and the values of each grade. The same helper name may
// appear more than once, and `multicolor` needs no check because any value reads as on or off.
void checkHelpers(const Checker& check, const json& file) {
    const json& helpers = check.list(file, "helpers", "helpers");
    if (helpers.empty() || helpers.size() > 3) check.refuse("helpers", &helpers, "must list 1 to 3 helpers");
    for (std::size_t i = 0; i < helpers.size(); ++i) {
        std::string path = at("helpers", i);
        const json& entry = check.entryObject(helpers, i, path);
        const json* name = member(entry, "name");
        auto t = text(name);
        if (!t || !oneOf(*t, {Names::DOG, Names::RACCOON, Names::TURTLE}))
            check.refuse(path + ".name", name, "must be \"dog\", \"raccoon\" or \"turtle\"");
        const json& grades = check.list(entry, "grade", path + ".grade");
        if (grades.empty() || grades.size() > 5) check.refuse(path + ".grade", &grades, "must list 1 to 5 grades");
        for (std::size_t g = 0; g < grades.size(); ++g) {
            std::string gpath = at(path + ".grade", g);
            const json& grade = check.entryObject(grades, g, gpath);
            // Both numbers are required and start at 1, so a grade that leaves one out is refused
            // instead of being read as 0.
            check.upTo(grade, "activation", gpath + ".activation", 1, kMaxActivation);
            check.upTo(grade, "power", gpath + ".power", 1, kMaxPower);
        }
    }
}

// A part may be left out, but one that is present must be an object with a proper name; a null
// part is refused.
void checkHeaderPart(const Checker& check, const json& header, std::string_view key) {
    const json* part = member(header, key);
    if (part == nullptr) return;
    std::string path = "header." + std::string(key);
    if (!part->is_object()) check.refuse(path, part, "must be an object");
    const json* name = member(*part, "name");
    auto t = text(name);
    // Header names become file names in the location's cache folder.
    if (!t || !isHeaderName(*t)) check.refuse(path + ".name", name, "must be a name of letters, digits, _ and -");
    for (std::string_view coordinate : {"x", "y"}) {
        const json* value = member(*part, coordinate);
        // A coordinate may be missing and then reads as 0. Numeric text such as "12.5" passes, in
        // line with how the reader takes it.
        if (value != nullptr && !numberOrNumericText(value))
            check.refuse(path + "." + std::string(coordinate), value, "must be a number");
    }
}

void checkHeader(const Checker& check, const json& file) {
    const json& header = check.object(file, "header", "header");
    for (std::string_view key : {"bgr", "progress", "action", "ps"}) checkHeaderPart(check, header, key);
    const json* delay = member(header, "delay");
    // Null counts as no delay, and the reader also leaves the value empty for it. The size and
    // sign of the number are not limited.
    if (delay != nullptr && !delay->is_null() && !numberOrNumericText(delay))
        check.refuse("header.delay", delay, "must be a number of milliseconds");
}

} // namespace

// A moves value of 0 in level_3 reads "level_3: level.moves = 0: must be from 1 to 200".
std::string LevelProblem::message() const {
    return level + ": " + key + " = " + value + ": " + reason;
}

// Reports only the first problem in the order of the calls, so fixing one may bring up the next.
// `warnings` may be null, and new entries are added to what the list already holds.
std::optional<LevelProblem> validateLevel(const nlohmann::json& file, std::string_view levelName,
                                          std::vector<LevelProblem>* warnings) {
    Checker check(levelName, warnings);
    try {
        // Comes first so that a list or a bare value is named as the fault itself, rather than a
        // missing `level` key.
        if (!file.is_object()) check.refuse("(file)", &file, "a level file must be a JSON object");
        checkLevel(check, file);
        checkTasks(check, file);
        checkHelpers(check, file);
        checkHeader(check, file);
    } catch (const LevelProblem& problem) {
        return problem;
    }
    return std::nullopt;
}

} // namespace core
