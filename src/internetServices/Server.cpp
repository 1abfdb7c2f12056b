#include "internetServices/Server.h"

#include "records/GameConfigurators.h"
#include "internetServices/RecordRules.h"
#include "internetServices/UserData.h"
#include "internetServices/VersionGate.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Connectivity.h"
#include "platform/runtime/Http.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/TimerQueue.h"

namespace internetServices {

namespace {

// Addresses are built from the settings' base addresses; an empty base leaves a bare path.
bool hasBackendAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// Log lines name the address without its query: the auth token travels there, and although the
// log hides "auth=" values, a line that never holds the token cannot leak it.
std::string withoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

// No request may hang the start-up for good: one that has not answered within this time fails
// (a location bundle of a few megabytes needs far less on a working connection).
constexpr double kRequestTimeLimitSeconds = 60;

platform::HttpRequest buildRequest(const std::string& url, const std::string& method, const std::string& data) {
    platform::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = kRequestTimeLimitSeconds;
    if (method == "PUT") {
        request.method = "PUT";
        request.body = data;
    } else if (method == "POST") {
        request.method = "POST";
        request.headers.emplace_back("Content-Type", "application/json");
        request.body = data;
    } else if (method == "DELETE") {
        request.method = "DELETE"; // the social network's requests are deleted this way
    } else {
        request.method = "GET";
    }
    return request;
}

} // namespace

Server::Server(ServerServices services, records::Utilities& files, UserData& user, records::GameConfigurators& tables,
               ServerOptions options)
    : services_(services),
      files_(files),
      user_(user),
      tables_(tables),
      options_(std::move(options)),
      push_(services.push, user, services.log) {
    user_.setRequests(this);
    files_.setRequests(this, &services_.settings);
}

Server::~Server() {
    monitor_.reset();
    for (platform::HttpRequestId id : inFlight_) services_.http.cancel(id);
    user_.setRequests(nullptr);
    files_.setRequests(nullptr, nullptr);
}

void Server::start() {
    if (monitor_) return;
    user_.readData();
    tables_.readData(files_, options_.deviceLanguage);
    nlohmann::json& personal = user_.personalInfo();
    if (wholeNumber(personal, "registrationDate") == 0) {
        personal["registrationDate"] = services_.timers.clock().wallMillis();
        user_.wrightData();
    }
    monitor_ = std::make_unique<platform::Connectivity>(services_.http, services_.timers, services_.settings.probeUrl);
    monitor_->setInterval(options_.probeSeconds);
    monitor_->start([this](bool available) { onConnectivityReport(available); });
}

void Server::offline() {
    if (steps_.screens) steps_.screens->showToast(tables_.language.L()["INTERNET_ERROR"]);
}

void Server::sendRequest(const std::string& url, const std::string& method, const std::string& data,
                         OnComplete onComplete, OnError onError) {
    enqueue(url, method, data, std::move(onComplete), std::move(onError), false);
}

void Server::sendInBackground(const std::string& url, const std::string& method, const std::string& data,
                              OnComplete onComplete, OnError onError) {
    enqueue(url, method, data, std::move(onComplete), std::move(onError), true);
}

void Server::enqueue(const std::string& url, const std::string& method, const std::string& data, OnComplete onComplete,
                     OnError onError, bool background) {
    QueuedRequest queued{buildRequest(url, method, data), "", std::move(onComplete), std::move(onError)};
    queued.where = queued.request.method + " " + withoutQuery(url);
    if (!hasBackendAddress(url)) {
        // No backend is set up (an offline install): nothing can answer, so the request fails
        // at once, on the next timer pass as a real failure would, and quietly.
        services_.log.debug("no backend address: " + queued.where + " not sent");
        if (queued.onError) services_.timers.after(0, [onError = queued.onError] { onError(); });
        return;
    }
    const bool awaited = !background && (queued.onComplete || queued.onError);
    (awaited ? awaited_ : unawaited_).push_back(std::move(queued));
    sendQueued();
}

void Server::sendQueued() {
    while (inFlight_.size() < kMaxRequestsInFlight && !(awaited_.empty() && unawaited_.empty())) {
        std::deque<QueuedRequest>& from = awaited_.empty() ? unawaited_ : awaited_;
        QueuedRequest next = std::move(from.front());
        from.pop_front();
        transmit(std::move(next));
    }
}

void Server::transmit(QueuedRequest queued) {
    auto id = std::make_shared<platform::HttpRequestId>(0);
    *id = services_.http.request(
        std::move(queued.request),
        [this, id, where = queued.where, onComplete = std::move(queued.onComplete),
         onError = queued.onError](int status, const std::vector<uint8_t>& body) {
            // The next request leaves before the callback runs: a callback may end the server.
            inFlight_.erase(*id);
            sendQueued();
            if (status < 200 || status > 299) {
                services_.log.warn("request failed: " + where + " answered " + std::to_string(status));
                if (onError) onError();
            } else if (onComplete) {
                onComplete(platform::bodyText(body));
            }
        },
        [this, id, where = queued.where, onError = queued.onError](const std::string& message) {
            inFlight_.erase(*id);
            sendQueued();
            services_.log.warn("request failed: " + where + ": " + withoutQuery(message));
            if (onError) onError();
        });
    inFlight_.insert(*id);
}

void Server::getText(const std::string& url, std::function<void(const std::string& answer)> onAnswer,
                     std::function<void()> onError) {
    sendRequest(url, "GET", "", std::move(onAnswer), std::move(onError));
}

void Server::onConnectivityReport(bool available) {
    online = available;
    if (available) {
        sendRequest(
            services_.settings.databaseNodeUrl("v"), "GET", "", [this](const std::string& answer) { versionGate(answer); },
            [this] { versionReadFailed(); });
        return;
    }
    // Behind the update screen nothing loads, even when the connection drops.
    if (blocked_) return;
    isMapLoaded_ = true;
    loadLocation();
}

void Server::versionReadFailed() {
    services_.log.warn("the version node could not be read; the start-up goes on with what is stored and asks "
                       "again at the next online report");
    if (!blocked_) loadLocation();
}

void Server::versionGate(const std::string& answer) {
    if (versionBlocks(answer, options_.appVersion)) {
        block();
        return;
    }
    blocked_ = false;
    onlineSequence();
}

void Server::block() {
    online = false;
    blocked_ = true;
    if (steps_.screens) steps_.screens->fadeOutSpinner();
    // A second blocking report must not stack a second screen over the first.
    if (updateScreenShown_) return;
    updateScreenShown_ = true;
    if (steps_.screens) {
        steps_.screens->showUpdateScreen(tables_.language.L()["OLD_VERSION"], services_.settings.storePage);
    }
}

void Server::onlineSequence() {
    if (user_.uid() == 0 && options_.isAndroid) {
        user_.createUser();
    } else {
        user_.synchronizeDataToServer();
    }
    if (!locationsChecked_) {
        files_.checkDataVersion(
            tables_.locations.holder(), tables_.locations.name(), tables_.locations.name(),
            [this] {
                locationsChecked_ = true;
                afterLocationsCheck();
            },
            [this] {
                services_.log.warn("the locations table could not be checked; the table in force serves and the "
                                   "check runs again at the next online report");
                afterLocationsCheck();
            });
    } else {
        loadLocation();
    }
    checkConfigurators();
    if (options_.isAndroid) {
        startNativeServicesOnce();
        // The social requests, the ads and the store at every report: friends send more, quotas
        // lapse and a store that was not ready (or an empty product list) is tried again.
        if (steps_.features) {
            steps_.features->checkSocialRequests();
            steps_.features->initAds();
            steps_.features->initStore();
        }
    }
    if (steps_.features) steps_.features->retrySocialLink();
    if (user_.socialId() != 0) user_.getFreeGold();
    isMapLoaded_ = true;
}

void Server::checkConfigurators() {
    files_.checkDataVersion(tables_.balance.holder(), tables_.balance.name(), tables_.balance.name());
    const std::string language(records::Language::configuratorName);
    files_.checkDataVersion(tables_.languageHolder(), language, language);
    files_.checkDataVersion(tables_.daily.holder(), tables_.daily.name(), tables_.daily.name());
    // The streak is worked out again at each report: a run left open past a day sees its next reward.
    if (steps_.features) steps_.features->initDailyRewards();
}

void Server::startNativeServicesOnce() {
    if (nativeServicesStarted_) return;
    nativeServicesStarted_ = true;
    if (steps_.features) {
        steps_.features->startSocialNetwork(services_.settings.socialAppId);
        steps_.features->initRatingPrompt();
    }
    push_.init(options_.isAndroid);
}

void Server::afterLocationsCheck() {
    if (steps_.location && steps_.location->isMapForemost()) return;
    loadLocation();
}

void Server::loadLocation() {
    if (steps_.location) steps_.location->loadLocation();
}

} // namespace internetServices
