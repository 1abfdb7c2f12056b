#pragma once

// Measures every captioned button under a root against its face, with the fonts that draw it:
// the caption's letters keep clear of the face's edges and of the pictures laid on the face
// (a photo, a reward icon), sit centred across the free part of the face, and stand on its
// middle, not up on the gloss band at its top. Buttons without a face (text links) are not
// measured.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "gui/GUI_Button.h"
#include "gui/GUI_Quad.h"
#include "gui/GUI_Text.h"
#include "gui/GUI_Window.h"
#include "platform/display/Geometry.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace testsupport {

struct CaptionMeasure {
    std::string text;
    platform::Rectangle face;    // the face, in the button's space
    float freeLeft = 0, freeRight = 0; // the face's width left free by pictures laid on its sides
    platform::Rectangle letters; // the caption's glyphs, in the button's space
};

// Room the letters keep from the face's sides (a pill's round ends take a fifth of its height),
// and from its top and bottom.
inline float sideRoom(const CaptionMeasure& m) { return std::max(12.0f, 0.2f * m.face.height); }
inline constexpr float kTopBottomRoom = 6.0f;
// How far the letters' middle may stand from the free part's middle, across.
inline constexpr float kCentreSlack = 8.0f;

inline platform::Rectangle boundsIn(const platform::DisplayObject& object, const platform::DisplayObject& space) {
    return object.bounds(&space);
}

inline platform::Rectangle lettersIn(platform::TextField& text, const platform::DisplayObject& space) {
    const platform::Rectangle local = text.textBounds();
    const platform::Matrix toSpace = text.transformationMatrixTo(&space);
    const platform::Point corners[4] = {toSpace.transform({local.left(), local.top()}),
                                        toSpace.transform({local.right(), local.top()}),
                                        toSpace.transform({local.left(), local.bottom()}),
                                        toSpace.transform({local.right(), local.bottom()})};
    return platform::Rectangle::bounding(corners, 4);
}

// The measures of every visible captioned button with a face under `root`.
inline std::vector<CaptionMeasure> captionsUnder(const platform::DisplayObject& root) {
    std::vector<CaptionMeasure> out;
    std::vector<const platform::DisplayObject*> stack{&root};
    while (!stack.empty()) {
        const auto* object = stack.back();
        stack.pop_back();
        if (!object->visible()) continue;
        const auto* sprite = dynamic_cast<const platform::Sprite*>(object);
        if (!sprite) continue;
        for (const auto& child : sprite->children()) stack.push_back(child.get());
        const auto* button = dynamic_cast<const gui::GUI_Button*>(object);
        if (!button || !button->tf() || !button->tf()->visible() || sprite->children().empty()) continue;
        auto& caption = *button->tf();
        const auto& face = sprite->children().front();
        if (face.get() == &caption || caption.text().find_first_not_of(' ') == std::string::npos) continue;
        CaptionMeasure m{caption.text(), boundsIn(*face, *button), 0, 0, lettersIn(caption, *button)};
        m.freeLeft = m.face.left();
        m.freeRight = m.face.right();
        // Pictures laid on the face (the button's other children, and an icon inside a face made of
        // several pictures) narrow its free part from the side where they stand.
        std::vector<std::shared_ptr<platform::DisplayObject>> laidOn;
        for (const auto& other : sprite->children()) {
            if (other != face && other.get() != &caption) laidOn.push_back(other);
        }
        // A rounded panel (GUI_Quad) is one face, drawn in parts; other faces of several children
        // are a picture with icons laid on it.
        if (const auto* faceSprite = dynamic_cast<const platform::Sprite*>(face.get());
            faceSprite && faceSprite->children().size() > 1 && !dynamic_cast<const gui::GUI_Quad*>(faceSprite)) {
            m.face = boundsIn(*faceSprite->children().front(), *button);
            laidOn.insert(laidOn.end(), faceSprite->children().begin() + 1, faceSprite->children().end());
        }
        m.freeLeft = m.face.left();
        m.freeRight = m.face.right();
        const float middle = m.face.x + m.face.width / 2;
        for (const auto& other : laidOn) {
            if (!other->visible()) continue;
            const platform::Rectangle r = boundsIn(*other, *button);
            if (r.isEmpty() || r.intersection(m.face).isEmpty()) continue;
            if (r.x + r.width / 2 < middle) m.freeLeft = std::max(m.freeLeft, r.right());
            else m.freeRight = std::min(m.freeRight, r.left());
        }
        out.push_back(std::move(m));
    }
    return out;
}

// What is wrong with one caption; empty when it fits.
inline std::string captionFault(const CaptionMeasure& m) {
    std::ostringstream fault;
    const auto& l = m.letters;
    const float room = sideRoom(m);
    if (l.isEmpty()) return "'" + m.text + "' draws no letters";
    if (l.left() < m.freeLeft + room || l.right() > m.freeRight - room) fault << "touches a side; ";
    if (l.top() < m.face.top() + kTopBottomRoom || l.bottom() > m.face.bottom() - kTopBottomRoom) {
        fault << "touches the top or bottom; ";
    }
    const float across = l.x + l.width / 2 - (m.freeLeft + m.freeRight) / 2;
    if (std::abs(across) > kCentreSlack) fault << "is off centre across by " << across << "; ";
    // The middle of the face's top surface stands a little above its geometric one, for the
    // bevel at its foot; letters whose middle stands well above it sit on the gloss band.
    const float surfaceMiddle = m.face.y + m.face.height * 0.465f;
    const float down = l.y + l.height / 2 - surfaceMiddle;
    if (std::abs(down) > 0.06f * m.face.height) fault << "stands " << down << " below the face's middle; ";
    if (fault.str().empty()) return {};
    std::ostringstream out;
    out << "'" << m.text << "' " << fault.str() << "letters x " << l.left() << ".." << l.right() << " y " << l.top()
        << ".." << l.bottom() << ", face x " << m.face.left() << ".." << m.face.right() << " (free " << m.freeLeft
        << ".." << m.freeRight << ") y " << m.face.top() << ".." << m.face.bottom();
    return out.str();
}

// Every captioned button under `root` fits its face; `where` names the screen in the failure.
inline void expectCaptionsFit(const platform::DisplayObject& root, const std::string& where) {
    const auto measures = captionsUnder(root);
    EXPECT_FALSE(measures.empty()) << where << ": no captioned button measured";
    for (const auto& m : measures) {
        const std::string fault = captionFault(m);
        EXPECT_TRUE(fault.empty()) << where << ": " << fault;
    }
}

// Every visible white text under `root` (captions, numbers, titles over pictures) has a ring or
// a shadow, so it reads on light grounds too.
inline void expectWhiteTextsRinged(const platform::DisplayObject& root, const std::string& where) {
    std::vector<const platform::DisplayObject*> stack{&root};
    while (!stack.empty()) {
        const auto* object = stack.back();
        stack.pop_back();
        if (!object->visible()) continue;
        if (const auto* sprite = dynamic_cast<const platform::Sprite*>(object)) {
            // A ring on a container of texts rings them all.
            if (object->dropShadow()) continue;
            for (const auto& child : sprite->children()) stack.push_back(child.get());
        }
        const auto* text = dynamic_cast<const platform::TextField*>(object);
        if (!text || text->color() != 0xFFFFFF || text->text().find_first_not_of(" \n") == std::string::npos) continue;
        EXPECT_TRUE(text->dropShadow()) << where << ": white '" << text->text() << "' has no ring or shadow";
    }
}

// Every visible text of a window `width` wide (but its title on the ribbon, which is wider, and
// texts scrolled out of view beside it) keeps its letters `room` units inside the window's
// sides, so no line runs edge to edge of its panel.
inline void expectLettersInsideWindow(const platform::DisplayObject& window, const platform::DisplayObject* title,
                                      float width, const std::string& where, float room = 40.0f) {
    std::vector<const platform::DisplayObject*> stack{&window};
    while (!stack.empty()) {
        const auto* object = stack.back();
        stack.pop_back();
        if (!object->visible() || object == title) continue;
        if (const auto* sprite = dynamic_cast<const platform::Sprite*>(object)) {
            for (const auto& child : sprite->children()) stack.push_back(child.get());
        }
        auto* text = const_cast<platform::TextField*>(dynamic_cast<const platform::TextField*>(object));
        if (!text || text->text().find_first_not_of(" \n") == std::string::npos) continue;
        const platform::Rectangle letters = lettersIn(*text, window);
        if (letters.right() <= 0.0f || letters.left() >= width) continue; // a column scrolled out of the mask
        EXPECT_TRUE(letters.left() >= room && letters.right() <= width - room)
            << where << ": '" << text->text() << "' spans x " << letters.left() << ".." << letters.right();
    }
}

// What a window must show to read well: every caption fitting its button, every white text
// ringed, every line inside its sides.
inline void expectWindowReads(const gui::GUI_Window& window, const std::string& where) {
    for (const auto& m : captionsUnder(window)) {
        const std::string fault = captionFault(m);
        EXPECT_TRUE(fault.empty()) << where << ": " << fault;
    }
    expectWhiteTextsRinged(window, where);
    // The window's panel is its first child; the ribbon and title reach past it.
    expectLettersInsideWindow(window, window.title().get(), window.getChildAt(0)->width(), where);
}

} // namespace testsupport
