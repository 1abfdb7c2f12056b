/*
 * Keeps one handler per report beside a record of the calls received. An empty function erases its
 * entry, so report can call what it finds unchecked.
 */
#include "platform/native/DesktopRatingService.h"

namespace platform {

void DesktopRatingService::init(bool flag) {
    ++initCount_;
    initFlag_ = flag;
}

void DesktopRatingService::onReport(RatingReport report, std::function<void()> handler) {
    if (handler) handlers_[report] = std::move(handler);
    else handlers_.erase(report);
}

bool DesktopRatingService::report(RatingReport report) const {
    const auto it = handlers_.find(report);
    if (it == handlers_.end()) return false;
    it->second();
    return true;
}

} // namespace platform
