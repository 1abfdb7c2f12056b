#pragma once

// The animated scene in the band above the task boxes: the level's background picture, an
// action figure that reacts to every task hit and celebrates when the tasks are done, and a
// progress scene that advances in five steps as the tasks shrink. Its pictures and timelines
// come with the level's header files ("h_background", "h_action", "h_progress", "h_pex",
// "h_part"); a missing timeline or particle simply does not show, and a missing background
// gives way to a plain sky band so the band above the board is never black.

#include "core/board/LevelFile.h"
#include "core/view/BoardContext.h"
#include "core/view/BundleConversion.h"
#include "core/view/Bursts.h"
#include "platform/display/Sprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class TimelineBundle;
class TimelineClip;
} // namespace platform

namespace core::view {

// What the header keeps from one level to the next: the wait before every reaction, which a
// level without its own `delay` takes over from the level before it.
struct HeaderMemory {
    double delayMs = 0;
};

class Header : public platform::Sprite {
public:
    // The band the header fills: the level's 1440-wide background column, down to the task bar.
    static constexpr float BAND_WIDTH = 1440;
    static constexpr float BAND_HEIGHT = 544;
    // The fallback band's colours, top and bottom: the game's sky blue into a paler blue.
    static constexpr std::uint32_t SKY_TOP = 0x0082DD;
    static constexpr std::uint32_t SKY_BOTTOM = 0xA8DCFF;

    using Bytes = BundleBytes;
    using BundleReady = view::BundleReady;
    using Converter = BundleConverter;

    // Without a converter the bundles are unpacked at once.
    Header(const BoardContext& context, const LevelHeader& config, HeaderMemory& memory, Converter convert = {});
    ~Header() override;

    // After the delay, the action figure plays "act" (nothing once the tasks are done).
    void hAction();
    // After the delay, the progress step for what is left of the tasks; the celebration once
    // they are done.
    void hProgress(int left_task_sum, unsigned task_sum_per_level);
    void clean();

    // The celebration's sound and music (the fanfare, the win track).
    std::function<void()> onCelebrate;

    int prev_state() const { return prev_state_; }
    bool isDone() const { return isDone_; }
    double delayMs() const { return memory_.delayMs; }
    platform::TimelineClip* actionClip() const { return action_.get(); }
    platform::TimelineClip* progressClip() const { return progress_.get(); }

private:
    void later(std::function<void(Header&)> reaction);
    void progressStep(int left, unsigned total);
    void placeClip(std::shared_ptr<platform::TimelineBundle> bundle, const char* timeline,
                   const std::optional<HeaderPart>& at, bool isAction);

    const BoardContext& context_;
    LevelHeader config_;
    HeaderMemory& memory_;
    Bursts bursts_;
    bool useParticle_ = false;
    int prev_state_ = 0;
    bool isDone_ = false;
    std::shared_ptr<platform::Sprite> background_, progressLayer_, actionLayer_, c_particles_;
    std::shared_ptr<platform::TimelineClip> action_, progress_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace core::view
