#include "core/board/LevelValidator.h"

#include "core/Names.h"
#include "core/board/Colors.h"
#include "core/board/Direction.h"
#include "core/board/JsonRead.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

namespace core {
namespace {

using nlohmann::json;
using namespace json_read;

constexpr std::size_t kMaxShownValue = 80;

std::string shown(const json* value) {
    if (value == nullptr) return "absent";
    std::string text = value->dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > kMaxShownValue) text = text.substr(0, kMaxShownValue) + "...";
    return text;
}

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
    explicit Checker(std::string_view level) : level_(level) {}

    [[noreturn]] void refuse(const std::string& key, const json* value, std::string reason) const {
        throw LevelProblem{level_, key, shown(value), std::move(reason)};
    }

    const json& object(const json& parent, std::string_view key, const std::string& path) const {
        const json* value = member(parent, key);
        if (value == nullptr || !value->is_object()) refuse(path, value, "must be an object");
        return *value;
    }

    const json& list(const json& parent, std::string_view key, const std::string& path) const {
        const json* value = member(parent, key);
        if (value == nullptr || !value->is_array()) refuse(path, value, "must be a list");
        return *value;
    }

    int whole(const json& parent, std::string_view key, const std::string& path, int low, int high,
              const char* range) const {
        const json* value = member(parent, key);
        auto number = wholeNumber(value);
        if (!number && value != nullptr && value->is_number_integer())
            refuse(path, value, std::string("must be ") + range);
        if (!number) refuse(path, value, "must be a whole number");
        if (*number < low || *number > high) refuse(path, value, std::string("must be ") + range);
        return *number;
    }

    int atLeastOne(const json& parent, std::string_view key, const std::string& path) const {
        return whole(parent, key, path, 1, 1 << 30, "at least 1");
    }

    void cell(const json& entry, const std::string& path) const {
        whole(entry, "row", path + ".row", 0, 7, "a row from 0 to 7");
        whole(entry, "col", path + ".col", 0, 7, "a column from 0 to 7");
    }

    void cellNamed(const json& entry, const std::string& path, std::string_view rowKey,
                   std::string_view colKey) const {
        whole(entry, rowKey, path + "." + std::string(rowKey), 0, 7, "a row from 0 to 7");
        whole(entry, colKey, path + "." + std::string(colKey), 0, 7, "a column from 0 to 7");
    }

    // An optional text from a fixed set; null counts as absent.
    void optionalChoice(const json& entry, std::string_view key, const std::string& path,
                        std::initializer_list<std::string_view> set) const {
        const json* value = member(entry, key);
        if (value == nullptr || value->is_null()) return;
        auto t = text(value);
        if (!t || !oneOf(*t, set)) refuse(path, value, "is not one of the known values");
    }

    void direction(const json& entry, std::string_view key, const std::string& path, bool required) const {
        const json* value = member(entry, key);
        if (!required && (value == nullptr || value->is_null())) return;
        auto t = text(value);
        if (!t || !directionFromName(*t)) refuse(path, value, "must be a direction name such as \"up left\"");
    }

    void optionalWhole(const json& entry, std::string_view key, const std::string& path) const {
        const json* value = member(entry, key);
        if (value == nullptr || value->is_null()) return;
        if (!wholeNumber(value)) refuse(path, value, "must be a whole number");
    }

    const json& entryObject(const json& items, std::size_t i, const std::string& path) const {
        if (!items[i].is_object()) refuse(path, &items[i], "must be an object");
        return items[i];
    }

private:
    std::string level_;
};

std::string at(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

void checkTiles(const Checker& check, const json& level, bool trackOn) {
    const json& tiles = check.list(level, "tile", "level.tile");
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        std::string path = at("level.tile", i);
        const json& entry = check.entryObject(tiles, i, path);
        check.cell(entry, path);
        check.optionalChoice(entry, "state", path + ".state",
                             {Names::DEFAULT, Names::DEAD, Names::RIVER, Names::ESCALATOR});
        auto state = textOr(member(entry, "state"));
        bool trackState = state == Names::RIVER || state == Names::ESCALATOR;
        // The track set-up would enter such a cell into the track list a second time.
        if (trackState && trackOn)
            check.refuse(path + ".state", member(entry, "state"), "is a track state while a track switch is on");
        if (trackState) check.optionalWhole(entry, "position", path + ".position");
    }
}

void checkPieces(const Checker& check, const json& level) {
    const json& pieces = check.list(level, "piece", "level.piece");
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::string path = at("level.piece", i);
        const json& entry = check.entryObject(pieces, i, path);
        check.cell(entry, path);
        check.optionalChoice(entry, "type", path + ".type",
                             {Names::BLUE, Names::GREEN, Names::RED, Names::YELLOW, Names::PURPLE});
        check.optionalChoice(entry, "state", path + ".state",
                             {Names::DEFAULT, Names::FROZEN, Names::BLOCKER, Names::NAILED, Names::SPOILED,
                              Names::DEAD});
        check.optionalWhole(entry, "blocker_counter", path + ".blocker_counter");
    }
}

void checkWalls(const Checker& check, const json& level) {
    const json& walls = check.list(level, "wall", "level.wall");
    for (std::size_t i = 0; i < walls.size(); ++i) {
        std::string path = at("level.wall", i);
        const json& entry = check.entryObject(walls, i, path);
        check.cell(entry, path);
        check.direction(entry, "location", path + ".location", true);
        const json* type = member(entry, "type");
        auto t = text(type);
        if (!t || !oneOf(*t, {Names::WALL_TEMPORARY, Names::WALL_ETERNAL, Names::BRIDGE, Names::INVISIBLE}))
            check.refuse(path + ".type", type, "is not one of the known values");
        const json* passage = member(entry, "passage");
        if (passage == nullptr) continue;
        if (!passage->is_array()) check.refuse(path + ".passage", passage, "must be a list");
        for (std::size_t k = 0; k < passage->size(); ++k) {
            std::string ppath = at(path + ".passage", k);
            const json& pass = check.entryObject(*passage, k, ppath);
            check.direction(pass, "pass", ppath + ".pass", true);
        }
    }
}

void checkTrack(const Checker& check, const json& level, bool trackOn, bool river) {
    const json& track = check.list(level, "transporter", "level.transporter");
    std::vector<int> positions;
    for (std::size_t i = 0; i < track.size(); ++i) {
        std::string path = at("level.transporter", i);
        const json& entry = check.entryObject(track, i, path);
        check.cell(entry, path);
        check.optionalChoice(entry, "state", path + ".state", {Names::DEFAULT, Names::RIVER, Names::ESCALATOR});
        if (!trackOn) continue;
        check.direction(entry, "chain", path + ".chain", false);
        positions.push_back(check.whole(entry, "position", path + ".position", 1, 1 << 30, "at least 1"));
    }
    std::vector<int> sorted = positions;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i] == int(i) + 1) continue;
        // Name the first entry that breaks the run 1..n.
        auto bad = std::find(positions.begin(), positions.end(), sorted[i]) - positions.begin();
        const json* value = member(track[std::size_t(bad)], "position");
        check.refuse(at("level.transporter", std::size_t(bad)) + ".position", value,
                     "track positions must be exactly 1 to " + std::to_string(sorted.size()));
    }
    if (!river) return;
    const json& details = check.list(level, "transporter_details", "level.transporter_details");
    if (details.empty())
        check.refuse("level.transporter_details", &details, "a river needs its entrance and exit");
    const json& first = check.entryObject(details, 0, "level.transporter_details[0]");
    std::string path = "level.transporter_details[0]";
    check.cellNamed(first, path, "enter_row", "enter_col");
    check.cellNamed(first, path, "exit_row", "exit_col");
    check.direction(first, "enter_direction", path + ".enter_direction", true);
    check.direction(first, "exit_direction", path + ".exit_direction", true);
    check.atLeastOne(first, "probability_of_boats_appearing", path + ".probability_of_boats_appearing");
    int high = check.whole(first, "max_amount_of_boats", path + ".max_amount_of_boats", 0, 1 << 30, "0 or more");
    check.whole(first, "min_amount_of_boats", path + ".min_amount_of_boats", 0, high, "from 0 to the maximum");
}

void checkLevel(const Checker& check, const json& file) {
    const json& level = check.object(file, "level", "level");
    check.atLeastOne(level, "moves", "level.moves");
    bool river = truthy(member(level, "river_mechanics"));
    bool escalator = truthy(member(level, "escalator_mechanics"));
    if (river && escalator)
        check.refuse("level.escalator_mechanics", member(level, "escalator_mechanics"),
                     "a level has either a river or an escalator, not both");
    checkTiles(check, level, river || escalator);
    checkPieces(check, level);
    if (truthy(member(level, "walls_mechanic"))) checkWalls(check, level);
    checkTrack(check, level, river || escalator, river);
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
        if (!colour || Utils::nameToInt(*colour) == 0) check.refuse(path + ".name", name, "must be a colour name");
        if (std::find(seen.begin(), seen.end(), *colour) != seen.end())
            check.refuse(path + ".name", name, "repeats a task colour");
        seen.push_back(*colour);
        check.atLeastOne(entry, "num", path + ".num");
        const json* type = member(entry, "a_type");
        auto t = text(type);
        if (!t || !oneOf(*t, {"box", "tin"})) check.refuse(path + ".a_type", type, "must be \"box\" or \"tin\"");
    }
}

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
            check.atLeastOne(grade, "activation", gpath + ".activation");
            check.atLeastOne(grade, "power", gpath + ".power");
        }
    }
}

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
        if (value != nullptr && !numberOrNumericText(value))
            check.refuse(path + "." + std::string(coordinate), value, "must be a number");
    }
}

void checkHeader(const Checker& check, const json& file) {
    const json& header = check.object(file, "header", "header");
    for (std::string_view key : {"bgr", "progress", "action", "ps"}) checkHeaderPart(check, header, key);
    const json* delay = member(header, "delay");
    if (delay != nullptr && !delay->is_null() && !numberOrNumericText(delay))
        check.refuse("header.delay", delay, "must be a number of milliseconds");
}

} // namespace

std::string LevelProblem::message() const {
    return level + ": " + key + " = " + value + ": " + reason;
}

std::optional<LevelProblem> validateLevel(const nlohmann::json& file, std::string_view levelName) {
    Checker check(levelName);
    try {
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
