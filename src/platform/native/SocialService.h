#pragma once

// The phone's social-network service, as the game uses it: a login asking for read
// permissions that answers once with success or not, the login state and its access token, a
// logout, graph GETs answered as JSON text, and a link share. A phone build implements it over
// the network's own library; the desktop has a sandbox against the dev server.

#include <functional>
#include <string>
#include <vector>

namespace platform {

class SocialService {
public:
    using OnLogin = std::function<void(bool success)>;
    // `ok` is false when no answer came or the graph refused; `body` is the answer's JSON text.
    using OnGraph = std::function<void(bool ok, const std::string& body)>;

    virtual ~SocialService() = default;

    virtual void login(const std::vector<std::string>& readPermissions, OnLogin done) = 0;
    virtual void logout() = 0;
    virtual bool isLoggedIn() const = 0;
    // The login's access token; empty while logged out.
    virtual const std::string& accessToken() const = 0;
    // A graph GET of `pathAndQuery` ("/v2.8/me?fields=id,name"); the service adds the token.
    virtual void graphGet(const std::string& pathAndQuery, OnGraph done) = 0;
    virtual void shareLink(const std::string& link, std::function<void(bool shared)> done) = 0;
};

} // namespace platform
