#pragma once

// The game's network state and online start-up: the request function every online feature uses,
// the flag `online`, the connectivity monitor, the version gate, the online start-up sequence,
// the offline toast and the shared dispatcher `dis`.
//
// The game root owns one Server with the objects it works on (the files, the record, the
// configurators) and calls start() once the GUI assets are loaded. Everything runs on the main
// thread: request completions come from the HTTP client's poll() in the frame loop.

#include <cstddef>
#include <deque>
#include <memory>
#include <set>
#include <string>

#include "records/Utilities.h"
#include "internetServices/EventDispatcher.h"
#include "internetServices/OnlineSteps.h"
#include "internetServices/PushMessaging.h"
#include "internetServices/RequestChannel.h"
#include "platform/runtime/Http.h"

namespace records {
class GameConfigurators;
}
namespace platform {
class Connectivity;
class Log;
class PushService;
class TimerQueue;
struct Settings;
} // namespace platform

namespace internetServices {

class UserData;

// The platform services Server works through; all must outlive it.
struct ServerServices {
    platform::Http& http;
    platform::TimerQueue& timers;
    platform::Log& log;
    const platform::Settings& settings;
    platform::PushService& push;
};

struct ServerOptions {
    bool isAndroid = false;     // phone services, player creation and the store-services check
    long long appVersion = 0;   // `v` of the application, compared with the version node
    std::string deviceLanguage; // picks the texts of the language table
    double probeSeconds = 5.0;  // how often the desktop probes for connectivity
};

class Server : public RequestChannel, public records::TextRequests {
public:
    Server(ServerServices services, records::Utilities& files, UserData& user, records::GameConfigurators& tables,
           ServerOptions options);
    ~Server() override;
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // `init` of the online service: reads the record and the configurators, stamps the
    // registration date once, and starts the connectivity monitor.
    void start();
    void init() { start(); }
    // The features' start-up steps; until set (or when null) each is skipped.
    void setSteps(OnlineSteps steps) { steps_ = steps; }

    // The connectivity monitor's last answer; forced false while the version gate blocks.
    bool online = false;
    // The dispatcher shared by the whole game.
    EventDispatcher dis;

    // The offline toast, INTERNET_ERROR.
    void offline();

    // Requests leave a few at a time (kMaxRequestsInFlight), so that a burst (the upload after an
    // offline session sends some two hundred) never fills a backend's workers and starves the
    // player's own requests or a login beside them. One whose answer someone waits for leaves
    // before every queued one that nobody waits for; each kind leaves in the order it was sent.
    void sendRequest(const std::string& url, const std::string& method, const std::string& data,
                     OnComplete onComplete = {}, OnError onError = {}) override;
    // Queued with the fire-and-forget ones, its callbacks kept.
    void sendInBackground(const std::string& url, const std::string& method, const std::string& data,
                          OnComplete onComplete, OnError onError) override;
    static constexpr std::size_t kMaxRequestsInFlight = 4;
    // Requests sent and not yet answered, queued ones included.
    std::size_t requestsPending() const { return inFlight_.size() + awaited_.size() + unawaited_.size(); }
    bool isOnline() const override { return online; }
    void getText(const std::string& url, std::function<void(const std::string& answer)> onAnswer,
                 std::function<void()> onError = {}) override;

    // A connectivity report (the monitor calls it; tests may too).
    void onConnectivityReport(bool available);

    bool isBlocked() const { return blocked_; }
    bool updateScreenShown() const { return updateScreenShown_; }
    // The location step has run (an offline report, or the online sequence).
    bool locationStepDone() const { return isMapLoaded_; }
    PushMessaging& pushMessaging() { return push_; }

private:
    struct QueuedRequest {
        platform::HttpRequest request;
        std::string where; // method and address without the query, for the log
        OnComplete onComplete;
        OnError onError;
    };
    void enqueue(const std::string& url, const std::string& method, const std::string& data, OnComplete onComplete,
                 OnError onError, bool background);
    void sendQueued();
    void transmit(QueuedRequest queued);

    void versionGate(const std::string& answer);
    void block();
    void onlineSequence();
    void startNativeServicesOnce();
    void checkConfigurators();
    void versionReadFailed();
    void afterLocationsCheck();
    void loadLocation();

    ServerServices services_;
    records::Utilities& files_;
    UserData& user_;
    records::GameConfigurators& tables_;
    OnlineSteps steps_;
    ServerOptions options_;
    PushMessaging push_;
    std::unique_ptr<platform::Connectivity> monitor_;
    std::set<uint64_t> inFlight_; // requests to drop if the server goes first
    std::deque<QueuedRequest> awaited_;   // waiting to leave, with a callback
    std::deque<QueuedRequest> unawaited_; // waiting to leave, fire and forget or in the background
    bool isMapLoaded_ = false;
    bool locationsChecked_ = false; // the locations table has been checked against the backend
    bool blocked_ = false;
    bool updateScreenShown_ = false;
    bool nativeServicesStarted_ = false;
};

} // namespace internetServices
