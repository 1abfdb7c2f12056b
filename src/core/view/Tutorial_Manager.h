#pragma once

// The tutorial overlay over a level that is being built: a dark screen that takes every touch,
// a mock board of 8 x 5 cells playing one looping demonstration (the scripts' data), the dog,
// a speech bubble with its text and "Next", and "Skip" on a small blue button. A tap on the
// bubble runs the script's step (level 1 shows its second screen first); Skip ends it at once.
// The end fades the overlay out, then the level's pieces appear and play starts.
//
// The demonstration runs on a clock of its own inside the board clock, so the end stops only
// the overlay's tweens and bursts, never the board's; its one pending timer belongs to the
// level's timers and is cancelled at the end.

#include "core/level/TutorialScripts.h"
#include "core/view/BoardContext.h"
#include "core/view/Bursts.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/TimerQueue.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Image;
class Juggler;
class TextField;
} // namespace platform

namespace core::view {

class Tutorial_Manager : public platform::Sprite {
public:
    struct Hooks {
        // The real board's tiles and blockers fade in (`itemsVisibility`).
        std::function<void()> itemsVisibility;
        // The helper shows again and the pieces appear, then the board takes touches.
        std::function<void()> startPlay;
    };

    // Builds the overlay for level `curLvl` (nothing for a level without a script).
    Tutorial_Manager(const BoardContext& context, int curLvl, Hooks hooks);
    ~Tutorial_Manager() override;
    // Starts the script and fades the overlay in; with no script, play starts at once.
    void start();

    void addPieces();
    void replace_pieces(const std::vector<core::DemoPieceSpec>& specs);
    void addBlockers(const std::vector<core::DemoBlockerSpec>& specs);
    void addBooster(int row, int col, std::string_view kind);
    // The bubble's last step and Skip: the overlay fades out once, then `clean`.
    void removeTutorial();
    void skipTutorial();
    void bubbleTap();
    // Clears the overlay and starts the level.
    void clean();
    // The level is being torn down: the overlay's clock leaves the board clock while that still
    // exists, so nothing of the overlay runs again and its destruction touches nothing of the level.
    void detach();

    bool showing() const { return !removing_ && !cleared_; }
    bool cleared() const { return cleared_; }
    int screen() const { return steps_.screen(); }

    std::vector<std::shared_ptr<platform::Sprite>> pieces;
    std::vector<platform::Point> piecesPositions;
    std::vector<std::shared_ptr<platform::Image>> blockers;
    std::shared_ptr<platform::Sprite> booster;
    std::shared_ptr<platform::Image> cursor;
    std::shared_ptr<platform::TextField> bubble_tf, next_tf, skip_tf, blocker_counter_tf;
    int tutorialRepeatCounter = 0;

private:

    void buildFrame();
    void startScript(const core::TutorialScript& script);
    void secondScreen();
    std::shared_ptr<platform::Image> partOf(int piece, int part) const;
    void chainDemo(int first, int count, std::function<void()> done);
    void pop(int piece, std::function<void()> flashEnded = {});
    void loop();
    void swipeLoop();
    void balloonLoop();
    void balloonPath();
    void magnetLoop();
    void glassLoop();
    void boxLoop();
    void dynamiteLoop();
    void mixerLoop();
    void later(double seconds, std::function<void()> step);
    platform::Point cellCorner(int id) const;

    BoardContext parent_;
    std::shared_ptr<platform::Juggler> clock_;
    BoardContext context_; // the overlay's own clock in place of the board clock
    Hooks hooks_;
    int level_;
    core::TutorialSteps steps_;
    core::TutorialScene scene_ = core::TutorialScene::Swipe;
    core::DemoBoxCounter box_;
    std::shared_ptr<platform::DisplayObject> dark_;
    std::shared_ptr<platform::Sprite> board_, links_, piecesLayer_, blockersLayer_, boostersLayer_,
        particles_, bubbleGroup_;
    std::unique_ptr<Bursts> bursts_;
    platform::TimerId timeout = 0;
    bool detached_ = false;
    bool hasTimeout_ = false;
    bool balloonRaised_ = false;
    bool removing_ = false;
    bool cleared_ = false;
    std::shared_ptr<int> pass_ = std::make_shared<int>(0); // changes when a screen's loop stops
};

} // namespace core::view
