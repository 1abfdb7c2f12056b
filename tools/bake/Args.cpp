/*
 * Splits a command line into "--key value" options and positional words, then hands the options
 * out by key. Parsing happens once, in the constructor; the getters only look up, and bad input is
 * raised as a BakeError.
 */
#include "bake/Args.h"

#include "bake/BakeError.h"

#include <cstdlib>

namespace bake {

Args::Args(int argc, char** argv, int first) {
    for (int i = first; i < argc; ++i) {
        std::string word = argv[i];
        if (word.rfind("--", 0) == 0) {
            // The next word is taken as the value whatever it looks like, so "--out --size 3"
            // stores "--size" under "out" and leaves "3" positional. A repeated option keeps its
            // last value.
            if (i + 1 >= argc) throw BakeError("option " + word + " needs a value");
            options_[word.substr(2)] = argv[++i];
        } else {
            positional_.push_back(word);
        }
    }
}

std::string Args::required(const std::string& key) const {
    auto it = options_.find(key);
    if (it == options_.end()) throw BakeError("missing option --" + key);
    return it->second;
}

std::string Args::optional(const std::string& key, const std::string& fallback) const {
    auto it = options_.find(key);
    return it == options_.end() ? fallback : it->second;
}

double Args::number(const std::string& key, double fallback) const {
    auto it = options_.find(key);
    if (it == options_.end()) return fallback;
    char* end = nullptr;
    double value = std::strtod(it->second.c_str(), &end);
    // Rejects text with no number at its start, the empty string included, and trailing
    // characters: "12px" stops at "p".
    if (end == it->second.c_str() || *end != '\0')
        throw BakeError("option --" + key + " wants a number, got \"" + it->second + "\"");
    return value;
}

}  // namespace bake
