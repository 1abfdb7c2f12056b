#pragma once

#include "core/board/Colors.h"
#include "core/board/LevelFile.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace core {

enum class HelperKind : std::uint8_t { Dog, Raccoon, Turtle };

// The helper's name ("dog", "raccoon", "turtle"): its pictures, sound and bundle are named by it.
std::string_view helperName(HelperKind kind);

// The helper's countdowns: every chained piece of a colour the helper charges on brings
// that colour's countdown one nearer to 0; after a move every colour at or below 0 makes
// the helper act once and starts again from the activation. The display (gauges, clip)
// reads this; the move engine applies the actions to the board.
class HelperCharge {
public:
    HelperCharge() = default;
    explicit HelperCharge(const HelperEntry& entry);

    HelperKind kind = HelperKind::Dog;
    bool isMulticolor = false;
    int activationNumber = 1;
    int power = 0;
    std::array<int, COLOR_COUNT + 1> activation{}; // countdown per colour id; [0] unused
    std::vector<HelperGrade> grades;
    int grade = 0;

    // Does the helper have a gauge of this colour (blue alone for a single-colour one)?
    bool charges(ColorId color) const;
    // showStatusBar(colour, delta): the countdown moves by delta pieces.
    void charge(ColorId color, int delta);
    // The grade bought in the upgrade window: activation and power of that grade.
    void setGrade(int index);
    // setNewActivation: no countdown grows, each becomes at most `value`.
    void setNewActivation(int value);
    // run(): the colours that act after this move, in colour order; their countdowns
    // start again from the activation.
    std::vector<ColorId> run();
};

// The helper a level offers first: with one or two entries the first, with three the second.
int preselectedHelper(const std::vector<HelperEntry>& helpers);

} // namespace core
