#pragma once

// The desktop sandbox of the store. Its catalogue (product ids, price texts, currencies) comes
// from the dev server (GET <catalogueUrl>, answering {"products": [{"productId", "price",
// "currency"}]}). A purchase is answered by the next queued outcome when a script chose one,
// and otherwise by the confirm panel (Buy or Cancel) that the game shows for it. Every
// purchase has its own token; a product bought and not yet consumed answers "already owned",
// as a phone store does.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/native/StoreService.h"

namespace platform {

class Http;

enum class StoreOutcome { Success, Cancel, Error, AlreadyOwned, NoAnswer };

// "success", "cancel", "error", "owned" or "none".
std::optional<StoreOutcome> parseStoreOutcome(const std::string& word);

class SandboxStore : public StoreService {
public:
    static constexpr int kOk = 1;
    static constexpr int kFailed = 0;

    // Asks the player about one purchase; `answer` takes true for Buy, false for Cancel.
    using Confirm = std::function<void(const StoreProduct& product, std::function<void(bool buy)> answer)>;

    SandboxStore(Http& http, std::string catalogueUrl);

    void start(const std::string& publicKey, const std::vector<std::string>& productIds, OnStart handler) override;
    void purchase(int kind, const std::string& productId, const std::string& payload, OnPurchase handler) override;
    void consume(const std::string& purchaseToken) override;

    // The outcome of the next purchase, for headless runs; queued outcomes are used in order.
    void queueOutcome(StoreOutcome outcome) { outcomes_.push_back(outcome); }
    void setConfirm(Confirm confirm) { confirm_ = std::move(confirm); }
    // Takes the catalogue from its JSON text (what start fetches); a malformed text gives none.
    void loadCatalogue(const std::string& body);

    // Purchases granted by the store and not yet consumed, by token.
    const std::map<std::string, std::string>& unconsumed() const { return unconsumed_; }
    int purchasesMade() const { return static_cast<int>(nextToken_); }

private:
    void answer(StoreOutcome outcome, const StoreProduct& product, const OnPurchase& handler);
    const StoreProduct* find(const std::string& productId) const;

    Http& http_;
    std::string catalogueUrl_;
    std::vector<StoreProduct> catalogue_;
    std::deque<StoreOutcome> outcomes_;
    Confirm confirm_;
    std::map<std::string, std::string> unconsumed_; // token -> product id
    std::uint64_t nextToken_ = 0;
};

} // namespace platform
