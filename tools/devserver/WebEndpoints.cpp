/*
 * Answers two JSON requests about a player's friends by reading the database tree; nothing is
 * written. Both endpoints start in parseRequest, which either yields the checked body and id or
 * fills the refusal that is sent back as it is. The friend list then decides whose nodes are read,
 * and photo and name are looked up for each entry that goes into the answer. Stored and sent
 * values pass through the same converters, so a value of the wrong type counts as absent instead
 * of throwing.
 */
#include "WebEndpoints.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace devserver {
namespace {

using nlohmann::json;

// A social id or uid as decimal text; nothing for anything else.
std::optional<std::string> idText(const json& value) {
    // Numbers and strings end up as the same text, so 42 and "42" name the same player. A negative
    // number fails the digit test below because of its minus sign.
    std::string text;
    if (value.is_number_unsigned() || value.is_number_integer()) text = value.dump();
    else if (value.is_string()) text = value.get<std::string>();
    else return std::nullopt;
    if (text.empty() || text.size() > 40 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return text;
}

// A fraction is cut towards zero, so 12.9 gives 12. Numbers sent as strings give nothing.
std::optional<std::int64_t> wholeNumber(const json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) return static_cast<std::int64_t>(value.get<double>());
    return std::nullopt;
}

WebAnswer badRequest(const std::string& why) { return {400, json({{"error", why}}).dump()}; }

// The token becomes one part of a database path, so its alphabet and length are checked before the
// lookup.
bool isTokenText(const std::string& token) {
    return !token.empty() && token.size() <= 200 && std::all_of(token.begin(), token.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
    });
}

struct Request {
    json body;
    std::string fid;
};

// The body must be a JSON object with the player's social id as `id`, and `token` an access token
// the social sandbox issued for that id ("devSocialTokens/<token>"): friends' progress and photos
// go only to the player whose friends they are.
std::optional<Request> parseRequest(const Database& database, const std::string& text, WebAnswer& refusal) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line turns into a 400.
    json body = json::parse(text, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        refusal = badRequest("body must be a JSON object");
        return std::nullopt;
    }
    // The contains test comes first because operator[] on a non-const object would insert a null
    // under a missing key.
    auto fid = body.contains("id") ? idText(body["id"]) : std::nullopt;
    if (!fid) {
        refusal = badRequest("id must be the player's social id");
        return std::nullopt;
    }
    const auto token = body.find("token");
    // The order matters: get<std::string>() throws on another type, and the lookup runs only for a
    // well-formed token. Since fid is set by now, a stored value that is no id gives an empty
    // optional and cannot equal it.
    const bool owned = token != body.end() && token->is_string() && isTokenText(token->get<std::string>()) &&
                       idText(database.get({"devSocialTokens", token->get<std::string>()})) == fid;
    if (!owned) {
        refusal = {401, json({{"error", "token must be the player's access token"}}).dump()};
        return std::nullopt;
    }
    return Request{std::move(body), *fid};
}

// The contains test is required, as operator[] on a const object must not be given a missing key.
// A value that is no number reads as if the key were left out.
std::optional<std::int64_t> bound(const json& body, const char* name) {
    return body.contains(name) ? wholeNumber(body[name]) : std::nullopt;
}

} // namespace

std::vector<std::string> WebEndpoints::friendsOf(const std::string& fid) const {
    json friends = database_.get({"devSocial", fid, "friends"});
    std::vector<std::string> ids;
    // Keeps the first occurrence of each id in stored order and drops the player's own id, so
    // nobody is listed twice in the scores.
    auto take = [&](const json& value) {
        if (auto id = idText(value); id && *id != fid && std::find(ids.begin(), ids.end(), *id) == ids.end()) {
            ids.push_back(*id);
        }
    };
    // For an object the loop visits the values and ignores the keys: {"0": "7", "1": "8"} gives 7
    // and 8. Any other type means no friends.
    if (friends.is_array() || friends.is_object())
        for (const auto& value : friends) take(value);
    return ids;
}

std::string WebEndpoints::photoOf(const std::string& fid) const {
    json img = database_.get({"devSocial", fid, "img"});
    // A stored empty string also counts as a photo and ends the search here.
    if (img.is_string()) return img.get<std::string>();
    // A player's own profile as the game mirrored it, through the social id's link to the uid.
    if (auto uid = idText(database_.get({"syns_byFid", fid}))) {
        img = database_.get({"user_personalStats", *uid, "img"});
        if (img.is_string()) return img.get<std::string>();
    }
    return "";
}

// Looks in the same two places as photoOf, in the same order, and gives an empty string when
// neither holds a text.
std::string WebEndpoints::nameOf(const std::string& fid) const {
    json name = database_.get({"devSocial", fid, "name"});
    if (name.is_string()) return name.get<std::string>();
    if (auto uid = idText(database_.get({"syns_byFid", fid}))) {
        name = database_.get({"user_personalStats", *uid, "name"});
        if (name.is_string()) return name.get<std::string>();
    }
    return "";
}

WebAnswer WebEndpoints::friendsProgress(const std::string& text) const {
    WebAnswer refusal;
    auto request = parseRequest(database_, text, refusal);
    if (!request) return refusal;
    const auto minLvl = bound(request->body, "minLvl");
    const auto maxLvl = bound(request->body, "maxLvl");

    // Starting from an explicit array makes an empty result "[]" instead of "null".
    json answer = json::array();
    for (const auto& friendId : friendsOf(request->fid)) {
        auto lvl = wholeNumber(database_.get({"user_maxLvl_byFid", friendId}));
        // Both bounds are inclusive: with 10 and 20, levels 10 and 20 stay and 21 is skipped. A
        // friend without a stored level is left out.
        if (!lvl || (minLvl && *lvl < *minLvl) || (maxLvl && *lvl > *maxLvl)) continue;
        answer.push_back({{"lvl", *lvl}, {"img", photoOf(friendId)}, {"fid", friendId}});
    }
    return {200, answer.dump()};
}

WebAnswer WebEndpoints::friendsScores(const std::string& text) const {
    WebAnswer refusal;
    auto request = parseRequest(database_, text, refusal);
    if (!request) return refusal;
    auto lvl = bound(request->body, "lvl");
    if (!lvl || *lvl < 1) return badRequest("lvl must be a level number from 1");
    const std::string level = "lvl_" + std::to_string(*lvl);
    auto storedScore = [&](const std::string& fid) {
        return wholeNumber(database_.get({"user_lvlScore_byFid", level, fid}));
    };

    struct Entry {
        std::string fid;
        std::int64_t score;
    };
    std::vector<Entry> entries;
    std::int64_t own = bound(request->body, "score").value_or(0);
    // The player is listed even without a stored score, unlike friends. Sent 900 and stored 1200
    // gives 1200; with neither, the score is 0.
    entries.push_back({request->fid, std::max(own, storedScore(request->fid).value_or(0))});
    for (const auto& friendId : friendsOf(request->fid)) {
        if (auto score = storedScore(friendId)) entries.push_back({friendId, *score});
    }
    // The stable sort keeps insertion order among equal scores, so the player stands before
    // friends who tie.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });

    json answer = json::array();
    int place = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The place after a tie skips ahead: scores 500, 500, 300 get places 1, 1, 3.
        if (i == 0 || entries[i].score != entries[i - 1].score) place = static_cast<int>(i) + 1;
        answer.push_back({{"score", entries[i].score},
                          {"img", photoOf(entries[i].fid)},
                          {"place", place},
                          {"fid", entries[i].fid},
                          {"name", nameOf(entries[i].fid)}});
    }
    return {200, answer.dump()};
}

} // namespace devserver
