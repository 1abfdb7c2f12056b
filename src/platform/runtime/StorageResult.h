#pragma once

#include <optional>
#include <string>
#include <utility>

namespace platform {

// Outcome of a storage operation that yields a value: the value, or an error
// message that names the path and the cause.
template <typename T>
class StorageResult {
public:
    static StorageResult success(T value) { return StorageResult(std::move(value), {}); }
    static StorageResult failure(std::string error) { return StorageResult(std::nullopt, std::move(error)); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    const std::string& error() const { return error_; }

private:
    StorageResult(std::optional<T> value, std::string error) : value_(std::move(value)), error_(std::move(error)) {}

    std::optional<T> value_;
    std::string error_;
};

// Outcome of a storage operation without a value: empty error means success.
class StorageStatus {
public:
    static StorageStatus success() { return StorageStatus({}); }
    static StorageStatus failure(std::string error) { return StorageStatus(std::move(error)); }

    bool ok() const { return error_.empty(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    explicit StorageStatus(std::string error) : error_(std::move(error)) {}

    std::string error_;
};

} // namespace platform
