#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A script that cannot be read, does not parse, or fails while it runs. The message starts with
// the script's file name and, where there is one, the line: "script.txt:3: unknown command 'tapp'".
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    static ScriptError at(const std::string& file, int line, const std::string& message) {
        return ScriptError(file + ":" + std::to_string(line) + ": " + message);
    }
};

} // namespace platform
