#pragma once
// Fault switches for reliability tests: requests whose path starts with a prefix answer with an
// error status, never answer, answer late, or answer a garbage body. Thread-safe.

#include <nlohmann/json.hpp>

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

enum class FaultKind { Status, Hang, Slow, Garbage };

struct Fault {
    std::string prefix;
    FaultKind kind = FaultKind::Status;
    int status = 500;  // for Status
    int delayMs = 0;   // Slow: the delay; Hang: how long the connection is held (0: the default)
    std::string method; // only requests of this method ("GET", "PUT", ...); empty: every method
};

// The body that the Garbage kind answers: neither JSON nor a zip, and not even UTF-8.
std::string garbageBody();

class FaultTable {
public:
    static constexpr int defaultHangMs = 10000;
    static constexpr int longestDelayMs = 60000;

    // From {"prefix": "/db", "kind": "status"|"hang"|"slow"|"garbage", "status": 503, "delayMs": 800,
    // "method": "GET"}; method is optional.
    // Nothing, with `error` set, for a malformed switch.
    static std::optional<Fault> parse(const nlohmann::json& value, std::string& error);

    // A switch with the same prefix and method is replaced.
    void set(Fault fault);
    void clear();
    // The switch with the longest prefix of `path` among those for `method` or for every method.
    std::optional<Fault> match(std::string_view path, std::string_view method = {}) const;

private:
    mutable std::mutex mutex_;
    std::vector<Fault> faults_;
};

} // namespace devserver
