#pragma once

// The six tutorial demonstrations as data, with no display: which cells of the 8 x 5 mock board
// become demo pieces of which colour, which blockers and booster stand beside them and the
// bubble's text; the mixer's deal of places, the wooden box's counter from pass to pass, and
// the overlay's step rule (the bubble's Next and Skip end it once; level 1 has two screens).

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace core {

inline constexpr int MOCK_ROWS = 5;
inline constexpr int MOCK_COLS = 8;
inline constexpr float MOCK_CELL = 135;

enum class TutorialScene : unsigned char { Swipe, Balloons, Magnet, GlassBall, Mixer, WoodenBox, Dynamite };

struct DemoPieceSpec {
    int id = 0; // row x 8 + column
    std::string_view type;
    bool balloon = false;
};

struct DemoBlockerSpec {
    std::string_view type; // "blocker", "nailed", "frozen" or "spoiled_sound"
    int row = 0;
    int col = 0;
};

struct DemoBoosterSpec {
    int row = 0;
    int col = 0;
    std::string_view kind;
};

struct TutorialScript {
    TutorialScene scene = TutorialScene::Swipe;
    std::string_view name; // the script's name
    std::string_view text; // the bubble's language key
    std::vector<DemoPieceSpec> pieces;
    std::vector<DemoBlockerSpec> blockers;
    std::optional<DemoBoosterSpec> booster;
};

// The levels that open with a tutorial.
inline constexpr int TUTORIAL_LEVELS[] = {1, 6, 15, 17, 31, 32};
bool isTutorialLevel(int level);

// The first screen of a tutorial level's script; none for other levels.
std::optional<TutorialScript> tutorialScript(int level);
// Level 1's second screen: the balloon and its path.
TutorialScript balloonScreen();

// The balloon's path over the mock board: top-left corners, the last one 10 units low.
inline constexpr float BALLOON_PATH[6][2] = {{270, 135}, {405, 0}, {540, 135}, {675, 270}, {810, 405}, {945, 550}};

// The mixer's deal: for each of `n` pieces in turn, the index of one of the places not yet
// dealt, drawn uniformly by `random` (a real in [0, 1)).
std::vector<int> mixerDeal(int n, const std::function<double()>& random);

// The wooden box of level 31: the counter drops with each chain, is hidden below 2, and the
// third chain breaks the box, after which it reads 3 again.
struct DemoBoxCounter {
    int counter = 3;
    bool shown = true;
    // One chain beside the box; true when it breaks.
    bool chain();
    // The box is back after its break.
    void reset() { counter = 3, shown = true; }
};

// The bubble's and Skip's taps: level 1's first bubble tap shows its second screen; every
// other tap ends the tutorial, once.
class TutorialSteps {
public:
    enum class Action : unsigned char { None, SecondScreen, End };
    explicit TutorialSteps(int level) : screens_(level == 1 ? 2 : 1) {}
    Action bubble();
    Action skip();
    bool ended() const { return ended_; }
    int screen() const { return screen_; }

private:
    int screens_;
    int screen_ = 1;
    bool ended_ = false;
};

} // namespace core
