/*
 * Gates the token and both kinds of message on startMessaging: before its first call the token
 * reads empty and injected messages are dropped, as they are without a handler.
 */
#include "platform/native/DesktopPushService.h"

namespace platform {

DesktopPushService::DesktopPushService(std::string token) : token_(std::move(token)) {}

void DesktopPushService::startMessaging() { ++messagingStarts_; }

std::string DesktopPushService::token() const { return messagingStarts_ > 0 ? token_ : std::string(); }

void DesktopPushService::deliver(const Payload& payload) {
    if (messagingStarts_ > 0 && onMessage_) onMessage_(payload);
}

void DesktopPushService::deliverLaunchMessage(const Payload& payload) {
    if (messagingStarts_ > 0 && onLaunch_) onLaunch_(payload);
}

} // namespace platform
