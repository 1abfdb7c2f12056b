#pragma once

// The won window over a finished board: this play's stars and score, the keys and coins its new
// stars earned, RETRY, NEXT and the share tick. Built anew at every opening; the tick's state
// (`isShare`) lasts as long as the window object.

#include <functional>
#include <memory>
#include <string>

namespace gui {

class GUI_Button;
class GUI_Window;
class GuiKit;

struct WonSeams {
    std::function<int()> curLvl;
    // This play's stars and score, and the stars stored before this play was booked.
    std::function<int()> stars;
    std::function<long long()> score;
    std::function<int(int curLvl)> storedStars;
    // The finished level torn down, then `after` (null: the map).
    std::function<void(std::function<void()> after)> closeLevel;
    // RETRY: the failed window's restart.
    std::function<void()> restart;
    // NEXT on a level within the location: `curLvl` and the map's level index rise by one.
    std::function<void()> advanceLevel;
    std::function<void(const std::string& fromWindow)> openStartWindow;
    // Sharing the result; unset while there is no social-network account.
    std::function<void(int curLvl, int stars)> publishPost;
    // The friends' scores strip, asked for once the window is in front.
    std::function<void()> showFriends;
};

class WIN_LevelWin {
public:
    static constexpr const char* kScreen = "winWin";

    WIN_LevelWin(GuiKit& gui, WonSeams seams);

    bool isShare = true;

    void open();
    void close();
    void nextHandler();
    void toggleShare();
    // RETRY's way out: to the board's screen, then `after` (the replay). Nothing is shared.
    void closeForRetry(std::function<void()> after);

    const std::shared_ptr<GUI_Window>& lvlWindow() const { return lvlWindow_; }
    // The reward numbers shown: keys and coins.
    const std::string& keysText() const { return keysText_; }
    const std::string& coinsText() const { return coinsText_; }

private:
    void addRewards(int curLvl, int stars);
    void showTick();
    void share();

    GuiKit& gui_;
    WonSeams seams_;
    std::shared_ptr<GUI_Window> lvlWindow_;
    std::shared_ptr<GUI_Button> tickButton_;
    std::string keysText_;
    std::string coinsText_;
};

} // namespace gui
