/*
 * Collects the player's pending social requests into `requestsArr` in two stages: the graph's
 * request list with sender photos, then the player's invitation-reward node with friends' names
 * and photos. `pending_` counts the answers a stage still waits for, and reaching zero moves the
 * check to the next stage or ends it. Each start takes a new generation number, and answers
 * carrying an older one are ignored. Incoming invites are paid into the inviter's node on the
 * side, without holding up the check.
 */
#include "internetServices/social/RequestCheck.h"

#include <algorithm>

namespace internetServices::social {

using nlohmann::json;

namespace {

constexpr const char* kGraph = "/v2.8/";

// Ids may come as text or as whole numbers; both end up as text, so 123 and "123" compare equal
// later. Other types and missing keys give an empty string, which the id checks refuse.
std::string textOf(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) return "";
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return it->dump();
    return "";
}

// Ids that pass are put into request paths, so only digits, and underscores where allowed, get
// through; a slash or question mark would change the address.
bool onlyOf(const std::string& text, bool underscore) {
    return !text.empty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), [underscore](char c) {
        return (c >= '0' && c <= '9') || (underscore && c == '_');
    });
}

// The picture's address in a graph answer: `picture`'s `data`'s `url`.
std::string pictureOf(const json& answer) {
    const auto picture = answer.find("picture");
    if (picture == answer.end() || !picture->is_object()) return "";
    const auto data = picture->find("data");
    return data != picture->end() && data->is_object() ? textOf(*data, "url") : "";
}

} // namespace

bool isSocialIdText(const std::string& text) { return onlyOf(text, false) && text.find_first_not_of('0') != std::string::npos; }
bool isRequestIdText(const std::string& text) { return onlyOf(text, true); }

RequestCheck::RequestCheck(CheckReach reach) : reach_(std::move(reach)) {}

// Starting again while a check runs abandons the earlier one: its `finished` callback is replaced
// without being called. All state is set before the request goes out, so even an immediate answer
// finds it ready.
void RequestCheck::start(Finished finished) {
    const int generation = ++generation_;
    requestsArr.clear();
    pending_ = 0;
    rewardsAsked_ = false;
    running_ = true;
    finished_ = std::move(finished);
    reach_.channel.sendRequest(
        reach_.graphUrl(std::string(kGraph) + "me/apprequests?fields=data,from"), "GET", "",
        [this, generation](const std::string& answer) { onRequests(generation, answer); },
        [this, generation] { finish(generation, Result::Failed); });
}

void RequestCheck::onRequests(int generation, const std::string& answer) {
    if (generation != generation_) return;
    const json parsed = json::parse(answer, nullptr, false);
    // For anything but an object, `data` equals end(), so malformed text and a missing list both
    // end as Failed.
    const auto data = parsed.is_object() ? parsed.find("data") : parsed.end();
    if (data == parsed.end() || !data->is_array()) return finish(generation, Result::Failed);
    // Counted as one answer still to come, so photos answered at once cannot end the stage early.
    ++pending_;
    for (const json& request : *data) {
        if (request.is_object()) addRequest(generation, request);
    }
    answered(generation);
}

// Turns one graph entry into a row, a reward payment or a delete. Invites never become rows, and
// entries with unusable ids or an unknown kind are passed over untouched.
void RequestCheck::addRequest(int generation, const json& request) {
    const std::string id = textOf(request, "id");
    const std::string kind = textOf(request, "data");
    const auto from = request.find("from");
    if (!isRequestIdText(id) || from == request.end() || !from->is_object()) return;
    const std::string friendId = textOf(*from, "id");
    if (!isSocialIdText(friendId)) return;
    if (kind == "invite") return sendInvitationReward(friendId, id);
    if (kind != "energy" && kind != "help") return;
    // Accepted or rejected earlier in this run, and its delete has not reached the network yet.
    if (handled_.contains(id)) return deleteRequest(id);
    const auto same = std::find_if(requestsArr.begin(), requestsArr.end(), [&](const SocialRequest& row) {
        return row.friendId == friendId && row.type == kind;
    });
    if (same != requestsArr.end()) {
        // The same request given twice is one row; another one of its sender and kind is a duplicate.
        if (same->id != id) deleteRequest(id);
        return;
    }
    // The row must be in the list before its photo is asked for, since the answer looks it up by
    // id.
    requestsArr.push_back({id, textOf(*from, "name"), friendId, kind, "", false});
    askPhoto(generation, id, friendId);
}

void RequestCheck::askPhoto(int generation, const std::string& id, const std::string& friendId) {
    ++pending_;
    auto done = [this, generation, id](const std::string& answer) {
        if (generation != generation_) return;
        const json parsed = json::parse(answer, nullptr, false);
        if (parsed.is_object()) {
            for (auto& row : requestsArr)
                if (row.id == id) row.img = pictureOf(parsed);
        }
        answered(generation);
    };
    // A photo that does not come leaves the row without one; the check still ends.
    reach_.channel.sendRequest(reach_.graphUrl(kGraph + friendId + "?fields=picture"), "GET", "", done,
                               [this, generation] {
                                   if (generation == generation_) answered(generation);
                               });
}

// Runs when the first stage's count has reached zero. Setting `rewardsAsked_` makes the next zero
// end the check instead of asking again. Without an own id there is no node to read, and the check
// ends as Done with the rows it has.
void RequestCheck::askRewards(int generation) {
    rewardsAsked_ = true;
    const int64_t own = reach_.ownId ? reach_.ownId() : 0;
    if (own <= 0) return finish(generation, Result::Done);
    ++pending_;
    reach_.channel.sendRequest(
        reach_.nodeUrl("invitationsReward/" + std::to_string(own), "", ""), "GET", "",
        [this, generation](const std::string& answer) { onRewards(generation, answer); },
        [this, generation] {
            if (generation == generation_) answered(generation);
        });
}

// The node's own answer stays counted until the last line, so friends' answers arriving during the
// loop cannot end the check early. Reward rows have no request id, so they are matched by type and
// friend.
void RequestCheck::onRewards(int generation, const std::string& answer) {
    if (generation != generation_) return;
    for (const int64_t id : readInvitationRewards(answer)) {
        const std::string friendId = std::to_string(id);
        requestsArr.push_back({"", "", friendId, "invite_reward", "", false});
        ++pending_;
        auto done = [this, generation, friendId](const std::string& text) {
            if (generation != generation_) return;
            const json parsed = json::parse(text, nullptr, false);
            if (parsed.is_object()) {
                for (auto& row : requestsArr) {
                    if (row.type != "invite_reward" || row.friendId != friendId) continue;
                    row.name = textOf(parsed, "name");
                    row.img = pictureOf(parsed);
                }
            }
            answered(generation);
        };
        reach_.channel.sendRequest(reach_.graphUrl(kGraph + friendId + "?fields=picture,name"), "GET", "", done,
                                   [this, generation] {
                                       if (generation == generation_) answered(generation);
                                   });
    }
    answered(generation);
}

// Each counted request must arrive here once, whether it succeeded or failed, or the check never
// ends. With two energy rows the count goes 1, 3 after both photo requests, 2 when the list is
// done, then 1 and 0 as the photos answer, and the reward stage begins.
void RequestCheck::answered(int generation) {
    if (generation != generation_ || !running_) return;
    if (--pending_ > 0) return;
    if (!rewardsAsked_) return askRewards(generation);
    finish(generation, Result::Done);
}

// The callback is moved out and `running_` cleared before the call, so the callback may itself
// call start() without its new callback being lost.
void RequestCheck::finish(int generation, Result result) {
    if (generation != generation_ || !running_) return;
    running_ = false;
    Finished finished = std::move(finished_);
    finished_ = nullptr;
    if (finished) finished(result);
}

// Reads the inviter's node, adds the own id and writes the whole node back. The request is deleted
// only after the write succeeds; a failure at either step merely frees its id, so a later check
// can try again. Repeating is harmless to the node because an id already there is not added twice.
// No generation is tested, so a payment under way survives a restart of the check.
void RequestCheck::sendInvitationReward(const std::string& inviter, const std::string& requestId) {
    const int64_t own = reach_.ownId ? reach_.ownId() : 0;
    if (own <= 0 || !invitesInFlight_.insert(requestId).second) return;
    const std::string node = "invitationsReward/" + inviter;
    auto dropped = [this, requestId] { invitesInFlight_.erase(requestId); };
    reach_.channel.sendRequest(
        reach_.nodeUrl(node, "", inviter), "GET", "",
        [this, node, inviter, requestId, own, dropped](const std::string& answer) {
            // The inviter's token names the inviter's social id in its uid claim: the node is theirs.
            reach_.channel.sendRequest(
                reach_.nodeUrl(node, inviter, ""), "PUT", invitationRewardObject(answer, own).dump(),
                [this, requestId](const std::string&) {
                    invitesInFlight_.erase(requestId);
                    deleteRequest(requestId);
                },
                dropped);
        },
        dropped);
}

void RequestCheck::deleteRequest(const std::string& id) {
    if (!isRequestIdText(id)) return;
    // A second check may list the same invite while its payment is still running; the set stops a
    // parallel read and write for it.
    handled_.insert(id);
    reach_.channel.sendRequest(reach_.graphUrl(kGraph + id), "DELETE", "");
}

void RequestCheck::writeRewardNode(const std::vector<SocialRequest>& remaining) {
    const int64_t own = reach_.ownId ? reach_.ownId() : 0;
    if (own <= 0) return;
    json node = json::object();
    for (const auto& row : remaining) {
        if (row.type != "invite_reward" || !isSocialIdText(row.friendId)) continue;
        node[std::to_string(node.size())] = std::stoll(row.friendId);
    }
    reach_.channel.sendRequest(reach_.nodeUrl("invitationsReward/" + std::to_string(own), "", ""), "PUT", node.dump());
}

} // namespace internetServices::social
