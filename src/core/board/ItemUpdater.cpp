/*
 * Chooses the colours of refilled pieces and adapts that choice to how the player's moves go.
 * compareItemWithTasks turns each move's colour into win and lose streaks and from them a
 * difficulty, which colorFor reads when update fills a hole. Streaks and difficulty persist
 * between calls, so a move must be compared before its refill for the refill to reflect it.
 */
#include "core/board/ItemUpdater.h"

#include "core/Names.h"
#include "core/board/BoardModel.h"
#include "core/board/MechanicsUtils.h"
#include "core/board/MoveFinder.h"

#include <algorithm>

namespace core {

std::string_view complexityName(Complexity complexity) {
    switch (complexity) {
    case Complexity::Easy: return Names::EASY;
    case Complexity::Normal: return Names::NORMAL;
    case Complexity::HalfHeavy: return Names::HALF_HEAVY;
    case Complexity::Heavy: return Names::HEAVY;
    }
    return Names::NORMAL;
}

ColorId ItemUpdater::colorFor(const BoardModel& board, int num, AdvancedRandom& random) const {
    // Odd refill numbers skip the policy and take the random draw at the end, as do even ones
    // whose case finds no task or heavy colour.
    bool even = num % 2 == 0;
    if (even) {
        switch (complexity) {
        case Complexity::Normal: return MechanicsUtils::findMinimalAmountOfPiecesByColor(board);
        case Complexity::HalfHeavy:
            if (!tasks.empty())
                return tasks[std::size_t(random.randomIntegerInArange(int(tasks.size()) - 1, 0))];
            break;
        case Complexity::Heavy:
            if (colorForHeavy != NO_COLOR) return colorForHeavy;
            break;
        case Complexity::Easy: break;
        }
    }
    return ColorId(random.randomIntegerInArange(COLOR_COUNT, 1));
}

void ItemUpdater::update(BoardModel& board, int row, int col, int num, AdvancedRandom& random) {
    ColorId color = colorFor(board, num, random);
    // A balloon, a paint item or a pinned hole gives way to a new plain piece.
    if (!board.pieces(row, col).isPlainPiece()) board.replaceItem(row, col, ItemKind::Piece, NO_COLOR);
    board.pieceFactory(row, col, ItemState::Default, color);
    board.itemAt(row, col).visible = true;
}

void ItemUpdater::compareItemWithTasks(ColorId color, const BoardModel& board) {
    bool taskColor = std::find(tasks.begin(), tasks.end(), color) != tasks.end();
    int playable = 0;
    if (taskColor) {
        ++winChainsInARoW;
        loseChainsInARoW = 0;
    } else {
        ++loseChainsInARoW;
        winChainsInARoW = 0;
        // With no open tasks nothing can be unplayable, so this keeps the difficulty at Normal
        // rather than letting it grow heavier.
        if (tasks.empty()) playable = 1;
        // One scan answers every task colour (tasks hold colours 1 to 5, see Stats::setup).
        ColorSet wanted = 0;
        for (ColorId task : tasks) wanted = ColorSet(wanted | colorBit(task));
        const ColorSet withMove = colorsWithMove(board, wanted);
        for (ColorId task : tasks) {
            if (withMove & colorBit(task))
                ++playable;
            else
                colorForHeavy = task; // the last unplayable task colour stays
        }
    }
    // The order of the tests matters, as eight wins would also satisfy the second one. With tasks
    // open but none playable, a first miss gives HalfHeavy and a second Heavy; by then the loop
    // above has set colorForHeavy.
    if (winChainsInARoW >= 8)
        complexity = Complexity::Easy;
    else if (winChainsInARoW > 0 || playable > 0)
        complexity = Complexity::Normal;
    else if (loseChainsInARoW == 1)
        complexity = Complexity::HalfHeavy;
    else
        complexity = Complexity::Heavy;
}

void ItemUpdater::removeTask(ColorId color) {
    auto it = std::find(tasks.begin(), tasks.end(), color);
    // A colour that is not an open task is ignored.
    if (it != tasks.end()) tasks.erase(it);
}

void ItemUpdater::clean() {
    tasks.clear();
    winChainsInARoW = 0;
    loseChainsInARoW = 0;
}

} // namespace core
