#pragma once

#include <string_view>

namespace platform {

// Entry names in an archive (and object names in a request) are outside input. True only for
// a relative path of "/"-separated components, none of them empty, "." or "..", with no
// backslash, no NUL and no drive letter, so that joining it to a folder stays inside that folder.
// A single trailing "/" (a folder entry) is allowed.
bool isSafeRelativePath(std::string_view name);

} // namespace platform
