/*
 * Stands in for a phone store's billing with a catalogue fetched over HTTP and purchases held in
 * memory. start fills catalogue_, and purchase refuses ids that are not in it, so a catalogue has
 * to be loaded before anything can be bought. Once its own checks pass, purchase takes a verdict
 * from the outcome queue, else from the confirm callback, else assumes success, and passes it to
 * answer. answer records a granted token in unconsumed_, which blocks that product until consume
 * removes the token.
 */
#include "platform/native/SandboxStore.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/Http.h"

namespace platform {

namespace {

// Parsing runs with exceptions off, so malformed text becomes a discarded value that fails
// is_object and gives an empty list.
std::vector<StoreProduct> readCatalogue(const std::string& body) {
    std::vector<StoreProduct> products;
    const nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("products") || !parsed["products"].is_array()) return products;
    for (const auto& entry : parsed["products"]) {
        if (!entry.is_object()) continue;
        // A missing or non-string field reads as empty text: a price written as the number 0.99
        // rather than "0.99" comes out as "".
        auto text = [&entry](const char* key) {
            const auto value = entry.find(key);
            return value != entry.end() && value->is_string() ? value->get<std::string>() : std::string();
        };
        // The id is the one required field, since find looks products up by it; price and currency
        // may stay empty.
        if (text("productId").empty()) continue;
        products.push_back({text("productId"), text("price"), text("currency")});
    }
    return products;
}

} // namespace

// The match is exact and case-sensitive. An unknown word gives nullopt, which keeps it apart from
// "none", a real outcome.
std::optional<StoreOutcome> parseStoreOutcome(const std::string& word) {
    if (word == "success") return StoreOutcome::Success;
    if (word == "cancel") return StoreOutcome::Cancel;
    if (word == "error") return StoreOutcome::Error;
    if (word == "owned") return StoreOutcome::AlreadyOwned;
    if (word == "none") return StoreOutcome::NoAnswer;
    return std::nullopt;
}

SandboxStore::SandboxStore(Http& http, std::string catalogueUrl) : http_(http), catalogueUrl_(std::move(catalogueUrl)) {}

void SandboxStore::start(const std::string& /*publicKey*/, const std::vector<std::string>& productIds,
                         OnStart handler) {
    // Holds its own copy of handler, because the HTTP callbacks may use it after start has
    // returned.
    auto failed = [handler](const std::string& why) {
        if (handler) handler(kFailed, {}, why);
    };
    if (catalogueUrl_.empty()) {
        failed("the sandbox store has no catalogue address");
        return;
    }
    HttpRequest request;
    request.url = catalogueUrl_;
    request.timeoutSeconds = 20;
    // The success callback uses this, so the store must outlive the request.
    http_.request(
        std::move(request),
        [this, productIds, handler, failed](int status, const std::vector<uint8_t>& body) {
            if (status < 200 || status >= 300) {
                failed("the catalogue answered " + std::to_string(status));
                return;
            }
            // Replaces the whole catalogue before find runs below. An unreadable body leaves it
            // empty, and the handler then gets kOk with no products.
            loadCatalogue(bodyText(body));
            // The products the store knows, in the order of the ids asked for.
            std::vector<StoreProduct> known;
            // Ids the catalogue lacks are left out: asking for a, b, c when only c and a are known
            // gives a, c.
            for (const auto& id : productIds) {
                if (const StoreProduct* product = find(id)) known.push_back(*product);
            }
            if (handler) handler(kOk, known, "");
        },
        [failed](const std::string& message) { failed("the catalogue did not answer: " + message); });
}

void SandboxStore::loadCatalogue(const std::string& body) { catalogue_ = readCatalogue(body); }

// The pointer leads into catalogue_ and is valid only until the next loadCatalogue.
const StoreProduct* SandboxStore::find(const std::string& productId) const {
    for (const auto& product : catalogue_) {
        if (product.productId == productId) return &product;
    }
    return nullptr;
}

void SandboxStore::purchase(int /*kind*/, const std::string& productId, const std::string& /*payload*/,
                            OnPurchase handler) {
    const StoreProduct* known = find(productId);
    if (!known) {
        if (handler) handler(kFailed, {productId, ""}, "unknown product");
        return;
    }
    // A copy, because a callback that reloads the catalogue would leave the pointer dangling.
    const StoreProduct product = *known;
    // Checked before the queue is touched, so a refused repeat purchase does not use up a scripted
    // outcome.
    for (const auto& [token, owned] : unconsumed_) {
        if (owned == productId) {
            if (handler) handler(kFailed, {productId, ""}, "already owned");
            return;
        }
    }
    if (!outcomes_.empty()) {
        const StoreOutcome outcome = outcomes_.front();
        outcomes_.pop_front();
        answer(outcome, product, handler);
        return;
    }
    if (!confirm_) {
        answer(StoreOutcome::Success, product, handler);
        return;
    }
    confirm_(product, [this, product, handler](bool buy) {
        answer(buy ? StoreOutcome::Success : StoreOutcome::Cancel, product, handler);
    });
}

void SandboxStore::answer(StoreOutcome outcome, const StoreProduct& product, const OnPurchase& handler) {
    // Without a handler nobody would receive the token, so nothing is granted or counted.
    if (!handler) return;
    switch (outcome) {
    case StoreOutcome::Success: {
        const std::string token = "sandbox-" + std::to_string(++nextToken_);
        // Recorded before the handler runs, so the handler may consume the token at once.
        unconsumed_[token] = product.productId;
        handler(kOk, {product.productId, token}, "");
        return;
    }
    case StoreOutcome::Cancel: handler(kFailed, {product.productId, ""}, "cancelled"); return;
    case StoreOutcome::Error: handler(kFailed, {product.productId, ""}, "error"); return;
    case StoreOutcome::AlreadyOwned: handler(kFailed, {product.productId, ""}, "already owned"); return;
    // The handler is deliberately not called, which lets a script play a store that stays silent.
    case StoreOutcome::NoAnswer: return;
    }
}

// Erasing an unknown or already consumed token changes nothing.
void SandboxStore::consume(const std::string& purchaseToken) { unconsumed_.erase(purchaseToken); }

} // namespace platform
