#pragma once

// UTF-8 to code points for text layout. Malformed bytes become U+FFFD, one per bad byte, so
// broken input shows as missing glyphs instead of swallowing the text around it.

#include <string>
#include <string_view>

namespace platform {

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(char32_t codePoint);

} // namespace platform
