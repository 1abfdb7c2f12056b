#pragma once

// The overlay of one cell: the blocker's picture (wooden box, ice, glass ball or spoiled
// cell) and a box's hit counter. It stands at the cell's corner; breaking fades it on the
// board clock, a hit that does not break wobbles it.

#include "core/board/Blocker.h"
#include "core/view/BoardContext.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <string>

namespace platform {
class Image;
class TextField;
} // namespace platform

namespace core::view {

class BlockerView : public platform::Sprite {
public:
    explicit BlockerView(const BoardContext& context);

    // The picture of a blocker kind: "blocker", "frozen", "nailed", "spoiled_sound"; "" for none.
    static std::string_view pictureOf(BlockerKind kind);

    void set_blocker(const Blocker& blocker);
    // The counter text from what is left, shown only while above 1.
    void reduce_blocker_counter(int counter);
    // The break: the picture fades out in 0.3 s and the counter hides.
    void destroy_blocker();
    // The wobble of a hit that does not break: 0.8 in 0.15 s, back with "easeOutBack".
    void blocker_animation();

    BlockerKind kind() const { return kind_; }
    bool shown() const { return kind_ != BlockerKind::Default; }
    const std::string& counterText() const;
    bool counterShown() const;

private:
    const BoardContext& context_;
    BlockerKind kind_ = BlockerKind::Default;
    std::shared_ptr<platform::Image> clip_;
    std::shared_ptr<platform::TextField> counter_;
};

} // namespace core::view
