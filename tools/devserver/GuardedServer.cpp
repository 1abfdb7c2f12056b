/*
 * Serves HTTP connections under fixed limits on time, body size and number of workers. For each
 * connection a worker builds a buffered stream and loops over its requests, giving each one a new
 * deadline that covers all its reads. Before a body is read, the pre-routing check judges its
 * headers and may refuse it. A refusal leaves unread bytes on the connection, so it sets a flag on
 * the worker's thread that makes the loop stop and close the socket.
 */
#include "GuardedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

namespace devserver {
namespace {

using Steady = std::chrono::steady_clock;

// Set by the pre-routing check on the worker that serves the connection: the request's body was
// left unread, so the connection cannot carry another request.
thread_local bool closeAfterAnswer = false;

bool waitFor(int sock, short events, int ms) {
    pollfd wait{sock, events, 0};
    int ready;
    do {
        // A negative timeout would make poll wait for ever, hence the clamp to zero.
        ready = ::poll(&wait, 1, std::max(ms, 0));
    } while (ready < 0 && errno == EINTR);
    // Errors and hang-ups also count as ready, so that the recv or send that follows can report
    // them.
    return ready > 0;
}

void addressOf(int sock, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    const int got = peer ? ::getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length)
                         : ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
    // On failure, or for an address that is not IPv4, ip and port keep the values the caller gave
    // them.
    if (got != 0 || address.ss_family != AF_INET) return;
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof(text));
    ip = text;
    port = ntohs(v4.sin_port);
}

// A socket read with a deadline for the whole request, and a small buffer so that the header
// parser's byte-by-byte reads do not each cost a system call.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(int sock, int writeTimeoutMs) : sock_(sock), writeTimeoutMs_(writeTimeoutMs) {}

    // Must be called before each request. The deadline starts out as the time of construction, so
    // without this call a read that needs the socket would have no time to wait.
    void startRequest(int readLimitMs) { deadline_ = Steady::now() + std::chrono::milliseconds(readLimitMs); }

    // Bytes already buffered are readable even after the deadline; only waiting for the socket is
    // limited by it.
    bool is_readable() const override { return buffered() > 0 || waitFor(sock_, POLLIN, remainingMs()); }
    bool is_writable() const override { return waitFor(sock_, POLLOUT, writeTimeoutMs_); }

    // Hands out buffered bytes first and goes to the socket only when none are left, so a call may
    // return fewer than size. If 300 bytes arrive and 100 are asked for, begin_ moves to 100 and
    // the next call gets up to 200 without a system call. A result of 0 means the client closed
    // its side.
    ssize_t read(char* ptr, size_t size) override {
        if (buffered() == 0) {
            if (!waitFor(sock_, POLLIN, remainingMs())) return -1; // too slow: the request is cut off
            ssize_t got;
            do {
                got = ::recv(sock_, buffer_.data(), buffer_.size(), 0);
            } while (got < 0 && errno == EINTR);
            if (got <= 0) return got;
            begin_ = 0;
            end_ = static_cast<size_t>(got);
        }
        const size_t n = std::min(size, buffered());
        std::memcpy(ptr, buffer_.data() + begin_, n);
        begin_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        ssize_t sent;
        do {
            // MSG_NOSIGNAL turns a write to a closed connection into an error result; otherwise
            // SIGPIPE could end the process. send may take only part of the data, and the count
            // returned tells the caller how much.
            sent = ::send(sock_, ptr, size, MSG_NOSIGNAL);
        } while (sent < 0 && errno == EINTR);
        return sent;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { addressOf(sock_, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { addressOf(sock_, false, ip, port); }
    socket_t socket() const override { return sock_; }

private:
    size_t buffered() const { return end_ - begin_; }
    int remainingMs() const {
        // After the deadline this gives 0, so waitFor still polls once and accepts data that has
        // already arrived.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Steady::now()).count();
        return static_cast<int>(std::max<long long>(left, 0));
    }

    int sock_;
    int writeTimeoutMs_;
    Steady::time_point deadline_ = Steady::now();
    std::array<char, 4096> buffer_{};
    size_t begin_ = 0;
    size_t end_ = 0;
};

// Limits each wait for room to send, not the sending of a whole answer.
constexpr int kWriteTimeoutMs = 5000;
constexpr int kKeepAliveRequests = 100;

} // namespace

GuardedServer::GuardedServer(ConnectionLimits limits) : limits_(limits) {
    // The server owns the pool this returns. Each worker stays with one connection until it
    // closes, so the number of workers is also the number of connections served at once.
    new_task_queue = [workers = limits_.workers] { return new httplib::ThreadPool(static_cast<size_t>(workers)); };
    set_payload_max_length(limits_.maxBodyBytes);
    set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) { return refuseOversizedBody(request, response); });
}

httplib::Server::HandlerResponse GuardedServer::refuseOversizedBody(const httplib::Request& request,
                                                                   httplib::Response& response) const {
    const auto refuse = [&response](int status, const char* why) {
        // The body stays unread, and its bytes would otherwise be taken for the start of the next
        // request. The flag ends the loop on this side and the Connection header tells the client.
        closeAfterAnswer = true;
        response.status = status;
        response.set_header("Connection", "close");
        response.set_content(std::string("{\"error\":\"") + why + "\"}", "application/json");
        return HandlerResponse::Handled;
    };
    // Tested first, so a request with this header is refused even if it also declares a length: a
    // chunked body does not state its size in advance.
    if (request.has_header("Transfer-Encoding")) return refuse(411, "a body needs a Content-Length");
    // With neither header there is no body to limit, as with an ordinary GET.
    if (!request.has_header("Content-Length")) return HandlerResponse::Unhandled;
    const std::string declared = request.get_header_value("Content-Length");
    char* end = nullptr;
    // strtoull sets errno on overflow but does not reset it on success, so an old value could be
    // mistaken for an overflow.
    errno = 0;
    const unsigned long long length = std::strtoull(declared.c_str(), &end, 10);
    // "12abc" stops at the "a" and is refused, as is a number too large for the type.
    if (declared.empty() || *end != '\0' || errno == ERANGE) return refuse(400, "bad Content-Length");
    // The limit itself is allowed: with the default of 4194304 bytes, a body of 4194305 is the
    // first refused.
    if (length > limits_.maxBodyBytes) return refuse(413, "body over the size limit");
    return HandlerResponse::Unhandled;
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
    DeadlineStream stream(sock, kWriteTimeoutMs);
    for (int served = 0; served < kKeepAliveRequests && is_running(); ++served) {
        // An idle connection lets its worker go after a short wait.
        if (!waitFor(sock, POLLIN, served == 0 ? limits_.requestReadMs : limits_.idleMs)) break;
        // The deadline starts once data is waiting, so idle time before a request does not count
        // against it.
        stream.startRequest(limits_.requestReadMs);
        // The flag belongs to the thread, which goes on to serve other connections, so one left
        // set by an earlier refusal would end this connection after its first request.
        closeAfterAnswer = false;
        bool closed = false;
        // On the hundredth request the library is told to close, so the client learns from the
        // answer that it must reconnect.
        const bool last = served + 1 == kKeepAliveRequests;
        if (!process_request(stream, last, closed, nullptr) || closed || closeAfterAnswer) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return true;
}

} // namespace devserver
