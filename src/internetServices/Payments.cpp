/*
 * Runs the shop's dealings with the store as two asynchronous chains. `init` asks for the product
 * list, `listArrived` checks it and starts the store with its ids, and the store's answer joins
 * the prices and opens the shop for buying. `buy` then records one pending purchase, which
 * `purchaseAnswered` settles. `starting_` guards the first chain and `pending_` the second. The
 * callbacks capture `this`, so the object has to outlive them.
 */
#include "internetServices/Payments.h"

#include "internetServices/EventDispatcher.h"
#include "internetServices/ProductList.h"
#include "internetServices/RequestChannel.h"
#include "platform/native/StoreService.h"
#include "platform/runtime/Log.h"

namespace internetServices {

namespace {

constexpr int kPurchaseKind = 1;
constexpr const char* kPayload = "Comment to order";

} // namespace

Payments::Payments(Services services) : services_(std::move(services)) {}

void Payments::init() {
    // Only a start under way blocks a new one. Once the store is ready, a further call fetches the
    // list again and ends in `onReady` again. Each way out of the chain must therefore clear
    // `starting_`, or no later call could start.
    if (starting_ || !services_.store) return;
    starting_ = true;
    services_.requests.sendRequest(
        services_.shopUrl, "GET", "", [this](const std::string& answer) { listArrived(answer); },
        [this] {
            starting_ = false;
            services_.log.warn("store: the product list configurators/shop could not be fetched");
        });
}

void Payments::listArrived(const std::string& answer) {
    // Parsing without exceptions turns garbage into a discarded value, which is no object and so
    // is refused by the check below.
    const nlohmann::json list = nlohmann::json::parse(answer, nullptr, false);
    if (const std::string problem = productListProblem(list); !problem.empty()) {
        starting_ = false;
        services_.log.warn("store: the product list configurators/shop is refused: " + problem);
        return;
    }
    if (list["data"].empty()) {
        // Asked again at the next online report or window open, not at once without end.
        starting_ = false;
        services_.log.warn("store: the product list configurators/shop is empty");
        return;
    }
    nlohmann::json products = list["data"];
    // The list travels inside the callback and reaches `productsArr` only when the store answers.
    // Until then, and after a status of 0, the previous list and `isInit` stay in force.
    services_.store->start(services_.publicKey, productIds(products),
                           [this, products](int status, const std::vector<platform::StoreProduct>& known,
                                            const std::string& message) mutable {
                               starting_ = false;
                               if (status == 0) {
                                   services_.log.warn("store: not ready: " + message);
                                   return;
                               }
                               joinPrices(products, known);
                               // The list and the flag are set before `onReady` runs, because that
                               // callback may already read the products or call `buy`.
                               productsArr = std::move(products);
                               isInit = true;
                               if (onReady) onReady();
                           });
}

bool Payments::buy(int index, std::function<void(bool success)> result) {
    if (!isInit || !services_.store || index < 0 || static_cast<std::size_t>(index) >= productsArr.size()) {
        services_.log.warn("store: no product " + std::to_string(index) + " to buy");
        return false;
    }
    if (pending_) {
        services_.log.warn("store: a purchase is still pending; another one is refused");
        return false;
    }
    // The id is copied, so a new list arriving during the purchase cannot change which product the
    // answer is matched against.
    const std::string id = productsArr[static_cast<std::size_t>(index)].value("id", "");
    // Set before the store is called, so that even an answer given within that call finds its
    // buyer.
    pending_ = Pending{id, std::move(result)};
    services_.store->purchase(kPurchaseKind, id, kPayload,
                              [this](int status, const platform::StorePurchase& purchase, const std::string& message) {
                                  purchaseAnswered(status, purchase, message);
                              });
    return true;
}

void Payments::purchaseAnswered(int status, const platform::StorePurchase& purchase, const std::string& message) {
    if (!pending_) {
        services_.log.warn("store: an answer for " + purchase.productId + " came with no purchase pending");
        return;
    }
    // A moved-from optional still holds a value, hence the explicit reset. It comes before any
    // callback so that the buyer's `result` may start the next purchase.
    Pending owner = std::move(*pending_);
    pending_.reset();
    const bool paid = status != 0 && purchase.productId == owner.productId;
    if (!paid) {
        if (status != 0) services_.log.warn("store: the answer names another product: " + purchase.productId);
        else services_.log.info("store: purchase of " + owner.productId + " not made: " + message);
        if (owner.result) owner.result(false);
        return;
    }
    services_.dis.dispatchEvent({ServerEvent::SHOPING_SUCCESSFUL});
    if (owner.result) owner.result(true);
    services_.store->consume(purchase.purchaseToken);
}

} // namespace internetServices
