#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };

// The debug log. Every line passes through redaction before it is written: an
// "auth=" query value and every registered secret appear as "<hidden>", so no
// token or key reaches the log whatever a caller passes in. Lines go to stderr
// unless another sink is set. Safe to use from several threads; the sink runs
// under the log's lock, so it must not write to the same log.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string& line)>;

    Log();

    // Lines below this level are dropped (default: Debug, everything shown).
    void setMinimumLevel(LogLevel level);
    LogLevel minimumLevel() const;
    void setSink(Sink sink);

    // A secret (a key from the settings) to mask wherever it appears.
    void addSecret(std::string secret);

    void write(LogLevel level, std::string_view message);
    void debug(std::string_view message) { write(LogLevel::Debug, message); }
    void info(std::string_view message) { write(LogLevel::Info, message); }
    void warn(std::string_view message) { write(LogLevel::Warn, message); }
    void error(std::string_view message) { write(LogLevel::Error, message); }

    // The text as it would be written: secrets and auth values hidden.
    std::string redact(std::string_view text) const;

    static const char* levelName(LogLevel level);

private:
    mutable std::mutex mutex_;
    LogLevel minimum_ = LogLevel::Debug;
    Sink sink_;
    std::vector<std::string> secrets_;
};

} // namespace platform
