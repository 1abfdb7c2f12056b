#pragma once
// The thin HTTP layer over DevService: binds 127.0.0.1 only, runs cpp-httplib's worker threads
// under the connection limits, and applies the fault switches before a request reaches the
// service.

#include "ConnectionLimits.h"

#include <memory>

namespace devserver {

class DevService;

class HttpServer {
public:
    // With `logRequests`, one line a request goes to stderr: method, path and status. The query,
    // which carries the auth token, is never logged.
    explicit HttpServer(DevService& service, bool logRequests = false, ConnectionLimits limits = {});
    ~HttpServer(); // stops
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds 127.0.0.1:`port` (0 picks a free port) and serves on a background thread.
    // Returns the bound port; throws std::runtime_error when the port cannot be bound.
    int start(int port);
    // Releases held ("hang") and delayed ("slow") requests at once, then stops serving.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace devserver
