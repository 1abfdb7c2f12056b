/*
 * Decides whether a daily, balance or locations table is fit for use, and answers with the first
 * problem found as text, or with an empty string. Each public check goes from the outside in: the
 * table as a whole, then the presence and length of a list, then its entries. That order matters,
 * because the later steps index members that the earlier ones have shown to exist. The balance
 * check includes the draw-list check, which can also be called alone.
 */
#include "records/TableChecks.h"

#include <cctype>

#include "records/ConfiguratorRules.h"

namespace records {

namespace {

constexpr std::size_t kDailySteps = 22;
constexpr std::size_t kBoosterSlots = 5;

// A missing value passed in as null fails here, and so does 3.0, since nlohmann holds it as a
// floating-point number and not as an integer.
bool isWholeAtLeast(const nlohmann::json& value, long long least) {
    return value.is_number_integer() && value.get<long long>() >= least;
}

// A list that is absent and a member of another type give the same answer. Callers pass 1 as least
// to demand a non-empty list.
std::string listProblem(const nlohmann::json& table, const char* key, std::size_t least) {
    const auto list = table.find(key);
    if (list == table.end() || !list->is_array()) return std::string(key) + " is missing";
    if (list->size() < least) {
        return std::string(key) + " lists " + std::to_string(list->size()) + " entries, fewer than " +
               std::to_string(least);
    }
    return {};
}

} // namespace

// The first "_" is the cut: "gold_100" has it at 4, leaving "gold" and "100". A second "_" lands
// in the amount and fails the digit test, and an empty kind or amount is refused before the loops.
bool isRewardCode(const nlohmann::json& code) {
    if (!code.is_string()) return false;
    const std::string& text = code.get_ref<const std::string&>();
    const auto cut = text.find('_');
    if (cut == 0 || cut == std::string::npos || cut + 1 == text.size()) return false;
    for (std::size_t i = 0; i < cut; ++i) {
        if (!std::isalnum(static_cast<unsigned char>(text[i]))) return false;
    }
    for (std::size_t i = cut + 1; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    // At most nine digits, so the largest amount, 999999999, fits a 32-bit int such as the amount
    // of RewardCode.
    return text.size() - cut - 1 <= 9;
}

std::string dailyTableProblem(const nlohmann::json& table) {
    if (std::string problem = configuratorProblem(table); !problem.empty()) return problem;
    if (std::string problem = listProblem(table, "data", kDailySteps); !problem.empty()) return problem;
    // Indexing a const json with a key it lacks is undefined behaviour in nlohmann, so this line
    // relies on listProblem having found "data" first.
    const auto& data = table["data"];
    for (std::size_t step = 0; step < data.size(); ++step) {
        if (!isRewardCode(data[step])) return "data entry " + std::to_string(step) + " is no reward code";
    }
    return {};
}

std::string drawTableProblem(const nlohmann::json& table) {
    if (!table.is_object()) return "it is not an object";
    if (std::string problem = listProblem(table, "lottery_names", 1); !problem.empty()) return problem;
    if (std::string problem = listProblem(table, "lottery_chances", 1); !problem.empty()) return problem;
    const auto& names = table["lottery_names"];
    const auto& chances = table["lottery_chances"];
    if (names.size() != chances.size()) return "lottery_names and lottery_chances differ in length";
    double sum = 0.0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!isRewardCode(names[i])) return "lottery_names entry " + std::to_string(i) + " is no reward code";
        const auto& chance = chances[i];
        // Written as a negated comparison so that NaN, for which every comparison is false, is
        // refused as well.
        if (!chance.is_number() || !(chance.get<double>() >= 0.0) || chance.get<double>() > 1.0) {
            return "lottery_chances entry " + std::to_string(i) + " is not a chance from 0 to 1";
        }
        sum += chance.get<double>();
    }
    // Binary fractions can add up to a hair above 1 where the decimal chances make exactly 1. The
    // margin lets a sum of 1.0000000001 pass and still refuses 1.001; a sum below 1 is accepted.
    if (sum > 1.0 + 1e-9) return "lottery_chances add up to more than 1";
    return {};
}

std::string balanceTableProblem(const nlohmann::json& table) {
    if (std::string problem = configuratorProblem(table); !problem.empty()) return problem;
    if (std::string problem = drawTableProblem(table); !problem.empty()) return problem;
    if (std::string problem = listProblem(table, "game_booster", kBoosterSlots); !problem.empty()) return problem;
    for (const auto& price : table["game_booster"]) {
        if (!isWholeAtLeast(price, 1)) return "game_booster holds a price that is not a whole number above 0";
    }
    // Asked for separately because the loop below demands only one row of each kind, while this
    // list needs five.
    if (std::string problem = listProblem(table, "game_boosterPack", kBoosterSlots); !problem.empty()) return problem;
    for (const char* kind : {"prem_game", "game_keys", "prem_energyCoins", "prem_energyUnlimitTime", "prem_step",
                             "game_boosterPack"}) {
        if (std::string problem = listProblem(table, kind, 1); !problem.empty()) return problem;
        for (const auto& row : table[kind]) {
            // value() throws on anything but an object, so the type is tested first. A missing
            // member turns into null, which isWholeAtLeast refuses.
            if (!row.is_object() || !isWholeAtLeast(row.value("give", nlohmann::json()), 1) ||
                !isWholeAtLeast(row.value("get", nlohmann::json()), 1)) {
                return std::string(kind) + " holds a row without a whole give and get above 0";
            }
        }
    }
    if (std::string problem = listProblem(table, "game_heroUp", 1); !problem.empty()) return problem;
    for (const auto& price : table["game_heroUp"]) {
        if (!isWholeAtLeast(price, 1)) return "game_heroUp holds a price that is not a whole number above 0";
    }
    const auto ads = table.find("ads");
    if (ads == table.end() || !ads->is_object()) return "ads is missing";
    for (const char* kind : {"coins", "energy", "lose", "lottery"}) {
        const auto entry = ads->find(kind);
        // The reward has to be at least 1, but num may be 0.
        if (entry == ads->end() || !entry->is_object() || !isWholeAtLeast(entry->value("reward", nlohmann::json()), 1) ||
            !isWholeAtLeast(entry->value("num", nlohmann::json()), 0)) {
            return std::string("ads.") + kind + " needs a whole reward above 0 and a whole num";
        }
    }
    return {};
}

namespace {

// "<x>x<y>": two whole numbers of layout units.
bool isPoint(const nlohmann::json& text) {
    if (!text.is_string()) return false;
    const std::string& point = text.get_ref<const std::string&>();
    const auto cut = point.find('x');
    // Each number has one to six digits. The second part is measured together with its "x", hence
    // 7: "120x45" has its cut at 3 and 6 - 3 = 3. A sign or a second "x" fails the digit loop.
    if (cut == 0 || cut == std::string::npos || cut + 1 == point.size() || cut > 6 || point.size() - cut > 7) return false;
    for (std::size_t i = 0; i < point.size(); ++i) {
        if (i != cut && !std::isdigit(static_cast<unsigned char>(point[i]))) return false;
    }
    return true;
}

// An empty list passes; only its presence and the type of its items count.
bool isTextList(const nlohmann::json& entry, const char* key) {
    const auto list = entry.find(key);
    if (list == entry.end() || !list->is_array()) return false;
    for (const auto& item : *list) {
        if (!item.is_string()) return false;
    }
    return true;
}

// The answers are the second half of a sentence: locationsTableProblem puts "location 3 " in front
// of "is not an object".
std::string locationProblem(const nlohmann::json& entry) {
    if (!entry.is_object()) return "is not an object";
    if (!entry.contains("v") || !entry["v"].is_number()) return "has no numeric v";
    for (const char* key : {"linc", "name", "icon", "headers"}) {
        if (!entry.contains(key) || !entry[key].is_string()) return std::string("has no text ") + key;
    }
    for (const char* key : {"portalsCoordinates", "gafs", "particles"}) {
        if (!isTextList(entry, key)) return std::string("has no list of texts ") + key;
    }
    const auto buttons = entry.find("levelsCoordinates");
    if (buttons == entry.end() || !buttons->is_array() || buttons->size() != static_cast<std::size_t>(kLevelsPerLocation)) {
        return "needs exactly " + std::to_string(kLevelsPerLocation) + " levelsCoordinates";
    }
    for (const auto& point : *buttons) {
        if (!isPoint(point)) return "has a level position that is no \"<x>x<y>\"";
    }
    return {};
}

} // namespace

std::string locationsTableProblem(const nlohmann::json& table) {
    if (std::string problem = configuratorProblem(table); !problem.empty()) return problem;
    if (std::string problem = listProblem(table, "data", 1); !problem.empty()) return problem;
    const auto& data = table["data"];
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (std::string problem = locationProblem(data[i]); !problem.empty()) {
            return "location " + std::to_string(i) + " " + problem;
        }
    }
    return {};
}

} // namespace records
