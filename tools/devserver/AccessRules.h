#pragma once
// Who may read and write which database node, judged from the request's `auth` token.
//
// The token is an HS256 web token under the database key whose payload carries `iat` (seconds)
// and `d` with the player's `uid`, `provider` and `fid` (social id; "0" when none). Reads of the
// version node "v" and of "configuratorsVersions/..." need no token. Every other read and every
// write must carry a valid token, issued within the last hour and not in the future, that names
// the owner of the node: the uid for a player's own records, the fid for the nodes keyed by
// social id. Id "0" is nobody: no token owns "freeGold/0" or "user_lvlInfo/0".

#include "NodePath.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

enum class NodeAccess { Read, Write };

// How long a token is good for after its `iat`, and how far ahead of this clock it may be issued.
inline constexpr std::int64_t kTokenLifetimeSeconds = 3600;
inline constexpr std::int64_t kTokenClockSkewSeconds = 60;

struct AccessDecision {
    int status = 200; // 200 allowed, 401 no valid token, 403 valid token but not this node's owner
    std::string reason;

    bool allowed() const { return status == 200; }
};

AccessDecision checkAccess(NodeAccess access, const NodePath& path, const std::optional<std::string>& token,
                           std::string_view databaseKey, std::int64_t nowSeconds);

} // namespace devserver
