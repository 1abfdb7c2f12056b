/*
 * Brings push messaging up in a single pass and reports incoming payloads to the log. The handlers
 * capture `this`, so the object must live as long as the service may call them.
 */
#include "internetServices/PushMessaging.h"

#include "internetServices/UserData.h"
#include "platform/native/PushService.h"
#include "platform/runtime/Log.h"

namespace internetServices {

namespace {

// A payload may carry anything its sender put in it, so only its size reaches the log.
std::string describe(const char* what, const platform::PushService::Payload& payload) {
    return std::string("push ") + what + " received (" + std::to_string(payload.size()) + " entries)";
}

} // namespace

PushMessaging::PushMessaging(platform::PushService& service, UserData& user, platform::Log& log)
    : service_(service), user_(user), log_(log) {}

void PushMessaging::init(bool isAndroid) {
    // The flag is set only after the availability check passes, so a call that found the store
    // services unavailable can be repeated later.
    if (started_) return;
    service_.startCore();
    const int availability = isAndroid ? service_.storeServicesAvailability() : 0;
    if (availability != 0) {
        log_.info("push messaging unavailable (store services answer " + std::to_string(availability) + ")");
        return;
    }
    started_ = true;
    service_.startMessaging();
    // The token is read once messaging has started, and stored before the save so that the saved
    // section contains it.
    user_.personalInfo()["fcm"] = service_.token();
    user_.savePersonalInfo();
    service_.onMessage([this](const platform::PushService::Payload& p) { log_.info(describe("message", p)); });
    service_.onLaunchedWithMessage(
        [this](const platform::PushService::Payload& p) { log_.info(describe("launch message", p)); });
}

} // namespace internetServices
