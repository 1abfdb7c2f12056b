/*
 * Answers the sandbox's graph, login, friend action and photo requests from the database and the
 * bucket. handle picks the area by path prefix; graph routes first need tokenOwner to turn the
 * access token into a social id, which the route methods then act for. Tokens come from the login
 * route, so a client logs in before it calls the graph. App requests are stored under their
 * recipient by addRequest, whether they come from sendRequests or friendAction, and
 * incomingRequests and deleteRequest work on that same node. Apart from the random generator,
 * which has its own mutex, the state lives in the database.
 */
#include "SocialSandbox.h"

#include "NodePath.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace devserver {
namespace {

using nlohmann::json;

// Compact output. The replace handler matters because dump throws on invalid UTF-8 by default;
// here such bytes become the replacement character.
SocialAnswer jsonAnswer(int status, const json& value) {
    return {status, value.dump(-1, ' ', false, json::error_handler_t::replace), "application/json"};
}

// The graph's error form: {"error": {"message": ...}}.
SocialAnswer graphError(int status, const std::string& why) {
    return jsonAnswer(status, json{{"error", {{"message", why}}}});
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool isDigits(std::string_view text) {
    // The empty test is needed because all_of is true for an empty range.
    return !text.empty() && text.size() <= 20 && std::all_of(text.begin(), text.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
}

// A social id as decimal text, from a number or digits text; nothing for anything else or 0.
std::optional<std::string> idText(const json& value) {
    std::string text;
    if (value.is_number_unsigned() || value.is_number_integer()) text = value.dump();
    else if (value.is_string()) text = value.get<std::string>();
    else return std::nullopt;
    // Negative numbers fall out here, since "-5" has a character that is not a digit. Zero is
    // refused in any spelling, such as "000". Other leading zeros are kept, so "007" and "7" are
    // different ids.
    if (!isDigits(text) || text.find_first_not_of('0') == std::string::npos) return std::nullopt;
    return text;
}

std::string textMember(const json& object, const char* name) {
    // contains has to come first: operator[] on a const object requires the key to exist. Any
    // mismatch gives an empty text, so callers need not tell absent from wrongly typed.
    return object.is_object() && object.contains(name) && object[name].is_string() ? object[name].get<std::string>()
                                                                                   : std::string();
}

// The top-level names of a graph "fields" value: "id,name,picture.width(150){url},email" ->
// id, name, picture, email. An absent value asks for every field.
std::set<std::string> fieldNames(const std::string& fields) {
    std::set<std::string> names;
    std::string current;
    int depth = 0;
    bool inName = true;
    auto finish = [&] {
        if (!current.empty()) names.insert(current);
        current.clear();
        inName = true;
    };
    for (char c : fields) {
        if (c == '{' || c == '(') ++depth;
        // Clamped at 0, so a stray closing bracket cannot push the depth negative and stop later
        // commas from splitting.
        if (c == '}' || c == ')') depth = std::max(0, depth - 1);
        // Only commas outside brackets end a name: "picture{url,width},id" gives picture and id.
        if (depth == 0 && c == ',') {
            finish();
            continue;
        }
        // The first "." or bracket closes the name until the next top-level comma, so "width" in
        // "picture.width(150)" is not added to "picture".
        if (depth > 0 || c == '.' || c == '{' || c == '(' || c == '}' || c == ')') {
            inName = false;
            continue;
        }
        if (inName) current += c;
    }
    // The last name has no comma after it; an empty text adds nothing and leaves the set empty,
    // which profile takes as a wish for every field.
    finish();
    return names;
}

// Valid kinds of an app request's data, as the game's dialogs send them.
bool isRequestKind(const std::string& data) { return data == "energy" || data == "help" || data == "invite"; }

std::vector<std::string> idList(const json& value) {
    std::vector<std::string> ids;
    // Ids are accepted from a list or from an object keyed by index, whose values are read and
    // keys ignored. Entries idText refuses, such as null gaps, are dropped, and a repeated id
    // keeps its first place.
    if (!value.is_array() && !value.is_object()) return ids;
    for (const auto& item : value)
        if (auto id = idText(item); id && std::find(ids.begin(), ids.end(), *id) == ids.end()) ids.push_back(*id);
    return ids;
}

} // namespace

// Both arguments are kept as references, so the database and the bucket must outlive the sandbox.
SocialSandbox::SocialSandbox(Database& database, const Bucket& bucket)
    : database_(database), bucket_(bucket), random_(std::random_device{}()) {}

std::optional<SocialAnswer> SocialSandbox::handle(const std::string& method, const std::string& path,
                                                  const std::map<std::string, std::string>& query,
                                                  const std::string& body) {
    // The numbers passed to substr in this method are the lengths of the matched prefixes, so they
    // must change together: "/photos/" is 8 and "/admin/social/" is 14.
    if (startsWith(path, "/photos/")) return photo(method, path.substr(8));
    if (startsWith(path, "/admin/social/")) {
        if (method != "POST") return graphError(405, "POST only");
        return friendAction(path.substr(14), body);
    }
    // Must be tested before the plain "/graph/" prefix, which also matches these paths and would
    // refuse them as an unknown version. It also comes before the token check, since login is
    // where a client gets its token.
    if (startsWith(path, "/graph/sandbox/")) return sandbox(method, path.substr(15), body);
    if (!startsWith(path, "/graph/")) return std::nullopt;
    std::string route = path.substr(7);
    if (!startsWith(route, "v2.8/")) return graphError(404, "unknown graph version");
    route = route.substr(5);
    const auto fid = tokenOwner(query);
    if (!fid) return graphError(401, "the access token is not one the sandbox issued");
    return graph(method, route, *fid, query, body);
}

SocialAnswer SocialSandbox::graph(const std::string& method, const std::string& route, const std::string& fid,
                                  const std::map<std::string, std::string>& query, const std::string& body) {
    const auto fields = query.find("fields");
    const std::string fieldText = fields == query.end() ? "" : fields->second;
    if (route == "me" && method == "GET") return profile(fid, fieldText);
    if (route == "me/apprequests") {
        if (method == "GET") return incomingRequests(fid);
        if (method == "POST") return sendRequests(fid, body);
        return graphError(405, "GET or POST");
    }
    if (route == "me/friends" && method == "GET") return friendList(fid);
    // A route of digits alone names a user. Request ids contain "_", so the two kinds of id cannot
    // be confused.
    if (method == "GET" && isDigits(route)) {
        if (!isUser(route)) return graphError(404, "no such user");
        // An empty text would make profile answer with every field, so another user's default is
        // spelled out.
        return profile(route, fieldText.empty() ? "id,name,picture" : fieldText);
    }
    // isNodeComponent refuses a slash, so a longer route cannot reach the database path as a
    // request id.
    if (method == "DELETE" && isNodeComponent(route)) return deleteRequest(fid, route);
    return graphError(404, "no such graph route");
}

SocialAnswer SocialSandbox::profile(const std::string& fid, const std::string& fields) const {
    const json user = database_.get({"devSocial", fid});
    const std::set<std::string> wanted = fieldNames(fields);
    auto asked = [&](const char* name) { return wanted.empty() || wanted.count(name) > 0; };
    json answer = json::object();
    if (asked("id")) answer["id"] = fid;
    if (asked("name")) answer["name"] = textMember(user, "name");
    // The url sits under "data", so clients read picture.data.url. Name and picture are present
    // but empty when the user has none, while email, gender and timezone are left out.
    if (asked("picture")) answer["picture"] = {{"data", {{"url", textMember(user, "img")}}}};
    if (asked("email") && user.contains("email")) answer["email"] = user["email"];
    if (asked("gender") && user.contains("gender")) answer["gender"] = user["gender"];
    if (asked("timezone") && user.contains("timezone")) answer["timezone"] = user["timezone"];
    return jsonAnswer(200, answer);
}

SocialAnswer SocialSandbox::incomingRequests(const std::string& fid) const {
    const json stored = database_.get({"devSocialRequests", fid});
    json list = json::array();
    // With no requests stored the node is null, and the answer is an empty list, not an error.
    if (stored.is_object()) {
        for (auto it = stored.begin(); it != stored.end(); ++it) {
            const std::string from = textMember(it.value(), "from");
            list.push_back({{"id", it.key()},
                            {"data", textMember(it.value(), "data")},
                            {"message", textMember(it.value(), "message")},
                            {"from", {{"id", from}, {"name", textMember(database_.get({"devSocial", from}), "name")}}}});
        }
    }
    return jsonAnswer(200, json{{"data", list}});
}

SocialAnswer SocialSandbox::sendRequests(const std::string& fid, const std::string& body) {
    // With exceptions turned off, malformed text parses to a discarded value, which the object
    // test below refuses along with arrays and plain values.
    const json request = json::parse(body, nullptr, false);
    if (!request.is_object()) return graphError(400, "body must be a JSON object");
    const std::string data = textMember(request, "data");
    if (!isRequestKind(data)) return graphError(400, "data must be energy, help or invite");
    const std::vector<std::string> to = idList(request.value("to", json()));
    if (to.empty()) return graphError(400, "to must list the recipients' ids");
    // All recipients are checked before the first request is written, so a 403 leaves nothing
    // stored for any of them.
    for (const auto& recipient : to)
        if (!areFriends(fid, recipient)) return graphError(403, "a recipient is not a friend");
    json answer = {{"to", to}, {"requests", json::array()}};
    // "to" and "requests" share one order: the request id at position i belongs to the recipient
    // at position i.
    for (const auto& recipient : to)
        answer["requests"].push_back(addRequest(fid, recipient, data, textMember(request, "message")));
    return jsonAnswer(200, answer);
}

SocialAnswer SocialSandbox::friendList(const std::string& fid) const {
    json list = json::array();
    // Reads only this user's own list, while areFriends also accepts an entry on the other side.
    // The user's own id and ids without a user record are left out.
    for (const auto& friendId : idList(database_.get({"devSocial", fid, "friends"}))) {
        if (friendId == fid || !isUser(friendId)) continue;
        const json user = database_.get({"devSocial", friendId});
        list.push_back({{"id", friendId},
                        {"name", textMember(user, "name")},
                        {"installed", user.value("plays", false) == true}});
    }
    return jsonAnswer(200, json{{"data", list}});
}

SocialAnswer SocialSandbox::deleteRequest(const std::string& fid, const std::string& requestId) {
    // Looks only under the token owner's node, so another user's request id is answered with 404.
    // The lookup comes first because writing null gives no sign of whether anything was there.
    if (database_.get({"devSocialRequests", fid, requestId}).is_null()) return graphError(404, "no such request");
    database_.put({"devSocialRequests", fid, requestId}, nullptr);
    return jsonAnswer(200, json{{"success", true}});
}

SocialAnswer SocialSandbox::sandbox(const std::string& method, const std::string& route, const std::string& body) {
    if (route == "users" && method == "GET") {
        json list = json::array();
        const json users = database_.get({"devSocial"});
        auto add = [&](const std::string& fid, const json& user) {
            // Keys that are not social ids are skipped, which includes position 0 of an array.
            if (idText(fid)) list.push_back({{"id", fid}, {"name", textMember(user, "name")}, {"img", textMember(user, "img")}});
        };
        // Users keyed by small, dense numbers can come back as a list, as NodeTree::toAnswer does;
        // the position is then the social id, and gaps are null and skipped.
        if (users.is_object())
            for (auto it = users.begin(); it != users.end(); ++it) add(it.key(), it.value());
        else if (users.is_array())
            for (std::size_t i = 0; i < users.size(); ++i)
                if (users[i].is_object()) add(std::to_string(i), users[i]);
        return jsonAnswer(200, list);
    }
    if (route == "login" && method == "POST") {
        const json request = json::parse(body, nullptr, false);
        const auto fid = request.is_object() && request.contains("id") ? idText(request["id"]) : std::nullopt;
        if (!fid || !isUser(*fid)) return graphError(404, "no such sandbox user");
        // Letters and digits only, so the token passes isNodeComponent when tokenOwner later looks
        // it up.
        const std::string token = "sbx" + randomDigits(36);
        database_.put({"devSocialTokens", token}, *fid);
        return jsonAnswer(200, json{{"accessToken", token}, {"id", *fid}});
    }
    return graphError(404, "no such sandbox route");
}

SocialAnswer SocialSandbox::friendAction(const std::string& route, const std::string& body) {
    const json request = json::parse(body, nullptr, false);
    // These routes read no access token, so both ids come from the body and both are required,
    // whichever action follows.
    const auto from = request.is_object() && request.contains("from") ? idText(request["from"]) : std::nullopt;
    const auto to = request.is_object() && request.contains("to") ? idText(request["to"]) : std::nullopt;
    if (!from || !to) return graphError(400, "from and to must be social ids");
    if (route == "request") {
        const std::string data = textMember(request, "data");
        if (!isRequestKind(data)) return graphError(400, "data must be energy, help or invite");
        return jsonAnswer(200, json{{"request", addRequest(*from, *to, data, textMember(request, "message"))}});
    }
    if (route == "accept-invite") {
        // Kept the way the games write it: an object under "0", "1", ... holding numbers.
        std::vector<std::string> invitees = idList(database_.get({"invitationsReward", *to}));
        // Accepting the same invitation again adds nothing. With 101 and 102 stored, invitee 103
        // gives {"0": 101, "1": 102, "2": 103}; with nothing stored, the list starts at "0".
        if (std::find(invitees.begin(), invitees.end(), *from) == invitees.end()) invitees.push_back(*from);
        json object = json::object();
        for (std::size_t i = 0; i < invitees.size(); ++i)
            object[std::to_string(i)] = std::stoll(invitees[i]);
        database_.put({"invitationsReward", *to}, object);
        // Read back from the database, so the caller gets the answer form and not the object built
        // above.
        return jsonAnswer(200, database_.get({"invitationsReward", *to}));
    }
    return graphError(404, "no such friend action");
}

SocialAnswer SocialSandbox::photo(const std::string& method, const std::string& name) const {
    if (method != "GET") return graphError(405, "GET only");
    // The size must exceed 4 so that a bare ".png" is refused and the subtraction cannot wrap. The
    // comparison is case-sensitive: "a.PNG" does not pass.
    const bool picture = name.size() > 4 && (name.compare(name.size() - 4, 4, ".png") == 0 ||
                                             name.compare(name.size() - 4, 4, ".jpg") == 0);
    // The part before the extension may hold no dot, slash or percent sign, so the name can be
    // appended to the encoded "photos%2F" as it stands. "a.b.png" is refused for its inner dot.
    if (!picture || !isNodeComponent(name.substr(0, name.size() - 4))) return graphError(400, "refused photo name");
    BucketAnswer answer = bucket_.fetch("photos%2F" + name);
    // The bucket's status and body pass through unchanged, but its content type is used only for a
    // 200.
    return {answer.status, std::move(answer.body), answer.status == 200 ? answer.contentType : "text/plain"};
}

std::optional<std::string> SocialSandbox::tokenOwner(const std::map<std::string, std::string>& query) const {
    const auto it = query.find("access_token");
    if (it == query.end() || !isNodeComponent(it->second)) return std::nullopt;
    // An unknown token reads as null, which idText turns into nothing, and handle then answers
    // 401.
    return idText(database_.get({"devSocialTokens", it->second}));
}

bool SocialSandbox::isUser(const std::string& fid) const { return database_.get({"devSocial", fid}).is_object(); }

// One entry on either side is enough: if only b lists a, both directions count as friends. Nobody
// is their own friend, and b must have a user record even when a lists it.
bool SocialSandbox::areFriends(const std::string& a, const std::string& b) const {
    if (a == b || !isUser(b)) return false;
    const auto of = [&](const std::string& x, const std::string& y) {
        const auto list = idList(database_.get({"devSocial", x, "friends"}));
        return std::find(list.begin(), list.end(), y) != list.end();
    };
    return of(a, b) || of(b, a);
}

std::string SocialSandbox::addRequest(const std::string& from, const std::string& to, const std::string& data,
                                      const std::string& message) {
    // "<digits>_<recipient>": never read back as a list index.
    const std::string id = randomDigits(15) + "_" + to;
    // Filed under the recipient, because incomingRequests and deleteRequest start from the token
    // owner's id. The sender is kept only inside the record.
    database_.put({"devSocialRequests", to, id}, json{{"from", from}, {"data", data}, {"message", message}});
    return id;
}

std::string SocialSandbox::randomDigits(std::size_t count) {
    // Drawing a number changes the generator's state, so threads that share this sandbox must take
    // turns.
    std::lock_guard<std::mutex> lock(randomMutex_);
    std::string digits;
    std::uniform_int_distribution<int> digit(0, 9);
    // The first digit is 1 to 9, since a draw of 9 wraps to '1', so the text has no leading zero.
    // It is added before the length is tested, so even a count of 0 gives one digit.
    digits += static_cast<char>('1' + digit(random_) % 9);
    while (digits.size() < count) digits += static_cast<char>('0' + digit(random_));
    return digits;
}

} // namespace devserver
