#pragma once
// The one error type of the baker: a message for the person running the build.
#include <stdexcept>
#include <string>

namespace bake {

class BakeError : public std::runtime_error {
public:
    explicit BakeError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace bake
