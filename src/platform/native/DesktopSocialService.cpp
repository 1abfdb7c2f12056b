/*
 * Runs a login as a chain of HTTP requests: login fetches the user list, choose settles who logs
 * in, and logInAs posts that id and stores the token. resumeSession enters the same chain at
 * logInAs with the id kept on disk. loggingIn_ spans the whole chain and bars a second one, so
 * each way out of it has to clear the flag. It is cleared before done runs, which lets the
 * callback start another login.
 */
#include "platform/native/DesktopSocialService.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/FileRoot.h"
#include "platform/runtime/Http.h"
#include "platform/runtime/Log.h"

namespace platform {
namespace {

bool answered(int status) { return status >= 200 && status <= 299; }

// Parsing with exceptions off turns malformed text into a discarded value, which is not an array
// and so yields an empty list. Entries without a string id are skipped, since the id is what
// logInAs posts.
std::vector<SocialUser> readUsers(const std::string& body) {
    std::vector<SocialUser> users;
    const nlohmann::json list = nlohmann::json::parse(body, nullptr, false);
    if (!list.is_array()) return users;
    for (const auto& entry : list) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string()) continue;
        users.push_back({entry["id"].get<std::string>(), entry.value("name", std::string()),
                         entry.value("img", std::string())});
    }
    return users;
}

} // namespace

std::optional<SocialLoginChoice> parseSocialLoginChoice(const std::string& word) {
    if (word == "cancel") return SocialLoginChoice{SocialLoginChoice::Kind::Cancel, 0};
    if (word == "fail") return SocialLoginChoice{SocialLoginChoice::Kind::Fail, 0};
    // Four digits at most keep std::stoi within int. "007" gives 7, while "0" passes this test and
    // is turned down by the index check below.
    if (word.empty() || word.size() > 4 || word.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int index = std::stoi(word);
    if (index < 1) return std::nullopt;
    return SocialLoginChoice{SocialLoginChoice::Kind::Pick, index};
}

DesktopSocialService::DesktopSocialService(Http& http, Log& log, std::string graphUrl, const FileRoot& storage)
    : http_(http), log_(log), graphUrl_(std::move(graphUrl)), storage_(storage) {}

void DesktopSocialService::login(const std::vector<std::string>& readPermissions, OnLogin done) {
    if (loggingIn_ || graphUrl_.empty()) {
        // A second login while one is asked, or no sandbox to log in to: this one fails.
        if (done) done(false);
        return;
    }
    std::string asked;
    for (const auto& permission : readPermissions) asked += (asked.empty() ? "" : ",") + permission;
    log_.debug("social sandbox: login asking for " + asked);
    // Set before the request goes out and left set on success, because choose and logInAs carry
    // the login on.
    loggingIn_ = true;
    http_.request(
        HttpRequest{"GET", graphUrl_ + "/sandbox/users", {}, "", 10},
        [this, done](int status, const std::vector<uint8_t>& body) {
            if (!answered(status)) {
                loggingIn_ = false;
                log_.warn("social sandbox: the user list answered " + std::to_string(status));
                if (done) done(false);
                return;
            }
            choose(readUsers(bodyText(body)), done);
        },
        [this, done](const std::string&) {
            loggingIn_ = false;
            log_.warn("social sandbox: no answer to the user list");
            if (done) done(false);
        });
}

// Finds the answer in a fixed order: a queued choice, then the chooser, then Cancel when there is
// neither. With a chooser the login stays open, and other logins fail, until it calls answer.
void DesktopSocialService::choose(const std::vector<SocialUser>& users, const OnLogin& done) {
    // Holds copies of users and done, since the chooser may answer long after this call has
    // returned. Index counts from 1: with three users, 3 picks users[2] and 4 fails with a
    // warning.
    auto answer = [this, users, done](SocialLoginChoice choice) {
        if (choice.kind != SocialLoginChoice::Kind::Pick || choice.index < 1 ||
            choice.index > static_cast<int>(users.size())) {
            loggingIn_ = false;
            if (choice.kind == SocialLoginChoice::Kind::Pick) log_.warn("social sandbox: no such sandbox user");
            if (done) done(false);
            return;
        }
        logInAs(users[static_cast<std::size_t>(choice.index - 1)], done);
    };
    if (!choices_.empty()) {
        const SocialLoginChoice choice = choices_.front();
        // Removed before it is answered, so that a login started from within done meets the next
        // choice in the queue.
        choices_.pop_front();
        answer(choice);
        return;
    }
    if (!chooser_) {
        answer(SocialLoginChoice{SocialLoginChoice::Kind::Cancel, 0});
        return;
    }
    chooser_(users, answer);
}

// Sends nothing when already logged in, when a login is under way, or when there is no sandbox or
// kept id. done then hears the present state, so an existing login reports true.
void DesktopSocialService::resumeSession(OnLogin done) {
    const std::string userId = keptUserId();
    if (isLoggedIn() || loggingIn_ || graphUrl_.empty() || userId.empty()) {
        if (done) done(isLoggedIn());
        return;
    }
    loggingIn_ = true;
    resuming_ = true;
    logInAs(SocialUser{userId, "", ""}, done);
}

// Shared last step of login and resumeSession, both of which set loggingIn_ first. It clears
// resuming_ too, which is harmless for a plain login.
void DesktopSocialService::logInAs(const SocialUser& user, const OnLogin& done) {
    const std::string body = nlohmann::json{{"id", user.id}}.dump();
    http_.request(
        HttpRequest{"POST", graphUrl_ + "/sandbox/login", {{"Content-Type", "application/json"}}, body, 10},
        [this, done](int status, const std::vector<uint8_t>& answer) {
            loggingIn_ = false;
            resuming_ = false;
            const nlohmann::json reply = nlohmann::json::parse(bodyText(answer), nullptr, false);
            // value() throws on anything but an object, so a malformed or non-object reply is
            // turned into an empty token here and fails below.
            const std::string token = reply.is_object() ? reply.value("accessToken", std::string()) : "";
            if (!answered(status) || token.empty()) {
                log_.warn("social sandbox: the login answered " + std::to_string(status));
                // The sandbox refused this user: a kept session of it is no longer one to resume.
                if (status >= 400 && status <= 499) forgetSession();
                if (done) done(false);
                return;
            }
            // The log learns the token before anything else uses it, so later lines that might
            // contain it are covered.
            log_.addSecret(token);
            token_ = token;
            userId_ = reply.value("id", std::string());
            keepSession(userId_);
            if (done) done(true);
        },
        [this, done](const std::string&) {
            loggingIn_ = false;
            resuming_ = false;
            log_.warn("social sandbox: no answer to the login");
            if (done) done(false);
        });
}

// Drops the kept session as well as the token, so the next resumeSession finds no user to resume.
void DesktopSocialService::logout() {
    token_.clear();
    userId_.clear();
    forgetSession();
}

// A missing file, malformed JSON or an id that is not a string all read as "", which resumeSession
// takes as no session.
std::string DesktopSocialService::keptUserId() const {
    const auto text = storage_.readText(kSessionFile);
    if (!text) return "";
    const nlohmann::json session = nlohmann::json::parse(*text, nullptr, false);
    if (!session.is_object() || !session.contains("id") || !session["id"].is_string()) return "";
    return session["id"].get<std::string>();
}

// An empty id, from a login reply that named none, leaves any earlier session file as it was. A
// failed write only warns; the login itself still stands.
void DesktopSocialService::keepSession(const std::string& userId) const {
    if (userId.empty()) return;
    if (!storage_.write(kSessionFile, nlohmann::json{{"id", userId}}.dump()))
        log_.warn("social sandbox: the session could not be kept");
}

void DesktopSocialService::forgetSession() const {
    if (storage_.exists(kSessionFile)) storage_.remove(kSessionFile);
}

void DesktopSocialService::graphGet(const std::string& pathAndQuery, OnGraph done) {
    if (token_.empty() || graphUrl_.empty()) {
        if (done) done(false, "");
        return;
    }
    // The token joins an existing query with '&' or opens one with '?': "/me?fields=name" becomes
    // "/me?fields=name&access_token=...".
    const char joiner = pathAndQuery.find('?') == std::string::npos ? '?' : '&';
    http_.request(
        HttpRequest{"GET", graphUrl_ + pathAndQuery + joiner + "access_token=" + token_, {}, "", 10},
        [done](int status, const std::vector<uint8_t>& body) {
            if (done) done(answered(status), bodyText(body));
        },
        [done](const std::string&) {
            if (done) done(false, "");
        });
}

void DesktopSocialService::shareLink(const std::string& link, std::function<void(bool shared)> done) {
    // The sandbox has nowhere to share to: the share is logged and reported as done.
    log_.info("social sandbox: shared " + link);
    // The result follows the login state: without a token the caller hears false, although the
    // line above was logged.
    if (done) done(isLoggedIn());
}

} // namespace platform
