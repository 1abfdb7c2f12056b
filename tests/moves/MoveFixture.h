#pragma once

// Level files for move tests: boards drawn as eight rows of letters, turned into level-file
// JSON and read through the level reader, so the engine sees what a shipped level gives it.

#include "core/board/LevelReader.h"
#include "core/move/MoveEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace core::test {

using Rows = std::array<std::string, 8>;

// B G R Y P: a piece of that colour; '#': a hole; anything else: a random colour.
inline nlohmann::json levelJson(const Rows& rows, std::vector<std::pair<std::string, int>> tasks, int moves = 20) {
    using nlohmann::json;
    static const std::string letters = "BGRYP";
    static const char* names[] = {"blue", "green", "red", "yellow", "purple"};
    json tiles = json::array(), pieces = json::array();
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            char ch = rows[std::size_t(r)][std::size_t(c)];
            auto k = letters.find(ch);
            if (ch == '#') tiles.push_back({{"row", r}, {"col", c}, {"state", "dead"}});
            if (k != std::string::npos) pieces.push_back({{"row", r}, {"col", c}, {"type", names[k]}});
        }
    json task = json::array();
    for (auto& [name, num] : tasks) task.push_back({{"name", name}, {"num", num}, {"a_type", "box"}});
    return {
        {"level", {{"moves", moves}, {"tile", tiles}, {"piece", pieces}, {"transporter", json::array()}}},
        {"task", task},
        {"helpers", json::array({{{"name", "dog"}, {"grade", json::array({{{"activation", 50}, {"power", 3}}})}}})},
        {"header", json::object()},
        {"bots", json::array({1, 2, 3, 4})},
    };
}

// Sets the state (and counter) of a piece entry at a cell, adding one if needed.
inline void setPiece(nlohmann::json& file, int row, int col, const std::string& state, int counter = 0,
                     const std::string& type = "") {
    auto& pieces = file["level"]["piece"];
    for (auto& p : pieces)
        if (p["row"] == row && p["col"] == col) {
            p["state"] = state;
            if (counter) p["blocker_counter"] = counter;
            return;
        }
    nlohmann::json entry = {{"row", row}, {"col", col}, {"state", state}};
    if (counter) entry["blocker_counter"] = counter;
    if (!type.empty()) entry["type"] = type;
    pieces.push_back(entry);
}

// Pieces taken so far in the level, every colour together.
inline int piecesTaken(const Stats& stats) {
    int n = 0;
    for (auto count : stats.pieces_per_level) n += int(count);
    return n;
}

inline LevelFile levelOf(const nlohmann::json& file) {
    LevelLoad load = loadLevel(file, "level_1");
    EXPECT_TRUE(load.ok()) << (load.problem ? load.problem->message() : "");
    return load.ok() ? *load.level : LevelFile{};
}

inline std::vector<Cell> cells(std::initializer_list<std::pair<int, int>> list) {
    std::vector<Cell> out;
    for (auto [r, c] : list) out.push_back({r, c});
    return out;
}

// The board as colour letters ('.' for a pinned item), for comparing two runs.
inline std::string boardText(const BoardModel& board) {
    std::string text;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const Item& item = board.pieces(r, c);
            text += item.itemColor() == NO_COLOR ? '.' : "?BGRYP"[item.itemColor()];
            text += board.obstacles(r, c) == Obstacle::Default ? ' ' : '*';
        }
        text += '\n';
    }
    return text;
}

// A presenter that remembers the last record of each step.
class RecordingPresenter : public MovePresenter {
public:
    CommitStep commit;
    BalloonsStep balloonsStep;
    BoosterStep boosterStep;
    TrackStep trackStep;
    RebuildStep rebuild;
    FallStep fallStep;
    std::vector<ChainChange> changes;
    int questions = 0;
    int lastBonus = -1;
    int ended = 0;
    int hints = 0;

    void travel(const CommitStep& s, StepTicket t) override { commit = s; t.done(); }
    void balloons(const BalloonsStep& s, StepTicket t) override { balloonsStep = s; t.done(); }
    void booster(const BoosterStep& s, StepTicket t) override { boosterStep = s; t.done(); }
    void track(const TrackStep& s, StepTicket t) override { trackStep = s; t.done(); }
    void fall(const FallStep& s, StepTicket t) override { fallStep = s; t.done(); }
    void rebuilt(const RebuildStep& s) override { rebuild = s; }
    void chainChanged(ChainChange change, Cell) override { changes.push_back(change); }
    void winQuestion(int bonus) override { ++questions; lastBonus = bonus; }
    void levelEnded(LevelOutcome, bool) override { ++ended; }
    void showHint(std::span<const Cell>) override { ++hints; }
};

} // namespace core::test
