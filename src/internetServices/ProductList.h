#pragma once

// The store's product list, the object "configurators/shop" of the storage bucket: `data` lists
// products with `id` (the store's product id), `type` ("gold" or "pack"), `reward` (one reward
// code for gold, codes joined by ", " for a pack) and `status` (a badge text). The list is
// checked before use; the store's prices are joined to it by product id.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/native/StoreService.h"

namespace internetServices {

// Why a product list cannot serve, or "": every product an object with a non-empty, unique
// `id`, a `type` of "gold" or "pack" and a `reward` of well-formed codes (a gold product's one
// code giving a positive amount). An empty `data` list is no problem here; the caller waits.
std::string productListProblem(const nlohmann::json& list);

// The ids of the products, in list order.
std::vector<std::string> productIds(const nlohmann::json& products);

// Each product that the store lists gets `price`: the store's price text, a blank and the
// currency code. Products are matched by id, whatever order the store answers in; products
// the store does not list keep no price.
void joinPrices(nlohmann::json& products, const std::vector<platform::StoreProduct>& known);

} // namespace internetServices
