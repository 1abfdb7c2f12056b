#pragma once

// Running a helper program from a test: the distribution's Python (the one that sees Debian's
// python3-jwt) and a shell command's standard output.

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace testsupport {

inline std::string python() {
    return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// Runs a command and returns its standard output; `ok` is false when it exits non-zero.
inline std::string runCommand(const std::string& command, bool& ok) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ok = false;
        return out;
    }
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    ok = pclose(pipe) == 0;
    return out;
}

} // namespace testsupport
