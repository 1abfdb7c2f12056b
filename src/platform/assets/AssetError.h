#pragma once

#include <stdexcept>

namespace platform {

// An asset that cannot be decoded; the message names the fault.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform
