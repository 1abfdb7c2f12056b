/*
 * Checks a fetched product list and prepares it for the store. The check belongs first:
 * `productIds` and `joinPrices` walk the products without reporting problems and rely on the ids
 * it has found present and unique.
 */
#include "internetServices/ProductList.h"

#include <set>

#include "records/RewardCodes.h"

namespace internetServices {

namespace {

// A missing member and one that is not a text both read as empty, so an id written as the number
// 12 is reported as no id.
std::string textOf(const nlohmann::json& product, const char* key) {
    const auto value = product.find(key);
    return value != product.end() && value->is_string() ? value->get<std::string>() : std::string();
}

} // namespace

std::string productListProblem(const nlohmann::json& list) {
    if (!list.is_object() || !list.contains("data") || !list["data"].is_array()) return "it has no list in data";
    std::set<std::string> ids;
    const auto& data = list["data"];
    for (std::size_t i = 0; i < data.size(); ++i) {
        const auto& product = data[i];
        const std::string where = "product " + std::to_string(i);
        if (!product.is_object()) return where + " is not an object";
        const std::string id = textOf(product, "id");
        if (id.empty()) return where + " has no id";
        if (!ids.insert(id).second) return where + " repeats the id " + id;
        const std::string type = textOf(product, "type");
        const auto codes = records::splitCodes(textOf(product, "reward"));
        if (type != "gold" && type != "pack") return where + " is of an unknown type";
        // A pack may carry one code or several, while gold with two codes is refused.
        if (codes.empty() || (type == "gold" && codes.size() != 1)) return where + " has no usable reward";
        for (const auto& code : codes) {
            const auto parsed = records::parseCode(code);
            // This holds for packs too: one code with an amount of 0 refuses the whole list.
            if (!parsed || parsed->amount <= 0) return where + " has a reward code that gives nothing";
        }
    }
    return {};
}

std::vector<std::string> productIds(const nlohmann::json& products) {
    std::vector<std::string> ids;
    for (const auto& product : products) ids.push_back(textOf(product, "id"));
    return ids;
}

void joinPrices(nlohmann::json& products, const std::vector<platform::StoreProduct>& known) {
    for (auto& product : products) {
        for (const auto& offer : known) {
            // A price of "9.99" in "EUR" becomes "9.99 EUR". The search runs on after a match, so
            // the last offer for an id counts.
            if (offer.productId == textOf(product, "id")) product["price"] = offer.price + " " + offer.currency;
        }
    }
}

} // namespace internetServices
