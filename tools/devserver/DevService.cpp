/*
 * Turns a request into an answer by matching its path against the routes in order. The target is
 * parsed once, then the database, bucket, web, catalogue, social and admin branches each check
 * their own method and hand the work on. Ordinary and operator database requests share one
 * function that differs only in the access check. Exceptions from any route become a 500 answer,
 * so a failed write is reported and not acknowledged. The fault table and the shift of the clock
 * live here and are changed through the admin routes.
 */
#include "DevService.h"

#include "AccessRules.h"

#include <chrono>
#include <exception>
#include <fstream>
#include <sstream>

namespace devserver {
namespace {

using nlohmann::json;

HttpAnswer text(int status, std::string body) { return {status, std::move(body), "text/plain"}; }

HttpAnswer jsonAnswer(int status, const json& value) {
    // The replace handler swaps invalid UTF-8 for a substitute character; with the default handler
    // dump would throw.
    return {status, value.dump(-1, ' ', false, json::error_handler_t::replace), "application/json"};
}

HttpAnswer error(int status, const std::string& why) { return jsonAnswer(status, json{{"error", why}}); }

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// "/db/user_lvlInfo/12345.json" with prefix "/db/" -> "user_lvlInfo/12345"; nothing without ".json".
std::optional<std::string> nodePathIn(const std::string& path, std::string_view prefix) {
    constexpr std::string_view suffix = ".json";
    // The length test keeps the subtraction below from wrapping when the path is shorter than
    // prefix and suffix together. "/db/.json" is just long enough and yields an empty node path.
    if (!startsWith(path, prefix) || path.size() < prefix.size() + suffix.size() ||
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return std::nullopt;
    }
    return path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
}

} // namespace

std::int64_t DevService::systemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// web_ and social_ are built from database_ and bucket_, so those two must stay declared before
// them in the class; members are constructed in declaration order, whatever this list says.
DevService::DevService(const ServiceFolders& folders, std::string databaseKey, WallClock clock)
    : database_(folders.data),
      bucket_(folders.bucket),
      web_(database_),
      social_(database_, bucket_),
      catalogueFile_(folders.data / "store" / "catalogue.json"),
      databaseKey_(std::move(databaseKey)),
      clock_(std::move(clock)) {}

HttpAnswer DevService::handle(const HttpRequest& request) {
    auto target = parseTarget(request.target);
    if (!target) return error(400, "malformed query");
    const std::string& path = target->path;
    std::optional<std::string> token;
    // Without an auth parameter the token stays nullopt, which the access check can tell apart
    // from an empty token.
    if (auto it = target->query.find("auth"); it != target->query.end()) token = it->second;

    try {
        if (path == "/probe") return request.method == "GET" ? text(200, "ok") : error(405, "GET only");
        if (startsWith(path, "/db/")) {
            auto node = nodePathIn(path, "/db/");
            if (!node) return error(404, "database paths end with .json");
            return database(request, *node, token, false);
        }
        if (startsWith(path, "/bucket/o/")) {
            if (request.method != "GET") return error(405, "GET only");
            // 10 is the length of "/bucket/o/"; the two must change together.
            BucketAnswer answer = bucket_.fetch(std::string_view(path).substr(10));
            return {answer.status, std::move(answer.body), answer.contentType};
        }
        if (path == "/web/lvl" || path == "/web/score") {
            if (request.method != "POST") return error(405, "POST only");
            WebAnswer answer = path == "/web/lvl" ? web_.friendsProgress(request.body) : web_.friendsScores(request.body);
            return {answer.status, std::move(answer.body), "application/json"};
        }
        if (path == "/web/store/catalogue") {
            if (request.method != "GET") return error(405, "GET only");
            return storeCatalogue();
        }
        // Social routes do not share one prefix, so the sandbox is asked about each path left over
        // here, and an empty result lets the search go on.
        if (auto social = social_.handle(request.method, path, target->query, request.body))
            return {social->status, std::move(social->body), social->contentType};
        if (startsWith(path, "/admin/")) return admin(request, path);
    } catch (const std::exception& failure) {
        // A write that could not be stored is not accepted; the message names the file, not data.
        return error(500, failure.what());
    }
    return error(404, "no such route");
}

// Checks run in the order path, method, access, body, so a caller without access gets the access
// error and never learns whether its body would have parsed. With operatorAccess the access check
// is skipped and the token is ignored.
HttpAnswer DevService::database(const HttpRequest& request, const std::string& nodePath,
                                const std::optional<std::string>& token, bool operatorAccess) {
    auto decoded = percentDecode(nodePath);
    auto path = decoded ? parseNodePath(*decoded) : std::nullopt;
    if (!path) return error(400, "node paths are components of letters, digits, _ and -");

    if (request.method != "GET" && request.method != "PUT") return error(405, "GET and PUT only");
    const bool write = request.method == "PUT";
    if (!operatorAccess) {
        AccessDecision decision =
            checkAccess(write ? NodeAccess::Write : NodeAccess::Read, *path, token, databaseKey_, nowSeconds());
        if (!decision.allowed()) return error(decision.status, decision.reason);
    }
    if (!write) return jsonAnswer(200, database_.get(*path));

    // With exceptions turned off, parse marks bad input as discarded, so it becomes a 400 here and
    // not the 500 of the outer catch.
    json value = json::parse(request.body, nullptr, false);
    if (value.is_discarded()) return error(400, "body is not JSON");
    database_.put(*path, value);
    // The answer is computed from the value sent and not read back from the database, so a write
    // by another thread in between cannot show up in it.
    return jsonAnswer(200, NodeTree::toAnswer(NodeTree::toStored(value)));
}

HttpAnswer DevService::storeCatalogue() const {
    // The file is read afresh for each request, so edits show without a restart. It sits in a
    // subfolder of the data folder, which the database's scan does not enter, and so is never
    // loaded as a node.
    std::ifstream in(catalogueFile_, std::ios::binary);
    if (!in) return error(404, "no store catalogue (store/catalogue.json in the data folder)");
    std::ostringstream text;
    text << in.rdbuf();
    const json catalogue = json::parse(text.str(), nullptr, false);
    if (catalogue.is_discarded()) return error(500, "the store catalogue is not JSON");
    return jsonAnswer(200, catalogue);
}

HttpAnswer DevService::admin(const HttpRequest& request, const std::string& path) {
    // Node access comes before the POST check because it uses GET and PUT.
    if (auto node = nodePathIn(path, "/admin/db/")) return database(request, *node, std::nullopt, true);
    if (request.method != "POST") return error(405, "POST only");
    if (path == "/admin/clear") {
        // Only the fault switches are cleared; a shifted clock stays shifted.
        faults_.clear();
        return jsonAnswer(200, json::object());
    }
    if (path == "/admin/clock") {
        const json value = json::parse(request.body, nullptr, false);
        // contains must come before the lookup, as indexing a const json object with a missing key
        // is undefined.
        if (!value.is_object() || !value.contains("nowSeconds") || !value["nowSeconds"].is_number_integer()) {
            return error(400, "expected {\"nowSeconds\": N}");
        }
        // Stores a difference and not a fixed time, so the clock keeps running. If clock_ gives
        // 1000 and the request says 5000, the shift is 4000, and ten seconds later nowSeconds()
        // returns 5010. A second request replaces the shift and does not add to it.
        clockShift_ = value["nowSeconds"].get<std::int64_t>() - clock_();
        return jsonAnswer(200, json::object());
    }
    if (path == "/admin/fault") {
        std::string why;
        // A body that is not JSON arrives as a discarded value, which is not an object, so
        // FaultTable::parse refuses it with its own message.
        auto fault = FaultTable::parse(json::parse(request.body, nullptr, false), why);
        if (!fault) return error(400, why);
        faults_.set(*fault);
        return jsonAnswer(200, json::object());
    }
    return error(404, "no such admin route");
}

} // namespace devserver
