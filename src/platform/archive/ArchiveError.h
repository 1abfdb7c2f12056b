#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A zip that cannot be opened, read or written; the message says which archive and why.
class ArchiveError : public std::runtime_error {
public:
    explicit ArchiveError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace platform
