#pragma once

// The plain rules of the player record: its defaults, what a level result changes, when the
// local record is uploaded, which scores an upload sends, what a downloaded section may replace,
// what free gold may credit, and the claims of the auth token. No network, no files.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
class Random;
}

namespace internetServices {

// The record of a new player.
nlohmann::json defaultUserData();
// The largest whole number a counter of the record may hold (scores, times, ids), and the highest
// level number: larger ones are damage, and arithmetic on them would overflow.
inline constexpr int64_t kMaxRecordNumber = 4'000'000'000'000'000;
inline constexpr int64_t kMaxLevelNumber = 50 * 1000;
// Wallet amounts and booster stocks are held in 32-bit halves.
inline constexpr int64_t kMaxWalletAmount = 2147483647;
// A stored record made readable member by member: a member that older versions lacked takes its
// default (`tutorialsNotShow` and the like); a member or section of the wrong JSON kind, and a
// whole number out of its range, is replaced by its default while the rest stays. Returns the
// names of what was replaced.
std::vector<std::string> completeRecord(nlohmann::json& record);

// A level node with all three counts at 0.
nlohmann::json freshLevelNode();
std::string levelKey(int64_t lvl); // "lvl_<n>"

// A whole number member (0 when absent or not a number).
int64_t wholeNumber(const nlohmann::json& object, std::string_view member);

// What a win did to `lvlInfo`, for the caller to send.
struct LevelWinChanges {
    bool openedNextLevel = false; // `maxLvl` was raised
    int levelSaves = 0;           // how many times the level node is saved (0, 1 or 2)
    bool changed() const { return openedNextLevel || levelSaves > 0; }
};

// A won level: opens the next level when `lvl` is the highest open one; a first win counts a
// play and stores score and stars; a better score or more stars replace the stored ones.
LevelWinChanges applyLevelWin(nlohmann::json& lvlInfo, int64_t lvl, int64_t score, int64_t stars);
// A failed level counts one more play.
void applyLevelLose(nlohmann::json& lvlInfo, int64_t lvl);

// The levels whose scores an upload sends: maxLvl-1 down to maxLvl-99, stopping before 0.
std::vector<int64_t> uploadScoreLevels(int64_t maxLvl);

// A downloaded section that may replace the local one: a JSON object (`lvlInfo` also needs a
// numeric `maxLvl`). "null", garbage and other kinds keep the local section.
std::optional<nlohmann::json> acceptedSection(std::string_view answer, bool isLvlInfo);

// Gold that a free-gold answer grants: only a positive whole number (as a JSON number or a text
// of digits), at most a billion. "null" and everything else grant nothing.
std::optional<int64_t> freeGoldAmount(std::string_view answer);

// A player id from 1 to 4294967295 (0 means "none yet").
int64_t drawUid(platform::Random& random);

// The `d` claim of the auth token: the record's uid, provider and social id as texts; a
// non-empty argument replaces the uid or the fid.
nlohmann::json tokenIdentity(const nlohmann::json& record, std::string_view uid, std::string_view fid);

} // namespace internetServices
