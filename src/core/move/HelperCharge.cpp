/*
 * Turns a level's helper entry into per-colour countdowns and reports which colours make the
 * helper act. The constructor fills every countdown from the first grade; charge moves one as
 * pieces join or leave a chain, and run collects those that reached zero and restarts them.
 * setGrade changes the activation and power between moves without losing progress already made.
 */
#include "core/move/HelperCharge.h"

#include "core/Names.h"

#include <algorithm>

namespace core {

std::string_view helperName(HelperKind kind) {
    switch (kind) {
    case HelperKind::Raccoon: return Names::RACCOON;
    case HelperKind::Turtle: return Names::TURTLE;
    case HelperKind::Dog: break;
    }
    return Names::DOG;
}

HelperCharge::HelperCharge(const HelperEntry& entry) : isMulticolor(entry.multicolor), grades(entry.grade) {
    if (entry.name == Names::RACCOON)
        kind = HelperKind::Raccoon;
    else if (entry.name == Names::TURTLE)
        kind = HelperKind::Turtle;
    else
        kind = HelperKind::Dog;
    // An empty grade list gets one entry here, so the reads of grades[0] below are valid.
    if (grades.empty()) grades.push_back({1, 0});
    activationNumber = std::max(grades[0].activation, 1);
    power = std::max(grades[0].power, 0);
    activation.fill(activationNumber);
    activation[0] = 0;
}

bool HelperCharge::charges(ColorId color) const {
    if (color == NO_COLOR || color > COLOR_COUNT) return false;
    return isMulticolor || color == 1;
}

void HelperCharge::charge(ColorId color, int delta) {
    if (charges(color)) activation[color] -= delta;
}

void HelperCharge::setGrade(int index) {
    if (index < 0 || index >= int(grades.size())) return;
    grade = index;
    power = std::max(grades[std::size_t(index)].power, 0);
    setNewActivation(std::max(grades[std::size_t(index)].activation, 1));
}

void HelperCharge::setNewActivation(int value) {
    activationNumber = value;
    // Going from activation 10 to 6 turns a countdown of 8 into 6 and leaves one of 3 alone.
    for (int c = 1; c <= COLOR_COUNT; ++c) activation[std::size_t(c)] = std::min(activation[std::size_t(c)], value);
}

std::vector<ColorId> HelperCharge::run() {
    std::vector<ColorId> acting;
    for (ColorId c = 1; c <= COLOR_COUNT; ++c) {
        if (!charges(c)) continue;
        int& countdown = activation[c];
        // With activation 5, a countdown of 2 charged by 4 pieces stands at -2: the colour acts
        // once and restarts at 5, not 3.
        if (countdown < 0) countdown = 0; // an overshoot is not carried over
        if (countdown != 0) continue;
        acting.push_back(c);
        countdown = activationNumber;
    }
    return acting;
}

int preselectedHelper(const std::vector<HelperEntry>& helpers) { return helpers.size() == 3 ? 1 : 0; }

} // namespace core
