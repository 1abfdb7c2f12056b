#pragma once

#include <stdexcept>

namespace platform {

// A bundle that cannot be used: not a zip, a file missing from it, an animation description that
// breaks the format. The message names the bundle and the fault.
class TimelineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform
