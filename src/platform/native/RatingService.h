#pragma once

// The phone's rating-prompt service, as the game uses it: it counts days and launches itself
// and, by its own rules, offers a dialog that leads to the store page. The game initialises it,
// hears its six reports, gives its settings and starts its monitoring; it never asks for the
// dialog. A phone build implements it over the vendor's library; the desktop has a sandbox.

#include <functional>
#include <string>

namespace platform {

struct RatingSettings {
    int daysUntilPrompt = 0;
    int launchesUntilPrompt = 0;
    int remindPeriodDays = 0;
    bool autoPrompt = false;
    std::string title;
    std::string message;
    std::string remindButton;
    std::string cancelButton;
    std::string rateButton;
    int storeKind = 0;

    bool operator==(const RatingSettings&) const = default;
};

enum class RatingReport { Rated, Declined, RemindLater, Error, StoreOpened, DialogShown };
inline constexpr RatingReport kRatingReports[] = {RatingReport::Rated,  RatingReport::Declined,
                                                  RatingReport::RemindLater, RatingReport::Error,
                                                  RatingReport::StoreOpened, RatingReport::DialogShown};
const char* ratingReportName(RatingReport report);

class RatingService {
public:
    virtual ~RatingService() = default;
    virtual void init(bool flag) = 0;
    // Replaces the handler of a report.
    virtual void onReport(RatingReport report, std::function<void()> handler) = 0;
    virtual void configure(const RatingSettings& settings) = 0;
    virtual void startMonitoring() = 0;
};

} // namespace platform
