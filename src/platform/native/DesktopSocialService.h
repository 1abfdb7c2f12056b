#pragma once

// The desktop sandbox of the social-network service, against the dev server's social sandbox
// (GET <graphUrl>/sandbox/users, POST <graphUrl>/sandbox/login, graph GETs under <graphUrl>).
// A login lists the sandbox users and asks which one logs in: the next queued choice when a
// script chose one, otherwise the chooser the game shows (a panel: pick one, Cancel, Fail).
// The access token lives for the run only and is registered with the log as a secret. Like a
// phone's social library the sandbox keeps a session across starts, but only the user id (in
// "social/session" of the private folder): resuming it asks the sandbox for a fresh token.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/native/SocialService.h"

namespace platform {

class FileRoot;
class Http;
class Log;

struct SocialUser {
    std::string id;
    std::string name;
    std::string img;
};

// How a login ends: the user at `index` (from 1) of the listed sandbox users logs in, or the
// login is cancelled, or it fails.
struct SocialLoginChoice {
    enum class Kind { Pick, Cancel, Fail };
    Kind kind = Kind::Cancel;
    int index = 0;
};

// "cancel", "fail" or a user number from 1; nothing for anything else.
std::optional<SocialLoginChoice> parseSocialLoginChoice(const std::string& word);

class DesktopSocialService final : public SocialService {
public:
    using Chooser =
        std::function<void(const std::vector<SocialUser>& users, std::function<void(SocialLoginChoice)> answer)>;

    static constexpr const char* kSessionFile = "social/session";

    DesktopSocialService(Http& http, Log& log, std::string graphUrl, const FileRoot& storage);

    void login(const std::vector<std::string>& readPermissions, OnLogin done) override;
    void logout() override;
    bool isLoggedIn() const override { return !token_.empty(); }
    const std::string& accessToken() const override { return token_; }
    void graphGet(const std::string& pathAndQuery, OnGraph done) override;
    void shareLink(const std::string& link, std::function<void(bool shared)> done) override;

    // Logs in again, without asking, as the user of the session a login kept; `done` tells
    // whether it did. A session the sandbox refuses is forgotten; one that got no answer is kept.
    void resumeSession(OnLogin done);
    // True from resumeSession's request until its answer.
    bool isResuming() const { return resuming_; }

    // The answer of the next login, for headless runs; queued choices are used in order.
    void queueChoice(SocialLoginChoice choice) { choices_.push_back(choice); }
    void setChooser(Chooser chooser) { chooser_ = std::move(chooser); }
    const std::string& userId() const { return userId_; }
    // The graph base, "" when no dev server is set up.
    const std::string& graphUrl() const { return graphUrl_; }

private:
    void choose(const std::vector<SocialUser>& users, const OnLogin& done);
    void logInAs(const SocialUser& user, const OnLogin& done);
    std::string keptUserId() const;
    void keepSession(const std::string& userId) const;
    void forgetSession() const;

    Http& http_;
    Log& log_;
    std::string graphUrl_;
    const FileRoot& storage_;
    std::string token_;
    std::string userId_;
    std::deque<SocialLoginChoice> choices_;
    Chooser chooser_;
    bool loggingIn_ = false;
    bool resuming_ = false;
};

} // namespace platform
