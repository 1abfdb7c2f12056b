#pragma once

// What each step of a move changed, as the move engine hands it to its presenter. The
// engine has already made every change; these records only say what a display shows.

#include "core/board/Blocker.h"
#include "core/board/BoardModel.h"
#include "core/board/Cell.h"
#include "core/board/Colors.h"
#include "core/board/Item.h"
#include "core/board/Shuffle.h"
#include "core/board/Track.h"
#include "core/move/HelperCharge.h"
#include "core/move/Stats.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace core {

// How a piece duplicate travels: to its task box, fading in place with coins (no task box
// or not a live piece), or a taken balloon staying put until it flies.
enum class TravelKind : std::uint8_t { FadeInPlace = 0, ToTaskBox = 1, BalloonStays = 2 };

// The base step of every board animation, in seconds.
inline constexpr double VELOCITY = 0.14;

// One piece duplicate: the taken entry, the item it copies, and when its glow step starts.
struct TravelEntry {
    TakenEntry taken;
    ItemId item = 0;
    int duplicate = 0; // index in the duplicates layer
    double delay = 0;
    TravelKind kind = TravelKind::FadeInPlace;
    double controlX = 0; // the curve's control point, drawn from the effects stream
    double controlY = 0;
    // A booster's duplicates: when, after the booster's use, the travel starts (its glow step
    // follows after `delay`), and whether it travels at all.
    double start = 0;
    bool travels = true;
    // False: a transparent copy, of a cell a balloon or booster passes without taking it.
    bool visible = true;
};

// The pieces' first fade-in: each live item after its own delay, then the move finder.
struct AppearanceStep {
    std::vector<Cell> cells;
    std::vector<double> delays; // seconds, in [0, 0.3), from the effects stream
};

// One hit on a blocker: what it was, what is left, and whether it broke or wobbled.
struct BlockerHit {
    Cell cell;
    BlockerKind kind = BlockerKind::Default;
    int counter = 0;
    BlockerOutcome outcome = BlockerOutcome::Wobbled;
};

// A wall slot that broke, and the cell whose damage broke it.
struct WallBreak {
    int slot = 0;
    Cell cell;
};

// The commit and the travel of the taken pieces (before Phase::BlockHelper). The last entry carries the
// move on (the carrier).
struct CommitStep {
    int chainLength = 0;                  // for the praise message
    std::vector<TravelEntry> travel;      // row-major
    std::vector<BlockerHit> hits;         // in taken order
    std::vector<WallBreak> walls;         // in taken order
    int wallSounds = 0;                   // one "wooden_wall_sound" per taken cell that broke walls
    std::vector<BlockerKind> sounds;      // the deferred blocker sounds, one per kind
    std::vector<Cell> balloons;           // taken balloons by serial number
};

// Phase::BlockHelper: the balloons of the move fly their paths at once, one cell per base step.
struct BalloonFlight {
    Cell start;
    int serialNumber = 0;
    std::vector<BalloonStep> path;
    std::vector<TravelEntry> copies; // one per path step, travelling as a plain chain's
};

struct BalloonsStep {
    std::vector<BalloonFlight> flights;
    int carrier = -1; // the flight whose last step's copy carries the move on; -1: none
};

// A booster's move entering at the track step: its taken pieces travel; the last carries.
struct BoosterStep {
    std::vector<TravelEntry> travel;
    std::vector<BlockerHit> hits;
    std::vector<WallBreak> walls;
    // When each hit and each wall break shows, in seconds after the booster's use.
    std::vector<double> hitTimes;
    std::vector<double> wallTimes;
    bool stirred = false;     // the mixer swapped the board's items in pairs
    ShuffleResult stir;       // the cells whose items glide to their new places
};

// Phase::BlockTransporter: one assignment of the track shift. `transition`: a river's last content leaving
// by the exit and re-entering by the entrance.
struct TrackRecord {
    Cell cell;
    int boat_num = 0;
    bool transition = false;
    ItemId item = 0;
};

// A boat that came back to the river's first cell, as the draw decided it.
struct BoatReentry {
    Cell cell;
    int boat_num = 0;
    bool wasActive = false;
    bool active = false;
    bool pieceRemade = false; // a fresh piece rides in; otherwise the place stays as it was
};

struct TrackStep {
    TrackKind kind = TrackKind::Escalator;
    std::vector<TrackRecord> records;
    std::optional<BoatReentry> reentry;
};

// Phase::BlockRebuild: the move counted, the refill laid out and the stars granted.
struct RebuildStep {
    std::vector<TaskHit> tasks;
    unsigned score = 0;
    std::vector<StarDraw> stars;
    bool spoiled = false;
};

// Phase::BlockRebuild: one fall step of one item, with the delay of its tween.
struct FallMove {
    ItemId item = 0;
    Cell to;
    double delay = 0;
    bool fromAbove = false; // a new piece entering from above its column
};

struct FallStep {
    std::vector<FallMove> steps;
    double duration = 0; // the end of the last step; 0 when nothing falls
};

// Phase::AfterFall: what the helper did for one colour.
struct HelperAction {
    ColorId color = NO_COLOR;
    HelperKind kind = HelperKind::Dog;
    std::optional<Cell> item;       // the balloon or paint item made (dog, raccoon)
    std::vector<BlockerHit> shots;  // the turtle's shots, as they land
    unsigned points = 0;            // the turtle's 250 when blockers ran out
};

// Phase::MoveFinder: the shuffle the move finder made.
struct ShuffleStep {
    ShuffleResult result;
    int stir_count = 0;
};

// How the level ended.
enum class LevelOutcome : std::uint8_t { Won, Lost };

} // namespace core
