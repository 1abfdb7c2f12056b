/*
 * Masks each line, then hands it to a replaceable sink, while one mutex guards the level, the sink
 * and the list of secrets. A secret is masked only in lines written after addSecret has taken it,
 * so it has to be registered before the first line that may carry it.
 */
#include "platform/runtime/Log.h"

#include "platform/runtime/Redaction.h"

#include <cstdio>

namespace platform {
namespace {

void writeToStderr(LogLevel level, const std::string& line) {
    std::fprintf(stderr, "[%s] %s\n", Log::levelName(level), line.c_str());
}

} // namespace

Log::Log() : sink_(writeToStderr) {}

void Log::setMinimumLevel(LogLevel level) {
    std::lock_guard lock(mutex_);
    minimum_ = level;
}

LogLevel Log::minimumLevel() const {
    std::lock_guard lock(mutex_);
    return minimum_;
}

void Log::setSink(Sink sink) {
    std::lock_guard lock(mutex_);
    // Calling an empty std::function would throw, so an empty sink brings stderr back.
    sink_ = sink ? std::move(sink) : Sink(writeToStderr);
}

void Log::addSecret(std::string secret) {
    if (secret.empty()) return;
    std::lock_guard lock(mutex_);
    secrets_.push_back(std::move(secret));
}

std::string Log::redact(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return hideAuthValues(hideSecrets(text, secrets_));
}

void Log::write(LogLevel level, std::string_view message) {
    std::lock_guard lock(mutex_);
    if (level < minimum_) return;
    // Calls the helpers directly because redact would lock mutex_ again, and std::mutex is not
    // recursive.
    sink_(level, hideAuthValues(hideSecrets(message, secrets_)));
}

const char* Log::levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warn";
    case LogLevel::Error: return "error";
    }
    return "?";
}

} // namespace platform
