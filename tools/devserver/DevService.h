#pragma once
// Every route of the dev server as a plain function from request to answer, with no socket, so
// that tests drive it directly. The HTTP layer (HttpServer) only carries requests here and
// applies the fault switches, whose table this object owns.
//
// Routes:
//   GET|PUT /db/<node path>.json[?auth=<token>]    database nodes (AccessRules, NodeTree)
//   GET     /bucket/o/<encoded name>[?alt=media]   storage bucket objects
//   POST    /web/lvl, /web/score                   friends' progress and scores
//   GET     /web/store/catalogue                   the store sandbox's products and prices
//                                                  (<data>/store/catalogue.json)
//   GET     /probe                                 connectivity probe
//   /graph/..., /photos/..., POST /admin/social/...  the social network's sandbox (SocialSandbox)
//   POST    /admin/fault, /admin/clear             fault switches
//   POST    /admin/clock                           {"nowSeconds": N}: the clock that judges token
//                                                  ages reads N now and runs on from there
//   GET|PUT /admin/db/<node path>.json             operator access to any node, no token

#include "Bucket.h"
#include "Database.h"
#include "FaultTable.h"
#include "SocialSandbox.h"
#include "WebEndpoints.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace devserver {

struct HttpRequest {
    std::string method; // "GET", "PUT", "POST", ...
    std::string target; // path and query as sent, still percent-encoded
    std::string body;
};

struct HttpAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

struct ServiceFolders {
    std::filesystem::path data;
    std::filesystem::path bucket;
};

class DevService {
public:
    // Seconds since 1970; the system clock unless a test gives another.
    using WallClock = std::function<std::int64_t()>;
    static std::int64_t systemSeconds();

    DevService(const ServiceFolders& folders, std::string databaseKey, WallClock clock = systemSeconds);

    HttpAnswer handle(const HttpRequest& request);

    FaultTable& faults() { return faults_; }
    Database& database() { return database_; }
    // The time that token ages are judged by: the clock, moved by the last /admin/clock.
    std::int64_t nowSeconds() const { return clock_() + clockShift_.load(); }

private:
    HttpAnswer database(const HttpRequest& request, const std::string& nodePath,
                        const std::optional<std::string>& token, bool operatorAccess);
    HttpAnswer admin(const HttpRequest& request, const std::string& path);
    HttpAnswer storeCatalogue() const;

    Database database_;
    Bucket bucket_;
    WebEndpoints web_;
    SocialSandbox social_;
    std::filesystem::path catalogueFile_;
    FaultTable faults_;
    std::string databaseKey_;
    WallClock clock_;
    std::atomic<std::int64_t> clockShift_{0};
};

} // namespace devserver
