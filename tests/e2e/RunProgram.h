#pragma once

// Runs a program as a child process in a given folder and collects its exit status and
// everything it wrote to stdout and stderr.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct ProgramResult {
    int exitCode = -1; // -1 when the program did not exit normally
    std::string output;
};

// `environment` adds or replaces variables of the child's environment.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingFolder,
                         const std::vector<std::pair<std::string, std::string>>& environment = {});
