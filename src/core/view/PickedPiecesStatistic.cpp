/*
 * Lays out five columns on a half-transparent panel, each with a piece picture above a number, and
 * rewrites the five numbers from the level's statistics on each update.
 */
#include "core/view/PickedPiecesStatistic.h"

#include "core/level/PickedPiecesStats.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"

#include <string>

namespace core::view {

namespace {

// Five columns and six gaps make the panel's width: 5 * 94.5 + 6 * 20 = 592.5. A change here needs
// the panel changed too.
constexpr float kColumn = 94.5f, kGap = 20;
constexpr const char* kColours[] = {"blue", "green", "red", "yellow", "purple"};

} // namespace

PickedPiecesStatistic::PickedPiecesStatistic(const BoardContext& context) {
    auto panel = std::make_shared<platform::Quad>(592.5f, 200.0f, 0x000000);
    panel->setAlpha(0.5f);
    addChild(panel);
    for (int i = 0; i < 5; ++i) {
        const float x = kGap + (kColumn + kGap) * float(i);
        auto piece = std::make_shared<platform::Image>(context.assets.texture(std::string("chip_") + kColours[i]));
        // The picture is fitted to 70% of the column, about 66 units, whatever its texture's size.
        // The test avoids a division by zero for a texture without width.
        if (piece->quadWidth() > 0) piece->setScale(0.7f * kColumn / piece->quadWidth());
        piece->setPosition(x, 0);
        addChild(piece);
        auto number = std::make_shared<platform::TextField>(kColumn, kColumn, "0", "WiGuru_2", 45.0f, 0xFFFFFF);
        number->setHAlign(platform::HAlign::Center);
        number->setAutoScale(true);
        number->setPosition(x, kColumn);
        addChild(number);
        numbers[std::size_t(i)] = number;
    }
    setTouchable(false);
}

void PickedPiecesStatistic::set_new_picked_pieces_stat(const Stats& stats) {
    // The statistics count colours from 1, the columns from 0: blue reads entry 1 and purple entry
    // 5, in the order of `kColours`.
    for (int i = 0; i < 5; ++i)
        numbers[std::size_t(i)]->setText(
            core::pickedAverageText(stats.pieces_per_level[std::size_t(i + 1)], stats.current_move));
}

} // namespace core::view
