/*
 * Sets up the rating service and passes its reports to the debug log. Monitoring starts last, when
 * the handlers and settings are already in place.
 */
#include "internetServices/RatingPrompt.h"

#include <string>

#include "platform/runtime/Log.h"

namespace internetServices {

platform::RatingSettings RatingPrompt::settings() {
    return {.daysUntilPrompt = 3,
            .launchesUntilPrompt = 10,
            .remindPeriodDays = 3,
            .autoPrompt = false,
            .title = "RATE US",
            .message = "HOW MUCH STARS WE DESERVE?",
            .remindButton = "LATER",
            .cancelButton = "DON'T ASK AGAIN",
            .rateButton = "RATE NOW",
            .storeKind = 1};
}

void RatingPrompt::init(platform::RatingService& service, platform::Log& log) {
    service.init(true);
    for (const platform::RatingReport report : platform::kRatingReports) {
        // `report` is captured by value because it ends with each pass of the loop; `log` is held
        // by reference and must outlive the handlers.
        service.onReport(report, [&log, report] {
            log.debug(std::string("rating prompt: ") + platform::ratingReportName(report));
        });
    }
    service.configure(settings());
    service.startMonitoring();
}

} // namespace internetServices
