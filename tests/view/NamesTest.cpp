// Every picture, frame list and particle setting the board asks for is in the baked assets:
// each shipped level is built and plays a move, and the boosters' effects play, with the
// view's log watched for a name it could not find. The header's files come with each level's
// header bundle, not with the baked assets, so their names are left out.
#include "ViewFixture.h"

#include "core/view/BoosterEffects.h"
#include "core/view/LevelScreen.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace core::view::test {
namespace {

TEST(BakedNames, EveryNameTheBoardAsksForIsBaked) {
    ViewWorld world;
    if (!world.baked) GTEST_SKIP() << "the baked assets are not in the build tree";
    std::vector<std::string> missing;
    world.log.setSink([&](platform::LogLevel, const std::string& line) {
        if (line.find("board view: no") != std::string::npos && line.find("'h_") == std::string::npos)
            missing.push_back(line);
    });
    for (int n = 1; n <= 50; ++n) {
        std::ifstream in(std::string(CHAINPAW_SOURCE_DIR) + "/assets/locations/location_0/level_" + std::to_string(n));
        const std::string name = "level_" + std::to_string(n);
        LevelScreen screen = buildLevelScreen(*world.stage, world.services(), nlohmann::json::parse(in), name);
        ASSERT_NE(screen.level, nullptr) << screen.error;
        Level& level = *screen.level;
        ASSERT_TRUE(world.settle(level)) << name;
        if (auto chain = hintChain(level.engine()); !chain.empty()) {
            level.engine().resolve(chain);
            world.settle(level);
        }
        if (n == 1) {
            const auto way = core::test::cells({{5, 2}, {4, 2}, {3, 2}});
            for (const char* kind : {"rocket_sound", "dynamite_sound", "magnet", "rainbow_bomb_sound", "mixer_sound"})
                level.boosterEffects().boosters_animation(kind, 5, 2, way, 1);
            level.boosterEffects().helperActionLinear(Level::HELPER_POINT, {0, 0}, {});
            level.boosterEffects().helperActionSpline(Level::HELPER_POINT, {0, 0}, {});
            world.step(2.5);
        }
        level.destroyLevel();
        level.removeFromParent();
    }
    for (const std::string& line : missing) ADD_FAILURE() << line;
}

} // namespace
} // namespace core::view::test
