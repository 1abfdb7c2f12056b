#pragma once

// The window before a level: the level's saved stars and colour tasks, the helper choice, the
// tutorial tick on tutorial levels, and PLAY. Opened from the map or from the won window's NEXT
// (`bubble`), built anew at every opening. The decisions are in LevelWindowRules; what lies
// outside the window comes through `PreloaderSeams`.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/level/LevelWindowRules.h"
#include "platform/display/Sprite.h"

namespace gui {

class GUI_Button;
class GUI_Image;
class GUI_Window;
class GuiKit;

// What the window shows of a level file.
struct LevelSummary {
    std::vector<level::Task> tasks;
    std::vector<std::string> helpers;
};

// What the start window reads of the level and the record, and the ways out of it.
class PreloaderSeams {
public:
    virtual ~PreloaderSeams() = default;
    virtual int curLvl() const = 0;
    virtual LevelSummary summary(int curLvl) const = 0;
    virtual int storedStars(int curLvl) const = 0;
    virtual int maxLvl() const = 0;
    virtual bool isTutorialLevel(int curLvl) const = 0;
    // The record's `tutorialsNotShow`, read and written back with the record saved.
    virtual std::vector<int> tutorialsNotShow() const = 0;
    virtual void saveTutorialsNotShow(const std::vector<int>& levels) = 0;
    // From the map: the resource bar and footer leave, then `after`.
    virtual void leaveMap(std::function<void()> after) = 0;
    // From the won window: the finished level is torn down, then `after` (null: the map).
    virtual void closeLevel(std::function<void()> after) = 0;
    // The map layer hidden and the level controller's open.
    virtual void openLevel() = 0;
    // The friends' scores strip, asked for once the window is in front.
    virtual void showFriends() = 0;
};

class WIN_LevelPreloader {
public:
    static constexpr const char* kScreen = "preWin";

    // `seams` must outlive the window.
    WIN_LevelPreloader(GuiKit& gui, PreloaderSeams& seams);

    std::string bubble = "map";
    // The helper chosen for the next level and its restarts; -1 until the window first opens
    // (a level opened without it takes the level's preselected helper).
    int helperNum = -1;
    // Whether the level shows its tutorial; read by the tutorial overlay.
    bool isTutorialShow = false;

    void open(const std::string& fromWindow = "map");
    void close();
    void play();
    // A tap on a helper slot (the slide test is the caller's).
    void chooseHelper(int index, double seconds = 0);
    void toggleTutorial();

    const std::shared_ptr<GUI_Window>& lvlWindow() const { return lvlWindow_; }
    const std::vector<std::shared_ptr<platform::Sprite>>& helperSlots() const { return slots_; }
    const std::shared_ptr<GUI_Image>& tick() const { return tick_; }

private:
    void addStars(int curLvl);
    void addTasks(const std::vector<level::Task>& tasks);
    void addHelpers(const std::vector<std::string>& helpers);
    // A helper's slot: the rounded square, its frame (shown while chosen), the picture and badge.
    std::shared_ptr<platform::Sprite> helperSlot(const std::string& helper) const;
    void addTick(int curLvl);
    void showTick();

    GuiKit& gui_;
    PreloaderSeams& seams_;
    std::shared_ptr<GUI_Window> lvlWindow_;
    std::vector<std::shared_ptr<platform::Sprite>> slots_;
    std::shared_ptr<GUI_Image> tick_;
    std::shared_ptr<GUI_Button> tickButton_;
};

} // namespace gui
