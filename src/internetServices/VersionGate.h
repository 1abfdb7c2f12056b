#pragma once

// The version gate: the backend's version node holds "<n>_<flag>"; a newer n flagged "c"
// (critical) blocks the application behind the update screen.

#include <string_view>

namespace internetServices {

// True when the answer of the version node blocks an application of version `appVersion`. An
// absent node ("null"), a value that is not a text, a text without "_" or with no whole number
// before it never blocks.
bool versionBlocks(std::string_view answer, long long appVersion);

} // namespace internetServices
