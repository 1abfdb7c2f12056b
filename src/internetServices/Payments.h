#pragma once

// The store (`Payments`): the product list fetched from the storage bucket at each `init`, the
// store billing service started with its ids, and purchases. A purchase belongs to the buyer
// that asked for it: while one is pending a second `buy` is refused, its result goes to its
// own buyer only, and a paid purchase is consumed after its buyer granted it, so each purchase
// is granted once. The balance table the other features read is a configurator of its own.

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {
class Log;
class StoreService;
struct StorePurchase;
} // namespace platform

namespace internetServices {

class EventDispatcher;
class RequestChannel;

class Payments {
public:
    struct Services {
        RequestChannel& requests;
        EventDispatcher& dis;
        platform::Log& log;
        platform::StoreService* store; // none where the phone's store does not exist
        std::string shopUrl;           // the bucket object "configurators/shop" as media
        std::string publicKey;
    };

    explicit Payments(Services services);

    // The store has answered with its products.
    bool isInit = false;
    // The product list in file order, with the store's price texts once it has answered.
    nlohmann::json productsArr = nlohmann::json::array();
    // Runs once each time the store becomes ready (a waiting shop or gold window opens).
    std::function<void()> onReady;

    // Fetches the product list and starts the store. A start already under way is not doubled;
    // an unreachable, refused or empty list leaves the store not ready until the next call.
    void init();
    // Buys the product at `index` of `productsArr`, by its id. `result` runs once, with true
    // when the purchase was paid (the success event has been dispatched before it). False, and
    // `result` never runs, when no purchase could start: the store not ready, no such product,
    // or another purchase still pending.
    bool buy(int index, std::function<void(bool success)> result);
    bool pending() const { return pending_.has_value(); }

private:
    void listArrived(const std::string& answer);
    void purchaseAnswered(int status, const platform::StorePurchase& purchase, const std::string& message);

    struct Pending {
        std::string productId;
        std::function<void(bool)> result;
    };

    Services services_;
    bool starting_ = false;
    std::optional<Pending> pending_;
};

} // namespace internetServices
