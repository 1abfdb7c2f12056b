#pragma once
// The social network's sandbox: its users, their friends, access tokens, app requests between
// friends, and a photo host. All state is in the database tree, so a restart loses nothing:
//   devSocial/<fid>                  a user: {"name", "img", "email", "gender", "timezone",
//                                    "friends": [fid, ...], "plays": bool}
//   devSocialTokens/<token>          the social id the sandbox issued that access token for
//   devSocialRequests/<fid>/<id>     an app request to <fid>: {"from", "data", "message"}
//
// Graph routes (the token is the query's `access_token`; one the sandbox did not issue is
// refused with 401):
//   GET    /graph/v2.8/me?fields=...            the token's user (only the fields asked for)
//   GET    /graph/v2.8/me/apprequests           {"data": [{"id", "data", "message", "from": {"id", "name"}}]}
//   POST   /graph/v2.8/me/apprequests           {"to": [fid, ...], "data", "message"}: one request
//                                               to each recipient, who must be a friend
//   GET    /graph/v2.8/me/friends               {"data": [{"id", "name", "installed"}]}
//   GET    /graph/v2.8/<fid>?fields=...         a user's "id", "name", "picture"
//   DELETE /graph/v2.8/<request id>             deletes one of the token's own incoming requests
// Sandbox routes, for the desktop social service:
//   GET    /graph/sandbox/users                 [{"id", "name", "img"}] by social id
//   POST   /graph/sandbox/login                 {"id": fid} -> {"accessToken", "id"}
// Friend actions, for tests and scripts (operator routes):
//   POST   /admin/social/request                {"from", "to", "data"}: a friend sends energy,
//                                               asks for help or invites
//   POST   /admin/social/accept-invite          {"from": invitee, "to": inviter}: the invitee is
//                                               appended to "invitationsReward/<inviter>"
// Photo host:
//   GET    /photos/<name>.png|.jpg              the file <bucket>/photos/<name>

#include "Bucket.h"
#include "Database.h"

#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

struct SocialAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

class SocialSandbox {
public:
    SocialSandbox(Database& database, const Bucket& bucket);

    // `path` starts with "/graph/", "/photos/" or "/admin/social/"; `query` holds the decoded
    // query values. Nothing for a path that is none of the sandbox's.
    std::optional<SocialAnswer> handle(const std::string& method, const std::string& path,
                                       const std::map<std::string, std::string>& query, const std::string& body);

private:
    SocialAnswer graph(const std::string& method, const std::string& route, const std::string& fid,
                       const std::map<std::string, std::string>& query, const std::string& body);
    SocialAnswer sandbox(const std::string& method, const std::string& route, const std::string& body);
    SocialAnswer friendAction(const std::string& route, const std::string& body);
    SocialAnswer photo(const std::string& method, const std::string& name) const;

    SocialAnswer profile(const std::string& fid, const std::string& fields) const;
    SocialAnswer incomingRequests(const std::string& fid) const;
    SocialAnswer sendRequests(const std::string& fid, const std::string& body);
    SocialAnswer friendList(const std::string& fid) const;
    SocialAnswer deleteRequest(const std::string& fid, const std::string& requestId);

    // The social id a token was issued for; nothing for a token the sandbox did not issue.
    std::optional<std::string> tokenOwner(const std::map<std::string, std::string>& query) const;
    bool isUser(const std::string& fid) const;
    bool areFriends(const std::string& a, const std::string& b) const;
    std::string addRequest(const std::string& from, const std::string& to, const std::string& data,
                           const std::string& message);
    std::string randomDigits(std::size_t count);

    Database& database_;
    const Bucket& bucket_;
    std::mutex randomMutex_;
    std::mt19937_64 random_;
};

} // namespace devserver
