#pragma once
// Paths and query texts of requests. Everything in a request target is outside input.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// "%41" -> "A". Nothing for a "%" not followed by two hex digits. In a query, "+" is a blank.
std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace = false);

// A database node path: components of letters, digits, "_" and "-" only, at least one.
using NodePath = std::vector<std::string>;
bool isNodeComponent(std::string_view component);
// "user_lvlInfo/12345" (already decoded, no ".json") -> components; nothing when any is refused.
std::optional<NodePath> parseNodePath(std::string_view path);
std::string joinNodePath(const NodePath& path);

// Splits "path?query" and decodes the query's key=value pairs (later pairs win).
struct Target {
    std::string path; // still percent-encoded
    std::map<std::string, std::string> query;
};
std::optional<Target> parseTarget(std::string_view target);

} // namespace devserver
