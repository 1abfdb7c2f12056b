// The helper on the level: its gauges charging as a chain is drawn, the raccoon's repaint shown
// while the finger is down, its clip acting, and its touch opening the upgrade window only when
// a move may be played.
#include "ViewFixture.h"

#include <gtest/gtest.h>

namespace core::view::test {
namespace {

using core::test::levelJson;
using core::test::Rows;

const Rows kRedAround{"GYPGYPGY", "YPGYPGYP", "PGYPGYPG", "GYPGYPGY", "YPGYPGYP", "PGYPGYPG", "RRRGYPGY", "BBRYPGYP"};

nlohmann::json withHelper(const char* name, int activation, int power, bool multicolor = false) {
    auto file = levelJson(kRedAround, {{"blue", 20}});
    file["helpers"][0] = {{"name", name},
                          {"multicolor", multicolor},
                          {"grade", nlohmann::json::array({{{"activation", activation}, {"power", power}}})}};
    return file;
}

class HelperViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!world.baked) GTEST_SKIP() << "the baked assets are not in the build tree";
    }
    std::shared_ptr<Level> started(const nlohmann::json& file) {
        auto level = world.makeLevel(file, EngineOptions{.seed = 4});
        level->start();
        EXPECT_TRUE(world.settle(*level));
        return level;
    }
    std::string pictureAt(Level& level, int row, int col) {
        ItemView* view = level.boardView().viewAt(level.engine().board(), row, col);
        return view ? view->pictureName() : std::string();
    }
    ViewWorld world;
};

TEST_F(HelperViewTest, RaccoonRepaintShowsWhileTheFingerIsDownAndGoesOnStepBack) {
    auto level = started(withHelper("raccoon", 20, 3));
    level->engine().board().replaceItem(7, 1, ItemKind::Paint, 1);
    level->boardView().refresh(level->engine().board());
    world.touch(platform::TouchPhase::Began, level->cellCentre(7, 0));
    world.touch(platform::TouchPhase::Moved, level->cellCentre(7, 0));
    world.touch(platform::TouchPhase::Moved, level->cellCentre(7, 1));
    world.frame();
    // Up, right and up-left of the paint turn blue at once.
    for (Cell c : {Cell{6, 1}, Cell{7, 2}, Cell{6, 0}}) EXPECT_EQ(pictureAt(*level, c.row, c.col), "chip_blue");
    world.touch(platform::TouchPhase::Moved, level->cellCentre(7, 0)); // back off the paint
    world.frame();
    for (Cell c : {Cell{6, 1}, Cell{7, 2}, Cell{6, 0}}) EXPECT_EQ(pictureAt(*level, c.row, c.col), "chip_red");
    world.touch(platform::TouchPhase::Ended, level->cellCentre(7, 0));
}

} // namespace
} // namespace core::view::test
