/*
 * Sizes and places a pill behind a caption from the measured width of its letters. When no layout
 * is available yet, a provisional pill is used and the measuring is tried again on reaching the
 * stage.
 */
#include "core/view/SkipFace.h"

#include <algorithm>

#include "platform/display/Shapes.h"
#include "platform/display/TextField.h"
#include "platform/display/TextLayout.h"

namespace core::view {

SkipFace::SkipFace(std::weak_ptr<platform::TextField> caption)
    : Quad(1.0f, kHeight, kBlue), caption_(std::move(caption)) {
    setDropShadow(platform::DropShadow{0.0f, kFoot, kDarkBlue, 1.0f, kRim});
}

void SkipFace::dressCaption(platform::TextField& caption) {
    caption.setBold(true);
    caption.setColor(0xFFFFFF);
    caption.setDropShadow(platform::DropShadow{0.0f, 3.0f, kRing, 1.0f, 3.0f});
}

std::shared_ptr<SkipFace> SkipFace::behind(const std::shared_ptr<platform::TextField>& caption) {
    std::shared_ptr<SkipFace> face(new SkipFace(caption));
    // The provisional pill is half the box wide, so a quarter of the box on its left centres it.
    if (!face->fit()) {
        face->setQuadSize(caption->boxWidth() / 2.0f, kHeight);
        face->setMask(platform::roundedRectangle(caption->boxWidth() / 2.0f, kHeight, kHeight / 2.0f));
        face->setPosition(caption->x() + caption->boxWidth() / 4.0f, caption->y() + kTop);
        // The handler is stored in the face itself, so a strong pointer here would keep the face
        // alive for ever.
        face->addAddedToStageHandler([weak = std::weak_ptr<SkipFace>(face)] {
            if (auto self = weak.lock()) self->fit();
        });
    }
    return face;
}

bool SkipFace::fit() {
    auto caption = caption_.lock();
    if (!caption) return false;
    const platform::TextLayout* layout = caption->layout();
    if (!layout) return false;
    const float box = caption->boxWidth();
    // Letters 200 wide in a box of 400 give a pill of 280, set 60 in from the box's left.
    const float width = std::min(box, layout->bounds.width + 2.0f * kRoom);
    setQuadSize(width, kHeight);
    setMask(platform::roundedRectangle(width, kHeight, kHeight / 2.0f));
    setPosition(caption->x() + (box - width) / 2.0f, caption->y() + kTop);
    return true;
}

} // namespace core::view
