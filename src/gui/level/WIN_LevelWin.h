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

// What the won window reads of the play and does around it.
class WonSeams {
public:
    virtual ~WonSeams() = default;
    virtual int curLvl() const = 0;
    // This play's stars and score, and the stars stored before this play was booked.
    virtual int stars() const = 0;
    virtual long long score() const = 0;
    virtual int storedStars(int curLvl) const = 0;
    // The finished level torn down, then `after` (null: the map).
    virtual void closeLevel(std::function<void()> after) = 0;
    // RETRY: the failed window's restart.
    virtual void restart() = 0;
    // NEXT on a level within the location: `curLvl` and the map's level index rise by one.
    virtual void advanceLevel() = 0;
    virtual void openStartWindow(const std::string& fromWindow) = 0;
    // Sharing the result through the social-network account.
    virtual void publishPost(int curLvl, int stars) = 0;
    // The friends' scores strip, asked for once the window is in front.
    virtual void showFriends() = 0;
};

class WIN_LevelWin {
public:
    static constexpr const char* kScreen = "winWin";

    // `seams` must outlive the window.
    WIN_LevelWin(GuiKit& gui, WonSeams& seams);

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
    WonSeams& seams_;
    std::shared_ptr<GUI_Window> lvlWindow_;
    std::shared_ptr<GUI_Button> tickButton_;
    std::string keysText_;
    std::string coinsText_;
};

} // namespace gui
