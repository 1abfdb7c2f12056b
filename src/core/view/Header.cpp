/*
 * Builds four stacked layers, fills two of them with timeline clips once their bundles are
 * converted, and plays labels on those clips as tasks shrink. Each reaction passes through one
 * delay timer and reads the header's state only when it fires. The highest step reached and the
 * done flag decide whether a hit advances the scene, repeats a step or starts the celebration.
 * Cleaning resets that state and takes the clips off the frame clock.
 */
#include "core/view/Header.h"

#include "core/move/MoveSteps.h"
#include "platform/animation/Juggler.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/TimerGroup.h"
#include "platform/timeline/TimelineBundle.h"
#include "platform/timeline/TimelineClip.h"

#include <string>

namespace core::view {

namespace {

// Blends each colour channel by itself and rounds to the nearest whole value; t must stay within 0
// to 1 or a channel could spill into its neighbour. For the second sky strip t is 1/15, which
// turns 0x0082DD into 0x0B88DF.
std::uint32_t mix(std::uint32_t from, std::uint32_t to, float t) {
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const float a = float((from >> shift) & 0xFF), b = float((to >> shift) & 0xFF);
        out |= std::uint32_t(a + (b - a) * t + 0.5f) << shift;
    }
    return out;
}

// A soft vertical gradient from strips of one colour each: enough steps that no edge stands out
// behind the header's figures, few enough to cost nothing.
std::shared_ptr<platform::Sprite> skyBand() {
    constexpr int strips = 16;
    constexpr float height = Header::BAND_HEIGHT / strips;
    auto band = std::make_shared<platform::Sprite>();
    for (int i = 0; i < strips; ++i) {
        // Dividing by strips - 1 gives the first strip exactly the top colour and the last exactly
        // the bottom one. Each strip is 544 / 16 = 34 high.
        auto strip = std::make_shared<platform::Quad>(Header::BAND_WIDTH, height,
                                                      mix(Header::SKY_TOP, Header::SKY_BOTTOM, float(i) / (strips - 1)));
        strip->setY(float(i) * height);
        band->addChild(strip);
    }
    return band;
}

} // namespace

Header::Header(const BoardContext& context, const LevelHeader& config, HeaderMemory& memory, Converter convert)
    : context_(context), config_(config), memory_(memory), bursts_(context, *this) {
    setTouchable(false);
    useParticle_ = config_.ps.has_value();
    if (config_.delay) memory_.delayMs = *config_.delay;
    background_ = std::make_shared<platform::Sprite>();
    progressLayer_ = std::make_shared<platform::Sprite>();
    actionLayer_ = std::make_shared<platform::Sprite>();
    c_particles_ = std::make_shared<platform::Sprite>();
    // The order added is the order drawn: background at the back, particles in front. As each clip
    // has its own layer, it does not matter which bundle arrives first.
    for (auto& layer : {background_, progressLayer_, actionLayer_, c_particles_}) addChild(layer);
    if (auto picture = context_.assets.level().getTexture("h_background"))
        background_->addChild(std::make_shared<platform::Image>(picture));
    else
        background_->addChild(skyBand());

    // This converter may call back inside the constructor, so the layers and the config have to be
    // in place before this point.
    if (!convert) convert = convertAtOnce();
    // Only the header owns the flag, so the weak reference expires with it, and a bundle that
    // comes later is dropped before `this` is used.
    std::weak_ptr<bool> alive = alive_;
    for (bool isAction : {true, false}) {
        const char* asset = isAction ? "h_action" : "h_progress";
        auto bytes = context_.assets.bytes(asset);
        if (!bytes) continue;
        convert(*bytes, asset, [this, alive, isAction](std::shared_ptr<platform::TimelineBundle> bundle) {
            if (alive.expired() || !bundle) return;
            placeClip(bundle, isAction ? "action" : "progress", isAction ? config_.action : config_.progress, isAction);
        });
    }
}

Header::~Header() { *alive_ = false; }

void Header::placeClip(std::shared_ptr<platform::TimelineBundle> bundle, const char* timeline,
                       const std::optional<HeaderPart>& at, bool isAction) {
    auto clip = bundle->createClip(timeline);
    if (!clip) return;
    if (at) clip->setPosition(float(at->x), float(at->y));
    context_.frameClock.add(clip);
    (isAction ? actionLayer_ : progressLayer_)->addChild(clip);
    if (isAction) {
        action_ = clip;
        clip->play("idle");
    } else {
        // The progress clip gets no label here; it waits for the first step.
        progress_ = clip;
    }
}

void Header::later(std::function<void(Header&)> reaction) {
    std::weak_ptr<bool> alive = alive_;
    context_.timers.after(memory_.delayMs / 1000.0, [this, alive, reaction] {
        if (!alive.expired()) reaction(*this);
    });
}

void Header::hAction() {
    if (isDone_) return;
    later([](Header& h) {
        // The done flag is tested again after the delay, since the tasks may have been finished
        // meanwhile and "act" would cut off "win".
        if (h.action_ && !h.isDone_) h.action_->play("act");
    });
}

void Header::hProgress(int left_task_sum, unsigned task_sum_per_level) {
    later([left_task_sum, task_sum_per_level](Header& h) { h.progressStep(left_task_sum, task_sum_per_level); });
}

void Header::progressStep(int left, unsigned total) {
    if (left > 0) {
        // The share done, cut down to whole fifths: 11 left of 20 gives 0.45 * 5 = 2.25, so step
        // 2. While something is left the step stays below 5; the last one is played by the finish
        // below.
        const int step = total > 0 ? int((1.0 - double(left) / double(total)) * 5) : 0;
        if (step > 0 && progress_) {
            // The first hit to reach a step plays its "pas_" label; later hits within that step
            // play "p_". The stored step never goes down here.
            if (step > prev_state_) {
                progress_->play("pas_" + std::to_string(step));
                prev_state_ = step;
            } else {
                progress_->play("p_" + std::to_string(step));
            }
        } else if (step > prev_state_) {
            // Without a clip the step is still recorded, so a clip that arrives late does not play
            // the advance for a step already passed.
            prev_state_ = step;
        }
        if (useParticle_) {
            if (auto system = bursts_.burst("h_pex", "h_part", float(config_.ps->x), float(config_.ps->y), 5 * VELOCITY,
                                            0, 0, c_particles_.get()))
                system->setScaleX(-1);
        }
        return;
    }
    if (isDone_) return;
    // Set before anything is played, so further hits with nothing left cannot start the
    // celebration twice.
    isDone_ = true;
    if (action_) action_->play("win");
    if (progress_) progress_->play("p_5");
    if (onCelebrate) onCelebrate();
}

void Header::clean() {
    isDone_ = false;
    prev_state_ = 0;
    *alive_ = false;
    for (auto& clip : {action_, progress_})
        if (clip) {
            context_.frameClock.remove(clip.get());
            clip->dispose();
        }
    // The loop above walks over copies made by the braced list, so the members still hold the
    // clips until they are reset here. The reactions test them for null.
    action_.reset();
    progress_.reset();
    removeChildren(true);
}

} // namespace core::view
