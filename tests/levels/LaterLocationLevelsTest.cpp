// The level files and map entries of the later locations (1: levels 51-100, 2: levels 101-150) as shipped in their
// bundles: each level passes the validator and plays without locking, each location uses every mechanic of the
// board and its own header themes, the rocket and the rainbow bomb find work from level 60 on, and the bot's wins
// fall across each location from about 95% to about 40%. The full 300 plays a level: scripts/check-levels.
#include "LevelBot.h"
#include "LevelMechanics.h"

#include "core/board/BoardModel.h"
#include "core/board/LevelReader.h"
#include "core/level/BoosterCells.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

struct Location {
    int index;
    std::set<std::string> themes;
};

void PrintTo(const Location& location, std::ostream* out) { *out << "location " << location.index; }

std::filesystem::path folderOf(int location) {
    return std::filesystem::path(CHAINPAW_SOURCE_DIR) / "assets/locations" / ("location_" + std::to_string(location));
}

json readJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

struct Point {
    int x = 0, y = 0;
};

// "<x>x<y>" in the map's units.
Point pointOf(const json& spot) {
    const std::string text = spot;
    const auto x = text.find('x');
    EXPECT_NE(x, std::string::npos) << text;
    if (x == std::string::npos) return {};
    return {std::stoi(text.substr(0, x)), std::stoi(text.substr(x + 1))};
}

class LaterLocationLevels : public ::testing::TestWithParam<Location> {
protected:
    int first() const { return 50 * GetParam().index + 1; }
    std::filesystem::path folder() const { return folderOf(GetParam().index); }
    json fileOf(int n) const { return readJson(folder() / ("level_" + std::to_string(n))); }
};

TEST_P(LaterLocationLevels, FiftyValidFilesWithHelpersRivalsAndTheLocationsHeaders) {
    auto files = levelbot::levelFilesIn(folder());
    ASSERT_EQ(files.size(), 50u);
    std::set<std::string> themesUsed;
    for (int n = first(); n < first() + 50; ++n) {
        SCOPED_TRACE("level_" + std::to_string(n));
        EXPECT_EQ(files[std::size_t(n - first())].filename(), "level_" + std::to_string(n));
        json file = fileOf(n);
        ASSERT_FALSE(file.is_discarded());
        auto problem = core::validateLevel(file, "level_" + std::to_string(n));
        EXPECT_FALSE(problem) << problem->message();
        levelbot::LevelReport report = levelbot::runLevelFile(files[std::size_t(n - first())], 0, 1, true);
        EXPECT_TRUE(report.warnings.empty()) << report.line();
        EXPECT_FALSE(file["level"].contains("tutorial"));
        EXPECT_EQ(file["helpers"].size(), 3u);
        EXPECT_EQ(file["bots"].size(), 4u);
        const std::string theme = file["header"]["h_type"];
        EXPECT_EQ(GetParam().themes.count(theme), 1u) << theme;
        EXPECT_EQ(file["header"]["bgr"]["name"], "header_" + theme);
        themesUsed.insert(theme);
    }
    EXPECT_EQ(themesUsed, GetParam().themes);
}

TEST_P(LaterLocationLevels, EveryMechanicOfTheBoardComesBack) {
    std::set<std::string> seen;
    for (int n = first(); n < first() + 50; ++n)
        for (const std::string& what : levelfiles::mechanicsOf(fileOf(n))) seen.insert(what);
    for (std::string what : {"hole", "fixed colour", "dead", "nailed", "wall_temporary", "frozen", "blocker",
                             "spoiled_sound", "escalator", "river right", "wall_eternal", "bridge", "invisible",
                             "corner wall", "diagonal escalator", "river left", "river down", "open water"})
        EXPECT_TRUE(seen.count(what)) << what;
}

// From level 60 on the rocket and the rainbow bomb are in the bar; on every such board a rocket finds a line to
// clear and a rainbow bomb a colour with several pieces.
TEST_P(LaterLocationLevels, RocketAndRainbowBombFindWorkFromLevelSixty) {
    for (int n = std::max(first(), 60); n < first() + 50; ++n) {
        SCOPED_TRACE("level_" + std::to_string(n));
        EXPECT_TRUE(core::boosterAvailable(int(core::BoosterSlot::Rocket), n));
        EXPECT_TRUE(core::boosterAvailable(int(core::BoosterSlot::RainbowBomb), n));
        core::LevelLoad load = core::loadLevel(fileOf(n), "level_" + std::to_string(n));
        ASSERT_TRUE(load.ok());
        core::BoardRandom source{std::uint64_t(n)};
        core::AdvancedRandom random(source);
        core::BoardModel board;
        board.create(load.level->level, random);
        std::size_t rocket = 0, rainbow = 0;
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                const core::Cell at{row, col};
                rocket = std::max(rocket, core::boosterCells(board, core::BoosterSlot::Rocket, at, core::RocketAim::Up).take.size());
                rainbow = std::max(rainbow, core::boosterCells(board, core::BoosterSlot::RainbowBomb, at).take.size());
            }
        EXPECT_GE(rocket, 3u);
        EXPECT_GE(rainbow, 6u);
    }
}

// A fixed sample of the bot's plays: no lock, no broken rule, and the wins of each band of ten levels below those of
// the band before, from about 95% down to about 40%.
TEST_P(LaterLocationLevels, BotPlaysWithoutLockingAndTheWinsFallAcrossTheLocation) {
    std::vector<levelbot::BandReport> bands(5);
    for (const auto& file : levelbot::levelFilesIn(folder())) {
        levelbot::LevelReport report = levelbot::runLevelFile(file, 24, 5, false);
        EXPECT_TRUE(report.valid) << report.line();
        EXPECT_EQ(report.locks, 0) << report.line();
        EXPECT_EQ(report.breaks, 0) << report.line();
        // No level is all but lost.
        EXPECT_GE(report.wins, 3) << report.line();
        int band = (*levelbot::levelNumber(report.name) - first()) / 10;
        bands[std::size_t(band)].first = first() + band * 10;
        bands[std::size_t(band)].add(report);
    }
    double previous = 1.0;
    for (const levelbot::BandReport& band : bands) {
        SCOPED_TRACE(band.line());
        const double wins = double(band.wins) / band.plays;
        EXPECT_LT(wins, previous);
        previous = wins;
    }
    EXPECT_GE(double(bands.front().wins) / bands.front().plays, 0.88);
    EXPECT_GE(double(bands.back().wins) / bands.back().plays, 0.30);
    EXPECT_LE(double(bands.back().wins) / bands.back().plays, 0.52);
}

// The location's entry for the locations table: fifty buttons on the map, decorations and particle effects that the
// bundle holds, and portals at both ends.
TEST_P(LaterLocationLevels, TableEntryNamesWhatTheBundleHolds) {
    json entry = readJson(folder() / "entry.json");
    ASSERT_FALSE(entry.is_discarded());
    ASSERT_EQ(entry["levelsCoordinates"].size(), 50u);
    std::set<std::string> spots;
    std::vector<Point> buttons;
    for (const json& spot : entry["levelsCoordinates"]) {
        const Point p = pointOf(spot);
        EXPECT_TRUE(p.x >= 100 && p.x <= 980 && p.y >= 100 && p.y <= 7580) << spot;
        spots.insert(spot.get<std::string>());
        buttons.push_back(p);
    }
    EXPECT_EQ(spots.size(), 50u);
    ASSERT_EQ(entry["portalsCoordinates"].size(), 2u);
    // Portals (330 x 230 from their top-left corner) and decorations keep clear of the level buttons (a button
    // reaches about 60 units from its centre), and the
    // previous location's portal stays above the map footer when the map shows its bottom.
    auto covered = [&buttons](Point corner, int width, int height) {
        for (Point b : buttons)
            if (b.x >= corner.x - 60 && b.x <= corner.x + width + 60 && b.y >= corner.y - 60 &&
                b.y <= corner.y + height + 60)
                return true;
        return false;
    };
    for (const json& portal : entry["portalsCoordinates"]) {
        ASSERT_NE(portal, "");
        EXPECT_FALSE(covered(pointOf(portal), 330, 230)) << portal;
    }
    EXPECT_LE(pointOf(entry["portalsCoordinates"][0]).y + 230, 7680 - 190);
    json timelines = readJson(folder() / "art/decorations/animation.json");
    std::map<std::string, json> clips;
    for (const json& t : timelines["timelines"]) clips[t["name"].get<std::string>()] = t;
    for (const json& gaf : entry["gafs"]) {
        const std::string text = gaf;
        const std::string name = text.substr(0, text.find('_'));
        ASSERT_EQ(clips.count(name), 1u) << name;
        EXPECT_EQ(name.find('x'), std::string::npos) << name;
        const int width = clips[name]["width"], height = clips[name]["height"];
        // A clip that crosses the whole map (a passer-by) may pass over buttons.
        if (width < 1000) {
            EXPECT_FALSE(covered(pointOf(text.substr(text.find('_') + 1)), width, height)) << text;
        }
    }
    for (const json& effect : entry["particles"]) {
        const std::string name = effect.get<std::string>().substr(0, effect.get<std::string>().find('_'));
        EXPECT_TRUE(std::filesystem::exists(folder() / "art/particles" / (name + ".pex"))) << name;
        EXPECT_TRUE(std::filesystem::exists(folder() / "art/particles" / (name + ".svg"))) << name;
        EXPECT_EQ(name.find('x'), std::string::npos) << name;
    }
    json comics = readJson(folder() / "comics");
    for (const char* language : {"en", "ru"}) EXPECT_EQ(comics[language].size(), 4u) << language;
}

INSTANTIATE_TEST_SUITE_P(Locations, LaterLocationLevels,
                         ::testing::Values(Location{1, {"harbour", "pier", "lighthouse"}},
                                           Location{2, {"snowfield", "pinewood", "peak"}}),
                         [](const auto& param) { return "location_" + std::to_string(param.param.index); });

} // namespace
