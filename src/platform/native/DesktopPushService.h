#pragma once

// The desktop sandbox of push messaging: always available, with a fixed token once started.
// Messages can be injected (deliver) so the game's handling can be exercised without a phone.

#include "platform/native/PushService.h"

namespace platform {

class DesktopPushService : public PushService {
public:
    explicit DesktopPushService(std::string token = "desktop-sandbox-push-token");

    void startCore() override { coreStarted_ = true; }
    int storeServicesAvailability() override { return 0; }
    void startMessaging() override;
    std::string token() const override;
    void onMessage(OnMessage handler) override { onMessage_ = std::move(handler); }
    void onLaunchedWithMessage(OnMessage handler) override { onLaunch_ = std::move(handler); }

    // Hands a message to the game as if it had arrived; nothing happens before startMessaging.
    void deliver(const Payload& payload);
    void deliverLaunchMessage(const Payload& payload);

    bool coreStarted() const { return coreStarted_; }
    int messagingStarts() const { return messagingStarts_; }

private:
    std::string token_;
    bool coreStarted_ = false;
    int messagingStarts_ = 0;
    OnMessage onMessage_;
    OnMessage onLaunch_;
};

} // namespace platform
