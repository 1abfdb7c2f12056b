/*
 * Builds the default JSON tables for locations, balance and daily rewards anew on each call. Small
 * helpers shape the repeated entries and the media addresses. The top-level `v` of each table is
 * what a stored or downloaded copy is compared with, so a changed default reaches players with an
 * equal stored version, while a higher stored one still wins.
 */
#include "records/DefaultTables.h"

#include <string>

namespace records {

using nlohmann::json;

namespace {

// The name goes in as given, so the caller must have percent-encoded it, with %2F for a slash.
// Trailing slashes on the bucket are dropped first: "b//" and "icons%2Ficon_0.png" give
// "b/o/icons%2Ficon_0.png?alt=media".
std::string mediaAddress(std::string_view bucketUrl, std::string_view encodedName) {
    std::string base(bucketUrl);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/o/" + std::string(encodedName) + "?alt=media";
}

// The level buttons of the first location, level 1 at the bottom, winding up the map.
json firstLocationButtons() {
    // There are 50 entries, and their position is the level order, so inserting or sorting would
    // move buttons to other levels.
    return json::array(
        {"1048x7406", "840x7350", "368x7209", "246x7068", "211x6928", "273x6787", "414x6646", "592x6505",
         "755x6364",  "854x6223", "861x6082", "773x5942", "616x5801", "437x5660", "288x5519", "214x5378",
         "236x5238",  "347x5097", "515x4956", "691x4815", "822x4674", "870x4533", "821x4392", "688x4252",
         "512x4111",  "345x3970", "234x3829", "214x3688", "290x3548", "440x3407", "619x3266", "775x3125",
         "861x2984",  "853x2843", "752x2702", "589x2562", "411x2421", "271x2280", "211x2139", "247x1998",
         "370x1858",  "543x1717", "715x1576", "835x1435", "869x1294", "805x1153", "663x1012", "485x872",
         "323x731",   "878x590"});
}

// Each inner pair starts with a string, which is why nlohmann reads the outer braces as an object
// and not as a list of lists.
json row(int give, int get, const char* extra = "") { return {{"give", give}, {"get", get}, {"extra", extra}}; }

json ad(int reward, int num) { return {{"reward", reward}, {"num", num}}; }

} // namespace

json defaultMapData(std::string_view bucketUrl) {
    json suburb = {
        {"v", 1},
        {"linc", mediaAddress(bucketUrl, "locations%2Flocation_0.zip")},
        {"name", "SUBURB"},
        {"icon", mediaAddress(bucketUrl, "icons%2Ficon_0.png")},
        {"portalsCoordinates", {"", "", "236x7340", "752x220"}},
        {"gafs",
         {"car1_366x1592", "barrier_286x1674", "caronroad_0x6910", "cook_664x5132", "girl_484x6730", "hotdog_725x1858",
          "janitor_920x6191", "maninblack_814x2975", "rat_988x408", "reader_302x2551", "trash_822x4223"}},
        {"particles",
         {"bubbles_550x6730", "fontainleft_200x2620", "fontainright_200x2620", "fontainleft_900x2190",
          "fontainright_900x2190", "smoke_975x2800", "zzzz_760x4160"}},
        {"levelsCoordinates", firstLocationButtons()},
        {"headersV", 0},
        {"headers", mediaAddress(bucketUrl, "headers%2Fheaders_0.zip")},
    };
    // The outer `v` is the one tableVersion reads; the `v` inside the suburb entry plays no part
    // in that comparison. json::array makes plain that `data` is a list even with one location in
    // it.
    return {{"v", 2}, {"data", json::array({suburb})}};
}

json defaultBalanceData() {
    // `lottery_names` and `lottery_chances` hold 17 entries each, and the chances add up to 1. A
    // change to one list needs a matching change to the other to keep both facts true.
    return {
        {"v", 0},
        {"prem_game", {row(9, 1000), row(24, 2700, "SPECIAL PRICE"), row(49, 5600), row(86, 9999, "UNREAL")}},
        {"game_keys", {row(200, 1), row(500, 3), row(800, 5)}},
        {"prem_energyCoins", {row(2, 1), row(5, 3)}},
        {"prem_energyUnlimitTime", {row(8, 1, "SUPER DEAL")}},
        {"prem_step", {row(2, 1), row(5, 3), row(8, 5, "SPECIAL OFFER")}},
        {"game_boosterPack", {row(3500, 5), row(2500, 5), row(1000, 5), row(4000, 5, "BEST CHOICE"), row(1500, 5)}},
        {"ads", {{"lottery", ad(1, 3)}, {"lose", ad(1, 100)}, {"coins", ad(100, 3)}, {"energy", ad(1, 3)}}},
        {"game_booster", {799, 599, 299, 899, 399}},
        {"game_heroUp", {99, 299, 499, 699}},
        {"lottery_names",
         {"game_50", "game_100", "game_150", "game_200", "game_250", "game_300", "game_350", "prem_1", "prem_2",
          "prem_3", "boost3_1", "boost5_1", "key_1", "key_2", "prem_10", "boost4_1", "key_5"}},
        {"lottery_chances",
         {0.25, 0.2, 0.15, 0.1, 0.07, 0.04, 0.03, 0.025, 0.015, 0.01, 0.03, 0.02, 0.03, 0.02, 0.003, 0.003, 0.004}},
    };
}

json defaultDailyBonusData() {
    const json week = {"game_100", "boost3_3", "game_200", "boost5_3", "game_300", "secret_1", "key_3"};
    json codes = json::array();
    // Three rounds of the 7 codes fill positions 0 to 20; the closing code then takes position 21
    // as the 22nd.
    for (int repeat = 0; repeat < 3; ++repeat) {
        for (const auto& code : week) codes.push_back(code);
    }
    codes.push_back("prem_21");
    return {{"v", 0}, {"data", codes}};
}

} // namespace records
