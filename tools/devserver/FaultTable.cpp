/*
 * Checks fault switches sent as JSON, stores them and picks the one that applies to a request.
 * Parsing touches no shared state and returns either a complete switch or nothing with a message;
 * storing, clearing and matching take the mutex. The table holds at most one switch for each pair
 * of prefix and method, which set keeps true by replacing in place.
 */
#include "FaultTable.h"

namespace devserver {
namespace {

using nlohmann::json;

std::optional<FaultKind> kindNamed(const std::string& name) {
    if (name == "status") return FaultKind::Status;
    if (name == "hang") return FaultKind::Hang;
    if (name == "slow") return FaultKind::Slow;
    if (name == "garbage") return FaultKind::Garbage;
    return std::nullopt;
}

// An absent field gives the fallback, while a field of the wrong type gives nothing and sets the
// error, so the caller must test the result before using it.
std::optional<int> optionalInt(const json& value, const char* name, int fallback, std::string& error) {
    auto it = value.find(name);
    if (it == value.end()) return fallback;
    if (!it->is_number_integer()) {
        error = std::string(name) + " must be a whole number";
        return std::nullopt;
    }
    return it->get<int>();
}

} // namespace

// 0x89 is a continuation byte in UTF-8 and cannot begin a character, so strict decoding fails at
// the first byte.
std::string garbageBody() { return std::string("\x89\xff garbage {\"not\": json", 23); }

std::optional<Fault> FaultTable::parse(const json& value, std::string& error) {
    if (!value.is_object()) {
        error = "a fault switch is a JSON object";
        return std::nullopt;
    }
    Fault fault;
    auto prefix = value.find("prefix");
    // The tests rely on their order: presence, then type, then not empty, and only then the first
    // character.
    if (prefix == value.end() || !prefix->is_string() || prefix->get<std::string>().empty() ||
        prefix->get<std::string>()[0] != '/') {
        error = "prefix must be a path beginning with /";
        return std::nullopt;
    }
    fault.prefix = prefix->get<std::string>();
    auto kind = value.find("kind");
    auto parsedKind = kind != value.end() && kind->is_string() ? kindNamed(kind->get<std::string>()) : std::nullopt;
    if (!parsedKind) {
        error = "kind must be status, hang, slow or garbage";
        return std::nullopt;
    }
    fault.kind = *parsedKind;
    auto status = optionalInt(value, "status", 500, error);
    auto delay = optionalInt(value, "delayMs", 0, error);
    // optionalInt has already set the message. If both fields are wrong, the one about delayMs
    // remains, as it was read last.
    if (!status || !delay) return std::nullopt;
    // Applies to every kind, even those that do not use the status; 100 and 599 themselves are
    // accepted.
    if (*status < 100 || *status > 599) {
        error = "status must lie between 100 and 599";
        return std::nullopt;
    }
    if (*delay < 0 || *delay > longestDelayMs) {
        error = "delayMs must lie between 0 and " + std::to_string(longestDelayMs);
        return std::nullopt;
    }
    fault.status = *status;
    fault.delayMs = *delay;
    if (auto method = value.find("method"); method != value.end()) {
        if (!method->is_string() || method->get<std::string>().empty()) {
            error = "method must be a method name such as GET";
            return std::nullopt;
        }
        fault.method = method->get<std::string>();
    }
    return fault;
}

void FaultTable::set(Fault fault) {
    std::lock_guard lock(mutex_);
    for (auto& existing : faults_) {
        if (existing.prefix == fault.prefix && existing.method == fault.method) {
            existing = std::move(fault);
            return;
        }
    }
    faults_.push_back(std::move(fault));
}

void FaultTable::clear() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::optional<Fault> FaultTable::match(std::string_view path, std::string_view method) const {
    std::lock_guard lock(mutex_);
    const Fault* best = nullptr;
    for (const auto& fault : faults_) {
        if (!fault.method.empty() && fault.method != method) continue;
        // With switches for "/db" and "/db/user", the path "/db/user/1.json" takes the second. The
        // test is on plain text, so "/db" matches "/dbx" too. When the same prefix is set both for
        // one method and for every method, the one stored first wins, because a later one must be
        // strictly longer.
        if (path.substr(0, fault.prefix.size()) == fault.prefix && (!best || fault.prefix.size() > best->prefix.size())) {
            best = &fault;
        }
    }
    // Returns a copy, because best points into the vector and is only valid while the lock is
    // held.
    return best ? std::optional<Fault>(*best) : std::nullopt;
}

} // namespace devserver
