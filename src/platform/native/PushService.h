#pragma once

// The phone's push-messaging service, as the game uses it: start its core, ask whether the
// device's store services are there (0 means available), start messaging, read the device token,
// and hear incoming messages. A phone build implements it over the vendor's SDK; the desktop
// has a sandbox that reports a token at once.

#include <functional>
#include <map>
#include <string>

namespace platform {

class PushService {
public:
    using Payload = std::map<std::string, std::string>;
    using OnMessage = std::function<void(const Payload& payload)>;

    virtual ~PushService() = default;

    virtual void startCore() = 0;
    // 0 when the store services that push depends on are available; any other value is the
    // platform's reason code.
    virtual int storeServicesAvailability() = 0;
    virtual void startMessaging() = 0;
    // The device token; "" until messaging has started.
    virtual std::string token() const = 0;
    // Messages that arrive while the game runs, and the one that launched it (if any).
    virtual void onMessage(OnMessage handler) = 0;
    virtual void onLaunchedWithMessage(OnMessage handler) = 0;
};

} // namespace platform
