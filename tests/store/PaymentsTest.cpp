// The store: the product list checked and joined to the store's prices by id, the start that
// is neither doubled nor retried without end, and purchases through the sandbox store, each
// granted once to its own buyer and consumed after the grant.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "internetServices/EventDispatcher.h"
#include "internetServices/Payments.h"
#include "internetServices/ProductList.h"
#include "internetServices/RequestChannel.h"
#include "platform/native/SandboxStore.h"
#include "platform/runtime/Http.h"
#include "platform/runtime/Log.h"

namespace {

using nlohmann::json;
using platform::StoreOutcome;

// Keeps every request; the test answers them.
class HeldRequests : public internetServices::RequestChannel {
public:
    struct Sent {
        std::string url;
        OnComplete onComplete;
        OnError onError;
    };
    // Answered requests stay in the queue, so its size is the number sent so far and back() is the
    // newest.
    std::deque<Sent> sent;
    void sendRequest(const std::string& url, const std::string&, const std::string&, OnComplete complete,
                     OnError error) override {
        sent.push_back({url, std::move(complete), std::move(error)});
    }
    bool isOnline() const override { return true; }
};

// The sandbox, answering its start from a catalogue given here instead of the dev server.
class CatalogueStore : public platform::SandboxStore {
public:
    CatalogueStore(platform::Http& http, std::string catalogue) : SandboxStore(http, ""), catalogue_(std::move(catalogue)) {}
    // The handler is called before start returns, so a test can check the result right after
    // answering the list request. Ids other than the three below are left out of the answer.
    void start(const std::string&, const std::vector<std::string>& ids, OnStart handler) override {
        ++starts;
        loadCatalogue(catalogue_);
        std::vector<platform::StoreProduct> known;
        // The store answers in an order of its own: products are matched by id, never by place.
        for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
            if (*id == "gold_big") known.push_back({"gold_big", "4.99", "EUR"});
            if (*id == "gold_small") known.push_back({"gold_small", "0.99", "EUR"});
            if (*id == "pack_one") known.push_back({"pack_one", "2.49", "EUR"});
        }
        handler(ready ? kOk : kFailed, known, ready ? "" : "billing unavailable");
    }
    bool ready = true;
    int starts = 0;

private:
    std::string catalogue_;
};

const char* kCatalogue = R"({"products": [{"productId": "gold_small", "price": "0.99", "currency": "EUR"},
    {"productId": "gold_big", "price": "4.99", "currency": "EUR"}, {"productId": "pack_one", "price": "2.49", "currency": "EUR"}]})";

// The order here gives the index used by buy and productsArr: 0 is gold_small, 1 is gold_big and 2
// is pack_one.
json shopList() {
    return {{"data",
             {{{"id", "gold_small"}, {"type", "gold"}, {"reward", "prem_100"}, {"status", ""}},
              {{"id", "gold_big"}, {"type", "gold"}, {"reward", "prem_600"}, {"status", "BEST"}},
              {{"id", "pack_one"}, {"type", "pack"}, {"reward", "keys_3, game_500"}, {"status", ""}}}}};
}

class PaymentsTest : public ::testing::Test {
protected:
    PaymentsTest() {
        log.setSink([this](platform::LogLevel, const std::string& line) { lines.push_back(line); });
        payments.onReady = [this] { ++readyCalls; };
        dis.addEventListener(internetServices::ServerEvent::SHOPING_SUCCESSFUL, [this](const auto&) { ++events; });
    }
    // Plays one whole start: init asks for the list, the list is answered, and the store's start
    // follows if the list is accepted. A failed assert leaves only this helper and not the calling
    // test, so callers check isInit themselves.
    void startWith(const json& list) {
        payments.init();
        ASSERT_FALSE(requests.sent.empty());
        // The callback is copied out of the queue first, so running it does not depend on what
        // happens to the queue meanwhile.
        auto answer = requests.sent.back().onComplete;
        answer(list.dump());
    }
    // Looks for a part of a line among everything logged since the fixture was built. Lines are
    // not cleared between steps, so an earlier message can satisfy a later check.
    bool logged(const std::string& part) const {
        for (const auto& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    platform::Log log;
    std::vector<std::string> lines;
    platform::Http http{log};
    CatalogueStore store{http, kCatalogue};
    HeldRequests requests;
    internetServices::EventDispatcher dis;
    // Must stay below the members it is given. Members are built from top to bottom and destroyed
    // in reverse, so the channel, dispatcher, log and store exist for as long as this object does.
    internetServices::Payments payments{{requests, dis, log, &store, "bucket/o/configurators%2Fshop?alt=media", ""}};
    int readyCalls = 0;
    int events = 0;
};

TEST_F(PaymentsTest, PricesAreJoinedByIdAsPriceBlankCurrency) {
    startWith(shopList());
    ASSERT_TRUE(payments.isInit);
    EXPECT_EQ(readyCalls, 1);
    EXPECT_EQ(requests.sent.front().url, "bucket/o/configurators%2Fshop?alt=media");
    // The store answered in reverse, pack_one first. Joining by place would give this product 2.49
    // EUR.
    EXPECT_EQ(payments.productsArr[0]["price"], "0.99 EUR");
    EXPECT_EQ(payments.productsArr[1]["price"], "4.99 EUR");
    EXPECT_EQ(payments.productsArr[2]["price"], "2.49 EUR");
}

TEST_F(PaymentsTest, StartIsNotDoubledAndABadOrEmptyListWaitsForTheNextInit) {
    payments.init();
    payments.init(); // a second online report while the list is on its way
    EXPECT_EQ(requests.sent.size(), 1u);

    requests.sent.back().onComplete(json{{"data", json::array()}}.dump());
    EXPECT_FALSE(payments.isInit);
    // The store is not started for an empty list, since there is nothing to ask prices for.
    EXPECT_EQ(store.starts, 0);
    EXPECT_EQ(requests.sent.size(), 1u) << "an empty list is not fetched again at once";
    EXPECT_TRUE(logged("configurators/shop is empty"));

    // Each list is paired with a part of the message it should cause, so a list refused for
    // another reason fails too.
    const std::vector<std::pair<json, std::string>> broken = {
        {json{{"data", {{{"id", "a"}, {"type", "gold"}, {"reward", "prem_x"}}}}}, "gives nothing"},
        {json{{"data", {{{"id", "a"}, {"type", "gold"}, {"reward", "prem_5"}}, {{"id", "a"}, {"type", "pack"}, {"reward", "game_5"}}}}}, "repeats the id"},
        {json{{"data", {{{"type", "gold"}, {"reward", "prem_5"}}}}}, "has no id"},
        {json{{"data", {{{"id", "a"}, {"type", "coins"}, {"reward", "game_5"}}}}}, "unknown type"},
        {json::array(), "no list"},
    };
    for (const auto& [list, why] : broken) {
        // The checker is asked directly for the reason, then the same list goes through a full
        // start to show that Payments refuses it as well.
        EXPECT_NE(internetServices::productListProblem(list).find(why), std::string::npos) << list.dump();
        startWith(list);
        EXPECT_FALSE(payments.isInit) << list.dump();
    }
    EXPECT_TRUE(logged("configurators/shop is refused"));

    // Now the list is good but the store fails to start. That must leave room for another init,
    // and onReady must be called only for the start that succeeds, hence one call in total.
    store.ready = false;
    startWith(shopList());
    EXPECT_FALSE(payments.isInit);
    store.ready = true;
    startWith(shopList());
    EXPECT_TRUE(payments.isInit);
    EXPECT_EQ(readyCalls, 1);
}

TEST_F(PaymentsTest, PurchaseOutcomesGrantOnlyAPaidPurchaseOnceToItsBuyer) {
    startWith(shopList());
    struct Case {
        StoreOutcome outcome;
        bool paid;
    };
    // The paid case comes last, so the three before it show that the event count stays at 0, and
    // that each failed purchase leaves the way open for the next.
    const std::vector<Case> cases = {{StoreOutcome::Cancel, false},
                                     {StoreOutcome::Error, false},
                                     {StoreOutcome::AlreadyOwned, false},
                                     {StoreOutcome::Success, true}};
    int expectedEvents = 0;
    for (const auto& [outcome, paid] : cases) {
        // The outcome is queued before the purchase that uses it. The answer then arrives while
        // buy is still running.
        store.queueOutcome(outcome);
        std::vector<bool> results;
        // A true return means that the purchase was started, not that it was paid. The payment
        // result comes through the callback, and the list of results shows that it ran exactly
        // once.
        ASSERT_TRUE(payments.buy(1, [&results](bool success) { results.push_back(success); }));
        EXPECT_EQ(results, std::vector<bool>{paid});
        expectedEvents += paid ? 1 : 0;
        EXPECT_EQ(events, expectedEvents);
        EXPECT_FALSE(payments.pending());
    }
    EXPECT_TRUE(store.unconsumed().empty()) << "a granted purchase is consumed";

    // Bought twice in a row, each with its own token: each is granted once.
    store.queueOutcome(StoreOutcome::Success);
    store.queueOutcome(StoreOutcome::Success);
    int grants = 0;
    EXPECT_TRUE(payments.buy(0, [&grants](bool success) { grants += success; }));
    // This can only succeed if the first gold_small was consumed, because the store answers an
    // unconsumed product with "already owned".
    EXPECT_TRUE(payments.buy(0, [&grants](bool success) { grants += success; }));
    EXPECT_EQ(grants, 2);
    // One paid purchase from the loop and two from here. The cancelled, failed and already owned
    // ones are not counted.
    EXPECT_EQ(store.purchasesMade(), 3);
}

TEST_F(PaymentsTest, ASecondBuyWhileOneIsPendingIsRefused) {
    startWith(shopList());
    std::function<void(bool)> answerPanel;
    // The panel's answer is kept instead of given, which holds the first purchase open while the
    // second is tried.
    store.setConfirm([&answerPanel](const platform::StoreProduct&, std::function<void(bool)> answer) {
        answerPanel = std::move(answer);
    });
    std::vector<std::string> granted;
    ASSERT_TRUE(payments.buy(0, [&](bool ok) { if (ok) granted.push_back("small"); }));
    EXPECT_TRUE(payments.pending());
    EXPECT_FALSE(payments.buy(1, [&](bool ok) { if (ok) granted.push_back("big"); }));
    EXPECT_TRUE(logged("still pending"));
    answerPanel(true);
    // The refused buy was neither queued nor run later: confirming the panel grants the small
    // product alone.
    EXPECT_EQ(granted, std::vector<std::string>{"small"});

    // No answer at all: the purchase stays pending and nothing is granted.
    store.queueOutcome(StoreOutcome::NoAnswer);
    EXPECT_TRUE(payments.buy(1, [&](bool) { granted.push_back("late"); }));
    EXPECT_TRUE(payments.pending());
    EXPECT_EQ(granted.size(), 1u);

    EXPECT_FALSE(payments.buy(7, [](bool) {})) << "no such product";
}

// Drives the sandbox store directly, without Payments, so nothing consumes a purchase until the
// test does. The catalogue is loaded by hand because start is not called.
TEST_F(PaymentsTest, AnUnconsumedPurchaseAnswersAlreadyOwned) {
    store.loadCatalogue(kCatalogue);
    std::vector<std::string> answers;
    auto record = [&answers](int status, const platform::StorePurchase& purchase, const std::string& message) {
        answers.push_back(std::to_string(status) + " " + purchase.productId + " " + message);
    };
    store.queueOutcome(StoreOutcome::Success);
    store.purchase(1, "gold_small", "", record);
    store.purchase(1, "gold_small", "", record);
    store.purchase(1, "nothing", "", record);
    ASSERT_EQ(store.unconsumed().size(), 1u);
    // Consuming the first purchase lets the same product be bought again, which the last purchase
    // below shows.
    store.consume(store.unconsumed().begin()->first);
    store.queueOutcome(StoreOutcome::Success);
    store.purchase(1, "gold_small", "", record);
    // Each entry is the status, the product id and the message, 1 for success and 0 for failure. A
    // success has no message, so its entry ends in a blank.
    EXPECT_EQ(answers, (std::vector<std::string>{"1 gold_small ", "0 gold_small already owned",
                                                 "0 nothing unknown product", "1 gold_small "}));
    EXPECT_EQ(platform::parseStoreOutcome("owned"), StoreOutcome::AlreadyOwned);
    // An unknown word gives no value instead of falling back to some outcome.
    EXPECT_EQ(platform::parseStoreOutcome("maybe"), std::nullopt);
}

} // namespace
