#pragma once

// The phone's store billing service, as the game uses it: a start call that takes the store's
// public key and the product ids and answers with a status (non-zero: ready) and the products
// it knows, in the order of the ids given; a payment call that takes a purchase kind, a product
// id and a payload text and answers once with a status (non-zero: paid) and the purchase; and a
// consume call that marks a granted purchase as used, so the same product can be bought again.
// A phone build implements it over the vendor's billing library; the desktop has a sandbox.

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct StoreProduct {
    std::string productId;
    std::string price;    // the price text, as the store shows it ("0.99")
    std::string currency; // the currency code ("USD")
};

struct StorePurchase {
    std::string productId;
    std::string purchaseToken; // one per purchase; what consume takes
};

class StoreService {
public:
    using OnStart = std::function<void(int status, const std::vector<StoreProduct>& products,
                                       const std::string& message)>;
    using OnPurchase = std::function<void(int status, const StorePurchase& purchase, const std::string& message)>;

    virtual ~StoreService() = default;

    virtual void start(const std::string& publicKey, const std::vector<std::string>& productIds, OnStart handler) = 0;
    virtual void purchase(int kind, const std::string& productId, const std::string& payload,
                          OnPurchase handler) = 0;
    virtual void consume(const std::string& purchaseToken) = 0;
};

} // namespace platform
