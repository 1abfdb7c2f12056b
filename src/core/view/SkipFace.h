#pragma once

// The small blue button a skip caption stands on (the story's SKIP STORY, the tutorial's Skip),
// so that the caption reads as something to tap and not as bare words on the dark: a pill as
// wide as the caption's letters and some room, no wider than the caption's box and centred
// across it near the box's top, with a darker rim and foot.

#include <cstdint>
#include <memory>

#include "platform/display/Quad.h"

namespace platform {
class TextField;
} // namespace platform

namespace core::view {

class SkipFace final : public platform::Quad {
public:
    static constexpr float kTop = 2.0f; // below the top of the caption's box
    static constexpr float kHeight = 64.0f;
    static constexpr float kFoot = 5.0f;
    static constexpr float kRim = 2.0f;
    static constexpr float kRoom = 40.0f; // beside the letters, each side
    // The height of a caption's box that holds the face and its foot with a little to spare.
    static constexpr float kBoxHeight = 75.0f;
    static constexpr std::uint32_t kBlue = 0x2D8BE0;
    static constexpr std::uint32_t kDarkBlue = 0x1B5486;
    // The caption: the kit's body font, bold and white, ringed in the kit's dark outline colour.
    static constexpr const char* kFont = "Calibri";
    static constexpr float kFontSize = 39.0f;
    static constexpr std::uint32_t kRing = 0x23304D;

    // Gives `caption` the skip's look: bold white letters with a dark ring and a little drop.
    static void dressCaption(platform::TextField& caption);

    // The face for `caption`, placed in the caption's parent's space: add it to the same parent,
    // just below the caption. Its width comes from the letters when their font can be found now
    // (the caption's own registry or its stage's), otherwise once the face reaches the stage;
    // until then it takes half the box.
    static std::shared_ptr<SkipFace> behind(const std::shared_ptr<platform::TextField>& caption);

private:
    explicit SkipFace(std::weak_ptr<platform::TextField> caption);
    // Sizes and places the pill from the caption's letters; false while they can't be measured.
    bool fit();

    std::weak_ptr<platform::TextField> caption_;
};

} // namespace core::view
