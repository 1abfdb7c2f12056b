#pragma once
// The characters every game font carries: the game's texts are English and Russian.
#include <vector>

namespace bake {

// Printable ASCII (Latin letters, digits, punctuation) and the basic Cyrillic block U+0400-U+045F.
// A font without one of them is refused.
std::vector<char32_t> requiredCodePoints();
// Latin-1 letters and typographic marks (dashes, quotes, ellipsis, numero sign), taken when the face has them.
std::vector<char32_t> optionalCodePoints();

}  // namespace bake
