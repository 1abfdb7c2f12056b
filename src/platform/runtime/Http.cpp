#include "platform/runtime/Http.h"

#include "platform/runtime/Log.h"

#include "platform/runtime/CurlLibrary.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <unordered_map>

namespace platform {
namespace {

bool sameHeaderName(const std::string& a, const char* b) {
    const std::size_t n = std::char_traits<char>::length(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool hasHeader(const HttpRequest& request, const char* name) {
    return std::any_of(request.headers.begin(), request.headers.end(),
                       [name](const auto& header) { return sameHeaderName(header.first, name); });
}

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<std::vector<uint8_t>*>(user);
    body->insert(body->end(), data, data + size * count);
    return size * count;
}

// One request in flight, or finished and waiting to be called back.
struct Transfer {
    const CurlLibrary* curl = nullptr; // set when the library is loaded
    HttpRequest request;
    Http::OnComplete onComplete;
    Http::OnError onError;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::vector<uint8_t> body;
    char errorText[CURL_ERROR_SIZE] = {};
    bool finished = false;
    int waitedMillis = 0; // real time pollUntilAnswered has waited for it
    int status = 0;
    std::string error; // set when the request failed without an answer

    ~Transfer() {
        if (easy) curl->easy_cleanup(easy);
        if (headers) curl->slist_free_all(headers);
    }
};

bool isKnownMethod(const std::string& method) {
    return method == "GET" || method == "PUT" || method == "POST" || method == "DELETE";
}

// Configures the easy handle; returns an error text when the request cannot be sent.
std::string configure(Transfer& t) {
    const HttpRequest& r = t.request;
    if (!isKnownMethod(r.method)) return "unsupported HTTP method \"" + r.method + "\"";
    if (r.url.empty()) return "empty URL";
    t.easy = t.curl->easy_init();
    if (!t.easy) return "cannot create a transfer";
    t.curl->easy_setopt(t.easy, CURLOPT_URL, r.url.c_str());
    t.curl->easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
    t.curl->easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 1L);
    t.curl->easy_setopt(t.easy, CURLOPT_ACCEPT_ENCODING, "");
    t.curl->easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.errorText);
    t.curl->easy_setopt(t.easy, CURLOPT_PRIVATE, &t); // finds the transfer when curl reports it done
    t.curl->easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, appendBody);
    t.curl->easy_setopt(t.easy, CURLOPT_WRITEDATA, &t.body);
    if (r.timeoutSeconds > 0 && std::isfinite(r.timeoutSeconds))
        t.curl->easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(r.timeoutSeconds * 1000)));
    if (r.method == "GET") {
        t.curl->easy_setopt(t.easy, CURLOPT_HTTPGET, 1L);
    } else {
        t.curl->easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        t.curl->easy_setopt(t.easy, CURLOPT_POSTFIELDS, r.body.data());
        if (r.method != "POST") t.curl->easy_setopt(t.easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    }
    for (const auto& [name, value] : r.headers)
        t.headers = t.curl->slist_append(t.headers, (name + ": " + value).c_str());
    // curl would add a form content type to every body and hold large bodies
    // back for "Expect: 100-continue"; the request sends only what the caller set.
    if (r.method != "GET" && !hasHeader(r, "Content-Type")) t.headers = t.curl->slist_append(t.headers, "Content-Type:");
    if (!hasHeader(r, "Expect")) t.headers = t.curl->slist_append(t.headers, "Expect:");
    t.curl->easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers);
    return {};
}

} // namespace

struct Http::Impl {
    explicit Impl(Log& l) : log(l) {}
    ~Impl() {
        for (auto& [id, t] : transfers)
            if (t->easy && !t->finished) curl->multi_remove_handle(multi, t->easy);
        transfers.clear();
        if (multi) curl->multi_cleanup(multi);
    }

    // Loads the library at the first request; false (with `missing` said) when it cannot be.
    bool ready() {
        if (!multi && !triedLoading) {
            triedLoading = true;
            curl = CurlLibrary::load(missing);
            if (curl) multi = curl->multi_init();
            if (curl && !multi) missing = "cannot create the transfer list";
        }
        return multi != nullptr;
    }

    void finish(Transfer& t, int status, std::string error) {
        t.finished = true;
        t.status = status;
        t.error = std::move(error);
    }

    void collectFinished() {
        int left = 0;
        while (CURLMsg* msg = curl->multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            char* owner = nullptr;
            curl->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
            if (!owner) continue;
            Transfer& t = *reinterpret_cast<Transfer*>(owner);
            const CURLcode code = msg->data.result;
            curl->multi_remove_handle(multi, t.easy);
            if (code == CURLE_OK) {
                long status = 0;
                curl->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
                finish(t, static_cast<int>(status), {});
            } else {
                finish(t, 0, t.errorText[0] ? std::string(t.errorText) : curl->easy_strerror(code));
            }
        }
    }

    // Whether a transfer still running has had less than `limitMillis` of waiting.
    bool waitsFor(int limitMillis) const {
        return std::ranges::any_of(transfers, [&](const auto& entry) {
            return !entry.second->finished && entry.second->waitedMillis < limitMillis;
        });
    }

    void chargeWaiting(int millis) {
        for (auto& [id, t] : transfers)
            if (!t->finished) t->waitedMillis += millis;
    }

    // Calls back finished transfers in the order they were started. A callback
    // may cancel a transfer that is due later in this same pass.
    void deliverFinished() {
        std::vector<HttpRequestId> done;
        for (const auto& [id, t] : transfers)
            if (t->finished) done.push_back(id);
        std::sort(done.begin(), done.end());
        for (HttpRequestId id : done) {
            const auto it = transfers.find(id);
            if (it == transfers.end()) continue;
            std::unique_ptr<Transfer> t = std::move(it->second);
            transfers.erase(it);
            deliver(*t);
        }
    }

    void deliver(Transfer& t) {
        if (t.error.empty()) {
            log.debug("http " + t.request.method + " " + t.request.url + " -> " + std::to_string(t.status));
            if (t.onComplete) t.onComplete(t.status, t.body);
        } else {
            const std::string message = log.redact(t.request.method + " " + t.request.url + ": " + t.error);
            log.warn("http " + message);
            if (t.onError) t.onError(message);
        }
    }

    Log& log;
    const CurlLibrary* curl = nullptr;
    CURLM* multi = nullptr;
    bool triedLoading = false;
    std::string missing; // why the library could not be loaded
    std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> transfers;
    HttpRequestId nextId = 1;
    bool polling = false;
};

Http::Http(Log& log) : impl_(std::make_unique<Impl>(log)) {}

Http::~Http() = default;

HttpRequestId Http::request(HttpRequest request, OnComplete onComplete, OnError onError) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->onComplete = std::move(onComplete);
    t->onError = std::move(onError);
    const HttpRequestId id = impl_->nextId++;
    std::string error;
    if (impl_->ready()) {
        t->curl = impl_->curl;
        error = configure(*t);
        if (error.empty() && impl_->curl->multi_add_handle(impl_->multi, t->easy) != CURLM_OK)
            error = "cannot start the transfer";
    } else {
        error = "no HTTP library: " + impl_->missing;
    }
    // A request that cannot start still reports through onError, from poll().
    if (!error.empty()) impl_->finish(*t, 0, std::move(error));
    impl_->transfers.emplace(id, std::move(t));
    return id;
}

bool Http::cancel(HttpRequestId id) {
    const auto it = impl_->transfers.find(id);
    if (it == impl_->transfers.end()) return false;
    Transfer& t = *it->second;
    if (t.easy && !t.finished) impl_->curl->multi_remove_handle(impl_->multi, t.easy);
    impl_->transfers.erase(it);
    return true;
}

std::size_t Http::activeCount() const { return impl_->transfers.size(); }

void Http::poll(int waitMillis) {
    if (impl_->polling) return;
    impl_->polling = true;
    if (impl_->multi) { // nothing can be in flight before the first request loads the library
        int running = 0;
        const CurlLibrary& curl = *impl_->curl;
        if (waitMillis > 0) {
            curl.multi_perform(impl_->multi, &running);
            if (running > 0) curl.multi_poll(impl_->multi, nullptr, 0, waitMillis, nullptr);
        }
        curl.multi_perform(impl_->multi, &running);
        impl_->collectFinished();
    }
    impl_->polling = false;
    // Callbacks run last, outside the transfer bookkeeping, so they may start
    // new requests or cancel others freely.
    impl_->deliverFinished();
}

void Http::pollUntilAnswered(int limitMillis) {
    if (impl_->polling) return;
    impl_->polling = true;
    if (impl_->multi) {
        // Short slices, so a transfer that is done is not held back by another still running.
        constexpr int kSliceMillis = 10;
        const CurlLibrary& curl = *impl_->curl;
        int running = 0;
        curl.multi_perform(impl_->multi, &running);
        impl_->collectFinished();
        while (impl_->waitsFor(limitMillis)) {
            const auto start = std::chrono::steady_clock::now();
            curl.multi_poll(impl_->multi, nullptr, 0, kSliceMillis, nullptr);
            curl.multi_perform(impl_->multi, &running);
            impl_->collectFinished();
            const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            impl_->chargeWaiting(std::max(1, static_cast<int>(waited.count())));
        }
    }
    impl_->polling = false;
    impl_->deliverFinished();
}

} // namespace platform
