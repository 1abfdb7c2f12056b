#pragma once

// The display object of one played level and the owner of the board's touch input. It builds
// the board and the heads-up display from the level file, lays them out in the centred column
// 1080 units wide, turns finger movements over the board into chain steps of the move engine,
// and shows every move through the real presenter. The engine decides; the level shows.
//
// The level owns its board clock (hung on the frame clock while the level lives), its
// one-shot timers and its visual random stream; `destroyLevel` takes all of them down.

#include "core/board/LevelFile.h"
#include "core/move/ChainInput.h"
#include "core/move/MoveEngine.h"
#include "core/view/Animation.h"
#include "core/view/BoardContext.h"
#include "core/view/BoardView.h"
#include "core/view/BoosterEffects.h"
#include "core/view/BoosterSeams.h"
#include "core/view/Booster_Manager.h"
#include "core/view/Header.h"
#include "core/view/Helper.h"
#include "core/view/Message.h"
#include "core/view/PassedLevelRewards.h"
#include "core/view/PickedPiecesStatistic.h"
#include "core/view/PropertiesDesk.h"
#include "core/view/Tutorial_Manager.h"
#include "core/view/ProgressBar.h"
#include "core/view/TaskBar.h"
#include "core/view/ViewAssets.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/TimerGroup.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class AssetCatalog;
class Juggler;
class Log;
class TimerQueue;
class TouchEvent;
} // namespace platform

namespace core::view {

// What a level needs of the running game.
struct LevelServices {
    const platform::AssetCatalog& gui;   // assetsGUI
    const platform::AssetCatalog& level; // assetsLevel, with the level's header files
    platform::Juggler& frameClock;
    platform::TimerQueue& timers;
    platform::Log* log = nullptr;
    std::function<void(std::string_view)> sound{};             // Sound_Manager::play_FX
    std::function<void(std::string_view)> music{};             // Sound_Manager::handle_music
    std::function<void()> stopMusic{};                         // Sound_Manager::clean, at the tear-down
    std::function<std::string(std::string_view)> texts{};      // the language table
    HeaderMemory* headerMemory = nullptr;                      // kept by the game from level to level
    Header::Converter convertBundle{};                         // the timeline player; at once when empty
    float layoutWidth = 1080;
    std::uint64_t effectsSeed = 7;                             // the display's own random draws
    // The number of the level played and the booster bar's reach outside the level; with no
    // seams the level has no booster bar.
    int levelNumber = 0;
    BoosterSeams* boosters = nullptr;
    // The start window's tutorial tick (`isTutorialShow`): a tutorial level opens with its overlay.
    bool tutorialShow = false;
};

class Level : public platform::Sprite {
public:
    static constexpr float COLUMN = 1080;
    static constexpr float BOARD_Y = 675;
    static constexpr float TASK_BAR_Y = 544;
    static constexpr float FENCE_Y = 663;
    static constexpr float REWARDS_Y = 620;
    static constexpr double NO_MOVES_SECONDS = 2.0; // "NO MOVES" stands this long before the failed window
    static constexpr float BOOSTER_BAR_Y = 1758;
    // Where the helper stands right of the task boxes, taken as board coordinates by its
    // trails and shots.
    static constexpr platform::Point HELPER_POINT{TaskBar::HELPER_X, TaskBar::HELPER_Y};

    Level(const LevelServices& services, const LevelFile& file, EngineOptions options = {});
    ~Level() override;

    // Play begins: the tiles and blockers fade in, the pieces appear, then the move finder
    // turns touch on.
    void start();
    void destroyLevel();

    // The win question's answers (the question window calls these).
    void answerWinQuestion(WinAnswer answer);
    // The reward sequence of a won level over `storedStars`; `win` when it hands over (at once
    // when no star is new). Never after the level's tear-down.
    void showRewards(int storedStars, std::function<void()> win);
    // The settings window takes the board clock off the frame clock and puts it back.
    void pauseBoard();
    // A question, a toast or the program going to the back took the board's attention: the
    // chain being drawn is dropped without a move.
    void focusLost();
    // The tutorial overlay came up or left: on a level with a tutorial, a black band covers the
    // header while it is up; otherwise the header shows.
    void tutorialOverlay(bool up);
    void resumeBoard();

    // Told to the level controller.
    std::function<void(int bonus)> onWinQuestion;
    std::function<void(LevelOutcome, bool newStars)> onLevelEnded;
    // The helper was touched while a move may be played: the upgrade window opens. Not told
    // once the level has ended, nor while a move, a shuffle or the first appearance runs.
    std::function<void()> onHelperTouched;

    MoveEngine& engine() { return engine_; }
    ChainInput& input() { return input_; }
    Animation& animation() { return animation_; }
    BoardView& boardView() { return view_; }
    BoosterEffects& boosterEffects() { return boosterEffects_; }
    ProgressBar& progressBar() { return *progressBar_; }
    TaskBar& taskBar() { return *taskBar_; }
    Header& header() { return *header_; }
    // The level's animal helper; null for a level file without one.
    Helper* helper() { return helper_.get(); }
    Message& message() { return *message_; }
    platform::Juggler& boardClock() { return *boardClock_; }
    const BoardContext& context() const { return context_; }
    // The centre of a cell in the level's own (layout) coordinates.
    platform::Point cellCentre(int row, int col) const;

    std::shared_ptr<platform::Sprite> game_field_container, background_container, header_container,
        tutorial_container, fence_container, messageContainer;
    // The reward sequence's layer, above the rest of the level.
    std::shared_ptr<PassedLevelRewards> rewards;
    // The booster bar under the board; null without booster seams.
    std::shared_ptr<Booster_Manager> boosters_manager;
    // The tutorial overlay, built only for a tutorial level with its tick set.
    std::shared_ptr<Tutorial_Manager> tutorial;
    // The developer overlay of pieces taken per move: made only while the switch is on, which
    // only the --dev-overlays launch option turns on.
    static inline bool needPickedPiecesStat = false;
    std::shared_ptr<PickedPiecesStatistic> picked_pieces_stat;
    // The developer desk of number inputs over the level (the board's place, the task bar's
    // height): made only while its switch is on, which only --dev-overlays turns on.
    static inline bool needPropertiesDesk = false;
    std::shared_ptr<PropertiesDesk> properties_desk;

private:
    void build(const LevelFile& file);
    void wireHooks();
    void onTouch(platform::TouchEvent& event);
    void showCount(const RebuildStep& step);
    void showHelperAction(const HelperAction& action);
    void startTutorial();
    void showCharge(ChainChange change, Cell cell);

    LevelServices services_;
    ViewAssets assets_;
    std::shared_ptr<platform::Juggler> boardClock_;
    platform::TimerGroup timers_;
    platform::Random effects_;
    HeaderMemory ownHeaderMemory_;
    BoardContext context_;
    BoardView view_;
    Animation animation_;
    MoveEngine engine_;
    ChainInput input_;
    BoosterEffects boosterEffects_;
    std::shared_ptr<ProgressBar> progressBar_;
    std::shared_ptr<TaskBar> taskBar_;
    std::shared_ptr<Helper> helper_;
    std::shared_ptr<Header> header_;
    std::shared_ptr<Message> message_;
    bool hasTutorial_ = false; // the level file has a tutorial
    float columnX_ = 0;
    bool destroyed_ = false;
};

} // namespace core::view
