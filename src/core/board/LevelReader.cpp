/*
 * Turns the JSON of a level into a LevelFile. loadLevelText parses the text and hands it to
 * loadLevel, which runs validateLevel and calls readLevel only when no problem came back.
 * readLevel then builds the result section by section through small readers that share one habit:
 * a missing key or a value of the wrong type becomes a default instead of an error. So once the
 * text has parsed, refusals come from the validator alone, and both sides must agree on what each
 * switch and key means.
 */
#include "core/board/LevelReader.h"

#include "core/Names.h"
#include "core/board/JsonRead.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace core {
namespace {

using nlohmann::json;
using namespace json_read;

// Static because listAt returns a reference: a local empty list would be gone before the caller
// could loop over it.
const json& emptyList() {
    static const json list = json::array();
    return list;
}

// The result points into `parent` or at the shared empty list, so it may be used only while
// `parent` lives. A missing key and a value that is no list both give a loop of zero rounds.
const json& listAt(const json& parent, std::string_view key) {
    const json* value = member(parent, key);
    return value != nullptr && value->is_array() ? *value : emptyList();
}

// A missing key, a value that is no text and an unknown name all end as nullopt; a caller that
// must tell them apart has to look at the member itself.
std::optional<Direction> directionAt(const json& entry, std::string_view key) {
    auto t = text(member(entry, key));
    return t ? directionFromName(*t) : std::nullopt;
}

// Unknown texts fall through to Default, which matches the validator's warning that such a tile is
// treated as an ordinary one.
TileState tileState(const std::string& state) {
    if (state == Names::DEAD) return TileState::Dead;
    if (state == Names::RIVER) return TileState::River;
    if (state == Names::ESCALATOR) return TileState::Escalator;
    return TileState::Default;
}

// Names::BLOCKER means a box here, not blockers in general; the hits of the box come from
// `blocker_counter`, read separately in readPieces.
PieceState pieceState(const std::string& state) {
    if (state == Names::FROZEN) return PieceState::Frozen;
    if (state == Names::BLOCKER) return PieceState::Box;
    if (state == Names::NAILED) return PieceState::Nailed;
    if (state == Names::SPOILED) return PieceState::Spoiled;
    if (state == Names::DEAD) return PieceState::Dead;
    return PieceState::Plain;
}

// An entry without a readable direction is recorded through addUnknown rather than skipped, so the
// passage hears of each entry in the list.
Passage readPassage(const json& list) {
    Passage passage;
    for (const json& entry : list) {
        auto d = directionAt(entry, "pass");
        if (d)
            passage.add(*d);
        else
            passage.addUnknown();
    }
    return passage;
}

void readTiles(const json& level, LevelBlueprint& out) {
    for (const json& entry : listAt(level, "tile")) {
        TileEntry tile;
        tile.row = wholeOr(member(entry, "row"), 0);
        tile.col = wholeOr(member(entry, "col"), 0);
        tile.state = tileState(textOr(member(entry, "state")));
        tile.position = wholeOr(member(entry, "position"), 0);
        tile.boat = truthy(member(entry, "boat"));
        out.tile.push_back(tile);
    }
}

void readPieces(const json& level, LevelBlueprint& out) {
    for (const json& entry : listAt(level, "piece")) {
        PieceEntry piece;
        piece.row = wholeOr(member(entry, "row"), 0);
        piece.col = wholeOr(member(entry, "col"), 0);
        piece.type = ColorId(Utils::nameToInt(textOr(member(entry, "type"))));
        piece.state = pieceState(textOr(member(entry, "state")));
        piece.blocker_counter = wholeOr(member(entry, "blocker_counter"), 0);
        out.piece.push_back(piece);
    }
}

void readWalls(const json& level, LevelBlueprint& out) {
    // An entry without `passage` takes the list of the nearest earlier entry that had one.
    Passage carried;
    for (const json& entry : listAt(level, "wall")) {
        WallEntry wall;
        wall.row = wholeOr(member(entry, "row"), 0);
        wall.col = wholeOr(member(entry, "col"), 0);
        wall.location = directionAt(entry, "location");
        wall.type = wallKindFromName(textOr(member(entry, "type"))).value_or(WallKind::Default);
        const json* passage = member(entry, "passage");
        // An empty list also counts as a list and clears what was carried: four entries with [up],
        // no key, [] and no key end with up, up, nothing, nothing.
        if (passage != nullptr && passage->is_array()) carried = readPassage(*passage);
        wall.passage = carried;
        out.wall.push_back(wall);
    }
}

// The cells are read whatever the switches say, because makePieces looks for open water even on a
// level without a track. They stay in file order; makeTrack does the sorting.
void readTrack(const json& level, LevelBlueprint& out) {
    for (const json& entry : listAt(level, "transporter")) {
        TransporterEntry track;
        track.row = wholeOr(member(entry, "row"), 0);
        track.col = wholeOr(member(entry, "col"), 0);
        track.position = wholeOr(member(entry, "position"), 0);
        track.boat = truthy(member(entry, "boat"));
        track.chain = directionAt(entry, "chain");
        track.riverState = textOr(member(entry, "state")) == Names::RIVER;
        out.transporter.push_back(track);
    }
    const json& details = listAt(level, "transporter_details");
    // Relies on readBlueprint having set river_mechanics before this call. Only the first element
    // of the list is used; later ones are ignored.
    if (!out.river_mechanics || details.empty() || !details[0].is_object()) return;
    const json& d = details[0];
    TransporterDetails river;
    river.enter_row = wholeOr(member(d, "enter_row"), 0);
    river.enter_col = wholeOr(member(d, "enter_col"), 0);
    river.enter_direction = directionAt(d, "enter_direction").value_or(Direction::Up);
    river.exit_row = wholeOr(member(d, "exit_row"), 0);
    river.exit_col = wholeOr(member(d, "exit_col"), 0);
    river.exit_direction = directionAt(d, "exit_direction").value_or(Direction::Up);
    river.probability_of_boats_appearing = wholeOr(member(d, "probability_of_boats_appearing"), 1);
    river.max_amount_of_boats = wholeOr(member(d, "max_amount_of_boats"), 0);
    river.min_amount_of_boats = wholeOr(member(d, "min_amount_of_boats"), 0);
    out.transporter_details = river;
}

LevelBlueprint readBlueprint(const json& level) {
    LevelBlueprint out;
    out.moves = wholeOr(member(level, "moves"), 0);
    // Presence counts here, not truthiness: `false` or 0 turns this flag on, while the switches
    // below read the same values as off.
    const json* tutorial = member(level, "tutorial");
    out.tutorial = tutorial != nullptr && !tutorial->is_null();
    out.blockers_mechanics = truthy(member(level, "blockers_mechanics"));
    out.walls_mechanic = truthy(member(level, "walls_mechanic"));
    out.river_mechanics = truthy(member(level, "river_mechanics"));
    out.escalator_mechanics = truthy(member(level, "escalator_mechanics"));
    readTiles(level, out);
    readPieces(level, out);
    // With the switch off the wall entries are not read at all, just as the validator then leaves
    // them unchecked.
    if (out.walls_mechanic) readWalls(level, out);
    readTrack(level, out);
    return out;
}

std::vector<TaskEntry> readTasks(const json& file) {
    std::vector<TaskEntry> tasks;
    for (const json& entry : listAt(file, "task"))
        tasks.push_back({ColorId(Utils::nameToInt(textOr(member(entry, "name")))), wholeOr(member(entry, "num"), 0),
                         textOr(member(entry, "a_type"))});
    return tasks;
}

std::vector<HelperEntry> readHelpers(const json& file) {
    std::vector<HelperEntry> helpers;
    for (const json& entry : listAt(file, "helpers")) {
        HelperEntry helper;
        helper.name = textOr(member(entry, "name"));
        helper.multicolor = truthy(member(entry, "multicolor"));
        for (const json& grade : listAt(entry, "grade"))
            helper.grade.push_back({wholeOr(member(grade, "activation"), 0), wholeOr(member(grade, "power"), 0)});
        helpers.push_back(std::move(helper));
    }
    return helpers;
}

// nullopt tells a part that is not there from one placed at 0, 0. Inside a part, a missing
// coordinate simply becomes 0.
std::optional<HeaderPart> readHeaderPart(const json& header, std::string_view key) {
    const json* part = member(header, key);
    if (part == nullptr || !part->is_object()) return std::nullopt;
    // Positions may come as numeric texts; they are read as numbers.
    return HeaderPart{textOr(member(*part, "name")), numberOrNumericText(member(*part, "x")).value_or(0),
                      numberOrNumericText(member(*part, "y")).value_or(0)};
}

LevelHeader readHeader(const json& file) {
    LevelHeader out;
    const json* header = member(file, "header");
    // A header that is present but no object needs no test of its own: each lookup in it gives
    // null, so each field keeps its default.
    if (header == nullptr) return out;
    out.bgr = readHeaderPart(*header, "bgr");
    out.progress = readHeaderPart(*header, "progress");
    out.action = readHeaderPart(*header, "action");
    out.ps = readHeaderPart(*header, "ps");
    out.h_type = textOr(member(*header, "h_type"));
    // Stays without a value when the key is absent, so a delay of 0 remains distinct from no
    // delay.
    out.delay = numberOrNumericText(member(*header, "delay"));
    return out;
}

} // namespace

LevelFile readLevel(const nlohmann::json& file, std::string_view levelName) {
    LevelFile out;
    out.name = std::string(levelName);
    const json* level = member(file, "level");
    if (level != nullptr) out.level = readBlueprint(*level);
    out.task = readTasks(file);
    out.helpers = readHelpers(file);
    out.header = readHeader(file);
    // A value that is no number becomes 0 instead of being dropped, which keeps the later bots at
    // their index.
    for (const json& bot : listAt(file, "bots"))
        out.bots.push_back(numberOrNumericText(&bot).value_or(0));
    return out;
}

LevelLoad loadLevel(const nlohmann::json& file, std::string_view levelName) {
    LevelLoad load;
    // The warnings are passed on even when the level is refused, so a caller may find both a
    // problem and warnings.
    load.problem = validateLevel(file, levelName, &load.warnings);
    if (!load.problem) load.level = readLevel(file, levelName);
    return load;
}

LevelLoad loadLevelText(std::string_view text, std::string_view levelName) {
    // With exceptions switched off the parser reports bad text as a discarded value, which has to
    // be tested before anything else is done with it.
    json file = json::parse(text, nullptr, false);
    if (file.is_discarded()) {
        LevelLoad load;
        load.problem = LevelProblem{std::string(levelName), "(file)", "not shown", "the text is not valid JSON"};
        return load;
    }
    return loadLevel(file, levelName);
}

} // namespace core
