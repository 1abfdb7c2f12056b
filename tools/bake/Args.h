#pragma once
// Command-line options of one subcommand: "--key value" pairs and plain arguments.
#include <map>
#include <string>
#include <vector>

namespace bake {

class Args {
public:
    // argv[0] is the subcommand itself and is skipped.
    Args(int argc, char** argv, int first);

    std::string required(const std::string& key) const;
    std::string optional(const std::string& key, const std::string& fallback) const;
    double number(const std::string& key, double fallback) const;
    bool has(const std::string& key) const { return options_.count(key) != 0; }
    const std::vector<std::string>& positional() const { return positional_; }

private:
    std::map<std::string, std::string> options_;
    std::vector<std::string> positional_;
};

}  // namespace bake
