/*
 * Draws a panel as stacked child shapes, so the order of adding is the order of layers: border,
 * body, then bevel strips. The constructor stores the measures that a later recolouring needs,
 * because recolouring lays one more shape on top and leaves the older ones beneath.
 */
#include "gui/GUI_Quad.h"

#include "gui/MyQuad.h"

namespace gui {

namespace {

constexpr float kBevelHeight = 3.0f;

std::shared_ptr<MyQuad> shape(int width, int height, int radius, std::uint32_t color) {
    return std::make_shared<MyQuad>(static_cast<float>(width), static_cast<float>(height),
                                    static_cast<float>(radius), color);
}

} // namespace

GUI_Quad::GUI_Quad(int x, int y, int width, int height, int r, int s, std::uint32_t color, std::uint32_t bcolor,
                   bool border, bool bevel, std::uint32_t fdark, std::uint32_t bright)
    : width_(width), height_(height), storedRadius_(bevel ? 0 : r), storedBorder_(border ? s : 0), bodyColor_(color) {
    setPosition(static_cast<float>(x), static_cast<float>(y));
    const int bodyWidth = width - 2 * s;
    const int bodyHeight = height - 2 * s;
    if (border) {
        addChild(shape(width, height, r, bcolor));
        // The radius shrinks by the border width, so the two curves run parallel: r 30 and s 10
        // give the body 20.
        auto body = shape(bodyWidth, bodyHeight, r - s, color);
        body->setPosition(static_cast<float>(s), static_cast<float>(s));
        addChild(body);
    } else {
        addChild(shape(bodyWidth, bodyHeight, r, color));
    }
    if (bevel) {
        // The strips keep clear of the curved corners: a width of 880 with s 0 and r 30 gives 820
        // from x 30. A panel too narrow for that gets no strips.
        const float stripWidth = static_cast<float>(width - 2 * s - 2 * r);
        const float stripX = static_cast<float>(s + r);
        if (stripWidth > 0.0f) {
            auto dark = std::make_shared<platform::Quad>(stripWidth, kBevelHeight, fdark);
            dark->setPosition(stripX, border ? static_cast<float>(s) : 0.0f);
            addChild(dark);
            auto light = std::make_shared<platform::Quad>(stripWidth, kBevelHeight, bright);
            light->setPosition(stripX, static_cast<float>((border ? s : 0) + bodyHeight) - kBevelHeight);
            addChild(light);
        }
    }
}

void GUI_Quad::color(std::uint32_t newColor) {
    bodyColor_ = newColor;
    addChild(shape(width_ - 2 * storedBorder_, height_ - 2 * storedBorder_, storedRadius_, newColor));
}

} // namespace gui
