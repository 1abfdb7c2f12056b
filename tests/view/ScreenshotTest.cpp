// Headless screenshots of a shipped level before and after a move, written beside the test
// for a person to look at, with a few pixels checked so a blank or unchanged board fails.
#include "ViewFixture.h"

#include "core/view/LevelScreen.h"
#include "platform/archive/ZipReader.h"
#include "platform/sdl/OffscreenTarget.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace core::view::test {
namespace {

nlohmann::json shippedLevel(int n) {
    std::ifstream in(std::string(CHAINPAW_SOURCE_DIR) + "/assets/locations/location_0/level_" + std::to_string(n));
    return nlohmann::json::parse(in);
}

std::vector<std::uint8_t> shot(ViewWorld& world, const std::string& name) {
    platform::OffscreenTarget target(1080, 1920);
    world.stage->drawFrame(target.painter());
    target.savePng(std::string(CHAINPAW_BINARY_DIR) + "/tests/view/" + name);
    return target.readPixels();
}

// Pixels of the board area that differ between two pictures.
int boardDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int differing = 0;
    for (int y = 675; y < 675 + 1080; y += 9)
        for (int x = 0; x < 1080; x += 9) {
            const std::size_t i = (std::size_t(y) * 1080 + std::size_t(x)) * 4;
            if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++differing;
        }
    return differing;
}

TEST(LevelScreen, ScreenNamesGiveTheirLevelNumber) {
    EXPECT_EQ(levelScreenNumber("level:12"), 12);
    for (const char* bad : {"level:", "level:0", "level:-3", "level:4x", "kit", "level12"})
        EXPECT_FALSE(levelScreenNumber(bad).has_value()) << bad;
}

// The level screen takes the level's header scene from the packaged header bundle: every shipped
// level finds its background, action and progress files there.
TEST(LevelScreen, EveryShippedLevelFindsItsHeaderFilesInThePackagedBundle) {
    const std::string bundlePath = std::string(CHAINPAW_BINARY_DIR) + "/assets/headers_0.zip";
    if (!std::filesystem::exists(bundlePath)) GTEST_SKIP() << "the baked assets are not in the build tree";
    auto bundle = platform::ZipReader::fromFile(bundlePath);
    const auto inBundle = [&bundle](const std::string& entry) { return bundle.contains(entry); };
    for (int n = 1; n <= 50; ++n) {
        std::vector<std::string> names;
        for (const HeaderFile& file : headerEntriesOf(shippedLevel(n), inBundle)) names.push_back(file.assetName);
        for (const char* wanted : {"h_background", "h_action", "h_progress"})
            EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << "level " << n << " " << wanted;
    }
    EXPECT_TRUE(headerEntriesOf(nlohmann::json{{"level", 1}}, inBundle).empty());
}

TEST(LevelScreen, ARefusedLevelFileSaysWhyAndBuildsNothing) {
    ViewWorld world;
    auto root = std::make_shared<platform::Sprite>();
    LevelScreen screen = buildLevelScreen(*root, world.services(), nlohmann::json{{"level", 3}}, "level_9");
    EXPECT_EQ(screen.level, nullptr);
    EXPECT_NE(screen.error.find("level_9"), std::string::npos);
    EXPECT_EQ(root->numChildren(), 0);
}

// Shoots shipped level n before, during and after one move; the board must have changed.
void shootAMove(int n) {
    ViewWorld world;
    if (!world.baked) GTEST_SKIP() << "the baked assets are not in the build tree";
    const std::string name = "level_" + std::to_string(n);
    LevelScreen screen = buildLevelScreen(*world.stage, world.services(), shippedLevel(n), name,
                                          EngineOptions{.seed = 4});
    ASSERT_NE(screen.level, nullptr) << screen.error;
    ASSERT_TRUE(world.settle(*screen.level));
    world.step(0.5);
    auto before = shot(world, name + "_before.png");
    // The board shows pictures: its middle is not the blue background.
    const std::size_t mid = (std::size_t(675 + 540) * 1080 + 540) * 4;
    EXPECT_FALSE(before[mid] == 0x00 && before[mid + 1] == 0x82 && before[mid + 2] == 0xDD);

    auto chain = hintChain(screen.level->engine());
    ASSERT_EQ(chain.size(), 3u);
    world.drag(*screen.level, chain);
    world.step(0.3);
    shot(world, name + "_during.png");
    ASSERT_TRUE(world.settle(*screen.level));
    world.step(1.6);
    auto after = shot(world, name + "_after.png");
    EXPECT_GT(boardDifference(before, after), 20);
}

// A tutorial level: its band darkens the header area for the whole level.
TEST(LevelScreen, Level1BeforeAndAfterAMove) { shootAMove(1); }

// Three task boxes, crates and a tin, holes in the board.
TEST(LevelScreen, Level13BeforeAndAfterAMove) { shootAMove(13); }

} // namespace
} // namespace core::view::test
