#include "HttpServer.h"

#include "DevService.h"
#include "GuardedServer.h"

#include <chrono>
#include <cstdio>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace devserver {

struct HttpServer::Impl {
    DevService& service;
    GuardedServer server;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable released;
    bool stopping = false;

    Impl(DevService& s, ConnectionLimits limits) : service(s), server(limits) {}

    // Sleeps up to `ms`, waking early when the server stops; false when it stopped.
    bool waitUnlessStopped(int ms) {
        std::unique_lock lock(mutex);
        return !released.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
    }

    static void answer(const HttpAnswer& from, httplib::Response& to) {
        to.status = from.status;
        to.set_content(from.body, from.contentType.c_str());
    }

    void serve(const httplib::Request& request, httplib::Response& response) {
        const HttpRequest plain{request.method, request.target, request.body};
        const std::string path = request.target.substr(0, request.target.find('?'));
        // The admin routes stay reachable whatever is switched on, so a test can always clear.
        auto fault = path.rfind("/admin/", 0) == 0 ? std::nullopt : service.faults().match(path, request.method);
        if (!fault) return answer(service.handle(plain), response);

        switch (fault->kind) {
        case FaultKind::Status:
            return answer(HttpAnswer{fault->status, "{\"error\":\"fault switch\"}", "application/json"}, response);
        case FaultKind::Garbage:
            return answer(HttpAnswer{200, garbageBody(), "application/json"}, response);
        case FaultKind::Slow:
            if (!waitUnlessStopped(fault->delayMs)) return answer(HttpAnswer{503, "", "text/plain"}, response);
            return answer(service.handle(plain), response);
        case FaultKind::Hang:
            // Holds the connection, bounded in time; by then the client has usually given up.
            waitUnlessStopped(fault->delayMs > 0 ? fault->delayMs : FaultTable::defaultHangMs);
            return answer(HttpAnswer{504, "", "text/plain"}, response);
        }
    }
};

HttpServer::HttpServer(DevService& service, bool logRequests, ConnectionLimits limits)
    : impl_(std::make_unique<Impl>(service, limits)) {
    if (logRequests) {
        impl_->server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
            const std::string path = request.target.substr(0, request.target.find('?'));
            std::fprintf(stderr, "%s %s %d\n", request.method.c_str(), path.c_str(), response.status);
        });
    }
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        impl_->serve(request, response);
    };
    const std::string any = ".*";
    impl_->server.Get(any, handler);
    impl_->server.Put(any, handler);
    impl_->server.Post(any, handler);
    impl_->server.Delete(any, handler);
    // Answers go out as header and body writes; without this, Nagle's algorithm holds the body
    // back for the client's delayed acknowledgement, tens of milliseconds a request.
    impl_->server.set_tcp_nodelay(true);
}

HttpServer::~HttpServer() { stop(); }

int HttpServer::start(int port) {
    if (impl_->thread.joinable()) throw std::runtime_error("dev server: already started");
    int bound = port == 0 ? impl_->server.bind_to_any_port("127.0.0.1")
                          : (impl_->server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) throw std::runtime_error("dev server: cannot bind 127.0.0.1:" + std::to_string(port));
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    // stop() is only heard once the accept loop runs, so wait for it here.
    while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}

void HttpServer::stop() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->released.notify_all();
    if (impl_->thread.joinable()) {
        impl_->server.stop();
        impl_->thread.join();
    }
}

} // namespace devserver
