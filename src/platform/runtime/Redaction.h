#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Replaces the value of every "auth=" and "access_token=" query parameter with "<hidden>". The
// value runs up to '&', whitespace, a quote or the end of the text. The name is
// matched without regard to case.
std::string hideAuthValues(std::string_view text);

// Replaces every occurrence of each non-empty secret with "<hidden>".
std::string hideSecrets(std::string_view text, const std::vector<std::string>& secrets);

} // namespace platform
