/*
 * Stacks two rounded quads of equal size: the shadow is added first, so the body covers it except
 * where the 12-unit drop lets it show below.
 */
#include "gui/PanelLook.h"

#include "gui/GUI_Quad.h"
#include "platform/display/Sprite.h"

namespace gui {

std::shared_ptr<platform::Sprite> PanelLook::make(int width, int height) {
    auto panel = std::make_shared<platform::Sprite>();
    panel->setName("panel");
    auto shadow = std::make_shared<GUI_Quad>(0, 0, width, height, kRadius, 0, 0x000000, 0, false, false);
    shadow->setY(kShadowDrop);
    shadow->setAlpha(kShadowAlpha);
    shadow->setName("shadow");
    panel->addChild(shadow);
    auto body = std::make_shared<GUI_Quad>(0, 0, width, height, kRadius, kBorderWidth, kBody, kBorder, true, false);
    body->setName("body");
    panel->addChild(body);
    return panel;
}

} // namespace gui
