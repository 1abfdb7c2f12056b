/*
 * Supplies the tutorial scenes as tables and the small rules that drive them. `tutorialScript`
 * picks a scene by level, with helpers filling the larger blocker lists, and `balloonScreen` gives
 * the follow-up to level 1 that `TutorialSteps::bubble` announces with `SecondScreen`. Piece cells
 * are given as one id, row x 8 + column, while blockers and boosters use row and column, so moving
 * a piece next to a blocker means converting between the two.
 */
#include "core/level/TutorialScripts.h"

#include <algorithm>

namespace core {

namespace {

std::vector<DemoBlockerSpec> mixerBlockers() {
    // Every cell off the twelve middle ones: a glass ball where row + column is even, a box where odd.
    std::vector<DemoBlockerSpec> out;
    for (int r = 0; r < MOCK_ROWS; ++r)
        for (int c = 0; c < MOCK_COLS; ++c) {
            // These twelve cells are ids 10 to 13, 18 to 21 and 26 to 29, the same ones the level
            // 17 script fills with pieces. Changing one side alone would overlap them or leave
            // gaps.
            const bool middle = r >= 1 && r <= 3 && c >= 2 && c <= 5;
            if (!middle) out.push_back({(r + c) % 2 == 0 ? "nailed" : "blocker", r, c});
        }
    return out;
}

std::vector<DemoBlockerSpec> dynamiteBoxes() {
    // The three boxes directly below the demo pieces come first in the list; the loops then
    // complete rows 3 and 4, 16 boxes in all.
    std::vector<DemoBlockerSpec> out = {{"blocker", 3, 2}, {"blocker", 3, 3}, {"blocker", 3, 4}};
    for (int c : {0, 1, 5, 6, 7}) out.push_back({"blocker", 3, c});
    for (int c = 0; c < MOCK_COLS; ++c) out.push_back({"blocker", 4, c});
    return out;
}

} // namespace

bool isTutorialLevel(int level) { return std::ranges::find(TUTORIAL_LEVELS, level) != std::end(TUTORIAL_LEVELS); }

// The cases must match `TUTORIAL_LEVELS`, which `isTutorialLevel` searches separately. A new
// tutorial level has to be added in both places.
std::optional<TutorialScript> tutorialScript(int level) {
    switch (level) {
    case 1:
        return TutorialScript{TutorialScene::Swipe, "swipeAndBalloonTutorial", "TUTORIAL_SWIPE",
                              {{18, "blue"}, {19, "blue"}, {20, "blue"}, {21, "blue"}}, {}, {}};
    // Id 20 is row 2, column 4, so the piece stands just right of the magnet at column 3.
    case 6:
        return TutorialScript{TutorialScene::Magnet, "magnetTutorial", "TUTORIAL_MAGNET", {{20, "yellow"}}, {},
                              DemoBoosterSpec{2, 3, "magnet"}};
    case 15:
        return TutorialScript{TutorialScene::GlassBall, "glassBallTutorial", "TUTORIAL_GLASS_BALL",
                              {{19, "red"}, {20, "red"}, {21, "red"}},
                              {{"nailed", 2, 2}, {"nailed", 2, 1}, {"nailed", 2, 0}, {"nailed", 0, 0}, {"nailed", 1, 0},
                               {"nailed", 1, 1}, {"nailed", 3, 0}, {"nailed", 3, 1}, {"nailed", 4, 0}},
                              {}};
    case 17:
        return TutorialScript{TutorialScene::Mixer, "mixerTutorial", "TUTORIAL_MIXER",
                              {{10, "yellow"}, {11, "red"}, {12, "green"}, {13, "blue"}, {18, "purple"}, {19, "blue"},
                               {20, "green"}, {21, "yellow"}, {26, "red"}, {27, "yellow"}, {28, "green"}, {29, "purple"}},
                              mixerBlockers(), {}};
    case 31:
        return TutorialScript{TutorialScene::WoodenBox, "woodenBoxTutorial", "TUTORIAL_WOODEN_BOX",
                              {{19, "red"}, {20, "red"}, {21, "red"}},
                              {{"blocker", 2, 6}, {"blocker", 1, 6}, {"blocker", 3, 6}, {"blocker", 0, 6},
                               {"blocker", 0, 7}, {"blocker", 1, 7}, {"blocker", 2, 7}, {"blocker", 3, 7},
                               {"blocker", 4, 6}, {"blocker", 4, 7}},
                              {}};
    case 32:
        return TutorialScript{TutorialScene::Dynamite, "dynamiteTutorial", "TUTORIAL_DYNAMITE",
                              {{10, "yellow"}, {11, "red"}, {12, "green"}, {18, "purple"}, {19, "blue"}, {20, "green"}},
                              dynamiteBoxes(), DemoBoosterSpec{2, 3, "dynamite_sound"}};
    default: return std::nullopt;
    }
}

// The six pieces after the first three greens, ids 10, 3, 12, 21, 30 and 39, lie on the cells of
// `BALLOON_PATH` in path order: its first corner (270, 135) is column 2, row 1, which is id 10.
// Keep the two lists in step.
TutorialScript balloonScreen() {
    return {TutorialScene::Balloons, "swipeAndBalloonTutorial", "TUTORIAL_BALLOONS",
            {{17, "green", true}, {18, "green"}, {19, "green"}, {10, "red"}, {3, "purple"}, {12, "green"},
             {21, "purple"}, {30, "green"}, {39, "red"}},
            {}, {}};
}

// Each draw removes its place from the free list, so the result holds every index from 0 to n - 1
// once, and is empty for n of 0 or less. With n = 3 and `random` giving 0.5 each time, the picks
// are 1, 2, 0.
std::vector<int> mixerDeal(int n, const std::function<double()>& random) {
    std::vector<int> free(std::size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i) free[std::size_t(i)] = i;
    std::vector<int> deal;
    deal.reserve(free.size());
    while (!free.empty()) {
        const double r = std::clamp(random(), 0.0, 1.0);
        // A draw of exactly 1.0 would index one past the end, so the position is capped at the
        // last free place.
        const std::size_t k = std::min(free.size() - 1, std::size_t(r * double(free.size())));
        deal.push_back(free[k]);
        free.erase(free.begin() + std::ptrdiff_t(k));
    }
    return deal;
}

// From 3, the first chain leaves 2, the second leaves 1 and hides the counter, and the third
// returns true without changing anything. Further calls keep returning true until `reset` runs.
bool DemoBoxCounter::chain() {
    if (counter < 2) return true;
    --counter;
    if (counter < 2) shown = false;
    return false;
}

TutorialSteps::Action TutorialSteps::bubble() {
    if (ended_) return Action::None;
    // Level 1 has `screens_` = 2, so its first tap moves to screen 2 and its next one ends; with
    // one screen the first tap ends at once.
    if (screen_ < screens_) {
        ++screen_;
        return Action::SecondScreen;
    }
    ended_ = true;
    return Action::End;
}

// Ends from whichever screen is showing; the shared `ended_` flag means `End` is returned once
// between this and `bubble`.
TutorialSteps::Action TutorialSteps::skip() {
    if (ended_) return Action::None;
    ended_ = true;
    return Action::End;
}

} // namespace core
