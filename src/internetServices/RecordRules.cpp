/*
 * Applies the rules of the player record to JSON values handed in by the caller, keeping no state
 * between calls. `completeRecord` measures a stored record against `defaultUserData` and repairs
 * it in place, and the level functions then change `lvlInfo` in the same way. The remaining
 * functions vet server answers or derive ids, level lists and token claims. Numbers are
 * range-checked before they are narrowed or used, since stored and downloaded values may be
 * damaged.
 */
#include "internetServices/RecordRules.h"

#include "platform/runtime/Random.h"

#include <charconv>
#include <cmath>

namespace internetServices {

using nlohmann::json;

namespace {

constexpr int64_t kMaxFreeGold = 1000000000;
// The largest unsigned 32-bit number. `drawUid` and the repair of `uid` share it, so a drawn id is
// never reset as damage.
constexpr int64_t kMaxUid = 4294967295;
constexpr int64_t kUploadedScoreLevels = 99;

json& levelNode(json& lvlInfo, int64_t lvl) {
    // Indexing a missing key inserts null, which is no object, so absent and damaged nodes both
    // become fresh ones. The returned reference points into `lvlInfo`, and writes through it
    // change the record.
    json& node = lvlInfo[levelKey(lvl)];
    if (!node.is_object()) node = freshLevelNode();
    return node;
}

// A JSON integer, or a text of decimal digits.
std::optional<int64_t> integerAnswer(std::string_view answer) {
    const json parsed = json::parse(answer, nullptr, false);
    if (parsed.is_number_integer()) {
        // Tested while still unsigned: 9223372036854775808 would turn negative when read as a
        // signed number.
        if (parsed.is_number_unsigned() && parsed.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
        return parsed.get<int64_t>();
    }
    if (parsed.is_string()) {
        const std::string& text = parsed.get_ref<const std::string&>();
        int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // `from_chars` stops at the first character that does not fit, so "12a" ends early and is
        // refused, as is a number too large for 64 bits. A leading minus passes here; the caller
        // checks the sign.
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

} // namespace

// Serves as the model for `completeRecord` as well as the start of a new player. A member added
// here is filled into older records, and changing the JSON kind of one resets the stored values of
// the former kind.
json defaultUserData() {
    return {
        {"uid", 0},
        {"provider", "anonymous"},
        // True from a first social login until its link check has finished, across restarts.
        {"socialLinkPending", false},
        {"personalInfo",
         {{"name", ""},
          {"lastConnectDate", 0},
          {"img", ""},
          {"registrationDate", 0},
          {"facebook", 0},
          {"isPaying", false},
          {"language", ""}}},
        {"lvlInfo", {{"maxLvl", 1}, {"lvl_1", freshLevelNode()}}},
        {"payInfo",
         {{"firstPaidLvl", 0}, {"premCoins", 10}, {"gameCoins", 1000}, {"keys", 5}, {"boosters", {3, 3, 3, 3, 3}}}},
        {"energyRegeneration", json::array()},
        {"energyUnlimit", false},
        {"dailyBonus", json::array()},
        {"music", true},
        {"sound", true},
        {"socialGifts", json::array()},
        {"adsLottery", json::array()},
        {"adsLose", json::array()},
        {"adsCoins", json::array()},
        {"adsEnergy", json::array()},
        {"comics", json::array()},
        {"tutorialsNotShow", json::array()},
    };
}

namespace {

// The JSON kind a member must have to be read: numbers of either form count as one kind.
bool sameKind(const json& value, const json& model) {
    // The parser stores 5 as unsigned while a literal 5 in the defaults is signed, so comparing
    // the types directly would reject good numbers.
    if (model.is_number()) return value.is_number();
    return value.type() == model.type();
}

// A whole number inside [low, high], or nothing (a fraction, a text, one out of range).
std::optional<int64_t> boundedWhole(const json& value, int64_t low, int64_t high) {
    if (!value.is_number_integer()) return std::nullopt;
    // A large unsigned value is turned away before the signed read could wrap it. The cast of
    // `high` needs a limit that is not negative.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(high)) return std::nullopt;
    const int64_t n = value.get<int64_t>();
    if (n < low || n > high) return std::nullopt;
    return n;
}

// Collects the names of replaced values. Members that were merely missing are filled in without
// passing through here, so they are not named.
struct Repairs {
    std::vector<std::string> names;
    void replace(json& at, json with, const std::string& name) {
        at = std::move(with);
        names.push_back(name);
    }
};

// Members of `section` that are missing take the model's value; members of another kind than
// the model's, or whole numbers outside [0, high], are replaced by it.
void repairMembers(json& section, const json& model, const std::string& where, Repairs& repairs,
                   int64_t high = kMaxRecordNumber) {
    // The walk follows the model, so members it does not know, such as `fcm`, stay untouched.
    for (const auto& [key, value] : model.items()) {
        auto found = section.find(key);
        if (found == section.end()) {
            section[key] = value;
            continue;
        }
        if (!sameKind(*found, value)) {
            // A whole-number model also rules out fractions: `gameCoins` of -1 or 2.5 goes back to
            // 1000.
            repairs.replace(*found, value, where + "." + key);
        } else if (value.is_number_integer() && !boundedWhole(*found, 0, high)) {
            repairs.replace(*found, value, where + "." + key);
        }
    }
}

void repairLevels(json& lvlInfo, Repairs& repairs) {
    // A missing `maxLvl` is inserted as null by the indexing and then fails the check like 0 or
    // 50001 does; each becomes 1.
    if (!boundedWhole(lvlInfo["maxLvl"], 1, kMaxLevelNumber)) repairs.replace(lvlInfo["maxLvl"], 1, "lvlInfo.maxLvl");
    for (auto& [key, node] : lvlInfo.items()) {
        if (key == "maxLvl") continue;
        if (!node.is_object()) {
            repairs.replace(node, freshLevelNode(), "lvlInfo." + key);
            continue;
        }
        repairMembers(node, freshLevelNode(), "lvlInfo." + key, repairs);
        // Stars have a narrower range than other counts: 5 passes the general repair above but is
        // set to 0 here.
        if (!boundedWhole(node["stars"], 0, 3)) repairs.replace(node["stars"], 0, "lvlInfo." + key + ".stars");
    }
}

void repairBoosters(json& payInfo, const json& model, Repairs& repairs) {
    json& boosters = payInfo["boosters"];
    // The stocks are kept or reset as a whole. An array of four, or one bad count among five,
    // brings back the default of 3 each. The loop is skipped when the value is no array of the
    // right size.
    bool usable = boosters.is_array() && boosters.size() == model.size();
    for (std::size_t i = 0; usable && i < boosters.size(); ++i) {
        usable = boundedWhole(boosters[i], 0, kMaxWalletAmount).has_value();
    }
    if (!usable) repairs.replace(boosters, model, "payInfo.boosters");
}

} // namespace

std::vector<std::string> completeRecord(json& record) {
    Repairs repairs;
    if (!record.is_object()) {
        repairs.replace(record, defaultUserData(), "the record");
        return repairs.names;
    }
    const json model = defaultUserData();
    // This pass makes each section the right kind before the detailed repairs below, which index
    // into the sections as objects and would throw on a text or an array.
    for (const auto& [key, value] : model.items()) {
        auto found = record.find(key);
        if (found == record.end()) {
            record[key] = value;
        } else if (key == "energyUnlimit") {
            // False, or the time the unlimited energy ends.
            if (!found->is_boolean() && !boundedWhole(*found, 0, kMaxRecordNumber)) repairs.replace(*found, value, key);
        } else if (!sameKind(*found, value)) {
            repairs.replace(*found, value, key);
        }
    }
    if (!boundedWhole(record["uid"], 0, kMaxUid)) repairs.replace(record["uid"], 0, "uid");
    repairMembers(record["personalInfo"], model["personalInfo"], "personalInfo", repairs);
    repairMembers(record["payInfo"], model["payInfo"], "payInfo", repairs, kMaxWalletAmount);
    repairBoosters(record["payInfo"], model["payInfo"]["boosters"], repairs);
    repairLevels(record["lvlInfo"], repairs);
    return repairs.names;
}

json freshLevelNode() { return {{"score", 0}, {"stars", 0}, {"replaysToWin", 0}}; }

std::string levelKey(int64_t lvl) { return "lvl_" + std::to_string(lvl); }

int64_t wholeNumber(const json& object, std::string_view member) {
    if (!object.is_object()) return 0;
    const auto found = object.find(member);
    if (found == object.end() || !found->is_number()) return 0;
    if (found->is_number_float()) {
        // A fraction counts by its whole part; one beyond the 64-bit range counts as nothing.
        const double value = found->get<double>();
        // The limit lies a little under 2^63, about 9.22e18, because casting a double outside the
        // 64-bit range is undefined. 2.9 gives 2 and -2.9 gives -2.
        return std::isfinite(value) && std::fabs(value) < 9.0e18 ? static_cast<int64_t>(value) : 0;
    }
    if (found->is_number_unsigned() && found->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return 0;
    return found->get<int64_t>();
}

// A stored score of 0 marks a level as not yet won. Winning level 7 with `maxLvl` 7, score 500 and
// 2 stars adds `lvl_8`, raises `maxLvl` to 8, counts a play and reports one save. A replay with
// 600 and 3 stars reports two saves, one for each improvement, and counts no play.
LevelWinChanges applyLevelWin(json& lvlInfo, int64_t lvl, int64_t score, int64_t stars) {
    LevelWinChanges changes;
    if (lvl == wholeNumber(lvlInfo, "maxLvl")) {
        lvlInfo[levelKey(lvl + 1)] = freshLevelNode();
        lvlInfo["maxLvl"] = lvl + 1;
        changes.openedNextLevel = true;
    }
    json& node = levelNode(lvlInfo, lvl);
    const int64_t storedScore = wholeNumber(node, "score");
    if (storedScore == 0) {
        node["replaysToWin"] = wholeNumber(node, "replaysToWin") + 1;
        node["score"] = score;
        node["stars"] = stars;
        ++changes.levelSaves;
    } else if (storedScore < score) {
        node["score"] = score;
        ++changes.levelSaves;
    }
    if (wholeNumber(node, "stars") < stars) {
        node["stars"] = stars;
        ++changes.levelSaves;
    }
    return changes;
}

void applyLevelLose(json& lvlInfo, int64_t lvl) {
    json& node = levelNode(lvlInfo, lvl);
    // Counts on won levels too, unlike a win, which adds a play only while the stored score is 0.
    node["replaysToWin"] = wholeNumber(node, "replaysToWin") + 1;
}

std::vector<int64_t> uploadScoreLevels(int64_t maxLvl) {
    std::vector<int64_t> levels;
    // A `maxLvl` of 4 gives 3, 2, 1; 150 gives 149 down to 51; 1 gives an empty list.
    for (int64_t n = maxLvl - 1; n >= maxLvl - kUploadedScoreLevels && n > 0; --n) levels.push_back(n);
    return levels;
}

std::optional<json> acceptedSection(std::string_view answer, bool isLvlInfo) {
    json parsed = json::parse(answer, nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    if (isLvlInfo) {
        const auto maxLvl = parsed.find("maxLvl");
        // The integer test comes before the read, which would throw on a text. A `maxLvl` of 0 is
        // refused.
        if (maxLvl == parsed.end() || !maxLvl->is_number_integer() || maxLvl->get<int64_t>() < 1) return std::nullopt;
    }
    return parsed;
}

std::optional<int64_t> freeGoldAmount(std::string_view answer) {
    const auto amount = integerAnswer(answer);
    if (!amount || *amount <= 0 || *amount > kMaxFreeGold) return std::nullopt;
    return amount;
}

int64_t drawUid(platform::Random& random) { return random.nextInt(1, kMaxUid); }

json tokenIdentity(const json& record, std::string_view uid, std::string_view fid) {
    const bool isObject = record.is_object();
    // `contains` has to come first, because indexing a const object by an absent key is undefined.
    // A record that is no object yields "0", "anonymous" and "0".
    const json personal = isObject && record.contains("personalInfo") ? record["personalInfo"] : json::object();
    const bool hasProvider = isObject && record.contains("provider") && record["provider"].is_string();
    json d = {
        {"uid", std::to_string(wholeNumber(record, "uid"))},
        {"provider", hasProvider ? record["provider"].get<std::string>() : std::string("anonymous")},
        {"fid", std::to_string(wholeNumber(personal, "facebook"))},
    };
    // Arguments are applied last so they win over the record: a stored uid of 42 gives "42", but
    // an argument of "7" gives "7".
    if (!uid.empty()) d["uid"] = std::string(uid);
    if (!fid.empty()) d["fid"] = std::string(fid);
    return d;
}

} // namespace internetServices
