#pragma once
// The web endpoints "/lvl" (friends' progress on the map) and "/score" (friends' scores for one
// level), answered from the database tree.
//
// The social graph is the operator's node "devSocial/<fid>": {"name": ..., "img": ...,
// "friends": [fid, ...]}, seeded through the admin routes. A friend's reached level is
// "user_maxLvl_byFid/<fid>" and their score "user_lvlScore_byFid/lvl_<n>/<fid>", the nodes
// the game writes for social players. A request's `token` must be an access token the social
// sandbox issued for its `id` ("devSocialTokens/<token>"), else 401.

#include "Database.h"

#include <nlohmann/json.hpp>

#include <string>

namespace devserver {

struct WebAnswer {
    int status = 200;
    std::string body;
};

class WebEndpoints {
public:
    explicit WebEndpoints(const Database& database) : database_(database) {}

    // {"id", "token", "minLvl", "maxLvl"} -> [{"lvl", "img", "fid"}] of friends with a reached
    // level between minLvl and maxLvl (either bound may be left out).
    WebAnswer friendsProgress(const std::string& body) const;

    // {"id", "token", "lvl", "score"} -> [{"score", "img", "place", "fid", "name"}]: the player
    // (with the better of the sent and the stored score) and every friend with a score for that
    // level, best first; equal scores share a place.
    WebAnswer friendsScores(const std::string& body) const;

private:
    std::vector<std::string> friendsOf(const std::string& fid) const;
    std::string photoOf(const std::string& fid) const;
    std::string nameOf(const std::string& fid) const;

    const Database& database_;
};

} // namespace devserver
