#pragma once

// Push start-up: start the push service, and when the device's store services are available
// start messaging, keep its token as `fcm` in `personalInfo` (sent with the section) and log the
// payloads of incoming messages. Runs once per run of the game.

namespace platform {
class Log;
class PushService;
} // namespace platform

namespace internetServices {

class UserData;

class PushMessaging {
public:
    PushMessaging(platform::PushService& service, UserData& user, platform::Log& log);

    // On a phone the store services are asked for; elsewhere they count as available.
    void init(bool isAndroid);
    bool started() const { return started_; }

private:
    platform::PushService& service_;
    UserData& user_;
    platform::Log& log_;
    bool started_ = false;
};

} // namespace internetServices
