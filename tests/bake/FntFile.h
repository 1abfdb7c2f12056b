/*
 * Splits descriptor text into one record per row, a tag with its key=value pairs, and finds the
 * first record of a given tag. Values stay text until number() converts one.
 */
#pragma once
// Reads a BMFont text descriptor back, independently of the baker's writer, for checking.
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace baketest {

struct FntLine {
    std::string tag;                            // "info", "common", "page", "char", ...
    std::map<std::string, std::string> values;  // key=value pairs, quotes removed
    // Throws if the key is absent or its value does not start with a number, so a missing field
    // cannot pass as 0.
    int number(const std::string& key) const { return std::stoi(values.at(key)); }
};

inline std::vector<FntLine> parseFnt(const std::string& text) {
    std::vector<FntLine> lines;
    std::istringstream in(text);
    std::string row;
    while (std::getline(in, row)) {
        std::istringstream words(row);
        FntLine line;
        words >> line.tag;
        std::string pair;
        while (words >> pair) {
            auto eq = pair.find('=');
            if (eq == std::string::npos) continue;
            std::string value = pair.substr(eq + 1);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
            line.values[pair.substr(0, eq)] = value;
        }
        // A blank row yields no tag and is dropped.
        if (!line.tag.empty()) lines.push_back(line);
    }
    return lines;
}

// The pointer refers into lines, so the vector must outlive it unchanged; null means no such tag.
inline const FntLine* firstLine(const std::vector<FntLine>& lines, const std::string& tag) {
    for (const FntLine& l : lines)
        if (l.tag == tag) return &l;
    return nullptr;
}

}  // namespace baketest
