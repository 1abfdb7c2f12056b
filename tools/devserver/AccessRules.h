#pragma once
// Who may read and write which database node, judged from the request's `auth` token.
//
// The token is an HS256 web token under the database key whose payload carries `d` with the
// player's `uid`, `provider` and `fid` (social id; "0" when none). Reads of the version node "v"
// and of "configuratorsVersions/..." need no token; every other read needs a valid one. A write
// must carry a valid token that names the owner of the node: the uid for a player's own records,
// the fid for the nodes keyed by social id.

#include "NodePath.h"

#include <optional>
#include <string>
#include <string_view>

namespace devserver {

enum class NodeAccess { Read, Write };

struct AccessDecision {
    int status = 200; // 200 allowed, 401 no valid token, 403 valid token but not this node's owner
    std::string reason;

    bool allowed() const { return status == 200; }
};

AccessDecision checkAccess(NodeAccess access, const NodePath& path, const std::optional<std::string>& token,
                           std::string_view databaseKey);

} // namespace devserver
