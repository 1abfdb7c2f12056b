// Push start-up over the desktop sandbox and over a service whose store services are missing.
#include "RecordsFixtures.h"

#include "internetServices/PushMessaging.h"
#include "internetServices/UserData.h"
#include "platform/native/DesktopPushService.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Settings.h"

#include <gtest/gtest.h>

using records::testing::FakeRequests;
using records::testing::FilesFixture;

namespace {

// Drives push start-up over a desktop push service and a request channel that only keeps what it
// is given. The token goes from the service through init into the record and out again in a PUT,
// while delivered messages go to the log, whose lines the fixture collects. The class below
// answers 2 for availability, which init(true) takes as unavailable, so it stops before messaging.
class UnavailablePush : public platform::DesktopPushService {
public:
    int storeServicesAvailability() override { return 2; }
};

// FilesFixture is a base class, so its files and log exist before the members here. The user is
// built from the members above it and must stay last.
class PushTest : public ::testing::Test, protected FilesFixture {
protected:
    PushTest() {
        settings.databaseUrl = "http://db.test";
        settings.databaseKey = records::testing::databaseKey;
        user.setRequests(&backend);
        user.readData();
    }
    platform::Clock clock = platform::Clock::virtualAt(1);
    platform::Settings settings;
    platform::Random random;
    FakeRequests backend;
    internetServices::UserData user{files, clock, settings, random, log};
};

TEST_F(PushTest, TokenIsStoredAndSentAndMessagesAreLogged) {
    platform::DesktopPushService service("tok-123");
    internetServices::PushMessaging push(service, user, log);
    user.userData["uid"] = 5;
    push.init(false);
    push.init(false);
    EXPECT_TRUE(service.coreStarted());
    EXPECT_EQ(service.messagingStarts(), 1) << "started once per run";
    EXPECT_EQ(user.userData["personalInfo"]["fcm"], "tok-123");
    // find gives the last matching request or -1, so the index is checked before it is used.
    const int put = backend.find("user_personalStats/5", "PUT");
    ASSERT_GE(put, 0);
    EXPECT_EQ(nlohmann::json::parse(backend.sent[static_cast<std::size_t>(put)].data)["fcm"], "tok-123");

    // The messages are noted, but what they carry stays out of the log.
    service.deliver({{"title", "Hello"}, {"link", "https://x.test/?code=s3cret"}});
    service.deliverLaunchMessage({{"gift", "5"}});
    bool logged = false, launchLogged = false;
    for (const auto& line : lines) {
        logged |= line.find("push message received (2 entries)") != std::string::npos;
        launchLogged |= line.find("push launch message received (1 entries)") != std::string::npos;
        // Keys are searched for as well as values, since a line may give only the number of
        // entries.
        for (const char* content : {"Hello", "s3cret", "title", "gift"}) {
            EXPECT_EQ(line.find(content), std::string::npos) << line;
        }
    }
    EXPECT_TRUE(logged);
    EXPECT_TRUE(launchLogged);
}

TEST_F(PushTest, PhoneWithoutStoreServicesStartsNoMessaging) {
    UnavailablePush service;
    internetServices::PushMessaging push(service, user, log);
    push.init(true);
    EXPECT_EQ(service.messagingStarts(), 0);
    EXPECT_FALSE(user.userData["personalInfo"].contains("fcm"));
    EXPECT_TRUE(backend.sent.empty());
    // Elsewhere than on a phone the answer is taken as available.
    push.init(false);
    // The service still answers 2, and the refused call above has not used up the single start.
    EXPECT_EQ(service.messagingStarts(), 1);
}

} // namespace
