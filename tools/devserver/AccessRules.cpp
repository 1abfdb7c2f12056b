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

bool names(const std::string& claim, const std::string& component) { return !claim.empty() && claim == component; }

AccessDecision checkWrite(const NodePath& path, const Claims& claims) {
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
    return forbid(top + " is not writable by players");
}

} // namespace

AccessDecision checkAccess(NodeAccess access, const NodePath& path, const std::optional<std::string>& token,
                           std::string_view databaseKey) {
    if (path.empty()) return forbid("no node");
    if (access == NodeAccess::Read && isOpenForReading(path)) return allow();
    if (!token || token->empty()) return {401, "auth token required"};

    platform::VerifiedToken verified = platform::verifyHs256Token(*token, databaseKey);
    if (!verified) return {401, verified.reason};
    if (access == NodeAccess::Read) return allow();

    const json& payload = *verified.payload;
    const json d = payload.is_object() && payload.contains("d") ? payload["d"] : json();
    return checkWrite(path, Claims{claimText(d, "uid"), claimText(d, "fid")});
}

} // namespace devserver
