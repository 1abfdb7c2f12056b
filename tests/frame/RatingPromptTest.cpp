// The rating prompt over the desktop sandbox: the service is initialised, given its thresholds
// and English texts and started, its six reports go to the debug log only, and a later init
// gives the same settings again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "internetServices/RatingPrompt.h"
#include "platform/native/DesktopRatingService.h"
#include "platform/runtime/Log.h"

namespace {

TEST(RatingPrompt, InitConfiguresAndStartsTheServiceAndLogsEveryReport) {
    platform::Log log;
    std::vector<std::string> lines;
    log.setSink([&lines](platform::LogLevel, const std::string& line) { lines.push_back(line); });
    platform::DesktopRatingService service;

    internetServices::RatingPrompt::init(service, log);
    EXPECT_EQ(service.initCount(), 1);
    EXPECT_TRUE(service.initFlag());
    EXPECT_EQ(service.monitoringStarts(), 1);
    const platform::RatingSettings& given = service.settings();
    EXPECT_EQ(given.daysUntilPrompt, 3);
    EXPECT_EQ(given.launchesUntilPrompt, 10);
    EXPECT_EQ(given.remindPeriodDays, 3);
    EXPECT_FALSE(given.autoPrompt) << "the game never has the dialog shown by itself";
    EXPECT_EQ(given.title, "RATE US");
    EXPECT_EQ(given.message, "HOW MUCH STARS WE DESERVE?");
    EXPECT_EQ(given.remindButton, "LATER");
    EXPECT_EQ(given.cancelButton, "DON'T ASK AGAIN");
    EXPECT_EQ(given.rateButton, "RATE NOW");
    EXPECT_EQ(given.storeKind, 1);

    EXPECT_EQ(service.handlerCount(), std::size(platform::kRatingReports));
    for (const platform::RatingReport report : platform::kRatingReports) {
        lines.clear();
        ASSERT_TRUE(service.report(report));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(platform::ratingReportName(report)), std::string::npos) << lines[0];
    }

    internetServices::RatingPrompt::init(service, log);
    EXPECT_EQ(service.initCount(), 2);
    EXPECT_EQ(service.settings(), internetServices::RatingPrompt::settings());
    EXPECT_EQ(service.handlerCount(), std::size(platform::kRatingReports)) << "handlers replaced, not added";
}

} // namespace
