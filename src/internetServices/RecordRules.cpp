#include "internetServices/RecordRules.h"

#include "platform/runtime/Random.h"

#include <charconv>

namespace internetServices {

using nlohmann::json;

namespace {

constexpr int64_t kMaxFreeGold = 1000000000;
constexpr int64_t kMaxUid = 4294967295;
constexpr int64_t kUploadedScoreLevels = 99;

json& levelNode(json& lvlInfo, int64_t lvl) {
    json& node = lvlInfo[levelKey(lvl)];
    if (!node.is_object()) node = freshLevelNode();
    return node;
}

// A JSON integer, or a text of decimal digits.
std::optional<int64_t> integerAnswer(std::string_view answer) {
    const json parsed = json::parse(answer, nullptr, false);
    if (parsed.is_number_integer()) {
        if (parsed.is_number_unsigned() && parsed.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
        return parsed.get<int64_t>();
    }
    if (parsed.is_string()) {
        const std::string& text = parsed.get_ref<const std::string&>();
        int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

} // namespace

json defaultUserData() {
    return {
        {"uid", 0},
        {"provider", "anonymous"},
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

void completeRecord(json& record) {
    if (!record.contains("tutorialsNotShow")) record["tutorialsNotShow"] = json::array();
}

json freshLevelNode() { return {{"score", 0}, {"stars", 0}, {"replaysToWin", 0}}; }

std::string levelKey(int64_t lvl) { return "lvl_" + std::to_string(lvl); }

int64_t wholeNumber(const json& object, std::string_view member) {
    if (!object.is_object()) return 0;
    const auto found = object.find(member);
    if (found == object.end() || !found->is_number()) return 0;
    return found->is_number_float() ? static_cast<int64_t>(found->get<double>()) : found->get<int64_t>();
}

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
    node["replaysToWin"] = wholeNumber(node, "replaysToWin") + 1;
}

std::vector<int64_t> uploadScoreLevels(int64_t maxLvl) {
    std::vector<int64_t> levels;
    for (int64_t n = maxLvl - 1; n >= maxLvl - kUploadedScoreLevels && n > 0; --n) levels.push_back(n);
    return levels;
}

std::optional<json> acceptedSection(std::string_view answer, bool isLvlInfo) {
    json parsed = json::parse(answer, nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    if (isLvlInfo) {
        const auto maxLvl = parsed.find("maxLvl");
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
    const json personal = isObject && record.contains("personalInfo") ? record["personalInfo"] : json::object();
    const bool hasProvider = isObject && record.contains("provider") && record["provider"].is_string();
    json d = {
        {"uid", std::to_string(wholeNumber(record, "uid"))},
        {"provider", hasProvider ? record["provider"].get<std::string>() : std::string("anonymous")},
        {"fid", std::to_string(wholeNumber(personal, "facebook"))},
    };
    if (!uid.empty()) d["uid"] = std::string(uid);
    if (!fid.empty()) d["fid"] = std::string(fid);
    return d;
}

} // namespace internetServices
