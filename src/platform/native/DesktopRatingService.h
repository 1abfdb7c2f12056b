#pragma once

// The rating-prompt sandbox of the desktop: it records what the game gave it and shows no
// dialog; a test or a script plays the service's part by sending a report.

#include <map>

#include "platform/native/RatingService.h"

namespace platform {

class DesktopRatingService final : public RatingService {
public:
    void init(bool flag) override;
    void onReport(RatingReport report, std::function<void()> handler) override;
    void configure(const RatingSettings& settings) override { settings_ = settings; }
    void startMonitoring() override { ++monitoringStarts_; }

    // Sends a report as the service would; false when no handler hears it.
    bool report(RatingReport report) const;

    int initCount() const { return initCount_; }
    bool initFlag() const { return initFlag_; }
    const RatingSettings& settings() const { return settings_; }
    int monitoringStarts() const { return monitoringStarts_; }
    std::size_t handlerCount() const { return handlers_.size(); }

private:
    int initCount_ = 0;
    bool initFlag_ = false;
    RatingSettings settings_;
    int monitoringStarts_ = 0;
    std::map<RatingReport, std::function<void()>> handlers_;
};

} // namespace platform
