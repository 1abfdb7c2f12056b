#include "platform/archive/SafePath.h"

namespace platform {

bool isSafeRelativePath(std::string_view name) {
    if (!name.empty() && name.back() == '/') name.remove_suffix(1);
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    // "C:x" is relative on Linux but a drive path on Windows; nobody needs a colon in an entry.
    if (name.find(':') != std::string_view::npos) return false;

    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

} // namespace platform
