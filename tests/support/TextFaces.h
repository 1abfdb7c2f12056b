#pragma once

// Which face sets which text: the title face (Comfortaa, baked as "WiGuru_2" and its outlined
// "WiGuru_2_Stroke") draws Cyrillic lower case in its rounded handwriting forms, "т" like "m" and
// "д" like "g", so a Russian sentence in it misreads; upper-case titles read well in it. Every
// text under a root that holds Cyrillic lower case must be set in the body face.

#include <gtest/gtest.h>

#include <string>

#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/Utf8.h"

namespace testsupport {

inline bool holdsCyrillicLowerCase(const std::string& text) {
    for (char32_t c : platform::decodeUtf8(text))
        if ((c >= U'а' && c <= U'я') || c == U'ё') return true;
    return false;
}

inline bool isTitleFace(const std::string& font) { return font.rfind("WiGuru_2", 0) == 0; }

// Returns how many texts with Cyrillic lower case it looked at, so a caller can tell a check that
// saw none.
inline int expectCyrillicLowerCaseInTheBodyFace(const platform::DisplayObject& root, const std::string& where) {
    int seen = 0;
    if (const auto* text = dynamic_cast<const platform::TextField*>(&root)) {
        if (text->visible() && holdsCyrillicLowerCase(text->text())) {
            ++seen;
            EXPECT_FALSE(isTitleFace(text->fontName()))
                << where << ": \"" << text->text() << "\" is set in the title face " << text->fontName();
        }
    }
    if (const auto* group = dynamic_cast<const platform::Sprite*>(&root))
        for (int i = 0; i < group->numChildren(); ++i)
            seen += expectCyrillicLowerCaseInTheBodyFace(*group->getChildAt(i), where);
    return seen;
}

} // namespace testsupport
