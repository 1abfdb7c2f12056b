#include "AccessRules.h"

#include "platform/crypto/WebToken.h"

#include <nlohmann/json.hpp>

namespace devserver {
namespace {

using nlohmann::json;

struct Claims {
    std::string uid;
    std::string fid;
};

// Claims are decimal texts; a token from another client may carry them as numbers.
std::string claimText(const json& d, const char* name) {
    if (!d.is_object()) return {};
    auto it = d.find(name);
    if (it == d.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return it->dump();
    return {};
}

AccessDecision allow() { return {200, {}}; }
AccessDecision forbid(std::string reason) { return {403, std::move(reason)}; }

bool isOpenForReading(const NodePath& path) { return path[0] == "v" || path[0] == "configuratorsVersions"; }

// "0" is the id of nobody (no player created, no social login), so no token owns its nodes.
bool names(const std::string& claim, const std::string& component) {
    return !claim.empty() && claim != "0" && claim == component;
}

// The token's age: issued at most an hour ago and not later than now, give or take the clock skew
// between two machines.
AccessDecision checkIssueTime(const json& payload, std::int64_t nowSeconds) {
    const auto iat = payload.is_object() ? payload.find("iat") : payload.end();
    if (iat == payload.end() || !iat->is_number_integer()) return {401, "token has no issue time"};
    const std::int64_t issued = iat->get<std::int64_t>();
    if (issued > nowSeconds + kTokenClockSkewSeconds) return {401, "token issued in the future"};
    if (nowSeconds - issued > kTokenLifetimeSeconds) return {401, "token expired"};
    return allow();
}

// Whether the token's claims own the node: the same owner reads and writes it.
AccessDecision checkOwner(const NodePath& path, const Claims& claims) {
    const std::string& top = path[0];
    if (top == "user_personalStats" || top == "user_lvlInfo" || top == "user_payInfo") {
        if (path.size() >= 2 && names(claims.uid, path[1])) return allow();
        return forbid("token's uid does not own " + joinNodePath(path));
    }
    if (top == "user_maxLvl_byFid" || top == "syns_byFid" || top == "freeGold") {
        if (path.size() >= 2 && names(claims.fid, path[1])) return allow();
        return forbid("token's fid does not own " + joinNodePath(path));
    }
    if (top == "user_lvlScore_byFid") {
        if (path.size() >= 3 && names(claims.fid, path[2])) return allow();
        return forbid("token's fid does not own " + joinNodePath(path));
    }
    if (top == "invitationsReward") {
        // A player clears their own list (fid claim). Accepting an invitation appends the
        // invitee to the inviter's list with a token made for the inviter, whose social id the
        // game puts in the uid claim; so either claim may name the list's owner.
        if (path.size() >= 2 && (names(claims.fid, path[1]) || names(claims.uid, path[1]))) return allow();
        return forbid("token names neither fid nor uid " + (path.size() >= 2 ? path[1] : std::string()));
    }
    // "v", "configuratorsVersions" and anything unknown belong to the operator (the admin routes).
    return forbid(top + " is the operator's");
}

} // namespace

AccessDecision checkAccess(NodeAccess access, const NodePath& path, const std::optional<std::string>& token,
                           std::string_view databaseKey, std::int64_t nowSeconds) {
    if (path.empty()) return forbid("no node");
    if (access == NodeAccess::Read && isOpenForReading(path)) return allow();
    if (!token || token->empty()) return {401, "auth token required"};

    platform::VerifiedToken verified = platform::verifyHs256Token(*token, databaseKey);
    if (!verified) return {401, verified.reason};
    const json& payload = *verified.payload;
    if (AccessDecision age = checkIssueTime(payload, nowSeconds); !age.allowed()) return age;

    const json d = payload.is_object() && payload.contains("d") ? payload["d"] : json();
    return checkOwner(path, Claims{claimText(d, "uid"), claimText(d, "fid")});
}

} // namespace devserver
