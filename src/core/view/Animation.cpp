// The real presenter: the steps of a move as tweens on the board clock.
#include "core/view/Animation.h"

#include "core/level/BoosterSchedule.h"

#include "core/board/Colors.h"
#include "core/view/CellGeometry.h"
#include "platform/animation/Juggler.h"
#include "platform/animation/Tween.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/TimerGroup.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace core::view {

namespace {

// Both durations are multiples of VELOCITY, so the glow and the flight keep their ratio of one to
// three when the pace changes.
constexpr double kGlowStep = VELOCITY;
constexpr double kFlight = VELOCITY * 3;

// Default falls through to the empty name at the end, because an ordinary cell has no breaking
// sound of its own.
std::string_view blockerSound(BlockerKind kind) {
    switch (kind) {
    case BlockerKind::Frozen: return "ice_sound";
    case BlockerKind::Box: return "wooden_box_sound";
    case BlockerKind::Nailed: return "glass_ball_sound";
    case BlockerKind::Spoiled: return "spoiled_sound";
    case BlockerKind::Default: break;
    }
    return {};
}

// Column gives x and row gives y, the reverse of the order in which a Cell holds them.
platform::Point corner(Cell c) { return {float(cellX(c.col)), float(cellY(c.row))}; }

} // namespace

// The member order in the class matters here: duplicates_ is handed bursts_, so bursts_ has to be
// declared, and thus built, first. The engine is still null after construction, and board() reads
// through it, so attach() must come before any step or notice that looks at the board.
Animation::Animation(const BoardContext& context, BoardView& view)
    : context_(context), view_(view), bursts_(context, *view.particlesContainer), duplicates_(context, bursts_) {
    // Colour 0 gets its target outside the board here. The other entries stay at the origin until
    // the owner of the public array fills them in.
    boxes_points[0] = {500, -500};
}

// Copies of the returned function share one counter, so it can be handed to many tweens. The
// caller owes it exactly `count` calls: one too few and the step never completes. With three
// falling pieces of which one has no view, that one is counted at once (3 to 2) and the two tweens
// bring it to 0. A surplus call goes to -1 and does not finish the step again.
std::function<void()> Animation::countdown(int count, StepTicket ticket, std::function<void()> before) {
    ++running_;
    auto left = std::make_shared<int>(count);
    // The order counts: `before` settles the pictures while the step is still listed as running,
    // and running_ drops before the ticket is completed, so a step started from within done() is
    // not counted together with this one.
    auto finish = [this, ticket, before = std::move(before)] {
        if (before) before();
        --running_;
        ticket.done();
    };
    // Nothing to wait for: the step completes inside this very call, before the caller gets the
    // function back, and later calls to that function do nothing.
    if (count <= 0) {
        finish();
        return [] {};
    }
    return [left, finish] {
        if (--*left == 0) finish();
    };
}

// The tween shares ownership of the object through shared_from_this, so the object must already be
// held by a shared_ptr. `delay` postpones the start and does not shorten the slide.
void Animation::stepToward(platform::Sprite& object, platform::Point to, double delay, std::function<void()> done) {
    context_.boardClock.tween(std::static_pointer_cast<platform::Sprite>(object.shared_from_this()), VELOCITY,
                              {.to = {{platform::TweenProperty::X, to.x}, {platform::TweenProperty::Y, to.y}},
                               .delay = delay,
                               .onComplete = std::move(done)});
}

// ---- The pieces' first appearance, before Phase::MoveFinder ---------------------------

void Animation::appearance(const AppearanceStep& step, StepTicket ticket) {
    view_.refresh(board());
    auto one = countdown(int(step.cells.size()), ticket);
    for (std::size_t i = 0; i < step.cells.size(); ++i) {
        ItemView* item = view_.viewAt(board(), step.cells[i].row, step.cells[i].col);
        // A cell without a view still has to be counted, or the first appearance would wait for it
        // forever.
        if (item == nullptr) {
            one();
            continue;
        }
        // Made transparent right away, not when the tween begins, so a piece with a delay stays
        // hidden while it waits. A cell beyond the end of `delays` starts at once.
        item->setAlpha(0);
        context_.boardClock.tween(std::static_pointer_cast<ItemView>(item->shared_from_this()), piece_appearance_time,
                                  {.to = {{platform::TweenProperty::Alpha, 1.0}},
                                   .delay = i < step.delays.size() ? step.delays[i] : 0.0,
                                   .transition = "easeInBack",
                                   .onComplete = one});
    }
}

// ---- Commit and travel, before Phase::BlockHelper --------------------------------------

void Animation::travel(const CommitStep& step, StepTicket ticket) {
    // The views are brought up to date first, then the balloon images are made in the order of
    // step.balloons. That order gives each image its index in the layer, which balloons() later
    // uses to find it.
    view_.refresh(board());
    for (Cell c : step.balloons) prepare_balloon(c.row, c.col);
    if (hooks.committed) hooks.committed(step);
    showHits(step.hits);
    showWalls(step.walls);
    // One sound for each entry of the list, while any number of broken walls makes just one wall
    // sound.
    for (BlockerKind kind : step.sounds) context_.play(blockerSound(kind));
    if (step.wallSounds > 0) context_.play("wooden_wall_sound");
    startTravels(step.travel, ticket, 0);
}

// The whole list shares a countdown of one, held by the last entry, the carrier. The step ends
// with the carrier's travel even if an earlier entry has a later start, so the engine's order of
// entries decides how long the step lasts.
void Animation::startTravels(const std::vector<TravelEntry>& entries, StepTicket ticket, double extraDelay,
                             std::string_view particle, ColorId particleColor) {
    // An empty list still has to complete its ticket, which a countdown of zero does on the spot.
    if (entries.empty()) {
        countdown(0, ticket);
        return;
    }
    auto carrierDone = countdown(1, ticket);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TravelEntry& entry = entries[i];
        const Item& item = board().pieces(entry.taken.row, entry.taken.col);
        // The board has already changed, so the cell may hold another item than the one taken. Its
        // type is trusted only when the ids match; otherwise the duplicate is drawn as an ordinary
        // piece.
        ItemKind kind = item.id == entry.item ? item.itemType() : ItemKind::Piece;
        // A transparent copy (a cell passed without taking) carries no booster effect.
        auto duplicate = duplicates_.set_duplicate(entry.taken, kind, item.direction, *view_.swiped_pieces_container,
                                                   entry.visible ? particle : std::string_view(), entry.visible,
                                                   particleColor);
        // The last entry is sent off even when it does not travel, because its end is what
        // completes the step. Other entries that do not travel just lie in the layer until the
        // carrier empties it.
        const bool carrier = i + 1 == entries.size();
        if (!entry.travels && !carrier) continue;
        move_pieces_to_destination(duplicate, entry.kind, extraDelay + entry.start + entry.delay,
                                   carrier ? std::function<void()>(carrierDone) : std::function<void()>(),
                                   entry.controlX, entry.controlY);
    }
}

// Two tweens in a row: the glow step after `delay`, and the flight, which is created when the glow
// ends. Both have no target object and work through their callbacks, which hold the duplicate and
// so keep it alive even after the layer has been emptied.
void Animation::move_pieces_to_destination(std::shared_ptr<platform::Sprite> duplicate, TravelKind kind, double delay,
                                           std::function<void()> done, double controlX, double controlY) {
    platform::Juggler& clock = context_.boardClock;
    // The second layer from the bottom is chosen when the glow step starts, not before: a
    // booster's effect laid beneath the piece in the meantime (the magnet's, a second after the
    // duplicate is made) makes it the piece instead of the glow.
    auto glowStep = std::make_shared<platform::Tween>(nullptr, kGlowStep, "linear");
    glowStep->setDelay(delay);
    // Shared boxes, because the callback runs many times and has to remember the layer it picked
    // on its first run and the alpha that layer had then.
    auto layer = std::make_shared<std::shared_ptr<platform::DisplayObject>>();
    auto from = std::make_shared<float>(0.0f);
    // A duplicate with a single child uses index 0. The alpha goes from the remembered value to
    // 0.7: starting at 0.2, it is 0.45 halfway.
    glowStep->animate(
        [duplicate, layer, from](double n) {
            if (!*layer) {
                *layer = duplicate->getChildAt(std::min(1, duplicate->numChildren() - 1));
                *from = (*layer)->alpha();
            }
            (*layer)->setAlpha(float(*from + (0.7 - *from) * n));
        },
        0.0, 1.0);
    glowStep->setOnComplete([this, duplicate, kind, done, controlX, controlY, &clock] {
                     bursts_.burst("sparkleConfig", "gloss", duplicate->x(), duplicate->y(), VELOCITY / 4);
                     const platform::Point p0{duplicate->x(), duplicate->y()};
                     const platform::Point p1{float(controlX), float(controlY)};
                     // The duplicate's name carries its colour number. Text that is no number
                     // reads as 0, and the clamp keeps the index inside boxes_points, which has
                     // COLOR_COUNT + 1 entries.
                     const int colour = std::clamp(std::atoi(duplicate->name().c_str()), 0, COLOR_COUNT);
                     const platform::Point p2 = boxes_points[std::size_t(colour)];
                     // The flight tween runs for every kind, also when it moves nothing, so a
                     // carrier takes equally long whether it travels, fades or stays.
                     auto flight = std::make_shared<platform::Tween>(nullptr, kFlight, "easeInOut");
                     flight->animate(
                         [duplicate, kind, p0, p1, p2](double n) {
                             if (kind != TravelKind::ToTaskBox) return;
                             // A quadratic Bezier curve whose three weights add up to 1. Halfway
                             // they are 0.25, 0.5 and 0.25, so x values of 0, 100 and 400 give
                             // 150. The control point bends the path without being touched.
                             const double a = (1 - n) * (1 - n), b = 2 * (1 - n) * n, c = n * n;
                             duplicate->setPosition(float(a * p0.x + b * p1.x + c * p2.x),
                                                    float(a * p0.y + b * p1.y + c * p2.y));
                             // The piece shrinks on its way to about 0.43 of its size, which is 1
                             // - 1/1.75.
                             duplicate->setScale(float(1 - n / 1.75));
                         },
                         0.0, 1.0);
                     // The fade lasts VELOCITY, a third of the flight, so the piece is gone well
                     // before the flight tween reports its end.
                     if (kind == TravelKind::FadeInPlace) {
                         clock.tween(duplicate, VELOCITY,
                                     {.to = {{platform::TweenProperty::Alpha, 0.0}}, .transition = "easeInOut"});
                         bursts_.burst("coinSecondConfig", "coin", p0.x + 65, p0.y + 65, 0.25);
                     }
                     // A duplicate that is no carrier is only hidden here; its removal is left to
                     // the carrier.
                     flight->setOnComplete([this, duplicate, done] {
                         duplicate->setAlpha(0);
                         if (!done) return;
                         // The carrier's end takes every duplicate still on its way with it.
                         view_.swiped_pieces_container->removeChildren(true);
                         // Called after the layer is emptied: `done` may lead straight into the
                         // next step, whose own duplicates would otherwise be swept away with the
                         // old ones.
                         done();
                     });
                     clock.add(flight);
    });
    clock.add(glowStep);
}

void Animation::showHits(const std::vector<BlockerHit>& hits) {
    for (const BlockerHit& hit : hits) showHit(hit);
}

// The counter shown is the one recorded in the hit, not one read from the board, which is already
// past this moment. Any outcome other than Broken counts as a hit the blocker survived.
void Animation::showHit(const BlockerHit& hit) {
    BlockerView& blocker = view_.blockerAt(hit.cell.row, hit.cell.col);
    if (hit.outcome == BlockerOutcome::Broken) {
        blocker.destroy_blocker();
        bursts_.breakPS(float(cellX(hit.cell.col)), float(cellY(hit.cell.row)), hit.kind);
    } else {
        blocker.reduce_blocker_counter(hit.counter);
        blocker.blocker_animation();
    }
}

void Animation::showWalls(const std::vector<WallBreak>& walls) {
    for (const WallBreak& wall : walls) {
        WallView* picture = view_.wallAt(wall.slot);
        // A wall that is already broken is passed over, so its particles do not burst a second
        // time.
        if (picture == nullptr || picture->broken()) continue;
        platform::Point at = picture->destroy_walls();
        bursts_.wall_particle(at.x, at.y);
    }
}

// Reads the item from the board as it is now, so it has to run while the balloon is still on its
// cell.
void Animation::prepare_balloon(int row, int col) {
    const Item& item = board().pieces(row, col);
    auto image = std::make_shared<platform::Image>(context_.assets.itemTexture(ItemKind::Balloon, item.itemColor()));
    auto holder = std::make_shared<platform::Sprite>();
    holder->addChild(image);
    // The pivot is the picture's middle, so the balloon turns about its centre. The position is
    // shifted by the same half: with a width of 100 and a cell at x 200, pivot 50 and position 250
    // put the left edge back at 200.
    holder->setPivot(image->quadWidth() / 2, image->quadHeight() / 2);
    holder->setPosition(float(cellX(col)) + image->quadWidth() / 2, float(cellY(row)) + image->quadHeight() / 2);
    holder->setRotation(headingRotation(item.direction));
    holder->setTouchable(false);
    // Appended at the end: the child index is the serial number by which the flight finds this
    // balloon.
    view_.balloonContainer->addChild(holder);
}

// ---- Phase::BlockHelper: balloons fly their paths --------------------------------------

void Animation::balloons(const BalloonsStep& step, StepTicket ticket) {
    // Without a carrier (a negative index) the step completes here and now, and nothing scheduled
    // below holds it up.
    auto carrierDone = countdown(step.carrier >= 0 ? 1 : 0, ticket);
    platform::Juggler& clock = context_.boardClock;
    for (std::size_t f = 0; f < step.flights.size(); ++f) {
        const BalloonFlight& flight = step.flights[f];
        std::shared_ptr<platform::DisplayObject> balloon;
        // A flight whose image is not in the layer still plays: the pieces along its path are
        // taken with their sounds, just without a balloon.
        if (flight.serialNumber < view_.balloonContainer->numChildren())
            balloon = view_.balloonContainer->getChildAt(flight.serialNumber);
        for (std::size_t i = 0; i < flight.copies.size(); ++i) {
            // Copied, because the delayed call runs after this method has returned and the step
            // may be gone by then. copies and path run in parallel, so the path needs an entry for
            // each copy.
            const TravelEntry copy = flight.copies[i];
            // One copy in the whole step is the carrier: the last one of the carrier flight. With
            // carrier 1 and four copies in flight 1, that is i = 3.
            const bool carrier = int(f) == step.carrier && i + 1 == flight.copies.size();
            const bool last = i + 1 == flight.copies.size();
            const Direction heading = flight.path[i].direction;
            // Each change of direction is a bounce, heard as it starts; the first step never is.
            const bool turned = i > 0 && heading != flight.path[i - 1].direction;
            // Call i comes at i times VELOCITY and its slide lasts VELOCITY, so the slides join
            // end to end: the one for i = 2 arrives just as i = 3 sets off.
            clock.delayCall(
                [this, copy, carrier, last, heading, turned, balloon, carrierDone, &clock] {
                    context_.play("balloon_moving_sound");
                    // The view is hidden at the moment its duplicate is laid down below, so the
                    // piece is not seen twice.
                    if (ItemView* item = view_.viewAt(board(), copy.taken.row, copy.taken.col)) item->make_invisible();
                    if (balloon) {
                        balloon->setRotation(headingRotation(heading));
                        // Aims at the middle of the cell, not its corner, because the balloon's
                        // pivot is its own centre.
                        clock.tween(balloon, VELOCITY,
                                    {.to = {{platform::TweenProperty::X, cellX(copy.taken.col) + HALF_CELL},
                                            {platform::TweenProperty::Y, cellY(copy.taken.row) + HALF_CELL}},
                                     .onComplete = [this, balloon, last, copy] {
                                         if (last) popBalloon(balloon, {copy.taken.row, copy.taken.col});
                                     }});
                    }
                    if (turned) context_.play("balloon_hit_sound");
                    auto duplicate = duplicates_.set_duplicate(copy.taken, ItemKind::Piece, Direction::Up,
                                                               *view_.swiped_pieces_container, "", copy.visible);
                    // Only the copy's own delay is passed, unlike in startTravels, which adds the
                    // entry's start: the wait for this cell has already gone by in the delayed
                    // call.
                    move_pieces_to_destination(duplicate, copy.kind, copy.delay,
                                               carrier ? std::function<void()>(carrierDone) : std::function<void()>(),
                                               copy.controlX, copy.controlY);
                },
                VELOCITY * double(i));
        }
    }
}

// The end of a flight: the balloon swells, pops with its sound and leaves a puff of cloud.
void Animation::popBalloon(const std::shared_ptr<platform::DisplayObject>& balloon, Cell cell) {
    context_.boardClock.tween(balloon, VELOCITY,
                              {.to = {{platform::TweenProperty::Scale, 1.8}},
                               .transition = "easeInBounce",
                               .onComplete = [this, balloon, cell] {
                                   // Hidden, not removed: taking it out would shift the child
                                   // indexes of the balloons after it. moveEnded() empties the
                                   // layer.
                                   balloon->setVisible(false);
                                   context_.play("balloon_pop_sound");
                                   bursts_.burst("boosterConfig", "cloud", float(cellX(cell.col)),
                                                 float(cellY(cell.row)), 2 * VELOCITY);
                               }});
}

// ---- A booster's move ---------------------------------------------------------------------

void Animation::booster(const BoosterStep& step, StepTicket ticket) {
    view_.refresh(board());
    hide_move();
    showBoosterBreaks(step);
    // Taken and cleared before the branch, so a booster move without travel uses the effect up as
    // well and the next one starts with none.
    const std::string kind = std::exchange(boosterKind_, {});
    if (step.stirred || step.travel.empty()) {
        // The stir gets an empty callback, since the timer below ends the step, not the tweens.
        if (step.stirred) stirTweens(step.stir.stir_anim, [] {});
        // Nothing travels (the mixer): the move goes on on a one-shot timer of the level, so a
        // paused board clock does not hold it and the level's tear-down cancels it.
        context_.timers.after(BOOSTER_IDLE, countdown(1, ticket));
        return;
    }
    startTravels(step.travel, ticket, 0, kind, boosterColor_);
}

// The struck cells break as the effect passes them (the rocket's step over each, the
// dynamite's blast), each moment's obstacle sounds once.
void Animation::showBoosterBreaks(const BoosterStep& step) {
    // Gathers the different times of hits and walls in order. Hits at 0, 0.2 and 0.2 with a wall
    // at 0.2 give two moments, 0 and 0.2. Comparing doubles exactly works because every moment is
    // a copy of a listed time.
    std::vector<double> moments(step.hitTimes.begin(), step.hitTimes.end());
    moments.insert(moments.end(), step.wallTimes.begin(), step.wallTimes.end());
    std::sort(moments.begin(), moments.end());
    moments.erase(std::unique(moments.begin(), moments.end()), moments.end());
    for (const double moment : moments) {
        CommitStep breaks; // the hits, walls and sounds of this moment, shown as a chain's are
        // Bounded by both lists: a hit without a time of its own is not shown.
        for (std::size_t i = 0; i < step.hits.size() && i < step.hitTimes.size(); ++i) {
            if (step.hitTimes[i] != moment) continue;
            breaks.hits.push_back(step.hits[i]);
            const BlockerKind kind = step.hits[i].kind;
            if (step.hits[i].outcome == BlockerOutcome::Broken &&
                std::find(breaks.sounds.begin(), breaks.sounds.end(), kind) == breaks.sounds.end())
                breaks.sounds.push_back(kind);
        }
        for (std::size_t i = 0; i < step.walls.size() && i < step.wallTimes.size(); ++i)
            if (step.wallTimes[i] == moment) breaks.walls.push_back(step.walls[i]);
        // `breaks` is captured by value, as it belongs to this turn of the loop and the call may
        // run much later.
        auto show = [this, breaks] {
            showHits(breaks.hits);
            showWalls(breaks.walls);
            for (BlockerKind kind : breaks.sounds) context_.play(blockerSound(kind));
            if (!breaks.walls.empty()) context_.play("wooden_wall_sound");
        };
        // A moment of zero is shown within this call, so it does not wait for the board clock to
        // advance.
        if (moment <= 0) show();
        else context_.boardClock.delayCall(show, moment);
    }
}

// ---- Phase::BlockTransporter: the track ---------------------------------------------------

void Animation::track(const TrackStep& step, StepTicket ticket) {
    // The content coming round keeps the look it leaves with until it enters again.
    ItemId coming = 0;
    // Stays 0 when no record comes round, as on a track that is not a river.
    for (const TrackRecord& record : step.records)
        if (record.transition) coming = record.item;
    view_.refresh(board(), coming);
    // Each record owes two calls, one for its item and one for its boat, so eight records make
    // sixteen. Once all have ended, snap() settles the views on the board's state.
    auto one = countdown(int(step.records.size()) * 2, ticket, [this] { view_.snap(board()); });
    const auto& details = engine_->level().level.transporter_details;
    for (const TrackRecord& record : step.records) {
        std::vector<std::shared_ptr<platform::Sprite>> movers;
        if (ItemView* item = view_.itemView(record.item))
            movers.push_back(std::static_pointer_cast<platform::Sprite>(item->shared_from_this()));
        if (record.boat_num >= 0 && std::size_t(record.boat_num) < view_.boatViews().size())
            movers.push_back(view_.boatViews()[std::size_t(record.boat_num)]);
        // Pays at once for the movers this record lacks, for instance the boat on a track without
        // boats.
        for (std::size_t k = movers.size(); k < 2; ++k) one();
        const platform::Point target = corner(record.cell);
        for (auto& mover : movers) {
            // Without transporter details there is no exit or entrance to go through, so even the
            // content coming round slides straight to its cell.
            if (!record.transition || !details) {
                stepToward(*mover, target, 0, one);
                continue;
            }
            // Out through the exit, in again by the entrance, sliding to the first cell. The
            // entrance lies one cell from the first cell with the vertical sense of its
            // direction reversed and the horizontal sense kept.
            platform::Point exitPoint{float(cellX(details->exit_col + colStep(details->exit_direction))),
                                      float(cellY(details->exit_row + rowStep(details->exit_direction)))};
            // With enter_row 2 and a direction whose rowStep is 1, the entrance is at row 1; with
            // enter_col 2 and a colStep of 1, it is at column 3.
            platform::Point entrance{float(cellX(details->enter_col + colStep(details->enter_direction))),
                                     float(cellY(details->enter_row - rowStep(details->enter_direction)))};
            const Cell cell = record.cell;
            // Two slides for one count: the first only leads to the jump, and `one` is called at
            // the end of the second. The item's new look is shown between the two, when the mover
            // has left by the exit.
            stepToward(*mover, exitPoint, 0, [this, mover, entrance, target, one, cell] {
                mover->setPosition(entrance.x, entrance.y);
                view_.showItem(board(), cell);
                context_.boardClock.tween(mover, piece_move_time,
                                          {.to = {{platform::TweenProperty::X, target.x},
                                                  {platform::TweenProperty::Y, target.y}},
                                           .onComplete = one});
            });
        }
    }
}

// ---- Phase::BlockRebuild: the fall --------------------------------------------------------

void Animation::fall(const FallStep& step, StepTicket ticket) {
    view_.refresh(board());
    // Pieces land at different times because of their delays; the snap waits for the last of them.
    auto one = countdown(int(step.steps.size()), ticket, [this] { view_.snap(board()); });
    for (const FallMove& move : step.steps) {
        ItemView* item = view_.itemView(move.item);
        // A moved item without a view is counted straight away, or the fall would not end.
        if (item == nullptr) {
            one();
            continue;
        }
        // A new piece enters from just above its column.
        if (move.fromAbove) item->setPosition(float(cellX(move.to.col)), ABOVE_BOARD);
        // The delay is waited out at the starting place, so a new piece stays above the board
        // until its turn.
        stepToward(*item, corner(move.to), move.delay, one);
    }
}

// ---- Phase::MoveFinder: the shuffle -------------------------------------------------------

void Animation::shuffle(const ShuffleStep& step, StepTicket ticket) {
    view_.refresh(board());
    std::vector<Cell> free;
    // Collects the cells without an obstacle. The same list lights the pieces now and, captured by
    // copy, puts them out when the last stir tween ends.
    for (int i = 0; i < CELL_COUNT; ++i)
        if (board().obstacles(cellAt(i).row, cellAt(i).col) == Obstacle::Default) free.push_back(cellAt(i));
    view_.show_pieces_animation(free, board(), false);
    context_.play("mixer_sound");
    if (hooks.shuffled) hooks.shuffled(step);
    stirTweens(step.result.stir_anim, countdown(int(step.result.stir_anim.size()), ticket, [this, free] {
                   view_.hide_pieces_animation(free, board());
               }));
}

// The board is already shuffled, so the view looked up for a cell is the item that now belongs
// there, gliding in from its old place. `one` is called once for each cell, with or without a
// view, which lets shuffle() count on the size of the list.
void Animation::stirTweens(const std::vector<Cell>& cells, const std::function<void()>& one) {
    for (Cell c : cells) {
        ItemView* item = view_.viewAt(board(), c.row, c.col);
        if (item == nullptr) {
            one();
            continue;
        }
        platform::Point to = corner(c);
        context_.boardClock.tween(std::static_pointer_cast<ItemView>(item->shared_from_this()), SHUFFLE_TIME,
                                  {.to = {{platform::TweenProperty::X, to.x}, {platform::TweenProperty::Y, to.y}},
                                   .transition = "easeInOutBack",
                                   .onComplete = one});
    }
}

// ---- Notices --------------------------------------------------------------------------------

void Animation::chainChanged(ChainChange change, Cell cell) {
    // The gloss stops while a piece is in the chain; release() below gives it back, but only to
    // plain pieces.
    auto pulse = [this](Cell c) {
        if (ItemView* item = view_.viewAt(board(), c.row, c.col)) {
            item->gloss_manager(false);
            item->scalePiece(true);
        }
        context_.play("chain_sound");
    };
    auto release = [this](Cell c) {
        if (ItemView* item = view_.viewAt(board(), c.row, c.col)) {
            item->stop_hint_animation();
            if (board().pieces(c.row, c.col).isPlainPiece()) item->gloss_manager(true);
        }
    };
    // A paint item joining or leaving the chain has just repainted the pieces around it, or
    // given them their colours back: they show it while the finger is still down.
    if (change != ChainChange::Cancelled && change != ChainChange::Committed &&
        board().pieces(cell.row, cell.col).itemType() == ItemKind::Paint)
        view_.refresh(board());
    switch (change) {
    case ChainChange::Started:
        // The idle hint goes out first, so its glow does not mix with the chain's own marking.
        hide_move();
        chainCells_ = {cell};
        pulse(cell);
        break;
    case ChainChange::Added:
        if (!chainCells_.empty()) {
            // The count before the call is the index a new link will get. If add_link adds
            // nothing, the count stays the same and no older link is recoloured by mistake.
            const int links = view_.linksContainer->numChildren();
            view_.add_link(cell.row, cell.col, chainCells_.back().row, chainCells_.back().col);
            // The link takes the chain's colour (white when the first cell has none).
            const std::uint32_t rgb = Utils::intToColor(board().pieces(chainCells_.front().row, chainCells_.front().col).itemColor());
            if (view_.linksContainer->numChildren() > links)
                view_.linksContainer->getChildAt(links)->setColor(rgb == 0 ? 0xFFFFFF : rgb);
        }
        chainCells_.push_back(cell);
        pulse(cell);
        break;
    case ChainChange::SteppedBack:
        // A chain has one link fewer than cells, so going back from three cells removes the second
        // link and leaves two cells and one link. A chain of one cell has no link to remove.
        if (view_.linksContainer->numChildren() > 0)
            view_.linksContainer->removeChildAt(view_.linksContainer->numChildren() - 1, true);
        if (!chainCells_.empty()) chainCells_.pop_back();
        release(cell);
        break;
    case ChainChange::Cancelled:
        view_.remove_links();
        // The cells are released before the list is cleared. The refresh that follows also returns
        // any painted colours, which is why the check above leaves Cancelled out.
        for (Cell c : chainCells_) release(c);
        chainCells_.clear();
        view_.refresh(board());
        break;
    case ChainChange::Committed:
        // The pieces are not released, as they are about to be taken; travel() begins with a
        // refresh of its own.
        view_.remove_links();
        chainCells_.clear();
        break;
    }
    // The hook comes last, so a listener sees the links and pieces already in their new state.
    if (hooks.chainChanged) hooks.chainChanged(change, cell);
}

void Animation::rebuilt(const RebuildStep& step) {
    if (hooks.rebuilt) hooks.rebuilt(step);
}

void Animation::helperActed(const HelperAction& action) {
    view_.refresh(board());
    // A hook takes over the shots entirely. Returning here keeps them from being shown twice.
    if (hooks.helperActed) {
        hooks.helperActed(action);
        return;
    }
    showHits(action.shots);
}

void Animation::moveEnded(const Stats& stats) {
    // Clears what the move left behind, including popped balloons that are only hidden, so the
    // next move's serial numbers count from 0 again. The views are then brought to the board's
    // state before the hook is told.
    view_.swiped_pieces_container->removeChildren(true);
    view_.balloonContainer->removeChildren(true);
    view_.refresh(board());
    view_.snap(board());
    if (hooks.moveEnded) hooks.moveEnded(stats);
}

// Like the next two notices, this one changes no picture of the board and just passes the news on
// to its hook, if there is one.
void Animation::winQuestion(int bonus) {
    if (hooks.winQuestion) hooks.winQuestion(bonus);
}

void Animation::levelEnded(LevelOutcome outcome, bool newStars) {
    if (hooks.levelEnded) hooks.levelEnded(outcome, newStars);
}

void Animation::movesAdded(int movesLeft) {
    if (hooks.movesAdded) hooks.movesAdded(movesLeft);
}

void Animation::boardStuck() {
    hide_move();
    if (hooks.boardStuck) hooks.boardStuck();
}

void Animation::touchOn(std::span<const Cell> hint) {
    // Copied, since a span does not own its cells and the hint may be lit long after this call.
    // Here it is only stored; showHint() also lights it.
    hint_.assign(hint.begin(), hint.end());
    if (hooks.touchOn) hooks.touchOn();
}

void Animation::showHint(std::span<const Cell> hint) {
    hint_.assign(hint.begin(), hint.end());
    show_move();
}

void Animation::show_move() { view_.show_pieces_animation(hint_, board(), true); }

// hint_ is kept, so show_move() can light the same cells again later.
void Animation::hide_move() { view_.hide_pieces_animation(hint_, board()); }

} // namespace core::view
