#pragma once

// The level controller: it holds the number of the chosen level (`curLvl`) and the level being
// played (`level`); it opens a level, closes it, asks the exit question, and hands a finished
// level to the meta-game (keys and coins for new stars, the energy refund, the result in the
// player record, the won or failed window). It has no window of its own.
//
// Everything it reaches outside the board goes through the four seams of `LevelHooks`, so the
// game root wires the real features and tests wire recorders.
//
// A play: `curLvl` set by the map → open (screen "level") → moves → win or lose with its window
// → close, back to the map or into `after` (a restart, the next level).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/level/LevelSeams.h"
#include "core/view/LevelScreen.h"
#include "platform/runtime/TimerGroup.h"

namespace gui {
class GuiKit;
}
namespace platform {
class Juggler;
class Sprite;
} // namespace platform

namespace app {

// What a finished level leaves for the record: its stars and its result score.
struct LevelResult {
    int stars = 0;
    std::int64_t score = 0;
};

class WIN_Level {
public:
    static constexpr double kFadeInSeconds = 1.0;
    static constexpr const char* kScreen = "level";
    static constexpr const char* kLoseSound = "lose_sound";

    // The levels that have a tutorial (read by the start window).
    static const std::vector<int> tutorialsArr;

    WIN_Level(gui::GuiKit& gui, platform::Sprite& levelStage, LevelHooks hooks);
    ~WIN_Level();
    WIN_Level(const WIN_Level&) = delete;
    WIN_Level& operator=(const WIN_Level&) = delete;

    // The global number, from 1, of the level chosen or being played.
    int curLvl = 1;
    // The result of the last win, as the won window shows it, and the stars the level had
    // before it (the window shows what this play added).
    LevelResult lastResult;
    int starsBeforeWin = 0;
    // The level being played; null between plays.
    std::shared_ptr<core::view::Level> level;

    // Spinner, level assets, then the level on the level layer fading in, and one energy unit
    // taken unless energy is unlimited. A refused level file shows a toast and stays on the map.
    void open();
    // Darkens, tears the level down and empties the level layer; then `after`, or the map.
    void close(std::function<void()> after = nullptr);
    // The back key over the board: the exit question; YES closes to the map.
    void closeOrNotToClose();
    // The level's end, by its own result or a given one.
    void win();
    void win(LevelResult result);
    void lose();

    // The screen while the level assets load (the map stays in front until the level is built).
    bool isOpening() const { return opening_; }
    // From close until the level is torn down.
    bool isClosing() const { return closing_; }
    // Once the level has ended (reward sequence or result pending) until it is closed. The
    // helper, the booster bar and the back key ask this before they open a window.
    bool levelEnded() const { return ended_; }
    // Extra moves bought on the failed window: the lost level is played on, so it has not ended.
    void addMoves(int moves);
    // A window may open over the board: a level is played, it has not ended and the board is
    // the foremost screen.
    bool canOpenWindow() const;

private:
    void onLoaded();
    void wireLevel();
    void askWinQuestion(int bonus);
    void onLevelEnded(core::LevelOutcome outcome, bool newStars);
    // Runs `step` now when the board is the foremost screen, else as soon as it is again.
    void whenBoardForemost(std::function<void()> step);
    LevelResult resultOfLevel() const;
    // The meta-game's part of a win: keys and coins for the stars above the stored ones, the
    // energy unit back (once a play), the result in the record. Kept when the tasks are done and
    // again at the level's end, each time adding only what the play has earned since.
    void grantWin(LevelResult result);
    void recordWin(LevelResult result);
    void keepWin(LevelResult result);
    void showWin();

    gui::GuiKit& gui_;
    platform::Sprite& levelStage_;
    LevelHooks hooks_;
    bool opening_ = false;
    bool closing_ = false;
    bool ended_ = false;
    bool winKept_ = false; // this play's win is in the record, its energy unit given back
    platform::TimerGroup waiting_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace app
