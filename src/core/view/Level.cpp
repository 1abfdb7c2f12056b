/*
 * Builds one level's display tree, ties it to the move engine and runs it until tear-down. A touch
 * on the board goes through input_ to the engine, and the outcome returns through the hooks of
 * animation_, which move the counters, gauges, messages and bars. The hooks use parts that build
 * makes, so build has to run before wireHooks. Play then begins with start, either directly or by
 * way of the tutorial overlay. Delayed and outside calls share the destroyed_ flag: once
 * destroyLevel has set it, those that test it do nothing.
 */
#include "core/view/Level.h"

#include "core/helper/HelperUpgrade.h"
#include "core/view/CellGeometry.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Touch.h"
#include "platform/particles/ParticleSystem.h"

#include <cmath>

namespace core::view {

namespace {

// Hover is also the result for a value outside the listed cases, so the function returns a phase
// for whatever it is given.
core::TouchPhase boardPhase(platform::TouchPhase phase) {
    switch (phase) {
    case platform::TouchPhase::Began: return core::TouchPhase::Began;
    case platform::TouchPhase::Moved: return core::TouchPhase::Moved;
    case platform::TouchPhase::Stationary: return core::TouchPhase::Stationary;
    case platform::TouchPhase::Ended: return core::TouchPhase::Ended;
    case platform::TouchPhase::Hover: break;
    }
    return core::TouchPhase::Hover;
}

} // namespace

// Members are initialised in the order Level.h declares them, not in the order written here.
// context_ refers to the assets, clock, timers and random stream, view_ takes context_, animation_
// takes view_, and engine_ takes animation_; moving a declaration above one it depends on would
// hand out an unbuilt object. Since animation_ exists before engine_, it learns of the engine only
// through attach.
Level::Level(const LevelServices& services, const LevelFile& file, EngineOptions options)
    : services_(services), assets_(services.gui, services.level, services.log),
      boardClock_(std::make_shared<platform::Juggler>()), timers_(services.timers), effects_(services.effectsSeed),
      context_{assets_, *boardClock_, services.frameClock, timers_, effects_, services.sound, services.texts},
      view_(context_), animation_(context_, view_), engine_(file, animation_, options), input_(engine_),
      boosterEffects_(context_, *view_.balloonContainer, *view_.particlesContainer, animation_.bursts()) {
    animation_.attach(engine_);
    services_.frameClock.add(boardClock_);
    build(file);
    wireHooks();
}

// Does nothing more if the owner has already called destroyLevel.
Level::~Level() { destroyLevel(); }

void Level::build(const LevelFile& file) {
    const float width = services_.layoutWidth;
    // A layout 1440 wide gives (1440 - 1080) / 2 = 180 as the column's left edge; floor keeps an
    // odd difference on a whole unit.
    columnX_ = std::floor((width - COLUMN) / 2);

    progressBar_ = std::make_shared<ProgressBar>(context_, file.level.moves);
    message_ = std::make_shared<Message>(context_, columnX_);

    background_container = std::make_shared<platform::Sprite>();
    // The background is 1440 wide and centred too, so at a layout width of 1080 it starts at -180.
    // The fence strips at x 180 inside it then land at 0, exactly the column's left edge.
    background_container->setX(std::floor((width - 1440) / 2));
    header_container = std::make_shared<platform::Sprite>();
    tutorial_container = std::make_shared<platform::Sprite>();
    fence_container = std::make_shared<platform::Sprite>();
    for (auto& layer : {header_container, tutorial_container, fence_container}) background_container->addChild(layer);
    // Without the game's memory the header uses the level's own, which lasts no longer than this
    // level.
    header_ = std::make_shared<Header>(context_, file.header,
                                       services_.headerMemory ? *services_.headerMemory : ownHeaderMemory_,
                                       services_.convertBundle);
    header_container->addChild(header_);
    hasTutorial_ = file.level.tutorial;
    // The fence strips stand behind the board, centred in the column.
    float fenceHeight = 0;
    for (int i = 0; i < 7; ++i) {
        auto strip = std::make_shared<platform::Image>(assets_.texture("background"));
        strip->setPosition(180, fenceHeight);
        fence_container->addChild(strip);
        // A strip whose picture reports no height still takes up 200 units, so the next one
        // doesn't land on top of it.
        fenceHeight += strip->quadHeight() > 0 ? strip->quadHeight() : 200;
    }
    fence_container->setY(FENCE_Y);
    taskBar_ = std::make_shared<TaskBar>(context_, file.task, &boosterEffects_);
    taskBar_->setY(TASK_BAR_Y);
    background_container->addChild(taskBar_);
    if (needPickedPiecesStat) {
        picked_pieces_stat = std::make_shared<PickedPiecesStatistic>(context_);
        picked_pieces_stat->setPosition(200, 250);
        background_container->addChild(picked_pieces_stat);
    }
    // Has to follow the making of the task bar, which supplies these points.
    animation_.boxes_points = taskBar_->boxes_points();
    if (engine_.hasHelper()) {
        helper_ = std::make_shared<Helper>(context_, engine_.helper(), services_.convertBundle);
        helper_->onTouch = [this] {
            // The engine's state is read at the moment of the touch, so one handler serves the
            // whole level.
            if (!destroyed_ && HelperUpgrade::mayOpen(engine_.state()) && onHelperTouched) onHelperTouched();
        };
        taskBar_->setHelper(helper_);
    }

    game_field_container = std::make_shared<platform::Sprite>();
    view_.setOnField(engine_.board());
    view_.addContainers(*game_field_container);
    game_field_container->setPosition(columnX_, BOARD_Y);

    progressBar_->setPosition(columnX_, (1920 - ProgressBar::HEIGHT) * 0.01f);
    messageContainer = std::make_shared<platform::Sprite>();
    messageContainer->setTouchable(false);
    messageContainer->addChild(message_);

    // The order here is the stacking order: the board covers the background, and the messages
    // cover both the board and the progress bar. The parts added further down go above all four.
    for (auto& child : std::initializer_list<std::shared_ptr<platform::DisplayObject>>{
             background_container, game_field_container, progressBar_, messageContainer})
        addChild(child);
    if (services_.boosters != nullptr) {
        boosters_manager = std::make_shared<Booster_Manager>(
            context_, services_.levelNumber,
            BoosterBarParts{engine_, input_, animation_, boosterEffects_, *services_.boosters,
                            [this] { pauseBoard(); }, [this] { resumeBoard(); }});
        boosters_manager->setPosition(columnX_ + 23, BOOSTER_BAR_Y);
        addChild(boosters_manager);
    }
    rewards = std::make_shared<PassedLevelRewards>(context_);
    rewards->setPosition(columnX_, REWARDS_Y);
    addChild(rewards);
    if (needPropertiesDesk) {
        properties_desk = std::make_shared<PropertiesDesk>();
        properties_desk->setX(columnX_);
        addChild(properties_desk);
        properties_desk->changePropertyInObject(game_field_container, "x", "Board");
        properties_desk->changePropertyInObject(game_field_container, "y", "Board");
        properties_desk->changePropertyInObject(taskBar_, "y", "TaskBar");
    }

    game_field_container->addTouchHandler([this](platform::TouchEvent& event) { onTouch(event); });
    // The engine is driven from the frame handler and not from the board clock, so pauseBoard
    // doesn't stop these calls.
    addEnterFrameHandler([this](double) { engine_.onFrame(); });
}

void Level::wireHooks() {
    animation_.hooks.committed = [this](const CommitStep& step) {
        message_->messageForPieces(unsigned(step.chainLength));
        // The moves left are shown as soon as the chain is committed; moveEnded sets them again
        // together with the score.
        progressBar_->setMoves(engine_.stats().moves_left);
    };
    animation_.hooks.rebuilt = [this](const RebuildStep& step) { showCount(step); };
    animation_.hooks.moveEnded = [this](const Stats& stats) {
        if (picked_pieces_stat) picked_pieces_stat->set_new_picked_pieces_stat(stats);
        progressBar_->increaseAnimation(stats.current_score);
        progressBar_->setMoves(stats.moves_left);
    };
    animation_.hooks.shuffled = [this](const ShuffleStep&) { message_->simpleMessage(context_.text("NO_MOVES")); };
    animation_.hooks.winQuestion = [this](int bonus) {
        // This message loops until answerWinQuestion or the end of the level stops it.
        message_->loopedMessage(context_.text("WIN"));
        if (onWinQuestion) onWinQuestion(bonus);
    };
    animation_.hooks.levelEnded = [this](LevelOutcome outcome, bool newStars) {
        // The outcome and the star flag are captured by value because the call may come after this
        // hook has returned. While it waits it belongs to timers_, so destroyLevel cancels it.
        auto end = [this, outcome, newStars] {
            message_->stopLoop();
            if (onLevelEnded) onLevelEnded(outcome, newStars);
        };
        // A board with no chain left says so before the failed window covers it.
        if (engine_.state() == EngineState::Stuck)
            timers_.after(NO_MOVES_SECONDS, end);
        else
            end();
    };
    animation_.hooks.boardStuck = [this] { message_->loopedMessage(context_.text("NO_MOVES")); };
    animation_.hooks.movesAdded = [this](int movesLeft) { progressBar_->setMoves(movesLeft); };
    animation_.hooks.helperActed = [this](const HelperAction& action) { showHelperAction(action); };
    animation_.hooks.chainChanged = [this](ChainChange change, Cell cell) { showCharge(change, cell); };
    header_->onCelebrate = [this] {
        context_.play("winner_fanfares_sound");
        if (services_.music) services_.music("win window");
    };
}

// The gauge of the chain's colour follows each piece that joins or leaves the chain; every
// gauge hides when the finger lifts.
void Level::showCharge(ChainChange change, Cell cell) {
    // A level without a helper has no gauges to move.
    if (!helper_) return;
    switch (change) {
    case ChainChange::Started:
    case ChainChange::Added:
    case ChainChange::SteppedBack: helper_->showStatusBar(engine_.chain().colorForCheck); break;
    case ChainChange::Cancelled:
        // A cancelled chain takes its colour from the piece on the given cell instead of from the
        // chain.
        helper_->showStatusBar(engine_.board().pieces(cell.row, cell.col).itemColor());
        helper_->hideStatusBar();
        break;
    case ChainChange::Committed: helper_->hideStatusBar(); break;
    }
}

// The dog's and raccoon's new item waits for its trail; the turtle's hits show as its shots land.
void Level::showHelperAction(const HelperAction& action) {
    if (helper_) helper_->doAction();
    if (action.item) {
        const Cell cell = *action.item;
        ItemView* item = view_.viewAt(engine_.board(), cell.row, cell.col);
        // With no view on that cell there is nothing to hold back, so the trail is skipped as
        // well.
        if (item == nullptr) return;
        item->hold(true);
        // The view may be gone before the trail arrives. The pointer is typed for the base class,
        // hence the cast back; an expired one casts to null and the release is skipped.
        std::weak_ptr<platform::DisplayObject> weak = item->weak_from_this();
        boosterEffects_.helperActionSpline(HELPER_POINT, {float(cellX(cell.col)), float(cellY(cell.row))}, [weak] {
            if (auto view = std::static_pointer_cast<ItemView>(weak.lock())) view->hold(false);
        });
        return;
    }
    if (action.points > 0) {
        // No blocker left for the turtle: its points come as a spray of coins under it.
        if (auto coins = animation_.bursts().burst("coinConfig", "coin", HELPER_POINT.x - 100, HELPER_POINT.y - 200,
                                                   5 * VELOCITY, 0, 0))
            coins->config().sourcePositionVarianceX = 70;
    }
    for (const BlockerHit& hit : action.shots) {
        // The hit is copied into the callback, since the action is only a reference and the shot
        // lands later.
        boosterEffects_.helperActionLinear(HELPER_POINT, {float(cellX(hit.cell.col)), float(cellY(hit.cell.row))},
                                           [this, hit](int, int) { animation_.showHit(hit); });
    }
}

void Level::showCount(const RebuildStep& step) {
    const Stats& stats = engine_.stats();
    // A spoiled step changes no task counter, header or score, but its stars below are still
    // drawn.
    if (!step.spoiled) {
        taskBar_->changeCounters(step.tasks);
        // One header action for each task entry: a step with three entries calls it three times.
        for (std::size_t i = 0; i < step.tasks.size(); ++i) header_->hAction();
        progressBar_->increaseAnimation(step.score);
        header_->hProgress(stats.left_task_sum, stats.task_sum_per_level);
    }
    for (const StarDraw& draw : step.stars) {
        // The first star depends on the tasks alone, the others on the star count. With
        // stars_per_level at 2, a draw of star 2 counts as earned and a draw of star 3 does not.
        const bool earned = draw.star == 1 ? stats.left_task_sum == 0 : int(stats.stars_per_level) >= draw.star;
        progressBar_->drawStar(draw, earned);
    }
}

void Level::onTouch(platform::TouchEvent& event) {
    if (destroyed_) return;
    // Taking the point relative to the pieces' container removes the column and board offsets, so
    // the input works in board coordinates at any layout width.
    const platform::Point p = event.location(*view_.piecesContainer);
    const BoardTouch touch{p.x, p.y, boardPhase(event.phase())};
    input_.chainAnalyzer({&touch, 1});
}

void Level::start() {
    // Both layers start transparent on either path, so that itemsVisibility has something to bring
    // in.
    view_.tilesContainer->setAlpha(0);
    view_.blockersContainer->setAlpha(0);
    // Both the tick and a script for this level number are needed; otherwise play starts at once.
    if (services_.tutorialShow && core::tutorialScript(services_.levelNumber)) {
        startTutorial();
        return;
    }
    view_.itemsVisibility(true);
    engine_.start();
}

// The board stays hidden under the overlay: its tiles, blockers and pieces unshown, the
// helper too; the overlay's end fades the tiles in, and then the pieces appear.
void Level::startTutorial() {
    view_.piecesContainer->setVisible(false);
    if (helper_) helper_->setAlpha(0);
    Tutorial_Manager::Hooks hooks;
    hooks.itemsVisibility = [this] {
        if (!destroyed_) view_.itemsVisibility(true);
    };
    hooks.startPlay = [this] {
        // Only an engine still in its Built state is started, so a late or repeated call from the
        // overlay can't start a game already under way.
        if (destroyed_ || engine_.state() != EngineState::Built) return;
        if (helper_) helper_->setAlpha(1);
        view_.piecesContainer->setVisible(true);
        engine_.start();
    };
    tutorial = std::make_shared<Tutorial_Manager>(context_, services_.levelNumber, std::move(hooks));
    tutorial->setX(columnX_);
    addChild(tutorial);
    tutorial->start();
}

void Level::answerWinQuestion(WinAnswer answer) {
    // Ends the looping win message before the engine acts on the answer, which may bring up
    // messages of its own.
    message_->stopLoop();
    engine_.answerWinQuestion(answer);
}

void Level::showRewards(int storedStars, std::function<void()> win) {
    // After tear-down the callback is dropped without being called.
    if (destroyed_) return;
    rewards->showRewards(storedStars, int(engine_.stats().stars_per_level), std::move(win));
}

void Level::tutorialOverlay(bool up) {
    // Clearing first means that repeated calls with true leave one band, not a growing pile.
    tutorial_container->removeChildren(true);
    if (!up || !hasTutorial_) return;
    auto band = std::make_shared<platform::Quad>(1440.0f, 544.0f, 0x000000);
    band->setAlpha(0.95f);
    tutorial_container->addChild(band);
}

void Level::focusLost() {
    if (!destroyed_) input_.focusLost();
}

// Halts only what runs on the board clock. timers_ draws on the services' timer queue, which is
// not touched here.
void Level::pauseBoard() { services_.frameClock.remove(boardClock_.get()); }

void Level::resumeBoard() {
    // Without the test, a settings window closed after tear-down would hang the purged clock back
    // on the frame clock.
    if (!destroyed_) services_.frameClock.add(boardClock_);
}

platform::Point Level::cellCentre(int row, int col) const {
    // Repeats the offset that build gives game_field_container, so the two must change together.
    return {columnX_ + float(cellX(col)) + HALF_CELL, BOARD_Y + float(cellY(row)) + HALF_CELL};
}

void Level::destroyLevel() {
    if (destroyed_) return;
    // Set before anything is taken down, so a callback fired by the steps below finds the level
    // closed, and a second call returns at once.
    destroyed_ = true;
    engine_.close();
    if (game_field_container) game_field_container->removeTouchHandlers();
    removeEnterFrameHandlers();
    header_->clean();
    if (helper_) helper_->clean();
    message_->clean();
    if (services_.stopMusic) services_.stopMusic();
    rewards->clean();
    if (boosters_manager) boosters_manager->clean();
    if (tutorial) tutorial->detach();
    if (properties_desk) properties_desk->clean();
    // The clock leaves the frame clock before it is purged, and the timers are cancelled before
    // the views go, so no pending step runs against a cleaned board.
    services_.frameClock.remove(boardClock_.get());
    boardClock_->purge();
    timers_.cancelAll();
    view_.clean();
    removeChildren(true);
}

} // namespace core::view
